#pragma once
// The tag collection of the tools in its general form, for any fixed limit,
// and the letter-case comparisons they share. (The tag search, the HTML
// doctor and the mail and link extraction run their own scans of this rule,
// each tuned to what it needs: CheckForTag.cpp, HtmlDoctor.cpp,
// ExtractLinks.cpp.) Characters are fed in pieces (line breaks are not fed,
// so a tag broken over lines is joined without the break):
//
//   "<"  starts (or, inside a tag, continues) collecting: the buffer gets
//        the "<" and the handler's open() is called;
//   ">"  is appended and the buffer, "<...>" or just ">" when no tag was
//        open, goes to close(); then the buffer is cleared;
//   any other character inside a tag is appended;
//   when the buffer grows beyond `limit` characters it goes to overflow()
//        and collection stops until the next "<".
//
// So a tag of up to limit + 1 characters, both brackets included, reaches
// close(). With SkipBreaks the scanner can be fed the raw bytes of a file:
// CR and LF are then left out of the tag being collected, which is the same
// as feeding the lines one after the other. The handler also sees every byte outside "<" and ">"
// through text(p, q). The buffer lives in the scanner; no allocation per character.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/ByteScan.h"

namespace core {

template <std::size_t Limit, bool SkipBreaks = false>
class TagScanner {
  public:
    // The handler needs: void text(const char* p, const char* q);
    // void open(); void close(std::string_view tag); void overflow(std::string_view tag).
    template <class Handler>
    void feed(const char* p, const char* e, Handler& h) {
        while (p < e) {
            if (!inside_) {
                const char* q = bytescan::findAny2(p, e, '<', '>');
                h.text(p, q);
                if (q == e) {
                    return;
                }
                if (*q == '<') {
                    h.open();
                    // Most tags end within the piece: hand them over as they
                    // stand there. A bracket before the limit is reached:
                    const char* lim =
                        static_cast<std::size_t>(e - q - 1) > Limit ? q + 1 + Limit : e;
                    const char* r = find(q + 1, lim);
                    h.text(q + 1, r);
                    if (r < lim && *r == '>') {
                        h.close(std::string_view(q, static_cast<std::size_t>(r - q + 1)));
                        p = r + 1;
                        continue;
                    }
                    // Otherwise collect it in the buffer and go on from r.
                    inside_ = true;
                    len_ = static_cast<std::size_t>(r - q);
                    std::memcpy(buf_, q, len_);
                    p = r;
                    if (len_ > Limit) {
                        // Over the limit already: say so now, not with the
                        // next piece (at the end of a file there is none).
                        overflow(h);
                    }
                    continue;
                } else {
                    buf_[0] = '>';
                    h.close(std::string_view(buf_, 1));
                }
                p = q + 1;
                continue;
            }
            // Plain characters up to the next bracket, at most until the
            // buffer would be one character over the limit.
            std::size_t room = Limit + 1 - len_;
            const char* lim = static_cast<std::size_t>(e - p) > room ? p + room : e;
            const char* q = find(p, lim);
            if (q != p) {
                h.text(p, q);
            }
            std::memcpy(buf_ + len_, p, static_cast<std::size_t>(q - p));
            len_ += static_cast<std::size_t>(q - p);
            p = q;
            if (len_ > Limit) {
                overflow(h);
                continue;
            }
            if (q == e) {
                return;
            }
            if (SkipBreaks && (*q == '\r' || *q == '\n')) {
                ++p;
                continue;
            }
            buf_[len_++] = *q;
            ++p;
            if (*q == '<') {
                h.open();
                if (len_ > Limit) {
                    overflow(h);
                }
            } else {
                inside_ = false;
                std::string_view tag(buf_, len_);
                len_ = 0;
                h.close(tag);
            }
        }
    }

    // The text collected of a tag that is still open (at the end of a file).
    std::string_view pending() const { return std::string_view(buf_, inside_ ? len_ : 0); }

  private:
    // The next bracket (or line break) inside a tag.
    static const char* find(const char* p, const char* e) {
        if constexpr (SkipBreaks) {
            return bytescan::findAny4(p, e, '<', '>', '\r', '\n');
        } else {
            return bytescan::findAny2(p, e, '<', '>');
        }
    }

    template <class Handler>
    void overflow(Handler& h) {
        std::string_view tag(buf_, len_);
        inside_ = false;
        len_ = 0;
        h.overflow(tag);
    }

    bool inside_ = false;
    std::size_t len_ = 0;
    char buf_[Limit + 2];
};

// Upper case of the letters a to z; every other byte unchanged.
inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `text` in upper case (a to z) equals `upperTag`.
inline bool equalsUpper(std::string_view text, std::string_view upperTag) {
    if (text.size() != upperTag.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (upperAscii(text[i]) != upperTag[i]) {
            return false;
        }
    }
    return true;
}

// Whether `text` in upper case (a to z) begins with `upperPrefix`.
inline bool startsWithUpper(std::string_view text, std::string_view upperPrefix) {
    return text.size() >= upperPrefix.size() &&
           equalsUpper(text.substr(0, upperPrefix.size()), upperPrefix);
}

}  // namespace core
