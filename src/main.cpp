#include "app/Application.h"
#include "cli/Cli.h"

int main(int argc, char** argv) {
    if (argc > 1 && cli::isCommand(argv[1])) {
        return cli::run(argc, argv);
    }
    return RunApplication(argc, argv);
}
