// cnctool calc [--plate LxWxT] [--float] FORMULA...: one line per formula, the calculator's
// text result (or, with --float, the value in the 15-digit general form).
#include <ostream>

#include "cnc/expression/calcul_cnc.h"
#include "commands.h"
#include "platform/runtime/float_text.h"

int calc_command(const CommandArgs& given, std::ostream& out, std::ostream& err) {
    CommandArgs args = given;
    if (!apply_plate_option(args, err)) return 2;
    bool as_float = false;
    std::vector<std::string> formulas;
    for (const std::string& a : args) {
        if (a == "--float") as_float = true;
        else formulas.push_back(a);
    }
    if (formulas.empty()) {
        err << "usage: cnctool calc [--plate LxWxT] [--float] FORMULA...\n";
        return 2;
    }
    TCalculCNC_2& calc = CalculCNC();
    int status = 0;
    for (const std::string& formula : formulas) {
        if (as_float) {
            out << rt::float_to_str(calc.CalcToFloat(formula)) << "\n";
        } else {
            calc.SetFormula(formula);
            out << calc.Calc() << "\n";
        }
        if (calc.CalcError()) {
            err << "cnctool: " << formula << ": " << calc.CalcErrorText() << "\n";
            status = 1;
        }
    }
    return status;
}
