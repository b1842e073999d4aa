#pragma once
// How a snippet goes in over a selection of the editor.
//
// A snippet that is one tag pair with the caret inside it, such as "<B></B>"
// (caret between the tags) or "<A HREF=\"\" TARGET=\"\"> </A>" (caret in the
// start tag), wraps the selection: start tag, the selected text, end tag,
// with the caret after the end tag. Such a pair is a start tag "<NAME" (a
// letter, then letters and digits) with attributes up to its ">" (a ">"
// inside double quotes does not end it), then nothing or blanks only, then
// the end tag "</NAME>" (the name in any letter case) at the very end; no
// line break anywhere, and the caret stands after the snippet's "<" and no
// later than the end tag's "<". Every other snippet, and every snippet
// without a selection, goes in as it is and replaces the selection.
//
// Texts are UTF-16 code units, as the editor holds them; the rule looks at
// ASCII only. Back counts count a line break as two characters, as the
// editor's positions do.

#include <string>
#include <string_view>

namespace core {

struct SnippetInsertion {
    std::u16string text;  // what replaces the selection
    int back = 0;         // characters the caret goes back from its end
};

// Whether the snippet with this back count is a tag pair that wraps a
// selection.
bool snippetWrapsSelection(std::u16string_view snippet, int back);

// What to insert in place of the selection (empty: no selection).
SnippetInsertion snippetOverSelection(std::u16string_view snippet, int back,
                                      std::u16string_view selected);

}  // namespace core
