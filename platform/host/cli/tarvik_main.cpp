// tarvik: the stand-in host's command line.
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/tarvik_cli.h"

int main(int argc, char** argv) {
    return host::run_tarvik(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
