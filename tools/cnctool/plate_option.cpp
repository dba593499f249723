/*
 * Parses "--plate LxWxT": take_plate_option splits the value at each x or X into three number
 * texts and removes the option and its value from the arguments, and apply_plate_option hands the
 * texts, as written, to the calculator variables LPX, LPY and LPZ.
 */
#include <ostream>

#include "cnc/expression/calcul_cnc.h"
#include "commands.h"
#include "platform/runtime/number_parse.h"

bool take_plate_option(CommandArgs& args, std::ostream& err, PlateOption& plate) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--plate") continue;
        if (i + 1 >= args.size()) {
            err << "cnctool: --plate needs a size such as 600x400x18\n";
            return false;
        }
        const std::string text = args[i + 1];
        std::vector<std::string> parts(1);
        for (char c : text) {
            // "600x400x18" gives "600", "400" and "18"; "600x400" gives two parts and is refused
            // before any number is read.
            if (c == 'x' || c == 'X') parts.emplace_back();
            else parts.back() += c;
        }
        double values[3] = {};
        bool ok = parts.size() == 3;
        for (std::size_t k = 0; ok && k < 3; ++k) ok = rt::try_str_to_float(parts[k], values[k], '.');
        if (!ok) {
            err << "cnctool: invalid plate size \"" << text << "\" (expected LxWxT, e.g. 600x400x18)\n";
            return false;
        }
        plate.given = true;
        plate.size = float3(values[0], values[1], values[2]);
        for (std::size_t k = 0; k < 3; ++k) plate.texts[k] = parts[k];
        // The arguments change only on success; a second --plate later in the list stays there.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool apply_plate_option(CommandArgs& args, std::ostream& err) {
    PlateOption plate;
    if (!take_plate_option(args, err, plate)) return false;
    if (!plate.given) return true;
    const char* names[] = {"LPX", "LPY", "LPZ"};
    for (std::size_t k = 0; k < 3; ++k) CalculCNC().VariableList().assign(names[k], plate.texts[k]);
    return true;
}
