#pragma once
// Mail and link extraction: the e-mail links or all links of a page, listed
// in a new page.
//
//   ExtractResult r = extractLinks(ExtractMode::Mails, input, output, log);
//
// Tags are joined across lines (without the breaks). A tag is wanted when
// its text in upper case (a to z) begins with one of
//   mails: "<A HREF=\"MAILTO:", "<A HREF=MAILTO:", "<A HREF=\" MAILTO:",
//          "<A HREF= MAILTO:", "<A HREF=\"MAILTO", "<A HREF=MAILTO",
//          "<A HREF= \"MAILTO", "<A HREF= MAILTO"
//   links: "<A HREF"
// A wanted tag is collected up to its ">" whatever its length, up to 65,536
// characters from "<" to ">" (a longer one is dropped); a tag that is not
// wanted is dropped when it grows beyond 50 characters, and what follows is
// outside any tag until the next "<". Each wanted tag gives the page lines
// "<P>" and
//   mails: "Adresse: " + tag + ExtractMailAddress(tag) + "</A>"
//   links: "Hyperlink: " + tag + LinkTagText(tag) + "</A>"
// and the log line "Adresse gefunden: " + tag or "Link gefunden: " + tag.
// The page has a fixed head and a foot naming input.text (with "&", "<", ">"
// and "\"" as entities, so that a file name cannot put markup into the page)
// and the maker (kMakerContactAddress). There is no report frame.
//
// A UTF-8 input (see Encoding.h) makes a UTF-8 page (with the byte-order
// mark when the input has one): the tags are copied as they are (a byte that
// is not valid UTF-8 is written as its Windows-1252 character), the foot's
// file name is written in UTF-8, and in the log a character that
// Windows-1252 lacks becomes a numeric reference ("&#937;"). The tag limits
// count the bytes of the UTF-8 text.
//
// Throws ToolError(kMsgSelfOverwrite) when the output is the input, FileError
// when a file cannot be opened, read or written.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Encoding.h"
#include "core/Paths.h"
#include "core/Report.h"

namespace core {

enum class ExtractMode { Mails, Links };

// The contact address of the program's maker, linked in the page footer.
inline constexpr std::string_view kMakerContactAddress = "info@ostrel.de";

struct ExtractResult {
    std::int64_t found = 0;  // anchors listed
};

ExtractResult extractLinks(ExtractMode mode, const DocPath& input, const DocPath& output,
                           LogSink& log, EncodingChoice encoding = EncodingChoice::Auto);

// The address of a mail tag: the characters after a ":" up to the next ">",
// "\"" or blank (further ":" are dropped).
std::string ExtractMailAddress(std::string_view tag);

// The tag with its first and last character replaced by a blank.
std::string LinkTagText(std::string_view tag);

}  // namespace core
