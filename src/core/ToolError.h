#pragma once
// The program's own refusals: a tool will not run on what it was given.
// what() is the message for the user in Windows-1252 (like the log lines);
// nothing has been written or logged when one is thrown.
// File operations that fail throw FileError instead.

#include <stdexcept>
#include <string>

namespace core {

class ToolError : public std::runtime_error {
  public:
    explicit ToolError(const std::string& cp1252Message) : std::runtime_error(cp1252Message) {}
};

// The messages, Windows-1252.
inline constexpr char kMsgFileNotFound[] = "Runerror: Datei nicht gefunden! (Check_For_Tag)";
inline constexpr char kMsgSelfOverwrite[] =
    "Die Originaldatei darf nicht mit sich selbst \xFC"
    "berschrieben werden";
inline constexpr char kMsgHtmlToHtml[] =
    "Kann eine HTML-Datei nicht in eine HTML-Datei konvertieren!";
inline constexpr char kMsgTextIsOutput[] =
    "Die Textdatei hei\xDFt selbst TXT2HTM.HTM und w\xFCrde von der neuen HTML-Datei "
    "\xFC"
    "berschrieben. Bitte benennen Sie die Textdatei um.";

}  // namespace core
