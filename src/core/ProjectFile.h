#pragma once
// The project file, its notes file and the project's size lines.
//
// Project file: one entry per line, each followed by CR LF (an empty project
// is an empty file). Reading: a line ends at CR, an LF right after the CR
// belongs to the break (a lone LF is a character of the entry), a last line
// without a break is read too, an empty line is an empty entry, duplicates
// stay, and the byte 26 (Ctrl-Z) ends the file.
//
// Notes file: beside the project file with the extension ".i"; it holds the
// notes exactly, no line break added. Reading takes the whole file and turns
// every lone CR or lone LF into CR LF.
//
// Size lines: the running byte total in bytes, KB and MB, rounded to the
// nearest whole number (halves away from zero), "-" for a rounded zero.
//
// Every text here is Windows-1252 bytes; paths are native paths. Files are
// written through AtomicFile; failures throw FileError.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The entries of a project file's bytes.
std::vector<std::string> parseProjectList(std::string_view bytes);
// The bytes of a project file holding these entries.
std::string projectListBytes(const std::vector<std::string>& entries);

// Reads a project file; throws FileError when it cannot be read.
std::vector<std::string> readProjectFile(const std::string& path);
// Creates or replaces the project file.
void writeProjectFile(const std::string& path, const std::vector<std::string>& entries);

// The notes file of a project file: its extension replaced by ".i", or ".i"
// appended to a name without one or with the extension ".i" already (so the
// notes never overwrite the list). Only regular files are read as project
// or notes files.
std::string notesPathFor(const std::string& projectPath);
// Every lone CR and lone LF becomes CR LF.
std::string normalizeNotes(std::string_view bytes);
// Reads a notes file (normalized); nullopt when there is no such file.
// Throws FileError when it exists but cannot be read.
std::optional<std::string> readNotesFile(const std::string& path);
// Creates or replaces the notes file with exactly these bytes.
void writeNotesFile(const std::string& path, std::string_view notes);

// Deletes the file when there is one; throws FileError when it cannot.
void removeFileIfPresent(const std::string& path);

// The size of a listed file as the running total counts it: nullopt when
// there is no such file (a folder is none); throws FileError when the file
// exists but cannot be opened.
std::optional<std::int64_t> listedFileSize(const std::string& path);

struct ProjectSizeLines {
    std::string bytes;      // "500 Bytes"
    std::string kilobytes;  // "1 KB" or "-"
    std::string megabytes;  // "1 MB" or "-"
    bool operator==(const ProjectSizeLines&) const = default;
};
ProjectSizeLines projectSizeLines(std::int64_t projectBytes);

// n / d rounded to the nearest whole number, an exact half away from zero;
// d > 0.
std::int64_t roundedQuotient(std::int64_t n, std::int64_t d);

// ASCII letters A to Z turned to lower case, every other byte as it is.
std::string lowerAscii(std::string_view s);

}  // namespace core
