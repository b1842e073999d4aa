#include "core/ConvertChar.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
// convertLines uses AVX2 where the processor has it (checked at run time).
#define QUILLORA_AVX2 1
#define QUILLORA_AVX2_TARGET [[gnu::target("avx2,popcnt")]]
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

#if defined(QUILLORA_AVX2)
bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return have;
}
#endif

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

EntityConverter::EntityConverter(const EntityOptions& options, Simd simd) {
#if defined(QUILLORA_AVX2)
    avx2_ = simd == Simd::best && haveAvx2();
#else
    (void)simd;
#endif
    for (int c = 0; c < 256; ++c) {
        auto uc = static_cast<unsigned char>(c);
        std::string_view s = ConvertChar(uc, options);
        Entry& e = table_[c];
        std::memset(e.text, 0, sizeof e.text);
        std::memcpy(e.text, s.data(), s.size());
        e.len = static_cast<std::uint8_t>(s.size());
        e.changed = s.size() != 1 ? 1 : 0;
        e.lineEnd = 0;
        lineTable_[c] = e;
    }
    // convertLines looks up only the line ends that it does not copy as
    // they are (a CR or LF alone); the CRs it counts in bulk, the LFs here.
    for (unsigned char c : {'\r', '\n'}) {
        Entry& e = lineTable_[c];
        std::memcpy(e.text, "\r\n", 2);
        e.len = 2;
        e.lineEnd = c == '\n' ? 1 : 0;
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

#if defined(__SSE2__)
namespace {

// The bytes of a 64-byte block that matter to convertLines, one bit each.
struct BlockMasks {
    std::uint64_t special;  // bytes of 128 and more and the enabled option characters
    std::uint64_t cr;
    std::uint64_t lf;
};

// The block tests with SSE2 (always there on x86-64). The CRs are counted in
// byte counters, at most 4 per block and counter, summed every 63 blocks.
class Sse2Blocks {
  public:
    explicit Sse2Blocks(const unsigned char (&needles)[4]) {
        for (int k = 0; k < 4; ++k) {
            needles_[k] = _mm_set1_epi8(static_cast<char>(needles[k]));
        }
    }

    BlockMasks masks(const char* p) {
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        BlockMasks m{0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i hit = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, needles_[0]), _mm_cmpeq_epi8(v, needles_[1])),
                _mm_or_si128(_mm_cmpeq_epi8(v, needles_[2]), _mm_cmpeq_epi8(v, needles_[3])));
            const __m128i isCr = _mm_cmpeq_epi8(v, cr);
            counts_ = _mm_sub_epi8(counts_, isCr);
            const int shift = 16 * k;
            m.special |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_or_si128(hit, v)))
                         << shift;
            m.cr |= static_cast<std::uint64_t>(_mm_movemask_epi8(isCr)) << shift;
            m.lf |= static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))) << shift;
        }
        if (++blocks_ == 63) {
            sum();
        }
        return m;
    }

    static void copy64(char* d, const char* s) {
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16 * k),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k)));
        }
    }

    // The CRs in the blocks so far.
    std::int64_t crs() {
        sum();
        return crs_;
    }

  private:
    void sum() {
        const __m128i sums = _mm_sad_epu8(counts_, _mm_setzero_si128());
        crs_ += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
        counts_ = _mm_setzero_si128();
        blocks_ = 0;
    }

    __m128i needles_[4];
    __m128i counts_ = _mm_setzero_si128();
    int blocks_ = 0;
    std::int64_t crs_ = 0;
};

#if defined(QUILLORA_AVX2)
// The same with AVX2, for the processors that have it (checked at run time).
class Avx2Blocks {
  public:
    QUILLORA_AVX2_TARGET explicit Avx2Blocks(const unsigned char (&needles)[4]) {
        for (int k = 0; k < 4; ++k) {
            needles_[k] = _mm256_set1_epi8(static_cast<char>(needles[k]));
        }
    }

    QUILLORA_AVX2_TARGET BlockMasks masks(const char* p) {
        const __m256i cr = _mm256_set1_epi8('\r');
        const __m256i lf = _mm256_set1_epi8('\n');
        BlockMasks m{0, 0, 0};
        for (int k = 0; k < 2; ++k) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
            const __m256i hit = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, needles_[0]),
                                                                _mm256_cmpeq_epi8(v, needles_[1])),
                                                _mm256_or_si256(_mm256_cmpeq_epi8(v, needles_[2]),
                                                                _mm256_cmpeq_epi8(v, needles_[3])));
            const int shift = 32 * k;
            m.special |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                             _mm256_movemask_epi8(_mm256_or_si256(hit, v))))
                         << shift;
            m.cr |= static_cast<std::uint64_t>(
                        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, cr))))
                    << shift;
            m.lf |= static_cast<std::uint64_t>(
                        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf))))
                    << shift;
        }
        crs_ += __builtin_popcountll(m.cr);
        return m;
    }

    QUILLORA_AVX2_TARGET static void copy64(char* d, const char* s) {
        for (int k = 0; k < 2; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 32 * k),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32 * k)));
        }
    }

    std::int64_t crs() const { return crs_; }

  private:
    __m256i needles_[4];
    std::int64_t crs_ = 0;
};

#endif

}  // namespace

// The 64-byte blocks of convertLines. A CR LF pair is copied as it is, like
// any other byte that stays; only the bytes that change and a CR or LF alone
// stop the copy. Every CR ends a line: the CRs are counted by the block
// tests, the lone LFs when they are looked up. A block is handled only while
// its next byte is input too, for the CR at its end. Returns where the
// blocks end (less than 65 bytes before e).
struct LineBlocks {
    template <class Blocks>
    [[gnu::always_inline]] static inline const char* run(const EntityConverter& conv, const char* p,
                                                         const char* e, char*& dst,
                                                         std::int64_t& changed,
                                                         std::int64_t& ends) {
        Blocks blocks(conv.needles_);
        char* d = dst;
        std::uint64_t crBeforeBlock = 0;  // the byte before the block is a CR
        while (e - p > 64) {
            const BlockMasks m = blocks.masks(p);
            const std::uint64_t crBefore = (m.cr << 1) | crBeforeBlock;
            const std::uint64_t lfAfter =
                (m.lf >> 1) | (static_cast<std::uint64_t>(p[64] == '\n') << 63);
            std::uint64_t stops = m.special | (m.cr & ~lfAfter) | (m.lf & ~crBefore);
            crBeforeBlock = m.cr >> 63;
            // The block is stored as it is; at each stop the output gets the
            // looked-up text and then again the input after it, so that the
            // stores may run up to 64 bytes ahead of the output (kSlack).
            Blocks::copy64(d, p);
            const char* from = p;  // the input byte that belongs at d
            while (stops != 0) {
                const char* s = p + __builtin_ctzll(stops);
                d += s - from;
                const EntityConverter::Entry& en = conv.lineTable_[static_cast<unsigned char>(*s)];
                std::memcpy(d, en.text, EntityConverter::kMaxEntity);
                d += en.len;
                changed += en.changed;
                ends += en.lineEnd;
                from = s + 1;
                Blocks::copy64(d, from);
                stops &= stops - 1;
            }
            d += p + 64 - from;
            p += 64;
        }
        ends += blocks.crs();
        if (crBeforeBlock != 0 && p < e && *p == '\n') {
            // The LF of a CR LF that the last block copied.
            *d++ = '\n';
            ++p;
        }
        dst = d;
        return p;
    }

    static const char* sse2(const EntityConverter& conv, const char* p, const char* e, char*& dst,
                            std::int64_t& changed, std::int64_t& ends) {
        return run<Sse2Blocks>(conv, p, e, dst, changed, ends);
    }

#if defined(QUILLORA_AVX2)
    QUILLORA_AVX2_TARGET static const char* avx2(const EntityConverter& conv, const char* p,
                                                 const char* e, char*& dst, std::int64_t& changed,
                                                 std::int64_t& ends) {
        return run<Avx2Blocks>(conv, p, e, dst, changed, ends);
    }
#endif
};
#endif

std::size_t EntityConverter::convertLines(const char* in, std::size_t n, char* dst, Lines& lines,
                                          std::int64_t& convertCount) const {
    const char* p = in;
    const char* const e = in + n;
    if (lines.skipLf && p < e) {
        lines.skipLf = false;
        if (*p == '\n') {
            ++p;
        }
    }
    if (p == e) {
        return 0;
    }
    char* d = dst;
    std::int64_t changed = 0;
    std::int64_t ends = 0;
#if defined(QUILLORA_AVX2)
    if (avx2_) {
        p = LineBlocks::avx2(*this, p, e, d, changed, ends);
    } else {
        p = LineBlocks::sse2(*this, p, e, d, changed, ends);
    }
#elif defined(__SSE2__)
    p = LineBlocks::sse2(*this, p, e, d, changed, ends);
#endif
    // The rest byte by byte; a CR at the end leaves the LF that may follow
    // to the next call.
    for (; p < e; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\r' || c == '\n') {
            d[0] = '\r';
            d[1] = '\n';
            d += 2;
            ++ends;
            if (c == '\r') {
                if (p + 1 == e) {
                    lines.skipLf = true;
                } else if (p[1] == '\n') {
                    ++p;
                }
            }
            continue;
        }
        const Entry& en = table_[c];
        std::memcpy(d, en.text, kMaxEntity);
        d += en.len;
        changed += en.changed;
    }
    lines.open = e[-1] != '\r' && e[-1] != '\n';
    lines.ends += ends;
    convertCount += changed;
    return static_cast<std::size_t>(d - dst);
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
