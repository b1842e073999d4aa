#pragma once
// Whether a text file holds a tag.
//
//   Check_For_Tag(path, "<HTML>")                true when the file holds the tag
//   checkForAnyTag(path, {"<HTML>", "<BR>"})     true when it holds any of them
//   TagFinder                                    the same search over bytes
//                                                fed block by block
//
// Tags are collected as the tools collect them (limit 50: a tag that grows
// beyond 50 characters is dropped; tags joined across lines without the
// breaks) and compared in upper case (letters a to z only). A tag is found
// when the collected text equals it ("<html>" matches "<HTML>"), or when,
// after a character was added, the collected text equals the tag without its
// ">" followed by one blank, tab or "/": "<HTML LANG=de>", "<html lang=..."
// of any length and "<BR/>" count, "<HTMLX>", "< HTML>" and "<HTML\r\nX>"
// do not. Reading stops at the end of the read block with the first match.
// A file that does not exist throws ToolError(kMsgFileNotFound); one that
// cannot be read throws FileError.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core {

bool Check_For_Tag(const std::string& path, std::string_view tag);
bool checkForAnyTag(const std::string& path, std::initializer_list<std::string_view> tags);

class TagFinder {
  public:
    // The tags with their brackets, in any letter case.
    TagFinder(std::initializer_list<std::string_view> tags);

    // Raw bytes of the file, in order; CR and LF inside a tag are left out.
    void feed(const char* p, const char* e);
    bool found() const { return found_; }

  private:
    void add(char c);

    std::vector<std::string> names_;  // upper case, without the ">"
    std::string buf_;                 // the tag being collected
    bool inside_ = false;
    bool found_ = false;
};

}  // namespace core
