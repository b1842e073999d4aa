/*
 * Lexes one line of HTML source with a hand-written state machine. lexLine builds a Lexer for the
 * line, and run() hands the position to the handler of the current mode; each handler emits spans,
 * may switch the mode and returns where reading goes on. Only the packed mode and element outlive
 * a line, so an open comment, tag, value or script block resumes in the next call, and lines must
 * be lexed in order. A handler that returns its own position has changed the mode, so that another
 * one moves on.
 */
#include "core/HtmlLexer.h"

namespace core::html {

namespace {

// What the lexer is in at a given point; the low four bits of a State.
enum Mode : int {
    Text = 0,
    InComment = 1,
    InDeclaration = 2,
    InTag = 3,        // between attributes
    BeforeValue = 4,  // after "="
    InDoubleQuoted = 5,
    InSingleQuoted = 6,
    InScript = 7,
    InStyle = 8,
};

// Which element an open tag starts, so that its ">" leads into a script or
// style block; bits 4 and 5 of a State.
enum Element : int { Other = 0, ScriptElement = 1, StyleElement = 2 };

// The mode needs four bits and the element two above them: InTag with ScriptElement is 3 | (1 <<
// 4) = 19. Text with Other packs to 0, which has to stay equal to kStartState.
constexpr State pack(int mode, int element) {
    return mode | (element << 4);
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c) {
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v' || c == u'\r' || c == u'\n';
}

char16_t lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

// Whether `word` (lower case ASCII) stands at line[i], in any letter case.
bool hasAt(std::u16string_view line, std::size_t i, std::u16string_view word) {
    // Needs i <= line.size(): the subtraction is unsigned, and a larger i would wrap to a huge
    // remainder and let the loop read past the line.
    if (line.size() - i < word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(line[i + k]) != word[k]) {
            return false;
        }
    }
    return true;
}

bool isNameChar(char16_t c) {
    return !isSpace(c) && c != u'>' && c != u'/' && c != u'<' && c != u'=' && c != u'"' &&
           c != u'\'';
}

class Lexer {
  public:
    Lexer(std::u16string_view line, std::vector<Span>* out, std::size_t from, std::size_t to)
        : line_(line), out_(out), from_(from), to_(to) {}

    State run(State state) {
        int mode = state & 15;
        int element = (state >> 4) & 3;
        std::size_t i = 0;
        const std::size_t n = line_.size();
        while (i < n) {
            switch (mode) {
                case Text:
                    i = text(i, mode, element);
                    break;
                case InComment:
                    i = until(i, u"-->", Kind::Comment, mode);
                    break;
                case InDeclaration:
                    i = until(i, u">", Kind::Doctype, mode);
                    break;
                case InTag:
                    i = inTag(i, mode, element);
                    break;
                case BeforeValue:
                    i = beforeValue(i, mode, element);
                    break;
                case InDoubleQuoted:
                case InSingleQuoted:
                    // A value continued from the line before has no opening quote here, so span
                    // and search both start at i; a matching quote as first character closes it.
                    i = quoted(i, i, mode == InDoubleQuoted ? u'"' : u'\'', mode);
                    break;
                case InScript:
                case InStyle:
                    i = block(i, mode, element);
                    break;
                default:
                    // Not a state this lexer returns: start afresh.
                    mode = Text;
                    element = Other;
                    break;
            }
        }
        // The element matters only until the tag's ">"; dropping it elsewhere gives equal
        // situations equal numbers. After "<script>" the result is 7, not 23, the same as for a
        // later line inside the block.
        return pack(mode, mode == InTag || mode == BeforeValue || mode == InDoubleQuoted ||
                                  mode == InSingleQuoted
                              ? element
                              : Other);
    }

  private:
    // A comment or declaration from i up to and with its closing text, or to
    // the line's end when it goes on in the next line; where it closes, the
    // text goes on.
    std::size_t until(std::size_t i, std::u16string_view close, Kind kind, int& mode) {
        const std::size_t end = line_.find(close, i);
        if (end == std::u16string_view::npos) {
            emit(i, line_.size(), kind);
            return line_.size();
        }
        emit(i, end + close.size(), kind);
        mode = Text;
        return end + close.size();
    }

    void emit(std::size_t start, std::size_t end, Kind kind) {
        // Overlap decides: with from_ 10 and to_ 20, a span from 5 to 10 (end exclusive) is
        // dropped, one from 5 to 11 goes out whole. Filtering happens only here, so the returned
        // state does not depend on the visible range.
        if (out_ == nullptr || end <= start || end <= from_ || start >= to_) {
            return;
        }
        out_->push_back({start, end - start, kind});
    }

    // Plain text: up to the next tag, comment or declaration; entities.
    std::size_t text(std::size_t i, int& mode, int& element) {
        const std::size_t n = line_.size();
        while (i < n) {
            const char16_t c = line_[i];
            if (c == u'&') {
                i = entity(i);
                continue;
            }
            if (c != u'<' || i + 1 >= n) {
                ++i;
                continue;
            }
            const char16_t d = line_[i + 1];
            if (d == u'!') {
                // Has to be tested before the declaration case, as "<!--" also starts with "<!".
                // The opening gets its own span and until() adds the rest, so "<!-- a -->" gives
                // spans of 4 and 6 characters.
                if (hasAt(line_, i + 2, u"--")) {
                    emit(i, i + 4, Kind::Comment);
                    mode = InComment;
                    return i + 4;
                }
                emit(i, i + 2, Kind::Doctype);
                mode = InDeclaration;
                return i + 2;
            }
            if (d == u'?') {
                emit(i, i + 2, Kind::Doctype);
                mode = InDeclaration;
                return i + 2;
            }
            // A tag needs an ASCII letter right after "<" or "</", so "a < b" and "</3" remain
            // text.
            const bool closing = d == u'/' && i + 2 < n && isAsciiLetter(line_[i + 2]);
            if (!closing && !isAsciiLetter(d)) {
                ++i;
                continue;
            }
            const std::size_t name = i + (closing ? 2 : 1);
            std::size_t end = name;
            while (end < n && isNameChar(line_[end])) {
                ++end;
            }
            emit(i, end, Kind::Tag);
            // Clears what an earlier tag left and keeps a closing tag at Other, so that the ">" of
            // "</script>" returns to text instead of opening a block.
            element = Other;
            if (!closing) {
                const std::u16string_view word = line_.substr(name, end - name);
                // The length test makes the match exact; hasAt() alone would also accept
                // "scripts".
                if (word.size() == 6 && hasAt(word, 0, u"script")) {
                    element = ScriptElement;
                } else if (word.size() == 5 && hasAt(word, 0, u"style")) {
                    element = StyleElement;
                }
            }
            mode = InTag;
            return end;
        }
        return i;
    }

    // "&" and what follows when it can be a reference; a lone "&" is text.
    std::size_t entity(std::size_t i) {
        // Names are not looked up in a list: "&" and a letter are enough, and letters or digits
        // may follow. For "&#228;" the digits start at i + 2 and the span has 6 characters.
        const std::size_t n = line_.size();
        std::size_t j = i + 1;
        if (j < n && line_[j] == u'#') {
            ++j;
            const bool hex = j < n && (line_[j] == u'x' || line_[j] == u'X');
            if (hex) {
                ++j;
            }
            const std::size_t digits = j;
            while (j < n && (hex ? isHexDigit(line_[j]) : isAsciiDigit(line_[j]))) {
                ++j;
            }
            if (j == digits) {
                return i + 1;
            }
        } else {
            if (j >= n || !isAsciiLetter(line_[j])) {
                return i + 1;
            }
            while (j < n && (isAsciiLetter(line_[j]) || isAsciiDigit(line_[j]))) {
                ++j;
            }
        }
        if (j < n && line_[j] == u';') {
            ++j;
        }
        emit(i, j, Kind::Entity);
        return j;
    }

    // The end of an open tag leads into a script or style block.
    static int afterTag(int element) {
        return element == ScriptElement ? InScript : element == StyleElement ? InStyle : Text;
    }

    std::size_t inTag(std::size_t i, int& mode, int element) {
        const std::size_t n = line_.size();
        while (i < n && isSpace(line_[i])) {
            ++i;
        }
        if (i >= n) {
            return i;
        }
        const char16_t c = line_[i];
        if (c == u'>') {
            emit(i, i + 1, Kind::Tag);
            mode = afterTag(element);
            return i + 1;
        }
        if (c == u'/') {
            if (i + 1 < n && line_[i + 1] == u'>') {
                emit(i, i + 2, Kind::Tag);
                mode = Text;
                return i + 2;
            }
            emit(i, i + 1, Kind::Tag);
            return i + 1;
        }
        if (c == u'<') {
            // A tag left open: what follows is read as new text.
            mode = Text;
            // The position is returned unmoved, so that text() sees the "<" itself and decides
            // whether a tag starts there.
            return i;
        }
        if (c == u'=') {
            mode = BeforeValue;
            return i + 1;
        }
        if (c == u'"' || c == u'\'') {
            // The mode is set first because quoted() puts it back to InTag only when it finds the
            // closing quote; otherwise it stays for the next line. The search starts behind the
            // opening quote, which would else count as the closing one.
            mode = c == u'"' ? InDoubleQuoted : InSingleQuoted;
            return quoted(i, i + 1, c, mode);
        }
        // Every character isNameChar() refuses was handled above, so the name has at least one
        // character and run() cannot stall here.
        std::size_t end = i;
        while (end < n && isNameChar(line_[end])) {
            ++end;
        }
        emit(i, end, Kind::AttrName);
        return end;
    }

    std::size_t beforeValue(std::size_t i, int& mode, int element) {
        const std::size_t n = line_.size();
        while (i < n && isSpace(line_[i])) {
            ++i;
        }
        if (i >= n) {
            return i;
        }
        const char16_t c = line_[i];
        if (c == u'"' || c == u'\'') {
            mode = c == u'"' ? InDoubleQuoted : InSingleQuoted;
            return quoted(i, i + 1, c, mode);
        }
        // No value came, as in "<a href=>". The mode has to be set before the call, because
        // inTag() may change it again.
        if (c == u'>' || c == u'<') {
            mode = InTag;
            return inTag(i, mode, element);
        }
        std::size_t end = i;
        // Only white space or ">" ends an unquoted value; "/", "=" and quotes inside belong to it,
        // so "href=a/b" has the value "a/b".
        while (end < n && !isSpace(line_[end]) && line_[end] != u'>') {
            ++end;
        }
        emit(i, end, Kind::AttrValue);
        mode = InTag;
        return end;
    }

    // A quoted value from `start` (its opening quote or the line start),
    // the search for the closing quote from `i`.
    std::size_t quoted(std::size_t start, std::size_t i, char16_t quote, int& mode) {
        const std::size_t end = line_.find(quote, i);
        const std::size_t stop = end == std::u16string_view::npos ? line_.size() : end + 1;
        emit(start, stop, Kind::AttrValue);
        if (end != std::u16string_view::npos) {
            mode = InTag;
        }
        return stop;
    }

    // The contents of a script or style block, up to its end tag.
    std::size_t block(std::size_t i, int& mode, int& element) {
        const std::u16string_view endTag = mode == InScript ? u"</script" : u"</style";
        const Kind kind = mode == InScript ? Kind::Script : Kind::Style;
        const std::size_t n = line_.size();
        std::size_t j = i;
        for (;;) {
            j = line_.find(u'<', j);
            if (j == std::u16string_view::npos) {
                emit(i, n, kind);
                return n;
            }
            const std::size_t after = j + endTag.size();
            // The name must end after the match: "</scripts" does not close a script block, while
            // "</SCRIPT" does, also at the line's end.
            if (hasAt(line_, j, endTag) && (after >= n || !isNameChar(line_[after]))) {
                emit(i, j, kind);
                mode = Text;
                element = Other;
                // The end tag is left unread: in the new mode text() takes it as an ordinary
                // closing tag and gives it its Tag span.
                return j;
            }
            ++j;
        }
    }

    std::u16string_view line_;
    std::vector<Span>* out_;
    std::size_t from_;
    std::size_t to_;
};

}  // namespace

// Spans are appended and *out is not cleared first, so a caller that reuses the vector has to
// empty it.
State lexLine(std::u16string_view line, State state, std::vector<Span>* out, std::size_t from,
              std::size_t to) {
    return Lexer(line, out, from, to).run(state);
}

}  // namespace core::html
