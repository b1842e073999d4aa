/*
 * Checks core::TagScanner against a plain model that applies the collection rules one character at
 * a time. Random strings go through reference() in one pass and through the scanner in pieces of
 * random length. Both fill a Recorder, so equal event lists show that cutting the input anywhere
 * changes nothing. A second test sets out the exact lengths at the size limit by hand.
 */
#include "core/TagScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The events of a scan, as text: "o" for each "<", "c:" + tag, "x:" + tag.
struct Recorder {
    std::vector<std::string> events;
    std::string text;
    void text_(const char* p, const char* q) { text.append(p, q); }
    void open() { events.push_back("o"); }
    void close(std::string_view t) { events.push_back("c:" + std::string(t)); }
    void overflow(std::string_view t) { events.push_back("x:" + std::string(t)); }
};
// Adapter with the four callbacks the scanner is given; it holds a reference, so the Recorder must
// outlive it.
struct Handler {
    Recorder& r;
    void text(const char* p, const char* q) { r.text_(p, q); }
    void open() { r.open(); }
    void close(std::string_view t) { r.close(t); }
    void overflow(std::string_view t) { r.overflow(t); }
};

// The collection rules applied one character at a time.
Recorder reference(const std::string& s, std::size_t limit) {
    Recorder r;
    bool inside = false;
    std::string buf;
    for (char c : s) {
        // Characters inside a tag count as text too; only the brackets themselves are kept out.
        if (c != '<' && c != '>') {
            r.text += c;
        }
        // A second "<" reports another open but leaves the buffer alone, so "<a<b>" closes as one
        // piece.
        if (c == '<') {
            r.open();
            inside = true;
        }
        // Clearing inside first keeps the append below from adding ">" twice. Without an open tag
        // the buffer is empty, and the event is "c:>".
        if (c == '>') {
            inside = false;
            buf += '>';
            r.close(buf);
            buf.clear();
        }
        if (inside) {
            buf += c;
        }
        // The buffer may hold exactly limit characters; one more reports it and drops the rest of
        // the tag up to the next "<".
        if (buf.size() > limit) {
            r.overflow(buf);
            buf.clear();
            inside = false;
        }
    }
    return r;
}

template <std::size_t Limit, bool SkipBreaks = false>
Recorder scanInPieces(const std::string& s, std::mt19937& rng) {
    Recorder r;
    Handler h{r};
    // One scanner serves all pieces, since a tag may begin in one and end in another.
    core::TagScanner<Limit, SkipBreaks> scanner;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // The length can be 0, which also exercises an empty feed; the loop then simply draws
        // again.
        std::size_t n = std::min<std::size_t>(s.size() - pos, rng() % 90);
        scanner.feed(s.data() + pos, s.data() + pos + n, h);
        pos += n;
    }
    return r;
}

}  // namespace

TEST(TagScanner, AgreesWithTheCharacterRulesForAnySplit) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(11);
    const char alphabet[] = "<<>>aAbB =\"\xE4";
    for (int round = 0; round < 300; ++round) {
        std::string s;
        std::size_t len = rng() % 400;
        for (std::size_t i = 0; i < len; ++i) {
            // Long runs without brackets now and then, to reach the limits.
            s += (rng() % 3 == 0) ? alphabet[rng() % (sizeof alphabet - 1)] : 'x';
        }
        auto expect50 = reference(s, 50);
        auto got50 = scanInPieces<50>(s, rng);
        ASSERT_EQ(got50.events, expect50.events) << s;
        EXPECT_EQ(got50.text, expect50.text);
        auto expect70 = reference(s, 70);
        auto got70 = scanInPieces<70>(s, rng);
        ASSERT_EQ(got70.events, expect70.events) << s;
        // Raw bytes with line breaks: the same as the lines joined.
        std::string raw;
        // Breaks may land inside a tag. With SkipBreaks they must not count towards the limit, so
        // the events expected are those of s without them.
        for (char c : s) {
            raw += c;
            if (rng() % 7 == 0) {
                raw += (rng() % 2) ? "\r\n" : (rng() % 2 ? "\r" : "\n");
            }
        }
        ASSERT_EQ((scanInPieces<50, true>(raw, rng).events), expect50.events) << raw;
    }
}

TEST(TagScanner, Limits) {
    std::mt19937 rng(1);
    struct Case {
        std::string text;
        std::vector<std::string> events;
    };
    // Here "<" and 49 letters make 50, which still fits, and ">" closes before the limit is
    // checked. One letter more overflows at 51, leaving ">" to close alone.
    const std::string t50 = "<" + std::string(49, 'a') + ">";  // 51 characters
    const std::string t51 = "<" + std::string(50, 'a') + ">";  // 52 characters
    const Case cases[] = {
        {t50, {"o", "c:" + t50}},
        {t51, {"o", "x:<" + std::string(50, 'a'), "c:>"}},
        {"a>b", {"c:>"}},
        {"<a<b>", {"o", "o", "c:<a<b>"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scanInPieces<50>(c.text, rng).events, c.events) << c.text;
    }
}
