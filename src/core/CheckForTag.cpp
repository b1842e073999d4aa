/*
 * Searches a file for tags by feeding its raw blocks to a small state machine until one matches or
 * the input ends. The machine keeps the partly collected tag between blocks, so a tag cut by a
 * block boundary is still recognised. Once set, the found flag stays set.
 */
#include "core/CheckForTag.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/TagScanner.h"
#include "core/ToolError.h"

namespace core {

namespace {
constexpr std::size_t kLimit = 50;
}  // namespace

TagFinder::TagFinder(std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags) {
        // "<html>" is kept as "<HTML"; the empty test comes first because back() needs at least
        // one character.
        std::string u(t.substr(0, t.empty() || t.back() != '>' ? t.size() : t.size() - 1));
        for (char& c : u) {
            c = upperAscii(c);
        }
        names_.push_back(std::move(u));
    }
    buf_.reserve(kLimit + 2);
}

void TagFinder::add(char c) {
    if (c == '\r' || c == '\n') {
        return;  // lines are joined without their breaks
    }
    if (c == '>') {
        // The whole tag: its name and the ">".
        buf_ += '>';
        for (const std::string& n : names_) {
            // The size test makes the match exact: for "<HTML" only six characters fit, so
            // "<HTMLX>" with seven fails.
            if (buf_.size() == n.size() + 1 && startsWithUpper(buf_, n)) {
                found_ = true;
            }
        }
        buf_.clear();
        inside_ = false;
        return;
    }
    if (c == '<') {
        inside_ = true;
    }
    if (!inside_) {
        return;
    }
    buf_ += c;
    // The name followed by a blank, a tab or a "/": attributes follow.
    if (c == ' ' || c == '\t' || c == '/') {
        for (const std::string& n : names_) {
            if (buf_.size() == n.size() + 1 && startsWithUpper(buf_, n)) {
                found_ = true;
            }
        }
    }
    // Tested after the comparison, so a 50-character name plus a blank can still match at 51.
    // Leaving the tag makes feed skip to the next "<".
    if (buf_.size() > kLimit) {
        buf_.clear();
        inside_ = false;
    }
}

void TagFinder::feed(const char* p, const char* e) {
    while (p < e) {
        if (!inside_) {
            // Outside a tag only a "<" matters (a lone ">" is no tag).
            const void* lt = std::memchr(p, '<', static_cast<std::size_t>(e - p));
            if (lt == nullptr) {
                return;
            }
            // p stays on the "<" so that add sees it and starts collecting.
            p = static_cast<const char*>(lt);
        }
        add(*p++);
    }
}

bool checkForAnyTag(const std::string& path, std::initializer_list<std::string_view> tags) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means a parent in the path is no folder, so the file cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR) {
            throw ToolError(kMsgFileNotFound);
        }
        throw FileError::fromErrno(errno, path);
    }
    LineReader reader(path);
    TagFinder finder(tags);
    std::string_view chunk;
    while (!finder.found() && reader.nextRaw(chunk)) {
        finder.feed(chunk.data(), chunk.data() + chunk.size());
    }
    return finder.found();
}

bool Check_For_Tag(const std::string& path, std::string_view tag) {
    return checkForAnyTag(path, {tag});
}

}  // namespace core
