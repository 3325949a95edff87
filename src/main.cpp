// Vandry Quest: a role-playing game to be played by ear or by sight, in a terminal.
#include <iostream>
#include <string>

namespace {

void printHelp()
{
    std::cout << "Usage: vandry-quest [options]\n"
                 "  --help          show this help and quit\n"
                 "  --version       show the version and quit\n";
}

}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "Vandry Quest " << VQ_VERSION << "\n";
            return 0;
        }
    }
    std::cout << "Vandry Quest\nType q to quit.\n";
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "q") break;
        std::cout << "Type q to quit.\n";
    }
    return 0;
}
