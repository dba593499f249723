#include <ostream>

#include "cnc/expression/calcul_cnc.h"
#include "commands.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/number_text.h"

bool take_plate_option(CommandArgs& args, std::ostream& err, float3& size) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--plate") continue;
        if (i + 1 >= args.size()) {
            err << "cnctool: --plate needs a size such as 600x400x18\n";
            return false;
        }
        const std::string text = args[i + 1];
        std::vector<std::string> parts(1);
        for (char c : text) {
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
        size = float3(values[0], values[1], values[2]);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

bool apply_plate_option(CommandArgs& args, std::ostream& err) {
    const std::size_t before = args.size();
    float3 size;
    if (!take_plate_option(args, err, size)) return false;
    if (args.size() == before) return true;
    const char* names[] = {"LPX", "LPY", "LPZ"};
    for (int k = 0; k < 3; ++k) CalculCNC().VariableList().assign(names[k], rt::float_to_str(size[static_cast<std::size_t>(k)]));
    return true;
}
