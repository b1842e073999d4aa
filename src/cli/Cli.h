#pragma once
// `quillora SUBCOMMAND …`: the file tools as a batch program, without a display.
//
//   quillora convert [--entities=LIST] INPUT OUTPUT
//   quillora doctor INPUT
//   quillora txt2html [--title=T] [--bgcolor=C | --background=PATH] [--br]
//                     [--entities=LIST] INPUT [OUTPUT]
//   quillora mails INPUT OUTPUT
//   quillora links INPUT OUTPUT
//   quillora --help | --version;  quillora SUBCOMMAND --help
//
// Each prints the message log of its tool (the lines the window shows, the
// report frame included) to standard output in UTF-8, one line each. Exit
// status: 0 done (doctor: "Keine Fehler gefunden."), 1 the doctor has
// findings, 2 an error (message on standard error; no file written).
// The report's date-and-time line is the local time, or the text of the
// environment variable QUILLORA_DATETIME when it is set.

#include <cstdio>

namespace cli {

// Whether the first argument names a subcommand (or --help / --version), so
// that the program runs as a batch tool instead of starting its windows.
bool isCommand(const char* firstArgument);

// Runs the command line; returns the process exit status.
int run(int argc, char** argv);

// The same with the output streams given (for tests).
int run(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace cli
