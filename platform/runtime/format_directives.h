#pragma once
// Filling a template with values, as the platform's Format routine does. Templates come from
// users (scheme files, resource texts), so they are interpreted here and never reach printf.
//
//   %[index:][-][width][.precision]type      %% writes one "%"
//
//   s  text; precision cuts it to that many characters
//   d  integer; precision gives the least number of digits ("%.3d" of 7 -> "007")
//   f  floating-point number, fixed with precision decimals (default 2), as format_fixed
//   p  pointer, 16 upper-case hex digits
//
// "index:" takes the value with that zero-based index; the next plain directive takes the one
// after it. Width and precision count characters (code points); "-" pads on the right.
// Values left over are ignored. A directive that finds no value, a value of a type the
// directive does not take, or a malformed directive raises EConvertError.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/format_settings.h"

namespace rt {

class FormatArg {
public:
    enum class Kind { integer, floating, text, pointer };

    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    FormatArg(I value) : kind_(Kind::integer), integer_(static_cast<std::int64_t>(value)) {}
    template <std::floating_point F>
    FormatArg(F value) : kind_(Kind::floating), floating_(static_cast<double>(value)) {}
    FormatArg(std::string_view value) : kind_(Kind::text), text_(value) {}
    FormatArg(const char* value) : kind_(Kind::text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::text), text_(value) {}
    FormatArg(const void* value) : kind_(Kind::pointer), pointer_(value) {}
    // A truth value or a single char has no directive of its own; convert it first.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return integer_; }
    double floating() const { return floating_; }
    std::string_view text() const { return text_; }
    const void* pointer() const { return pointer_; }

private:
    Kind kind_;
    std::int64_t integer_ = 0;
    double floating_ = 0;
    std::string_view text_;
    const void* pointer_ = nullptr;
};

std::string format(std::string_view pattern, std::span<const FormatArg> args,
                   const FormatSettings& settings = current_format_settings());

inline std::string format(std::string_view pattern, std::initializer_list<FormatArg> args,
                          const FormatSettings& settings = current_format_settings()) {
    return format(pattern, std::span<const FormatArg>(args.begin(), args.size()), settings);
}

}  // namespace rt
