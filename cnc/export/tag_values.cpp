/*
 * Turns dates, ids, paths, numbering and sizes into the text that tags put into templates, and
 * looks veneer names up through the veneer service.
 */
#include "cnc/export/tag_values.h"

#include <cstdint>

#include "cnc/model/program_globals.h"
#include "platform/runtime/number_text.h"

namespace {

// "%.2d" gives at least two digits, so 7 becomes "07" and 2024 stays whole.
std::string two_digits(int value) { return rt::format("%.2d", {value}); }

}  // namespace

std::string tag_date_text(rt::DateTime value) {
    const rt::CalendarDate date = rt::decode_date(value);
    return two_digits(date.year) + "_" + two_digits(date.month) + "_" + two_digits(date.day);
}

std::string tag_time_text(rt::DateTime value) {
    const rt::TimeOfDay time = rt::decode_time(value);
    return two_digits(time.hour) + "_" + two_digits(time.minute) + "_" + two_digits(time.second);
}

std::string uid_without_braces(std::string_view uid) {
    // Drops the first and last character; an id shorter than two characters gives empty text.
    return uid.size() < 2 ? std::string() : std::string(uid.substr(1, uid.size() - 2));
}

std::string uid_prefix(std::string_view uid, std::size_t count) {
    return uid.empty() ? std::string() : std::string(uid.substr(1, count));
}

std::string file_title(std::string_view path) {
    // A colon ends the folder part too, so "C:p.tcn" gives "p".
    const std::size_t folder_end = path.find_last_of("\\/:");
    std::string_view name = folder_end == std::string_view::npos ? path : path.substr(folder_end + 1);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string padded_numbering(std::string_view numbering, int digits) {
    std::int64_t value = 0;
    // Text that is no integer or lies outside 32 bits counts as 0: "A3" with two digits gives
    // "00".
    if (!rt::try_str_to_int(numbering, value) || value < INT32_MIN || value > INT32_MAX) value = 0;
    return rt::format("%." + rt::int_to_str(digits) + "d", {value});
}

std::string whole_millimetres(double metres) { return rt::format_float("0", metres * 1000); }

std::string veneer_name(INBlock* block, TVeneerSide side) {
    GUID id;
    // No service, no block or no veneer on that side each give empty text.
    if (!veneer_service || !block || !veneer_service->get_veneer(block, side, id)) return {};
    TVeneer veneer;
    return veneer_service->get_item(id, veneer) ? veneer.name : "_unknown_veneer_";
}
