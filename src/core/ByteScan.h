#pragma once
// Searches over byte ranges for the line reader, the entity converter and the
// tag scans. Each returns the first matching byte in [p, e), or e. With SSE2
// (always there on x86-64) sixteen bytes are tested at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core::bytescan {

// First byte equal to a or b.
inline const char* findAny2(const char* p, const char* e, char a, char b) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    while (e - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        if (m != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(m));
        }
        p += 16;
    }
#endif
    for (; p < e; ++p) {
        if (*p == a || *p == b) {
            return p;
        }
    }
    return e;
}

// First byte equal to a, b, c or d.
inline const char* findAny4(const char* p, const char* e, char a, char b, char c, char d) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    while (e - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        int m = _mm_movemask_epi8(hit);
        if (m != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(m));
        }
        p += 16;
    }
#endif
    for (; p < e; ++p) {
        if (*p == a || *p == b || *p == c || *p == d) {
            return p;
        }
    }
    return e;
}

// First byte equal to a, b or c.
inline const char* findAny3(const char* p, const char* e, char a, char b, char c) {
    return findAny4(p, e, a, b, c, c);
}

// First byte of 128 or more.
inline const char* findHigh(const char* p, const char* e) {
#if defined(__SSE2__)
    while (e - p >= 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int m = _mm_movemask_epi8(v);
        if (m != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(m));
        }
        p += 16;
    }
#endif
    for (; p < e; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            return p;
        }
    }
    return e;
}

// Calls f(base, mask) for each 64 bytes of [p, p + n), in order: bit k of
// mask is set when the byte at offset base + k equals a, b, c or d (bits past
// n are clear). None of a to d may be the byte 0.
template <class F>
inline void forEachBlockAny4(const char* p, std::size_t n, char a, char b, char c, char d, F&& f) {
    std::size_t base = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    auto mask16 = [&](const char* q) -> std::uint64_t {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_cmpeq_epi8(v, vd)));
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    };
    auto mask64 = [&](const char* q) {
        return mask16(q) | (mask16(q + 16) << 16) | (mask16(q + 32) << 32) | (mask16(q + 48) << 48);
    };
    for (; base + 64 <= n; base += 64) {
        f(base, mask64(p + base));
    }
    if (base < n) {
        // The rest, copied so that nothing past the end is read; the zeros
        // after it match none of the bytes.
        char tail[64] = {};
        std::memcpy(tail, p + base, n - base);
        f(base, mask64(tail));
    }
#else
    for (; base < n; base += 64) {
        std::uint64_t m = 0;
        for (std::size_t k = 0; k < 64 && base + k < n; ++k) {
            char x = p[base + k];
            if (x == a || x == b || x == c || x == d) {
                m |= std::uint64_t{1} << k;
            }
        }
        f(base, m);
    }
#endif
}

// Calls f(i) for the offset i of every byte of [p, p + n) that equals a, b,
// c or d, in order.
template <class F>
inline void forEachAny4(const char* p, std::size_t n, char a, char b, char c, char d, F&& f) {
    forEachBlockAny4(p, n, a, b, c, d, [&](std::size_t base, std::uint64_t m) {
        while (m != 0) {
            f(base + static_cast<std::size_t>(__builtin_ctzll(m)));
            m &= m - 1;
        }
    });
}

}  // namespace core::bytescan
