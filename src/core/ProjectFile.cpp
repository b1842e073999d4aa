/*
 * Reads and writes a project's list and its notes, and works out the size display. Lists are split
 * and joined here in memory, while notes are normalized on reading but written unchanged. Both
 * writers fill an AtomicFile and call commit as their last step. System errors are mostly passed
 * on as FileError, but several functions treat an absent file as a normal result.
 */
#include "core/ProjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/AtomicFile.h"
#include "core/FileError.h"
#include "core/ReadFile.h"

namespace core {

namespace {

constexpr char kCtrlZ = '\x1A';

}  // namespace

std::vector<std::string> parseProjectList(std::string_view bytes) {
    // The cut comes before the splitting, so a Ctrl-Z in the middle of a line ends that entry
    // there and drops everything behind it.
    if (std::size_t z = bytes.find(kCtrlZ); z != std::string_view::npos) {
        bytes = bytes.substr(0, z);
    }
    std::vector<std::string> entries;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t cr = bytes.find('\r', pos);
        // Only a last line without a break gets here. After a final CR LF pos equals the size and
        // the loop ends, so "a\r\nb\r\n" gives two entries and no empty third.
        if (cr == std::string_view::npos) {
            entries.emplace_back(bytes.substr(pos));
            break;
        }
        entries.emplace_back(bytes.substr(pos, cr - pos));
        pos = cr + 1;
        // The bounds check covers a CR that is the very last byte.
        if (pos < bytes.size() && bytes[pos] == '\n') {
            ++pos;
        }
    }
    return entries;
}

std::string projectListBytes(const std::vector<std::string>& entries) {
    std::size_t n = 0;
    for (const std::string& e : entries) {
        // The 2 counts CR and LF, which makes the reserved size exact.
        n += e.size() + 2;
    }
    std::string out;
    out.reserve(n);
    for (const std::string& e : entries) {
        out += e;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> readProjectFile(const std::string& path) {
    // The result can be dereferenced unchecked because missingIsNone stays false: a missing file
    // throws instead of giving nullopt.
    return parseProjectList(*readRegularFile(path));
}

void writeProjectFile(const std::string& path, const std::vector<std::string>& entries) {
    AtomicFile out(path);
    for (const std::string& e : entries) {
        out.writeLine(e);
    }
    out.commit();
}

std::string notesPathFor(const std::string& projectPath) {
    const std::size_t slash = projectPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = projectPath.rfind('.');
    // A dot before the file name belongs to a folder: "/p.old/list" becomes "/p.old/list.i", not
    // "/p.i".
    if (dot == std::string::npos || dot < nameStart) {
        return projectPath + ".i";
    }
    std::string notes = projectPath.substr(0, dot) + ".i";
    // A project file that itself ends in ".i" would be overwritten by its
    // notes: its notes get a second ".i".
    if (notes == projectPath) {
        notes += ".i";
    }
    return notes;
}

std::string normalizeNotes(std::string_view bytes) {
    std::string out;
    // The extra sixteenth is headroom for lone breaks that grow to two bytes; the string still
    // grows by itself if that is not enough.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a pair is skipped, otherwise CR LF would come out as two line breaks.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> readNotesFile(const std::string& path) {
    std::optional<std::string> bytes = readRegularFile(path, true);
    if (!bytes) {
        return std::nullopt;
    }
    return normalizeNotes(*bytes);
}

void writeNotesFile(const std::string& path, std::string_view notes) {
    AtomicFile out(path);
    out.write(notes);
    out.commit();
}

void removeFileIfPresent(const std::string& path) {
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link is removed even when its target is gone,
    // and the target is left alone.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return;
        }
        throw FileError::fromErrno(errno, path);
    }
    if (S_ISDIR(st.st_mode)) {
        return;  // a folder is no file of the project's
    }
    // ENOENT here means the file vanished after the check above, which is the wanted result
    // anyway.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw FileError::fromErrno(errno, path);
    }
}

std::optional<std::int64_t> listedFileSize(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return std::nullopt;
    }
    // The file is opened, as reading it would: one that cannot be opened is
    // an error, not a file of no size.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        throw FileError::fromErrno(errno, path);
    }
    ::close(fd);
    return static_cast<std::int64_t>(st.st_size);
}

// The remainder has the sign of n, so its absolute value is doubled and compared with d. For 1536
// / 1024 the quotient is 1 and the remainder 512; twice that reaches 1024, so the result is 2, and
// -1536 gives -2.
std::int64_t roundedQuotient(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    const std::int64_t r = n % d;
    const std::int64_t twice = r < 0 ? -2 * r : 2 * r;  // |r| < d: no overflow
    if (twice >= d) {
        q += n < 0 ? -1 : 1;
    }
    return q;
}

ProjectSizeLines projectSizeLines(std::int64_t projectBytes) {
    ProjectSizeLines lines;
    lines.bytes = std::to_string(projectBytes) + " Bytes";
    // KB and MB are each rounded from the byte count, so no rounding error carries over from one
    // to the other. 511 bytes show "-" for KB, 512 show "1 KB".
    const std::int64_t k = roundedQuotient(projectBytes, 1024);
    lines.kilobytes = k == 0 ? "-" : std::to_string(k) + " KB";
    const std::int64_t m = roundedQuotient(projectBytes, 1048576);
    lines.megabytes = m == 0 ? "-" : std::to_string(m) + " MB";
    return lines;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace core
