#include "app/Application.h"
#include "cli/Cli.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 1 && cli::isCommand(argv[1])) {
        return cli::run(argc, argv);
    }
    // Without a display the windows cannot start; say so instead of the
    // toolkit's plugin message, and point to the commands that need none.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("QT_QPA_PLATFORM") == nullptr) {
        std::fprintf(stderr,
                     "quillora: Keine grafische Oberfl\xC3\xA4"
                     "che gefunden (DISPLAY ist nicht "
                     "gesetzt).\nDie Dateiwerkzeuge laufen auch ohne Fenster: quillora --help\n");
        return 2;
    }
    return RunApplication(argc, argv);
}
