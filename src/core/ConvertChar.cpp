#include "core/ConvertChar.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

struct Text {
    char bytes[EntityConverter::kMaxEntity + 1];
    std::uint8_t len;
};

Text makeText(std::string_view s) {
    Text t{};
    std::memcpy(t.bytes, s.data(), s.size());
    t.len = static_cast<std::uint8_t>(s.size());
    return t;
}

// Characters written as "&#" + code + ";".
constexpr unsigned char kNumeric[] = {131, 133, 137, 138, 140, 152, 153, 154, 156, 161, 162,
                                      163, 164, 167, 171, 177, 178, 179, 181, 182, 183, 184,
                                      185, 186, 187, 188, 189, 190, 191, 215, 247};

struct Named {
    unsigned char code;
    const char* entity;
};

constexpr Named kNamed[] = {
    {169, "&copy;"},   {174, "&reg;"},    {192, "&Agrave;"}, {193, "&Aacute;"}, {194, "&Acirc;"},
    {195, "&Atilde;"}, {196, "&Auml;"},   {197, "&Aring;"},  {198, "&AElig;"},  {199, "&Ccedil;"},
    {200, "&Egrave;"}, {201, "&Eacute;"}, {202, "&Ecirc;"},  {203, "&Euml;"},   {204, "&Igrave;"},
    {205, "&Iacute;"}, {206, "&Icirc;"},  {207, "&Iuml;"},   {208, "&ETH;"},    {209, "&Ntilde;"},
    {210, "&Ograve;"}, {211, "&Oacute;"}, {212, "&Ocirc;"},  {213, "&Otilde;"}, {214, "&Ouml;"},
    {216, "&Oslash;"}, {217, "&Ugrave;"}, {218, "&Uacute;"}, {219, "&Ucirc;"},  {220, "&Uuml;"},
    {221, "&Yacute;"}, {222, "&THORN;"},  {223, "&szlig;"},  {224, "&agrave;"}, {225, "&aacute;"},
    {226, "&acirc;"},  {227, "&atilde;"}, {228, "&auml;"},   {229, "&aring;"},  {230, "&aelig;"},
    {231, "&ccedil;"}, {232, "&egrave;"}, {233, "&eacute;"}, {234, "&ecirc;"},  {235, "&euml;"},
    {236, "&igrave;"}, {237, "&iacute;"}, {238, "&icirc;"},  {239, "&iuml;"},   {240, "&eth;"},
    {241, "&ntilde;"}, {242, "&ograve;"}, {243, "&oacute;"}, {244, "&ocirc;"},  {245, "&otilde;"},
    {246, "&ouml;"},   {248, "&oslash;"}, {249, "&ugrave;"}, {250, "&uacute;"}, {251, "&ucirc;"},
    {252, "&uuml;"},   {255, "&yuml;"}};

// The output of every byte with all four options cleared.
const std::array<Text, 256>& baseTable() {
    static const std::array<Text, 256> table = [] {
        std::array<Text, 256> t{};
        for (int c = 0; c < 256; ++c) {
            char ch = static_cast<char>(c);
            t[c] = makeText(std::string_view(&ch, 1));
        }
        for (unsigned char c : kNumeric) {
            t[c] = makeText("&#" + std::to_string(c) + ";");
        }
        for (const Named& n : kNamed) {
            t[n.code] = makeText(n.entity);
        }
        return t;
    }();
    return table;
}

const char* optionEntity(unsigned char ch, const EntityOptions& o) {
    switch (ch) {
        case '&':
            return o.amp ? "&amp;" : nullptr;
        case '<':
            return o.lt ? "&lt;" : nullptr;
        case '>':
            return o.gt ? "&gt;" : nullptr;
        case '"':
            return o.quot ? "&quot;" : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

std::string_view ConvertChar(unsigned char ch, const EntityOptions& options) {
    if (const char* e = optionEntity(ch, options)) {
        return e;
    }
    const Text& t = baseTable()[ch];
    return std::string_view(t.bytes, t.len);
}

bool isConverted(unsigned char ch, const EntityOptions& options) {
    return ConvertChar(ch, options).size() != 1;
}

EntityConverter::EntityConverter(const EntityOptions& options) {
    for (int c = 0; c < 256; ++c) {
        auto uc = static_cast<unsigned char>(c);
        std::string_view s = ConvertChar(uc, options);
        Entry& e = table_[c];
        std::memset(e.text, 0, sizeof e.text);
        std::memcpy(e.text, s.data(), s.size());
        e.len = static_cast<std::uint8_t>(s.size());
        e.changed = s.size() != 1 ? 1 : 0;
    }
    // Needles of the fast search: the enabled option characters; a disabled
    // one is replaced by a byte that the search stops at anyway.
    needles_[0] = options.amp ? '&' : 0x80;
    needles_[1] = options.lt ? '<' : 0x80;
    needles_[2] = options.gt ? '>' : 0x80;
    needles_[3] = options.quot ? '"' : 0x80;
}

std::size_t EntityConverter::convert(const char* in, std::size_t n, char* dst,
                                     std::int64_t& convertCount) const {
    char* d = dst;
    run<false, false>(in, in + n, d, convertCount);
    return static_cast<std::size_t>(d - dst);
}

std::size_t EntityConverter::convertPadded(const char* in, std::size_t n, char* dst,
                                           std::int64_t& convertCount) const {
    char* d = dst;
    run<true, false>(in, in + n, d, convertCount);
    return static_cast<std::size_t>(d - dst);
}

std::size_t EntityConverter::convertToBreak(const char* in, std::size_t n, char* dst,
                                            std::size_t& written,
                                            std::int64_t& convertCount) const {
    char* d = dst;
    const char* stop = run<true, true>(in, in + n, d, convertCount);
    written = static_cast<std::size_t>(d - dst);
    return static_cast<std::size_t>(stop - in);
}

template <bool Padded, bool StopAtBreak>
const char* EntityConverter::run(const char* p, const char* e, char*& dst,
                                 std::int64_t& convertCount) const {
    char* d = dst;
    std::int64_t changed = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the block is stored as it is, then the output
    // moves on only up to its first special byte, which is looked up. The
    // stores may run ahead of the output, never beyond roomFor(n).
    const __m128i n0 = _mm_set1_epi8(static_cast<char>(needles_[0]));
    const __m128i n1 = _mm_set1_epi8(static_cast<char>(needles_[1]));
    const __m128i n2 = _mm_set1_epi8(static_cast<char>(needles_[2]));
    const __m128i n3 = _mm_set1_epi8(static_cast<char>(needles_[3]));
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    auto specials = [&](__m128i v) {
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, n0), _mm_cmpeq_epi8(v, n1)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, n2), _mm_cmpeq_epi8(v, n3)));
        if constexpr (StopAtBreak) {
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(hit, v)));
    };
    for (;;) {
        const auto rem = static_cast<std::size_t>(e - p);
        if (rem == 0) {
            break;
        }
        __m128i v;
        unsigned mask;
        if (rem >= 16) {
            v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            mask = specials(v);
        } else {
            // The last bytes: the bytes after them are masked out, read in
            // place when the input is followed by padding, else copied.
            if constexpr (Padded) {
                v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            } else {
                alignas(16) char tmp[16] = {};
                std::memcpy(tmp, p, rem);
                v = _mm_load_si128(reinterpret_cast<const __m128i*>(tmp));
            }
            mask = specials(v) | (~0u << rem);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
        if (mask == 0) {
            p += 16;
            d += 16;
            continue;
        }
        auto skip = static_cast<unsigned>(__builtin_ctz(mask));
        p += skip;
        d += skip;
        if (p == e || (StopAtBreak && (*p == '\r' || *p == '\n'))) {
            break;
        }
        const Entry& en = table_[static_cast<unsigned char>(*p)];
        std::memcpy(d, en.text, kMaxEntity);
        d += en.len;
        changed += en.changed;
        ++p;
    }
#else
    for (; p < e; ++p) {
        if (StopAtBreak && (*p == '\r' || *p == '\n')) {
            break;
        }
        const Entry& en = table_[static_cast<unsigned char>(*p)];
        std::memcpy(d, en.text, kMaxEntity);
        d += en.len;
        changed += en.changed;
    }
#endif
    convertCount += changed;
    dst = d;
    return p;
}

std::int64_t EntityConverter::convert(std::string_view in, std::string& out) const {
    std::size_t old = out.size();
    out.resize(old + in.size() * kMaxEntity + kSlack);
    std::int64_t count = 0;
    std::size_t n = convert(in.data(), in.size(), out.data() + old, count);
    out.resize(old + n);
    return count;
}

}  // namespace core
