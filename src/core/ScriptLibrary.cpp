/*
 * Keeps snippet names in a text index and their texts in separate files, with nothing cached: the
 * object holds just the folder path, and each lookup or edit reads the index afresh. A name leads
 * through readIndex and find to a data file name, which dataFileExists screens before loadText or
 * change opens the file. The order of writing matters: add commits the data file before the index,
 * while remove replaces the index before it deletes the data file. A run that stops in between
 * therefore leaves a stray data file, not an entry that points to nothing.
 */
#include "core/ScriptLibrary.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/Cp1252.h"
#include "core/FileError.h"
#include "core/LineReader.h"
#include "core/Paths.h"
#include "core/ReadFile.h"

namespace core {

namespace {

// Anything that exists and is no directory counts, and stat follows symbolic links. A failed stat,
// whatever its cause, reads as "not there".
bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

ScriptLibrary::ScriptLibrary(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

// A NUL would end the path early in the C calls and drop the ".dat". The name ".." passes, because
// the suffix turns it into "...dat", an ordinary name inside the folder; an empty name passes too
// and gives ".dat".
bool ScriptLibrary::isSafeDataName(std::string_view dataName) {
    return dataName.find('/') == std::string_view::npos &&
           dataName.find('\0') == std::string_view::npos;
}

std::string ScriptLibrary::dataPath(std::string_view dataName) const {
    return folder_ + cp1252::toUtf8(dataName) + ".dat";
}

void ScriptLibrary::ensureIndex() const {
    struct stat st {};
    // Only a missing index is created. After another stat error, such as a denied folder, an index
    // may well exist, so nothing is written over it.
    if (::stat(indexPath().c_str(), &st) != 0 && errno == ENOENT) {
        AtomicFile out(indexPath(), AtomicFile::Links::Replace);
        out.commit();
    }
}

std::vector<ScriptEntry> ScriptLibrary::readIndex() const {
    std::vector<ScriptEntry> entries;
    LineReader in(indexPath());
    std::string line;
    while (in.next(line)) {
        ScriptEntry e;
        e.name = std::move(line);
        if (in.next(line)) {
            e.dataName = std::move(line);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// The comparison is by exact bytes, unlike nameTaken: with "Hello" in the index, find("hello")
// gives nothing while nameTaken("hello") is true. Of entries with equal names only the first can
// be reached.
std::optional<ScriptEntry> ScriptLibrary::find(std::string_view name) const {
    for (ScriptEntry& e : readIndex()) {
        if (e.name == name) {
            return std::move(e);
        }
    }
    return std::nullopt;
}

bool ScriptLibrary::nameTaken(std::string_view name) const {
    const auto entries = readIndex();
    return std::any_of(entries.begin(), entries.end(),
                       [name](const ScriptEntry& e) { return equalsIgnoringCase(e.name, name); });
}

bool ScriptLibrary::dataFileExists(std::string_view dataName) const {
    return isSafeDataName(dataName) && isFile(dataPath(dataName));
}

std::optional<std::string> ScriptLibrary::loadText(std::string_view name) const {
    auto entry = find(name);
    if (!entry || !dataFileExists(entry->dataName)) {
        return std::nullopt;
    }
    return normalizeLineBreaks(*readRegularFile(dataPath(entry->dataName)));
}

void ScriptLibrary::writeIndex(const std::string& path,
                               const std::vector<ScriptEntry>& entries) const {
    // Entries must go out in the two-line form readIndex expects; one line more or less would
    // shift every later name and data name.
    AtomicFile out(path, AtomicFile::Links::Replace);
    for (const ScriptEntry& e : entries) {
        out.writeLine(e.name);
        out.writeLine(e.dataName);
    }
    out.commit();
}

bool ScriptLibrary::fitsOneLine(std::string_view line) {
    return line.find_first_of("\r\n\x1A") == std::string_view::npos;
}

void ScriptLibrary::add(const std::string& name, const std::string& dataName,
                        std::string_view text) const {
    const std::string data = dataPath(dataName);
    // fitsOneLine is asked as well because isSafeDataName lets line breaks through. Both names are
    // tested before any file is opened, so a refusal changes nothing on disk.
    if (!isSafeDataName(dataName) || !fitsOneLine(dataName)) {
        throw FileError::fromErrno(EINVAL, data);
    }
    if (!fitsOneLine(name)) {
        throw FileError::fromErrno(EINVAL, indexPath());
    }
    std::vector<ScriptEntry> entries = readIndex();
    entries.push_back({name, dataName});
    // Noted before the write, since afterwards the file exists in either case. The cleanup below
    // may delete only a file this call created, not one that was there before.
    const bool dataIsNew = !isFile(data);
    {
        // Both targets are checked before anything is written.
        AtomicFile index(indexPath(), AtomicFile::Links::Replace);
        // The data file is committed while the index is still uncommitted, so the new entry
        // becomes visible only once its text is in place.
        AtomicFile out(data);
        out.write(text);
        out.commit();
        try {
            for (const ScriptEntry& e : entries) {
                index.writeLine(e.name);
                index.writeLine(e.dataName);
            }
            index.commit();
        } catch (const FileError&) {
            // Without its entry the new data file would only be in the way.
            if (dataIsNew) {
                ::unlink(data.c_str());
            }
            throw;
        }
    }
}

bool ScriptLibrary::change(std::string_view name, std::string_view text) const {
    auto entry = find(name);
    if (!entry || !dataFileExists(entry->dataName)) {
        return false;
    }
    // Only the text changes; the index is not rewritten, and the entry keeps its place and data
    // file name.
    AtomicFile out(dataPath(entry->dataName));
    out.write(text);
    out.commit();
    return true;
}

bool ScriptLibrary::remove(std::string_view name) const {
    std::vector<ScriptEntry> entries = readIndex();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [name](const ScriptEntry& e) { return e.name == name; });
    std::optional<ScriptEntry> removed;
    if (it != entries.end()) {
        removed = std::move(*it);
        entries.erase(it);
    }
    // This also runs when no entry matched: the index is then rewritten with the same entries and
    // the method returns false further down.
    writeIndex(newIndexPath(), entries);
    // rename replaces the index in one step: there is always an index.
    if (::rename(newIndexPath().c_str(), indexPath().c_str()) != 0) {
        // errno is saved first because the unlink that follows may overwrite it, and the error
        // should tell why the rename failed.
        int err = errno;
        ::unlink(newIndexPath().c_str());
        throw FileError::fromErrno(err, indexPath());
    }
    if (!removed) {
        return false;
    }
    // An entry whose data name is refused still leaves the index and counts as removed; just the
    // deletion is skipped.
    if (isSafeDataName(removed->dataName)) {
        const std::string data = dataPath(removed->dataName);
        // A data file that is already gone is reported too; the index
        // stays rewritten.
        if (::unlink(data.c_str()) != 0) {
            throw FileError::fromErrno(errno, data);
        }
    }
    return true;
}

std::vector<std::string> sortedScriptNames(const std::vector<ScriptEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const ScriptEntry& e : entries) {
        names.push_back(e.name);
    }
    // Only a to z are folded, so Windows-1252 umlauts keep their byte values and sort after all
    // ASCII letters. Folding upwards also places "_" (0x5F) after the letters: "ab" comes before
    // "a_".
    auto upper = [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char x = upper(static_cast<unsigned char>(a[i]));
            unsigned char y = upper(static_cast<unsigned char>(b[i]));
            if (x != y) {
                return x < y;
            }
        }
        // With an equal folded beginning the shorter name goes first, "Ab" before "abc".
        if (a.size() != b.size()) {
            return a.size() < b.size();
        }
        // Reached only by names that differ in case at most. Raw bytes decide, so "ABC" precedes
        // "abc" and the result does not depend on index order.
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    return names;
}

std::string normalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a CR LF pair is skipped here, or it would yield a second break. "a\r\r\nb"
            // becomes "a\r\n\r\nb", two breaks, and text that already has CR LF throughout comes
            // out unchanged.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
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

}  // namespace core
