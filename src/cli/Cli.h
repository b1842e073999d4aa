#pragma once
// `quillora SUBCOMMAND …`: the file tools as a batch program, without a display.

namespace cli {

// Whether the first argument names a subcommand (or --help / --version), so
// that the program runs as a batch tool instead of starting its windows.
bool isCommand(const char* firstArgument);

// Runs the command line; returns the process exit status.
int run(int argc, char** argv);

}  // namespace cli
