#pragma once
// Helpers of the browser and file manager commands: the command line text
// whose length is checked, the argument handed to the started program, the
// folder part of a path, the temporary browser page and how it is written.

#include <QString>
#include <string>

namespace launch {

// The longest command lines: "Starte Browser", "Starte Windows Explorer" and
// the project window's browser button; "Go Online!" and the About window's
// address label.
inline constexpr int kMaxCommandLine = 250;
inline constexpr int kMaxCommandLineOnline = 240;

// The argument as it is handed to the program. An argument that starts with
// "-" would be read as an option by the started program; it is passed as
// "./" + argument, which names the same file.
QString ProgramArgument(const QString& argument);

// The command line as text: the program, a blank and the argument; the
// program alone when there is no argument.
QString CommandLineText(const QString& program, const QString& argument);

// The folder part of a path, up to and including its last "/"; empty when
// the path holds no "/".
QString FolderPart(const QString& path);

// The temporary page "Quillora.htm" in a folder. A folder that already ends
// with "/" (the root "/") gets no second one.
QString BrowserTempPagePath(const QString& dir);

// Writes bytes to path as a save does: into a new file in the same folder,
// which then replaces path. A symbolic link at path is itself replaced, its
// target is not touched. Throws core::FileError; on failure path is
// unchanged.
void WriteFileReplacing(const QString& path, const std::string& bytes);

}  // namespace launch
