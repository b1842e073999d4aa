#include "cli/Cli.h"

#include <cstdio>
#include <cstring>

namespace cli {

bool isCommand(const char* arg) {
    return arg != nullptr &&
           (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "--help") == 0);
}

int run(int argc, char** argv) {
    (void)argc;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("quillora %s\n", QUILLORA_VERSION);
        return 0;
    }
    std::printf("Aufruf: quillora [DATEI] | quillora BEFEHL …\n");
    return 0;
}

}  // namespace cli
