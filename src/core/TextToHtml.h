#pragma once
// Text to HTML: a simple page made of a text file.
//
//   DocPath out = textToHtmlOutputPath(input);       // folder + "TXT2HTM.HTM"
//   checkTextToHtmlInput(input, out);                // refusals, before the dialog
//   TextToHtmlOptions o = withDialogDefaults(fields); // "Titel?", "WHITE"
//   TextToHtmlResult r = textToHtml(input, out, o, dateTime, log);
//
// The page: "<HTML>", "<HEAD>", "<TITLE>" + title + "</TITLE>", "</HEAD>",
// the body tag (BGCOLOR or BACKGROUND), "<FONT FACE=\"ARIAL\" SIZE=\"2\"
// COLOR=\"BLACK\">", one line per text line ("<P>" for an empty line, else
// the line converted with ConvertChar, + "<BR>" with breakLines), "</FONT>",
// "</BODY>", "</HTML>"; each line ends with CR LF. Title, colour and picture
// are written as given. The log names each piece before it is written, one
// "Leerzeile gefunden (<P>)" per empty line, then the report frame
// "TXT2HTML" with "Quelldatei (TXT): " + input.text and
// "Zieldatei (HTM): " + output.text.
//
// A UTF-8 text file (see Encoding.h; a pipe is read as Windows-1252 unless
// options.encoding says UTF-8) makes a UTF-8 page: its lines are converted
// character by character (see convertUtf8Text), title, colour and picture
// are written as UTF-8, and kUtf8Meta follows "<HEAD>". A byte-order mark
// of the text is not written. The log is the same in both encodings.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ConvertChar.h"
#include "core/Encoding.h"
#include "core/Paths.h"
#include "core/Report.h"

namespace core {

struct TextToHtmlOptions {
    std::string title;                // Windows-1252, written as given
    bool useBackgroundImage = false;  // false: the colour
    std::string color;                // for BGCOLOR
    std::string image;                // for BACKGROUND (path or address)
    bool breakLines = false;          // "<BR>" after every non-empty line
    EntityOptions entities = EntityOptions::textToHtmlPreset();
    EncodingChoice encoding = EncodingChoice::Auto;  // how the text file is read
};

struct TextToHtmlResult {
    std::int64_t lines = 0;         // text lines read
    std::int64_t convertCount = 0;  // characters changed (added to ConvertCount)
};

inline constexpr std::string_view kTextToHtmlFileName = "TXT2HTM.HTM";

// The head line of a UTF-8 page.
inline constexpr std::string_view kUtf8Meta =
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">";

// The page's path: the folder of the text file + "TXT2HTM.HTM".
DocPath textToHtmlOutputPath(const DocPath& input);

// What the dialog's OK does to empty fields: an empty title becomes "Titel?",
// an empty colour (when the colour is used) becomes "WHITE".
TextToHtmlOptions withDialogDefaults(TextToHtmlOptions options);

// The refusals that need no reading (the window asks them before its
// dialog). Throws ToolError:
//   kMsgFileNotFound  the text file does not exist;
//   kMsgTextIsOutput  it is itself the output (a text file named TXT2HTM.HTM
//                     in any letter case, or a link to it);
//   kMsgSelfOverwrite it is the output under another name (given output);
//   kMsgHtmlToHtml    instead of the two before when that file holds
//                     "<HTML>", "<FRAMESET>" or "<BR>" as a tag (it is read
//                     for that, and nothing is written).
// Throws FileError when it cannot be examined.
void checkTextToHtmlInput(const DocPath& input, const DocPath& output);

// Runs checkTextToHtmlInput, then reads the text once (a pipe or FIFO
// serves; a regular file is read again when its encoding turns out to be
// another than it was read in, see EncodingRun.h), converting it into the
// temporary page while the tags are looked for: a text holding "<HTML>",
// "<FRAMESET>" or "<BR>" as a tag (any letter case, with attributes too, see
// Check_For_Tag) throws ToolError(kMsgHtmlToHtml) with nothing written and
// nothing logged; else the page replaces the output and the log is written.
// Throws FileError when a file cannot be opened, read or written; the old
// page then stays and nothing is logged.
TextToHtmlResult textToHtml(const DocPath& input, const DocPath& output,
                            const TextToHtmlOptions& options, std::string_view dateTime,
                            LogSink& log);

}  // namespace core
