// pgmx-converter-stub [--hang] [--no-output] -t TOOLS -i SCRIPT.xcs -o TARGET.pgmx
//
// Stands in for the external converter: writes the target from the script, a header naming
// the tools value followed by the script as it was read. --hang waits (an hour) without
// writing anything, --no-output ends without writing; both let tests see a converter fail.
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    std::string tools, input, output;
    bool hang = false, no_output = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--hang") {
            hang = true;
        } else if (option == "--no-output") {
            no_output = true;
        } else if ((option == "-t" || option == "-i" || option == "-o") && i + 1 < argc) {
            std::string& value = option == "-t" ? tools : option == "-i" ? input : output;
            value = argv[++i];
        } else {
            std::cerr << "pgmx-converter-stub: unknown argument \"" << option << "\"\n";
            return 2;
        }
    }
    if (hang) {
        std::this_thread::sleep_for(std::chrono::hours(1));
        return 1;
    }
    if (input.empty() || output.empty()) {
        std::cerr << "usage: pgmx-converter-stub [--hang] [--no-output] -t TOOLS -i SCRIPT -o TARGET\n";
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "pgmx-converter-stub: cannot read " << input << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (no_output) return 0;
    std::ofstream out(output, std::ios::binary);
    out << "PGMX stand-in\r\ntools: " << tools << "\r\n" << script;
    out.close();
    if (!out) {
        std::cerr << "pgmx-converter-stub: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
