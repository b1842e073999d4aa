#pragma once
// Whether a text file holds a tag.
//
//   Check_For_Tag(path, "<HTML>")                true when the file holds the tag
//   checkForAnyTag(path, {"<HTML>", "<BR>"})     true when it holds any of them
//
// Tags are collected as the tools collect them (TagScanner, limit 50, tags
// joined across lines) and compared in upper case (letters a to z only) with
// the whole tag text: "<html>" matches "<HTML>", "<HTML LANG=de>" does not.
// Reading stops at the end of the read block with the first match.
// A file that does not exist throws ToolError(kMsgFileNotFound); one that
// cannot be read throws FileError.

#include <initializer_list>
#include <string>
#include <string_view>

namespace core {

bool Check_For_Tag(const std::string& path, std::string_view tag);
bool checkForAnyTag(const std::string& path, std::initializer_list<std::string_view> tags);

}  // namespace core
