/*
 * Compares the character conversion with tables of expected entities, then uses the conversion of
 * single characters as the reference for the converter that works on whole texts. The first tests
 * split the 256 byte values into numeric references, named entities, option characters and bytes
 * that stay as they are. ConvertChar and isConverted then supply the expected text and count for
 * EntityConverter, so those comparisons rest on the tables. The line test also carries one Lines
 * object and one running count through a series of calls on the same text.
 */
#include "core/ConvertChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using core::ConvertChar;
using core::EntityConverter;
using core::EntityOptions;

namespace {
const EntityOptions kNone{};
// The flags stand in the order "&", "<", ">", double quote; the initialisers below rely on that
// order.
const EntityOptions kAll{true, true, true, true};

// The number of changes is added to count, not stored in it, so a caller sets count to 0 before
// each text whose changes it checks separately.
std::string convertAll(std::string_view text, const EntityOptions& o, std::int64_t& count) {
    std::string out;
    count += EntityConverter(o).convert(text, out);
    return out;
}
}  // namespace

TEST(ConvertChar, NumericReferences) {
    const int codes[] = {131, 133, 137, 138, 140, 152, 153, 154, 156, 161, 162,
                         163, 164, 167, 171, 177, 178, 179, 181, 182, 183, 184,
                         185, 186, 187, 188, 189, 190, 191, 215, 247};
    for (int c : codes) {
        EXPECT_EQ(ConvertChar(static_cast<unsigned char>(c), kAll), "&#" + std::to_string(c) + ";")
            << c;
    }
}

TEST(ConvertChar, NamedEntities) {
    struct Case {
        int code;
        const char* text;
    };
    // Checked with kNone, because these letters must convert even when all four options are off.
    const Case cases[] = {
        {169, "&copy;"},
        {174, "&reg;"},
        {192, "&Agrave;"},
        {193, "&Aacute;"},
        {194, "&Acirc;"},
        {195, "&Atilde;"},
        {196, "&Auml;"},
        {197, "&Aring;"},
        {199, "&Ccedil;"},
        {200, "&Egrave;"},
        {201, "&Eacute;"},
        {202, "&Ecirc;"},
        {203, "&Euml;"},
        {204, "&Igrave;"},
        {205, "&Iacute;"},
        {206, "&Icirc;"},
        {207, "&Iuml;"},
        {208, "&ETH;"},
        {209, "&Ntilde;"},
        {210, "&Ograve;"},
        {211, "&Oacute;"},
        {212, "&Ocirc;"},
        {213, "&Otilde;"},
        {214, "&Ouml;"},
        {216, "&Oslash;"},
        {217, "&Ugrave;"},
        {218, "&Uacute;"},
        {219, "&Ucirc;"},
        {220, "&Uuml;"},
        {221, "&Yacute;"},
        {222, "&THORN;"},
        {223, "&szlig;"},
        {224, "&agrave;"},
        {225, "&aacute;"},
        {226, "&acirc;"},
        {227, "&atilde;"},
        {228, "&auml;"},
        {229, "&aring;"},
        {230, "&aelig;"},
        {231, "&ccedil;"},
        {232, "&egrave;"},
        {233, "&eacute;"},
        {234, "&ecirc;"},
        {235, "&euml;"},
        {236, "&igrave;"},
        {237, "&iacute;"},
        {238, "&icirc;"},
        {239, "&iuml;"},
        {240, "&eth;"},
        {241, "&ntilde;"},
        {242, "&ograve;"},
        {243, "&oacute;"},
        {244, "&ocirc;"},
        {245, "&otilde;"},
        {246, "&ouml;"},
        {249, "&ugrave;"},
        {250, "&uacute;"},
        {251, "&ucirc;"},
        {252, "&uuml;"},
        {255, "&yuml;"},
        // The two letters left open, converted like their partners.
        {198, "&AElig;"},
        {248, "&oslash;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertChar(static_cast<unsigned char>(c.code), kNone), c.text) << c.code;
    }
}

TEST(ConvertChar, EverythingElseStaysAsItIs) {
    // Built by hand from the byte values and not from the converter, so that the loop below can
    // hold the converter against it.
    std::set<int> unchanged;
    for (int c = 0; c < 128; ++c) {
        unchanged.insert(c);
    }
    // These four are ASCII but depend on the options, and the loop below runs with all options on.
    for (int c : {'&', '<', '>', '"'}) {
        unchanged.erase(c);
    }
    for (int c : {128, 129, 130, 132, 134, 135, 136, 139, 155, 165,
                  166, 168, 170, 172, 173, 175, 176, 180, 253, 254}) {
        unchanged.insert(c);
    }
    for (int c = 141; c <= 151; ++c) {
        unchanged.insert(c);
    }
    for (int c = 157; c <= 160; ++c) {
        unchanged.insert(c);
    }
    int converted = 0;
    for (int c = 0; c < 256; ++c) {
        auto ch = static_cast<unsigned char>(c);
        std::string_view out = ConvertChar(ch, kAll);
        if (unchanged.count(c)) {
            // The string is built with a length, so the comparison also works for byte 0, where a
            // C string would be empty.
            EXPECT_EQ(out, std::string(1, static_cast<char>(c))) << c;
            EXPECT_FALSE(core::isConverted(ch, kAll)) << c;
        } else {
            EXPECT_NE(out.size(), 1u) << c;
            EXPECT_TRUE(core::isConverted(ch, kAll)) << c;
            ++converted;
        }
    }
    // 31 numeric references, 60 named entities, the 2 letters at the end of that table and the 4
    // option characters make 97. The other 159 of the 256 values are the ones in the set.
    EXPECT_EQ(converted, 31 + 60 + 2 + 4);
}

TEST(ConvertChar, OptionCharactersFollowTheirOptionOnly) {
    struct Case {
        char ch;
        const char* entity;
        EntityOptions only;
    };
    // Each row switches on one flag, at the position that belongs to its character.
    const Case cases[] = {{'&', "&amp;", {true, false, false, false}},
                          {'<', "&lt;", {false, true, false, false}},
                          {'>', "&gt;", {false, false, true, false}},
                          {'"', "&quot;", {false, false, false, true}}};
    for (const auto& c : cases) {
        auto ch = static_cast<unsigned char>(c.ch);
        EXPECT_EQ(ConvertChar(ch, c.only), c.entity);
        EXPECT_EQ(ConvertChar(ch, kAll), c.entity);
        EXPECT_EQ(ConvertChar(ch, kNone), std::string(1, c.ch));
        // Every other option leaves it alone.
        for (const auto& other : cases) {
            if (other.ch != c.ch) {
                EXPECT_EQ(ConvertChar(ch, other.only), std::string(1, c.ch));
            }
        }
    }
}

TEST(ConvertChar, WorkedExamples) {
    std::int64_t count = 0;
    // Two "ü", one "ß" and one "&" with only the "&" option: four changes.
    EXPECT_EQ(convertAll("M\xFC"
                         "ll & S\xFC\xDF",
                         EntityOptions::convertPreset(), count),
              "M&uuml;ll &amp; S&uuml;&szlig;");
    EXPECT_EQ(count, 4);
    count = 0;
    // 0x99 is 153 and becomes a numeric reference, while 0x80 (128) and 0xA0 (160) are among the
    // bytes that stay, so only one change is counted.
    EXPECT_EQ(convertAll("\x99 \x80 \xA0", kAll, count), "&#153; \x80 \xA0");
    EXPECT_EQ(count, 1);
    count = 0;
    // The capitals 0xDD and 0xDE convert, but their small forms 0xFD and 0xFE do not.
    EXPECT_EQ(convertAll("\xFD\xFE\xDD\xDE", kAll, count), "\xFD\xFE&Yacute;&THORN;");
    EXPECT_EQ(count, 2);
    count = 0;
    // The preset leaves "<", ">" and the quote alone, so markup already in the text survives.
    EXPECT_EQ(convertAll("<a href=\"x\">", EntityOptions::convertPreset(), count),
              "<a href=\"x\">");
    EXPECT_EQ(count, 0);
}

// The fast converter must give exactly what ConvertChar gives, character by
// character, for every option set, also over the 16-byte blocks of the search.
TEST(EntityConverter, MatchesConvertCharForEveryOptionSet) {
    // A constant seed gives the same text on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string text;
    for (int i = 0; i < 4000; ++i) {
        // Mostly plain letters with now and then any byte at all.
        text +=
            (rng() % 5 == 0) ? static_cast<char>(rng() % 256) : static_cast<char>('a' + rng() % 26);
    }
    // Whatever the random part contains, each byte value now occurs at least once.
    for (int c = 0; c < 256; ++c) {
        text += static_cast<char>(c);
    }
    // Each bit is one option: bits = 5 sets the first and the third, so "&" and ">" convert while
    // "<" and the quote stay.
    for (int bits = 0; bits < 16; ++bits) {
        EntityOptions o{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        std::string expected;
        std::int64_t expectedCount = 0;
        for (char ch : text) {
            auto uc = static_cast<unsigned char>(ch);
            expected += ConvertChar(uc, o);
            // The bool adds 1 for a changed byte and 0 for the others.
            expectedCount += core::isConverted(uc, o);
        }
        std::int64_t count = 0;
        EXPECT_EQ(convertAll(text, o, count), expected) << bits;
        EXPECT_EQ(count, expectedCount) << bits;
    }
}

// convertLines must give what converting line by line gives, with CR LF
// after each line, however the input is cut into calls: also between CR and
// LF, at the edges of its 64-byte blocks, and whatever the padding after the
// input holds. The buffers are exactly as large as the calls may use, so that
// the sanitizer sees any access beyond them.
TEST(EntityConverter, ConvertLinesMatchesLineByLine) {
    struct Profile {
        const char* name;
        std::string alphabet;  // the bytes besides 'x'
        unsigned oneIn;        // one byte in oneIn is from the alphabet
        bool edges;            // line breaks placed around block edges
    };
    std::string everyByte;
    for (int c = 0; c < 256; ++c) {
        everyByte += static_cast<char>(c);
    }
    // Repeated CR LF pairs in an alphabet only raise the share of breaks: in the first row six of
    // nine bytes are CR or LF. Bytes are drawn one at a time, so a lone CR, a lone LF and LF
    // before CR turn up as well.
    const Profile profiles[] = {
        {"breaks and umlauts", "\r\n\r\n\r\n\xE4\x80&", 3, true},
        {"every byte", everyByte, 1, true},
        {"long runs", "\r\n\r\n\xFC<>\"&\x96", 90, true},
        {"CR LF only", "\r\n", 1, true},
        // Every byte a line end: the CR counters at their fullest.
        {"CR only", "\r", 1, false},
    };
    std::mt19937 rng(11);
    for (const auto& profile : profiles) {
        for (int round = 0; round < 40; ++round) {
            // The low four bits of the round choose the options, so rounds 0 to 15 go through all
            // 16 sets once.
            EntityOptions o{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0, (round & 8) != 0};
            std::string text;
            std::size_t size = round % 8 == 0 ? 20000 + rng() % 20000 : rng() % 700;
            while (text.size() < size) {
                if (profile.edges && rng() % 7 == 0) {
                    // A line break just before, at or after a block edge.
                    text.resize(text.size() + 61 + rng() % 6, 'y');
                    text += rng() % 2 ? "\r\n" : "\r";
                } else if (rng() % profile.oneIn == 0) {
                    text += profile.alphabet[rng() % profile.alphabet.size()];
                } else {
                    text += 'x';
                }
            }

            std::string expected;
            std::int64_t expectedCount = 0;
            std::int64_t expectedEnds = 0;
            std::string line;
            // The plain reference: CR LF is one break, a lone CR or a lone LF is one too. For "a",
            // CR, LF, CR, "b" it gives two ends, the text "a", CR LF, CR LF, "b", and an open last
            // line. No break is added after an open line.
            for (std::size_t i = 0; i < text.size(); ++i) {
                auto c = static_cast<unsigned char>(text[i]);
                if (c != '\r' && c != '\n') {
                    expected += ConvertChar(c, o);
                    expectedCount += core::isConverted(c, o);
                    continue;
                }
                expected += "\r\n";
                ++expectedEnds;
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
            }
            const bool expectedOpen = !text.empty() && text.back() != '\r' && text.back() != '\n';

            // The processor's best vector instructions and SSE2 alone.
            for (auto simd : {EntityConverter::Simd::best, EntityConverter::Simd::sse2}) {
                const char* which = simd == EntityConverter::Simd::sse2 ? "sse2" : "best";
                const EntityConverter conv(o, simd);
                // One object serves all calls for this text. A CR that ends one call and an LF
                // that starts the next must count as a single break, so this state must not be
                // reset between calls.
                EntityConverter::Lines lines;
                std::int64_t count = 0;
                std::string out;
                // No step in the loop header: pos moves by n at the end of the body. n can be 0,
                // which tests an empty call and leaves pos where it is.
                for (std::size_t pos = 0; pos < text.size();) {
                    // Tiny calls, calls of whole blocks (and one byte more),
                    // and calls of many blocks.
                    const std::size_t sizes[] = {rng() % 4, 64 * (1 + rng() % 3) + rng() % 2,
                                                 rng() % 400, rng() % 5000};
                    std::size_t n = std::min<std::size_t>(text.size() - pos, sizes[rng() % 4]);
                    std::vector<char> in(n + EntityConverter::kLinePadding);
                    std::copy_n(text.data() + pos, n, in.begin());
                    for (std::size_t k = n; k < in.size(); ++k) {
                        // The padding gets breaks and convertible bytes on purpose. If an LF there
                        // were taken for the partner of a CR at the end of the input, or a byte
                        // there were converted, the output or the counts would differ.
                        in[k] = "\n\r\xE4&"[rng() % 4];
                    }
                    std::vector<char> dst(EntityConverter::roomFor(n));
                    std::size_t written = conv.convertLines(in.data(), n, dst.data(), lines, count);
                    ASSERT_LE(written, dst.size());
                    out.append(dst.data(), written);
                    pos += n;
                }
                // Stops the test at the first wrong text; the three checks after it are
                // independent and can all report.
                ASSERT_EQ(out, expected) << profile.name << " " << round << " " << which;
                EXPECT_EQ(count, expectedCount) << profile.name << " " << round << " " << which;
                // ends is compared with the breaks of the whole text, so it has to add up over the
                // calls.
                EXPECT_EQ(lines.ends, expectedEnds) << profile.name << " " << round << " " << which;
                EXPECT_EQ(lines.open, expectedOpen) << profile.name << " " << round << " " << which;
            }
        }
    }
}
