// pinarki-engine: the rules and the computer player from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "engine_cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return pinarki::RunEngine(args, std::cin, std::cout, std::cerr);
}
