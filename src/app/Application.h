#pragma once

// Starts the program's windows and runs the event loop until the main window
// has closed. A first argument that is not a subcommand names a page to open.
int RunApplication(int argc, char** argv);
