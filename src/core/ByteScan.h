#pragma once
// Searches over byte ranges for the line reader, the entity converter and the
// tag scans. Each returns the first matching byte in [p, e), or e. With SSE2
// (always there on x86-64) sixteen bytes are tested at a time.

#include <cstddef>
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

}  // namespace core::bytescan
