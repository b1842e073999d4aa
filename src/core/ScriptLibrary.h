#pragma once
// The script snippet library: an index "scriptor.idx" of entries of two
// lines each (the snippet's name, then the base name of its data file) and
// one data file per snippet, the base name followed by ".dat", all in one
// folder. Names and texts are Windows-1252 bytes.
//
//   readIndex()           every entry in the order of adding; an index that
//                         ends after a name line gives that entry an empty
//                         data file name; FileError when it cannot be read
//   ensureIndex()         creates an empty index when there is none
//   find(name)            the first entry with exactly this name
//   nameTaken(name)       some entry has the name, letters a-z compared
//                         without regard to case
//   loadText(name)        the text of the first entry with the name (a lone
//                         CR or LF becomes CR LF); nothing when there is no
//                         such entry or its data file is missing
//   add(name, base, text) the data file base + ".dat", then the index with
//                         the new entry at its end
//   change(name, text)    overwrites the data file of the first entry with
//                         the name, only when that file exists
//   remove(name)          the index without the first entry with the name
//                         (written to "scriptor.new", which is then renamed
//                         over "scriptor.idx" in one step), then its data file;
//                         a data file that cannot be deleted (one already
//                         missing too) throws FileError after the index
//                         was replaced
//
// A data file name that would lead out of the folder (one holding "/" or a
// NUL byte) is never read, written or deleted, whatever the index says.
// add() refuses a name or data file name holding a line break or Ctrl-Z
// (a pasted one): in the index it would split the entry.
// Every file is written through AtomicFile: a failed write throws FileError
// and leaves the index and the data files as they were.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct ScriptEntry {
    std::string name;
    std::string dataName;
    bool operator==(const ScriptEntry&) const = default;
};

class ScriptLibrary {
  public:
    // The folder in the system's encoding, with or without a trailing "/".
    explicit ScriptLibrary(std::string folder);

    static constexpr const char* kIndex = "scriptor.idx";
    static constexpr const char* kNewIndex = "scriptor.new";

    std::string indexPath() const { return folder_ + kIndex; }
    std::string newIndexPath() const { return folder_ + kNewIndex; }
    // The path of a data file (base name in Windows-1252, as in the index).
    std::string dataPath(std::string_view dataName) const;
    // Whether a data file name stays inside the folder.
    static bool isSafeDataName(std::string_view dataName);
    // Whether a text can be one line of the index: no CR, LF or Ctrl-Z.
    static bool fitsOneLine(std::string_view line);

    void ensureIndex() const;
    std::vector<ScriptEntry> readIndex() const;
    std::optional<ScriptEntry> find(std::string_view name) const;
    bool nameTaken(std::string_view name) const;
    bool dataFileExists(std::string_view dataName) const;
    std::optional<std::string> loadText(std::string_view name) const;

    void add(const std::string& name, const std::string& dataName, std::string_view text) const;
    // Returns whether a data file was written.
    bool change(std::string_view name, std::string_view text) const;
    // Returns whether an entry was left out.
    bool remove(std::string_view name) const;

  private:
    void writeIndex(const std::string& path, const std::vector<ScriptEntry>& entries) const;
    std::string folder_;
};

// The names of the entries in the order a sorted name list shows them:
// letters a-z without regard to case, then byte by byte.
std::vector<std::string> sortedScriptNames(const std::vector<ScriptEntry>& entries);

// A data file's text with every lone CR and lone LF made CR LF.
std::string normalizeLineBreaks(std::string_view text);

}  // namespace core
