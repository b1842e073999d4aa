#include "core/CheckForTag.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/TagScanner.h"
#include "core/ToolError.h"

namespace core {

namespace {
struct Matcher {
    const std::vector<std::string>& tags;  // upper case
    bool found = false;

    void text(const char*, const char*) {}
    void open() {}
    void close(std::string_view tag) {
        for (const std::string& t : tags) {
            if (equalsUpper(tag, t)) {
                found = true;
            }
        }
    }
    void overflow(std::string_view) {}
};
}  // namespace

bool checkForAnyTag(const std::string& path, std::initializer_list<std::string_view> tags) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            throw ToolError(kMsgFileNotFound);
        }
        throw FileError::fromErrno(errno, path);
    }
    std::vector<std::string> upper;
    for (std::string_view t : tags) {
        std::string u(t);
        for (char& c : u) {
            c = upperAscii(c);
        }
        upper.push_back(std::move(u));
    }
    LineReader reader(path);
    // Lines are joined without their breaks: the raw bytes serve. Reading
    // stops soon after the first match.
    TagScanner<50, true> scanner;
    Matcher m{upper};
    std::string_view chunk;
    while (!m.found && reader.nextRaw(chunk)) {
        scanner.feed(chunk.data(), chunk.data() + chunk.size(), m);
    }
    return m.found;
}

bool Check_For_Tag(const std::string& path, std::string_view tag) {
    return checkForAnyTag(path, {tag});
}

}  // namespace core
