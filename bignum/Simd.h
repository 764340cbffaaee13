// The x86 vector intrinsics for the product and division kernels, included
// once for both.
//
// GCC 12's own AVX-512 multiplies (_mm512_mul_epu32, _mm512_mul_epi32) trip
// -Wmaybe-uninitialized on the undefined operand they pass on; the warning
// points into the header, so it is silenced around the include only.
#pragma once

#if defined(__x86_64__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif
