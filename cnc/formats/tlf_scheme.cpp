/*
 * Loads the TLF scheme file into the shared record, including a speed table with one row for each
 * whole drill diameter from 0 to 50. It also looks speeds up from that table by diameter. The
 * exporter reads this record for number format, order codes and drilling speeds.
 */
#include "cnc/formats/tlf_scheme.h"

#include <algorithm>

#include "cnc/config/config.h"
#include "platform/runtime/number_parse.h"

TExportTlfScheme tlf_scheme_record;

namespace {

constexpr int largest_diameter = 50;
constexpr double default_speed = 1;

// The file may write a speed with "," or "."; both are read with the process separator.
double speed_value(std::string text) {
    const std::string separator = rt::current_format_settings().decimal_separator;
    std::string normalised;
    for (const char c : text) {
        // Example: with a "." separator, 1,5 becomes 1.5; with a "," separator, 1.5 becomes 1,5. A
        // text that still fails to parse gives speed 1.
        if (separator == ",")
            normalised += c == '.' ? std::string(",") : std::string(1, c);
        else
            normalised += c == ',' ? separator : std::string(1, c);
    }
    double value = default_speed;
    if (!rt::try_str_to_float(normalised, value)) return default_speed;
    return value;
}

}  // namespace

void LoadTlfScheme(TExportTlfScheme& scheme) {
    TSchemeRead read(&scheme, GetConfig()->get_file_tlf_scheme());
    // When TSchemeRead reports the file as reused, the record is left as it is and nothing is
    // read.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    file.read_common(scheme);
    scheme.esDiaImmerSpeeds.clear();
    for (int diameter = 0; diameter <= largest_diameter; ++diameter) {
        // Rows are appended at the end in diameter order, 51 in all, with speed 1 for any missing
        // key.
        const std::string text = file.value("drill_si_fi_" + std::to_string(diameter), "1");
        InsertDiameterImmersionSpeed(scheme.esDiaImmerSpeeds, static_cast<int>(scheme.esDiaImmerSpeeds.size()),
                                     {diameter, speed_value(text)});
    }
    scheme.esHeadTarget = file.template_value("HeadTarget");
    // Each code is stored with a trailing CRLF, and the default shown is used when its key is
    // absent.
    scheme.esCut_rotate = file.value("cut_rotate", "5") + "\r\n";
    scheme.esMill_rotate = file.value("mill_rotate", "8") + "\r\n";
    scheme.esDrill_order = file.value("drill_order", "950") + "\r\n";
    scheme.esMill_order = file.value("mill_order", "850") + "\r\n";
    scheme.esCut_order = file.value("cut_order", "900") + "\r\n";
    read.done();
}

int InsertDiameterImmersionSpeed(std::vector<TDiameterImmersionSpeed>& table, int index,
                                 const TDiameterImmersionSpeed& row) {
    const int last = static_cast<int>(table.size());
    // An index past either end is clamped: 99 on a three-row table inserts at 3 and returns 3.
    const int at = std::clamp(index, 0, last);
    table.insert(table.begin() + at, row);
    return at;
}

double speed_for_diameter(const std::vector<TDiameterImmersionSpeed>& table, double diameter) {
    if (table.empty()) return default_speed;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<double>(table[i].disDiameter) > diameter) return table[i == 0 ? 0 : i - 1].disSpeed;
    return table.back().disSpeed;
}
