// The x86 vector intrinsics for the product and division kernels, included
// once for both.
//
// GCC 12's own AVX-512 multiplies (_mm512_mul_epu32, _mm512_mul_epi32) trip
// -Wmaybe-uninitialized on the undefined operand they pass on; the warning
// points into the header, so it is silenced around the include only.
//
// The kernels for the wider instruction sets are compiled for them function by
// function, with a target attribute that GCC and Clang both read, while the
// rest of the library keeps the baseline; the processor's own set is chosen
// at run time. A function that uses a set's intrinsics, or inlines one that
// does, carries its attribute.
#pragma once

#if defined(__x86_64__)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif

#define BIGNUM_TARGET_AVX2 [[gnu::target("avx2")]]
#define BIGNUM_TARGET_AVX512 [[gnu::target("avx512f")]]
#endif
