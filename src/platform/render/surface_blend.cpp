/*
 * Blends a row of 32-bit pixels over another, either from a source row with an alpha per pixel
 * (BlendSpan) or from one colour with one alpha (BlendConstant). With SSE2 both widen bytes to
 * 16-bit lanes, mix them in MixLanes and pack them back; BlendPixel handles the pixels left over,
 * or the whole row without SSE2.
 */
#include "platform/render/surface_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

#if defined(__SSE2__)
namespace {

// (s * a + d * (255 - a)) / 255, rounded, in eight 16-bit lanes.
inline __m128i MixLanes(__m128i s, __m128i d, __m128i a) {
    // The weights add up to 255, so the sum is at most 65025 + 128 and fits an unsigned lane.
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a),
                                    _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))),
                      _mm_set1_epi16(128));
    // Divides by 255 without a division: s = 200, d = 100, a = 128 give t = 38428, then (38428 +
    // 150) >> 8 = 150.
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

}  // namespace
#endif

// Four pixels a step where the processor has SSE2.
void BlendSpan(const Uint32* s, Uint32* d, int n, Uint8 alphaShift) {
    const Uint32 alphaByte = 0xFFu << alphaShift;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), lowByte = _mm_set1_epi32(0xFF),
                  alphaBytes = _mm_set1_epi32(static_cast<int>(alphaByte));
    const __m128i shift = _mm_cvtsi32_si128(alphaShift);
    auto spread = [](__m128i twoAlphas) {  // [a0, a0, a1, a1] -> eight 16-bit lanes
        return _mm_or_si128(twoAlphas, _mm_slli_epi32(twoAlphas, 16));
    };
    for (; i + 4 <= n; i += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i a = _mm_and_si128(_mm_srl_epi32(src, shift), lowByte);
        // Only after the alphas are taken out above, as this overwrites them with 255.
        src = _mm_or_si128(src, alphaBytes);
        const __m128i lo = MixLanes(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero),
                                    spread(_mm_unpacklo_epi32(a, a)));
        const __m128i hi = MixLanes(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero),
                                    spread(_mm_unpackhi_epi32(a, a)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // At most three pixels remain after the SSE2 loop.
    for (; i < n; ++i) d[i] = BlendPixel(s[i] | alphaByte, d[i], (s[i] >> alphaShift) & 0xFF);
}

// `a` must lie in 0 to 255. The alpha byte of `colour` is blended like its other bytes, not
// replaced as in BlendSpan.
void BlendConstant(Uint32 colour, Uint32 a, Uint32* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Two widened copies of the colour, which serve both halves of each step.
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = MixLanes(src, _mm_unpacklo_epi8(dst, zero), alpha);
        const __m128i hi = MixLanes(src, _mm_unpackhi_epi8(dst, zero), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = BlendPixel(colour, d[i], a);
}

}  // namespace render
