// cnctool script [--plate LxWxT] FILE|-: runs the script on the CNC interpreter and prints
// the calculator's variables as name=value lines.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "cnc/expression/calcul_cnc.h"
#include "commands.h"

int script_command(const CommandArgs& given, std::ostream& out, std::ostream& err) {
    CommandArgs args = given;
    // The plate option comes out first, so "--plate 600x400x18 run.txt" leaves one argument, and
    // the plate variables are set before the script runs.
    if (!apply_plate_option(args, err)) return 2;
    if (args.size() != 1) {
        err << "usage: cnctool script [--plate LxWxT] FILE|-\n";
        return 2;
    }
    std::string script;
    if (args[0] == "-") {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Binary mode keeps the bytes as stored for the interpreter.
        std::ifstream file(args[0], std::ios::binary);
        if (!file) {
            err << "cnctool: cannot read \"" << args[0] << "\"\n";
            return 2;
        }
        script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // A leading UTF-8 byte order mark is dropped so it does not reach the interpreter.
    if (script.starts_with("\xEF\xBB\xBF")) script.erase(0, 3);

    TInterpreterCNC_2& interpreter = InterpreterCNC();
    interpreter.SetProg(script);
    interpreter.Execute();
    const CalcVariables& vars = CalculCNC().VariableList();
    // Variables are printed even when the script stopped on an error, so values set before it
    // still show; the status is then 1.
    for (std::size_t i = 0; i < vars.count(); ++i) {
        const CalcVariables::Line& line = vars.line(static_cast<int>(i));
        // A line without a separator prints its name alone.
        out << line.name << (line.has_separator ? "=" + line.value() : std::string()) << "\n";
    }
    if (interpreter.Error()) {
        err << "cnctool: script error at " << interpreter.ErrorPos() << ": " << interpreter.ErrorText() << "\n";
        return 1;
    }
    return 0;
}
