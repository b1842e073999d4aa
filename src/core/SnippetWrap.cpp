/*
 * Decides whether a snippet is put around the selected text or replaces it. snippetOverSelection
 * asks snippetWrapsSelection, which has tagPair measure the two tags and then checks the caret
 * position. If both agree, the two tags are cut out by those lengths and joined around the
 * selection; otherwise the snippet and its back count pass through unchanged.
 */
#include "core/SnippetWrap.h"

namespace core {

namespace {

bool isLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) {
            return false;
        }
    }
    return true;
}

// The length of the start tag and of the end tag when the snippet is one
// tag pair; false otherwise.
bool tagPair(std::u16string_view s, std::size_t& startLen, std::size_t& endLen) {
    if (s.find_first_of(u"\r\n") != std::u16string_view::npos || s.size() < 2 || s[0] != u'<' ||
        !isLetter(s[1])) {
        return false;
    }
    std::size_t i = 2;
    while (i < s.size() && (isLetter(s[i]) || isDigit(s[i]))) {
        ++i;
    }
    const std::u16string_view name = s.substr(1, i - 1);
    // The name has to end at ">", a blank or a tab, so "<B/>" is no pair.
    if (i >= s.size() || (s[i] != u'>' && s[i] != u' ' && s[i] != u'\t')) {
        return false;
    }
    // A quote that is never closed hides every later ">", the loop runs to the end and the snippet
    // is refused.
    bool quoted = false;
    while (i < s.size() && (quoted || s[i] != u'>')) {
        if (s[i] == u'"') {
            quoted = !quoted;
        }
        ++i;
    }
    if (i >= s.size()) {
        return false;
    }
    startLen = i + 1;
    endLen = name.size() + 3;  // "</" name ">"
    // Keeps the tags from overlapping and the subtractions below from wrapping around: "<HR>" has
    // startLen 4 and endLen 5 but only 4 characters.
    if (s.size() < startLen + endLen) {
        return false;
    }
    const std::u16string_view end = s.substr(s.size() - endLen);
    if (end.substr(0, 2) != u"</" || end.back() != u'>' ||
        !sameName(end.substr(2, name.size()), name)) {
        return false;
    }
    const std::u16string_view middle = s.substr(startLen, s.size() - endLen - startLen);
    return middle.find_first_not_of(u' ') == std::u16string_view::npos;
}

}  // namespace

bool snippetWrapsSelection(std::u16string_view snippet, int back) {
    std::size_t startLen = 0;
    std::size_t endLen = 0;
    if (!tagPair(snippet, startLen, endLen)) {
        return false;
    }
    // One line: the back count is a count of characters.
    const long caret = static_cast<long>(snippet.size()) - back;
    // For "<B></B>" with back 4 the caret is 7 - 4 = 3, the highest value allowed. A back of 7
    // puts it before the "<" and fails; a larger one turns negative, which is why the arithmetic
    // is signed.
    return caret >= 1 && caret <= static_cast<long>(snippet.size() - endLen);
}

SnippetInsertion snippetOverSelection(std::u16string_view snippet, int back,
                                      std::u16string_view selected) {
    if (selected.empty() || !snippetWrapsSelection(snippet, back)) {
        return {std::u16string(snippet), back};
    }
    std::size_t startLen = 0;
    std::size_t endLen = 0;
    // Called for the lengths alone; the check above has already established that it succeeds.
    tagPair(snippet, startLen, endLen);
    // Blanks between the tags are dropped: "<B> </B>" over "x" gives "<B>x</B>". The selection
    // itself may hold line breaks, as only the snippet is tested for them.
    std::u16string text;
    text.reserve(startLen + selected.size() + endLen);
    text.append(snippet.substr(0, startLen));
    text.append(selected);
    text.append(snippet.substr(snippet.size() - endLen));
    return {std::move(text), 0};
}

}  // namespace core
