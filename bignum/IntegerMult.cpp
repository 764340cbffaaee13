// TInteger products: the general schoolbook product, the single-word product,
// squaring, integer powers and the factorial.
//
// Products use a deferred carry: a product limb keeps accumulating partial
// products unnormalised while its running sum stays below 2^48, and is only
// divided by the base once it gets there. With limbs below 10^6 a limb product
// is below 2^40, so every intermediate value stays below 2^49.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "BigIntegers.h"
#include "Checked.h"
#include "Errors.h"
#include "Hooks.h"
#include "IntegerDetail.h"
#include "IntegerMultDetail.h"
#include "Simd.h"

namespace bignum {
namespace {

constexpr int kDeferredBits = 48;
constexpr int64_t kMaxDirectFactor = 2147483647;

using detail::Magnitude;
using detail::SignOf;

// Returns step(b) with the limb base b as a compile-time constant for the
// bases in use, so that the divisions by it become multiplications, and as a
// plain value otherwise.
template <class Step>
[[gnu::always_inline]] inline decltype(auto) WithBase(int64_t base, Step step) {
    switch (base) {
        case kMaxBaseVal: return step(std::integral_constant<int64_t, kMaxBaseVal>{});
        case 100000: return step(std::integral_constant<int64_t, 100000>{});
        case 10000: return step(std::integral_constant<int64_t, 10000>{});
        case 1000: return step(std::integral_constant<int64_t, 1000>{});
        case 100: return step(std::integral_constant<int64_t, 100>{});
        case 10: return step(std::integral_constant<int64_t, 10>{});
        default: return step(base);
    }
}

// n / base: these divisions sit on the carry chains of the products, where a
// hardware division would dominate.
[[gnu::always_inline]] inline int64_t DivByBase(int64_t n, int64_t base) {
    return WithBase(base, [n](auto b) -> int64_t { return n / b; });
}

// The limb 'ahead' places after b less 'behind' places, formed with a signed
// offset: the kernels read limbs before b (row r of a sweep lags r limbs),
// and the difference of two unsigned indices would wrap and point far outside
// the array before coming back.
[[gnu::always_inline]] inline const int64_t* Offset(const int64_t* b, std::size_t ahead, std::size_t behind) {
    return b + (static_cast<std::ptrdiff_t>(ahead) - static_cast<std::ptrdiff_t>(behind));
}

// One step of a product row: p := b * a + p + carry, kept whole while below
// 2^48, otherwise split into a limb and a carry.
[[gnu::always_inline]] inline void RowStep(int64_t& p, int64_t b, int64_t a, int64_t& carry, int64_t base) {
    const int64_t prod = b * a + p + carry;
    if ((prod >> kDeferredBits) == 0) {
        p = prod;
        carry = 0;
    } else {
        carry = DivByBase(prod, base);
        p = prod - carry * base;
    }
}

// ---- Product rows ----------------------------------------------------------
//
// Row i of a product adds b[0 .. n-1] times the multiplier a into the product
// limbs i .. i+n-1, one RowStep per limb from the bottom, and then leaves its
// final carry for limb i+n (Mult stores it there, Square adds it).
//
// Shortcut: in a block of limbs where the row's carry is 0 on entry and no sum
// reaches 2^48, RowStep stores every sum whole and keeps the carry at 0, so
// such a block is done with vector instructions. Those multiply 32-bit
// halves: the callers make sure that limbs and multipliers fit 31 bits, which
// also keeps every sum far inside 64 bits.
//
// Mult sweeps kRows rows at once: at each product limb, row i+r takes its step
// right after row i+r-1 has taken its, and that is all that row i+r depends on
// there (a row touches each limb once, and a row's final carry is stored
// before the next row reaches that limb). So every limb goes through exactly
// the values it goes through row by row, while the product is read and
// written once per kRows rows instead of once per row. Sums only grow along
// the rows, so a block is checked against 2^48 after its last row.
constexpr std::size_t kBlock = 8;
constexpr std::size_t kRows = 4;

// A block policy has, each storing only when no sum reaches 2^48:
//   Try(q, b, a, rows)  kBlock limbs through rows rows (1 or kRows), row r
//                       with the multiplier a[r], reading b from b - r;
//   TryPair(p, b, a)    one row through 2 limbs, for the ends of rows.
// The row loops are stamped out once per instruction set, each function with
// that set's target attribute, so that the vector code is inlined into them (a
// template would not take the attribute over).

// The first kRows - 1 product limbs of a kRows-row sweep, where the rows
// below the last have not started yet (n >= kRows), one row after the other
// at each limb.
[[gnu::always_inline]] inline void SweepStart(int64_t* q, const int64_t* b, const int64_t* a, int64_t* c,
                                              int64_t base) {
    for (std::size_t t = 0; t + 1 < kRows; ++t)
        for (std::size_t r = 0; r <= t; ++r) RowStep(q[t], b[t - r], a[r], c[r], base);
}

// The last kRows product limbs n .. n + kRows - 1 of a sweep whose blocks
// have reached limb n: at limb n + d, row d adds its final carry and the rows
// above it take their last steps.
[[gnu::always_inline]] inline void SweepEnd(int64_t* q, const int64_t* b, std::size_t n, const int64_t* a,
                                            int64_t* c, int64_t base) {
    for (std::size_t d = 0; d < kRows; ++d) {
        q[n + d] += c[d];
        for (std::size_t r = d + 1; r < kRows; ++r) RowStep(q[n + d], b[n + d - r], a[r], c[r], base);
    }
}

// SweepBlock: kBlock product limbs q[0 .. kBlock-1] of a kRows-row sweep,
// row r reading b from b - r: all rows at once with vector instructions when
// no row has a carry and no sum reaches 2^48, otherwise row by row, each of
// them with vector instructions where it can.
// RowFrom: one row from its limb j onwards with the carry it has there,
// returning the final carry.
// Rows: kRows rows of Mult (n >= kRows), final carries added into the limbs
// above each row (which Mult has left at 0). A block where
// some row's sum reaches 2^48 is taken row by row, which keeps the order of
// the steps at every limb, so only the row that needs a division leaves the
// vector path. Past the last whole block each row is finished in turn, which
// keeps that order too; when the blocks end exactly kRows - 1 limbs before
// the last row does, the few limbs left are swept like the first ones
// instead, without a call per row.
// RowsPadded: the same sweep where b has 2 (kRows - 1) + early zero limbs
// before it and kBlock + kRows after its n limbs, and q may be written from
// q - (kRows - 1) - early on: the blocks then run over the whole sweep, the
// zero limbs supplying the rows that have not started or have finished (each
// row's final carry passes into the limb after its last one, as it would be
// stored). No scalar steps are left at either end. The blocks start 'early'
// limbs sooner than they need, which lets the caller put their stores on
// whole cache lines.
#define BIGNUM_ROW_KERNELS(suffix, Block, Target)                                                    \
    Target [[gnu::always_inline]] inline void SweepBlock##suffix(int64_t* q, const int64_t* b, const int64_t* a, \
                                                                 int64_t* c, int64_t base) {  \
        if ((c[0] | c[1] | c[2] | c[3]) == 0 && Block::Try(q, b, a, kRows)) return;            \
        for (std::size_t r = 0; r < kRows; ++r) {                                              \
            if (c[r] == 0 && Block::Try(q, Offset(b, 0, r), a + r, 1)) continue;               \
            for (std::size_t k = 0; k < kBlock; ++k)                                           \
                RowStep(q[k], *Offset(b, k, r), a[r], c[r], base);                             \
        }                                                                                      \
    }                                                                                          \
    Target int64_t RowFrom##suffix(int64_t* p, const int64_t* b, std::size_t j, std::size_t n, int64_t a, \
                            int64_t carry, int64_t base) {                                     \
        while (j < n) {                                                                        \
            const bool full = j + kBlock <= n;                                                 \
            if (carry == 0 && (full ? Block::Try(p + j, b + j, &a, 1)                          \
                                    : j + 2 <= n && Block::TryPair(p + j, b + j, a))) {        \
                j += full ? kBlock : 2;                                                        \
                continue;                                                                      \
            }                                                                                  \
            for (const std::size_t end = full ? j + kBlock : j + 1; j < end; ++j)              \
                RowStep(p[j], b[j], a, carry, base);                                           \
        }                                                                                      \
        return carry;                                                                          \
    }                                                                                          \
    Target int64_t Row##suffix(int64_t* p, const int64_t* b, std::size_t n, int64_t a, int64_t base) { \
        return RowFrom##suffix(p, b, 0, n, a, 0, base);                                        \
    }                                                                                          \
    Target void Rows##suffix(int64_t* q, const int64_t* b, std::size_t n, const int64_t* multipliers, \
                             int64_t base) {                                                   \
        /* A local copy, which the stores to q cannot change: the blocks need  */              \
        /* not read the multipliers again.                                     */              \
        const int64_t a[kRows] = {multipliers[0], multipliers[1], multipliers[2], multipliers[3]}; \
        int64_t c[kRows] = {};                                                                 \
        SweepStart(q, b, a, c, base);                                                          \
        std::size_t t = kRows - 1;                                                             \
        for (; t + kBlock <= n; t += kBlock) SweepBlock##suffix(q + t, b + t, a, c, base);     \
        if (t == n) {                                                                          \
            SweepEnd(q, b, n, a, c, base);                                                     \
            return;                                                                            \
        }                                                                                      \
        for (std::size_t r = 0; r < kRows; ++r)                                                \
            q[n + r] += RowFrom##suffix(q + r, b, t - r, n, a[r], c[r], base);                 \
    }                                                                                          \
    Target void RowsPadded##suffix(int64_t* q, const int64_t* b, std::size_t n, const int64_t* multipliers, \
                                   int64_t base, std::size_t early) {                          \
        /* A local copy, which the stores to q cannot change: the blocks need  */              \
        /* not read the multipliers again.                                     */              \
        const int64_t a[kRows] = {multipliers[0], multipliers[1], multipliers[2], multipliers[3]}; \
        int64_t c[kRows] = {};                                                                 \
        int64_t* const q0 = q - (kRows - 1) - early;                                           \
        const int64_t* const b0 = b - (kRows - 1) - early;                                     \
        std::size_t t = 0;                                                                     \
        for (; t < n + 2 * kRows - 1 + early; t += kBlock) SweepBlock##suffix(q0 + t, b0 + t, a, c, base); \
        for (std::size_t r = 0; r < kRows; ++r) q0[t] += c[r];                                 \
    }

static_assert(kRows == 4, "the carry test of BIGNUM_ROW_KERNELS names four rows");

using RowFunction = int64_t (*)(int64_t*, const int64_t*, std::size_t, int64_t, int64_t);
using RowsFunction = void (*)(int64_t*, const int64_t*, std::size_t, const int64_t*, int64_t);

using RowsPaddedFunction = void (*)(int64_t*, const int64_t*, std::size_t, const int64_t*, int64_t, std::size_t);

using SquareColumnsFunction = void (*)(int64_t*, const int64_t*, std::size_t);

struct RowKernels {
    RowFunction row;
    RowsFunction rows;
    RowsPaddedFunction rowsPadded;
    SquareColumnsFunction squareColumns;
};

using detail::ProductKernel;

// Plain loops that the compiler may vectorise: the kernel for processors
// other than x86-64, and a reference for the vector ones.
struct PortableBlock {
    static bool TryPair(int64_t* p, const int64_t* b, int64_t a) {
        uint64_t s[2];
        for (std::size_t k = 0; k < 2; ++k)
            s[k] = static_cast<uint64_t>(b[k]) * static_cast<uint64_t>(a) + static_cast<uint64_t>(p[k]);
        if (((s[0] | s[1]) >> kDeferredBits) != 0) return false;
        for (std::size_t k = 0; k < 2; ++k) p[k] = static_cast<int64_t>(s[k]);
        return true;
    }
    static bool Try(int64_t* q, const int64_t* b, const int64_t* a, std::size_t rows) {
        uint64_t s[kBlock];
        uint64_t high = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            s[k] = static_cast<uint64_t>(q[k]);
            for (std::size_t r = 0; r < rows; ++r)
                s[k] += static_cast<uint64_t>(*Offset(b, k, r)) * static_cast<uint64_t>(a[r]);
            high |= s[k];
        }
        if ((high >> kDeferredBits) != 0) return false;
        for (std::size_t k = 0; k < kBlock; ++k) q[k] = static_cast<int64_t>(s[k]);
        return true;
    }
};

BIGNUM_ROW_KERNELS(Portable, PortableBlock, )

// ---- Squares by columns ----------------------------------------------------
//
// Square can also build each limb of the cross sums whole: limb k is the sum
// of a[i] a[k-i] over i < k - i. A group of 8 G product limbs k0 .. k0+8G-1 is
// summed in registers over every i, with the limbs a[k0-i ..] loaded as they
// come, then doubled and stored once: no partial sums go through memory and
// the group products and the diagonal need no pass of their own. The last 4G
// values of i, near the diagonal, count only in the lanes where i < k - i,
// which a mask from kDiagonalMask keeps.
//
// The limbs are read from a copy of a with kColumnLead zero limbs before it
// and kColumnTail after it, so that lanes with k - i outside 0 .. n-1 add 0.
// Sums are not carried: with limbs below 2^20 and n at most 2^20, a limb
// stays below 2^19 * 2^40 before doubling, and below 2^61 after it.
constexpr std::size_t kColumnLead = 16;
constexpr std::size_t kColumnTail = 40;
constexpr std::size_t kColumnMaxLimbs = std::size_t{1} << 20;

// kDiagonalMask[x] is all ones for x > 32: lane t of a group, at distance
// d = 2i - k0 from its first limb, counts i when t > d, which is
// kDiagonalMask[32 + t - d].
struct DiagonalMask {
    alignas(64) int64_t lane[64];
};
constexpr DiagonalMask MakeDiagonalMask() {
    DiagonalMask m{};
    for (std::size_t x = 0; x < 64; ++x) m.lane[x] = x > 32 ? -1 : 0;
    return m;
}
constexpr DiagonalMask kDiagonalMask = MakeDiagonalMask();

// A lane policy sums 8 limbs:
//   Zero()                          the sum 0;
//   MulAdd(s, x, a)                 s + x[0..7] a;
//   MulAddMasked(s, x, a, m)        s + (x[0..7] a & m[0..7]);
//   StoreDoubled(q, s)              q[0..7] := 2 s.
// Limbs and multipliers fit 32 bits.
#define BIGNUM_COLUMN_KERNELS(suffix, Lanes, Wide, Target)                                              \
    template <std::size_t G>                                                                        \
    Target [[gnu::always_inline]] inline void ColumnGroup##suffix(int64_t* q, const int64_t* c,    \
                                                                  std::size_t n, std::size_t k0) { \
        typename Lanes::Sum s[G];                                                                   \
        for (std::size_t g = 0; g < G; ++g) s[g] = Lanes::Zero();                                   \
        const std::size_t half = k0 / 2;                                                            \
        std::size_t i = k0 + 1 > n ? k0 + 1 - n : 0;                                                \
        for (; i < half; ++i) {                                                                     \
            const int64_t a = c[i];                                                                 \
            for (std::size_t g = 0; g < G; ++g)                                                     \
                s[g] = Lanes::MulAdd(s[g], Offset(c, k0 + 8 * g, i), a);                            \
        }                                                                                           \
        for (i = half; i < half + 4 * G; ++i) {                                                     \
            const int64_t a = c[i];                                                                 \
            const int64_t* const mask = Offset(kDiagonalMask.lane, 32 + k0, 2 * i);                 \
            for (std::size_t g = 0; g < G; ++g)                                                     \
                s[g] = Lanes::MulAddMasked(s[g], Offset(c, k0 + 8 * g, i), a, mask + 8 * g);        \
        }                                                                                           \
        for (std::size_t g = 0; g < G; ++g) Lanes::StoreDoubled(q + k0 + 8 * g, s[g]);              \
        for (std::size_t m = 0; m < 4 * G; ++m) q[k0 + 2 * m] += c[half + m] * c[half + m];         \
    }                                                                                               \
    Target void SquareColumns##suffix(int64_t* q, const int64_t* c, std::size_t n) {                \
        std::size_t k0 = 0;                                                                         \
        if (n <= kColumnNarrowLimbs) {                                                              \
            for (; k0 + 1 < 2 * n; k0 += 8) ColumnGroup##suffix<1>(q, c, n, k0);                    \
        } else {                                                                                    \
            for (; k0 + 1 < 2 * n; k0 += 8 * Wide) ColumnGroup##suffix<Wide>(q, c, n, k0);           \
        }                                                                                           \
    }

// Up to this many limbs a group is 8 limbs wide, which wastes fewer lanes at
// the ends of the sums; above it Wide times 8, which reads the limbs Wide
// times less often (as wide as the kernel's registers hold the sums).
constexpr std::size_t kColumnNarrowLimbs = 512;

struct PortableLanes {
    struct Sum {
        uint64_t v[8];
    };
    static Sum Zero() { return Sum{}; }
    static Sum MulAdd(Sum s, const int64_t* x, int64_t a) {
        for (std::size_t t = 0; t < 8; ++t)
            s.v[t] += static_cast<uint64_t>(static_cast<uint32_t>(x[t])) * static_cast<uint32_t>(a);
        return s;
    }
    static Sum MulAddMasked(Sum s, const int64_t* x, int64_t a, const int64_t* m) {
        for (std::size_t t = 0; t < 8; ++t)
            s.v[t] += (static_cast<uint64_t>(static_cast<uint32_t>(x[t])) * static_cast<uint32_t>(a)) &
                      static_cast<uint64_t>(m[t]);
        return s;
    }
    static void StoreDoubled(int64_t* q, const Sum& s) {
        for (std::size_t t = 0; t < 8; ++t) q[t] = static_cast<int64_t>(2 * s.v[t]);
    }
};

BIGNUM_COLUMN_KERNELS(Portable, PortableLanes, 2, )

#if defined(__x86_64__)
// Blocks for the three x86-64 instruction sets that matter: the baseline SSE2,
// AVX2 and AVX-512. The widest one the processor has is chosen at run time,
// so the default build flags get the speed of the machine.
inline constexpr int64_t kHighBits = ~((int64_t{1} << kDeferredBits) - 1);

struct Sse2Block {
    [[gnu::always_inline]] static __m128i Load(const int64_t* v) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
    }
    [[gnu::always_inline]] static bool Low(__m128i v) {
        const __m128i high = _mm_and_si128(v, _mm_set1_epi64x(kHighBits));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(high, _mm_setzero_si128())) == 0xFFFF;
    }
    [[gnu::always_inline]] static bool TryPair(int64_t* p, const int64_t* b, int64_t a) {
        const __m128i s = _mm_add_epi64(_mm_mul_epu32(Load(b), _mm_set1_epi64x(a)), Load(p));
        if (!Low(s)) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s);
        return true;
    }
    [[gnu::always_inline]] static bool Try(int64_t* q, const int64_t* b, const int64_t* a, std::size_t rows) {
        __m128i s[kBlock / 2];
        __m128i high = _mm_setzero_si128();
        for (std::size_t k = 0; k < kBlock / 2; ++k) {
            s[k] = Load(q + 2 * k);
            for (std::size_t r = 0; r < rows; ++r)
                s[k] = _mm_add_epi64(_mm_mul_epu32(Load(Offset(b, 2 * k, r)), _mm_set1_epi64x(a[r])), s[k]);
            high = _mm_or_si128(high, s[k]);
        }
        if (!Low(high)) return false;
        for (std::size_t k = 0; k < kBlock / 2; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 2 * k), s[k]);
        return true;
    }
};

BIGNUM_ROW_KERNELS(Sse2, Sse2Block, )

struct Avx2Block : Sse2Block {
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static __m256i Load(const int64_t* v) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
    }
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static bool Try(int64_t* q, const int64_t* b, const int64_t* a, std::size_t rows) {
        __m256i s0 = Load(q);
        __m256i s1 = Load(q + 4);
        for (std::size_t r = 0; r < rows; ++r) {
            const __m256i ar = _mm256_set1_epi64x(a[r]);
            s0 = _mm256_add_epi64(_mm256_mul_epu32(Load(Offset(b, 0, r)), ar), s0);
            s1 = _mm256_add_epi64(_mm256_mul_epu32(Load(Offset(b, 4, r)), ar), s1);
        }
        if (!_mm256_testz_si256(_mm256_or_si256(s0, s1), _mm256_set1_epi64x(kHighBits))) return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), s0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + 4), s1);
        return true;
    }
};

BIGNUM_ROW_KERNELS(Avx2, Avx2Block, BIGNUM_TARGET_AVX2)

struct Avx512Block : Sse2Block {
    BIGNUM_TARGET_AVX512 [[gnu::always_inline]] static bool Try(int64_t* q, const int64_t* b, const int64_t* a, std::size_t rows) {
        __m512i s = _mm512_loadu_si512(q);
        for (std::size_t r = 0; r < rows; ++r)
            s = _mm512_add_epi64(_mm512_mul_epu32(_mm512_loadu_si512(Offset(b, 0, r)), _mm512_set1_epi64(a[r])), s);
        if (_mm512_test_epi64_mask(s, _mm512_set1_epi64(kHighBits)) != 0) return false;
        _mm512_storeu_si512(q, s);
        return true;
    }
};

BIGNUM_ROW_KERNELS(Avx512, Avx512Block, BIGNUM_TARGET_AVX512)

struct Sse2Lanes {
    struct Sum {
        __m128i v[4];
    };
    static __m128i Load(const int64_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); }
    [[gnu::always_inline]] static Sum Zero() { return {{_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128()}}; }
    [[gnu::always_inline]] static Sum MulAdd(Sum s, const int64_t* x, int64_t a) {
        const __m128i va = _mm_set1_epi64x(a);
        for (std::size_t k = 0; k < 4; ++k) s.v[k] = _mm_add_epi64(s.v[k], _mm_mul_epu32(Load(x + 2 * k), va));
        return s;
    }
    [[gnu::always_inline]] static Sum MulAddMasked(Sum s, const int64_t* x, int64_t a, const int64_t* m) {
        const __m128i va = _mm_set1_epi64x(a);
        for (std::size_t k = 0; k < 4; ++k)
            s.v[k] = _mm_add_epi64(s.v[k], _mm_and_si128(_mm_mul_epu32(Load(x + 2 * k), va), Load(m + 2 * k)));
        return s;
    }
    [[gnu::always_inline]] static void StoreDoubled(int64_t* q, const Sum& s) {
        for (std::size_t k = 0; k < 4; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 2 * k), _mm_add_epi64(s.v[k], s.v[k]));
    }
};

BIGNUM_COLUMN_KERNELS(Sse2, Sse2Lanes, 1, )

struct Avx2Lanes {
    struct Sum {
        __m256i v[2];
    };
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static __m256i Load(const int64_t* v) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
    }
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static Sum Zero() { return {{_mm256_setzero_si256(), _mm256_setzero_si256()}}; }
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static Sum MulAdd(Sum s, const int64_t* x, int64_t a) {
        const __m256i va = _mm256_set1_epi64x(a);
        for (std::size_t k = 0; k < 2; ++k) s.v[k] = _mm256_add_epi64(s.v[k], _mm256_mul_epu32(Load(x + 4 * k), va));
        return s;
    }
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static Sum MulAddMasked(Sum s, const int64_t* x, int64_t a,
                                                                     const int64_t* m) {
        const __m256i va = _mm256_set1_epi64x(a);
        for (std::size_t k = 0; k < 2; ++k)
            s.v[k] = _mm256_add_epi64(s.v[k], _mm256_and_si256(_mm256_mul_epu32(Load(x + 4 * k), va), Load(m + 4 * k)));
        return s;
    }
    BIGNUM_TARGET_AVX2 [[gnu::always_inline]] static void StoreDoubled(int64_t* q, const Sum& s) {
        for (std::size_t k = 0; k < 2; ++k)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + 4 * k), _mm256_add_epi64(s.v[k], s.v[k]));
    }
};

BIGNUM_COLUMN_KERNELS(Avx2, Avx2Lanes, 4, BIGNUM_TARGET_AVX2)

struct Avx512Lanes {
    using Sum = __m512i;
    BIGNUM_TARGET_AVX512 [[gnu::always_inline]] static Sum Zero() { return _mm512_setzero_si512(); }
    BIGNUM_TARGET_AVX512 [[gnu::always_inline]] static Sum MulAdd(Sum s, const int64_t* x, int64_t a) {
        return _mm512_add_epi64(s, _mm512_mul_epu32(_mm512_loadu_si512(x), _mm512_set1_epi64(a)));
    }
    BIGNUM_TARGET_AVX512 [[gnu::always_inline]] static Sum MulAddMasked(Sum s, const int64_t* x, int64_t a,
                                                                       const int64_t* m) {
        return _mm512_add_epi64(
            s, _mm512_and_si512(_mm512_mul_epu32(_mm512_loadu_si512(x), _mm512_set1_epi64(a)), _mm512_loadu_si512(m)));
    }
    BIGNUM_TARGET_AVX512 [[gnu::always_inline]] static void StoreDoubled(int64_t* q, Sum s) {
        _mm512_storeu_si512(q, _mm512_add_epi64(s, s));
    }
};

BIGNUM_COLUMN_KERNELS(Avx512, Avx512Lanes, 4, BIGNUM_TARGET_AVX512)
#endif

bool Supported(ProductKernel kernel) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (kernel) {
        case ProductKernel::Avx512: return __builtin_cpu_supports("avx512f");
        case ProductKernel::Avx2: return __builtin_cpu_supports("avx2");
        case ProductKernel::Sse2:
        case ProductKernel::Portable: return true;
    }
    return false;
#else
    return kernel == ProductKernel::Portable;
#endif
}

RowKernels KernelsOf(ProductKernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
        case ProductKernel::Avx512: return {RowAvx512, RowsAvx512, RowsPaddedAvx512, SquareColumnsAvx512};
        case ProductKernel::Avx2: return {RowAvx2, RowsAvx2, RowsPaddedAvx2, SquareColumnsAvx2};
        case ProductKernel::Sse2: return {RowSse2, RowsSse2, RowsPaddedSse2, SquareColumnsSse2};
#endif
        default: return {RowPortable, RowsPortable, RowsPaddedPortable, SquareColumnsPortable};
    }
}

ProductKernel Best() {
    for (const ProductKernel k : {ProductKernel::Avx512, ProductKernel::Avx2, ProductKernel::Sse2})
        if (Supported(k)) return k;
    return ProductKernel::Portable;
}

RowKernels& Kernels() {
    static RowKernels kernels = KernelsOf(Best());
    return kernels;
}

int64_t ProductRow(int64_t* p, const int64_t* b, std::size_t n, int64_t a, int64_t base) {
    return Kernels().row(p, b, n, a, base);
}

// The same row without the shortcut, for limbs that do not fit 31 bits (only
// objects outside normal form can have them).
int64_t ProductRowWide(int64_t* p, const int64_t* b, std::size_t n, int64_t a, int64_t base) {
    int64_t carry = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const int64_t prod = checked::add(checked::add(checked::mul(b[j], a), p[j]), carry);
        if ((prod >> kDeferredBits) == 0) {
            p[j] = prod;
            carry = 0;
        } else {
            carry = prod / base;
            p[j] = prod - carry * base;
        }
    }
    return carry;
}

// Whether every limb lies in 0 .. 2^bits - 1.
bool FitsBits(const TDigits& d, int bits) {
    uint64_t all = 0;
    for (const int64_t v : d) all |= static_cast<uint64_t>(v);
    return (all >> bits) == 0;
}

// Limbs of 31 bits: then no sum of a row can leave 64 bits, in the block
// shortcut or in RowStep.
bool Fits31(const TDigits& d) { return FitsBits(d, 31); }

// Carries every limb but the top one into range; the top limb receives the
// last carry. The value does not change; the limbs end in 0 .. base-1 when
// they start non-negative, as they do for every product in normal form.
//
// Each limb's carry waits for the division of the limb below, a chain as long
// as the array. So the limbs are settled in kChains stretches side by side,
// which the processor overlaps; then the carry out of each stretch is added
// into the next one's lowest limbs, where it dies out after a limb or two
// (it runs on only through limbs of Base - 1).
void Normalise(TDigits& d, int64_t base) {
    constexpr std::size_t kChains = 4;
    WithBase(base, [&d](auto b) {
        const std::size_t top = d.size() - 1;
        int64_t* const v = d.data();
        // Settles v[from .. to-1] starting with the given carry; returns the
        // carry out.
        const auto settle = [v, b](std::size_t from, std::size_t to, int64_t carry) {
            for (std::size_t k = from; k < to; ++k) {
                const int64_t n = v[k] + carry;
                carry = n / b;
                v[k] = n - carry * b;
            }
            return carry;
        };
        const std::size_t length = top / kChains;
        if (length < 16) {
            v[top] = settle(0, top, 0);
            return;
        }
        int64_t carry[kChains] = {};
        for (std::size_t k = 0; k < length; ++k) {
            for (std::size_t c = 0; c < kChains; ++c) {
                int64_t& limb = v[c * length + k];
                const int64_t n = limb + carry[c];
                carry[c] = n / b;
                limb = n - carry[c] * b;
            }
        }
        // The limbs past the last whole stretch belong to the last one.
        carry[kChains - 1] = settle(kChains * length, top, carry[kChains - 1]);
        int64_t running = carry[0];
        for (std::size_t c = 1; c < kChains; ++c) {
            const std::size_t from = c * length;
            const std::size_t to = c + 1 < kChains ? from + length : top;
            std::size_t k = from;
            for (; running != 0 && k < to; ++k) {
                const int64_t n = v[k] + running;
                running = n / b;
                v[k] = n - running * b;
            }
            running += carry[c];
        }
        v[top] = running;
    });
}

// The last pass of Square: the cross products within each group of four
// limbs a[i .. i+3] that CrossProducts gave to one sweep (i a multiple of 4,
// i + 4 <= n) join their limbs, each limb of the cross sums is doubled, the
// square of a[i] joins limb 2i, and the carries are settled. Done here, the
// six products of a group cost no pass of their own over p.
void DoubleAddSquaresAndSettle(TDigits& p, const int64_t* a, std::size_t n, int64_t base) {
    static_assert(kRows == 4, "the groups below are of four limbs");
    int64_t* const q = p.data();
    std::size_t i = 0;
    for (; i + kRows <= n; i += kRows) {
        int64_t* const w = p.data() + 2 * i;
        const int64_t a0 = a[i], a1 = a[i + 1], a2 = a[i + 2], a3 = a[i + 3];
        w[0] = 2 * w[0] + a0 * a0;
        w[1] = 2 * (w[1] + a0 * a1);
        w[2] = 2 * (w[2] + a0 * a2) + a1 * a1;
        w[3] = 2 * (w[3] + a0 * a3 + a1 * a2);
        w[4] = 2 * (w[4] + a1 * a3) + a2 * a2;
        w[5] = 2 * (w[5] + a2 * a3);
        w[6] = 2 * w[6] + a3 * a3;
        w[7] = 2 * w[7];
    }
    for (; i < n; ++i) {
        q[2 * i] = 2 * q[2 * i] + a[i] * a[i];
        q[2 * i + 1] *= 2;
    }
    for (std::size_t k = 2 * n; k < p.size(); ++k) q[k] *= 2;
    Normalise(p, base);
}

}  // namespace

namespace detail {

ProductKernel BestProductKernel() { return Best(); }

bool UseProductKernel(ProductKernel kernel) {
    if (!Supported(kernel)) return false;
    Kernels() = KernelsOf(kernel);
    return true;
}

}  // namespace detail

void TInteger::Mult(const TInteger& I2) {
    if (DoneInPoolBase(&TInteger::Mult, I2)) return;
    ScopedScratchPad product;
    TInteger& P = *product;
    P.Sign = I2.Sign * Sign;
    const std::size_t na = fDigits.size();
    const std::size_t nb = I2.fDigits.size();
    P.fDigits.assign(na + nb + 1, 0);

    // The receiver and I2 are only read until the result is moved in, so I2
    // may be the receiver.
    const int64_t* a = fDigits.data();
    const int64_t* b = I2.fDigits.data();
    int64_t* p = P.fDigits.data();
    const bool narrow = Fits31(fDigits) && Fits31(I2.fDigits);
    std::size_t i = 0;
    if (narrow && nb >= kRows) {
        const RowsFunction rows = Kernels().rows;
        for (; i + kRows <= na; i += kRows) rows(p + i, b, nb, a + i, Base);
    }
    for (; i < na; ++i) {
        p[nb + i] = narrow ? ProductRow(p + i, b, nb, a[i], Base) : ProductRowWide(p + i, b, nb, a[i], Base);
    }
    Normalise(P.fDigits, Base);

    // The receiver takes the product's limbs and sign; the pool object gets
    // the old limbs, which its release cuts back.
    fDigits.swap(P.fDigits);
    Sign = P.Sign;
    Trim();
}

void TInteger::Mult(int64_t I2) {
    const uint64_t d = Magnitude(I2);
    if (d > static_cast<uint64_t>(kMaxDirectFactor)) {
        ScopedScratchPad factor(I2);
        Mult(*factor);
        return;
    }
    const int64_t f = static_cast<int64_t>(d);
    int64_t carry = 0;
    for (int64_t& limb : fDigits) {
        const int64_t n = checked::add(checked::mul(limb, f), carry);
        carry = n / Base;
        limb = n - carry * Base;
    }
    while (carry > 0) {
        fDigits.push_back(carry % Base);
        carry /= Base;
    }
    Trim();
    SetSign(SignOf(I2) * Sign);
}

namespace {

// The cross products a[i] a[j], i < j, of a[0 .. n-1] added into p, each
// once and not yet doubled, except those within a group of four rows that
// a sweep takes (see DoubleAddSquaresAndSettle). Four rows at a time go
// through the padded sweep of Mult's kernels, each of them over the limbs
// that all four have (j from i + 4 on). The last rows, fewer than four, go
// row by row.
//
// The sweeps read their limbs from 'columns', a copy of a with kLead zero
// limbs before it and kTail after it. The zeros a sweep needs before its
// first limb are the copies of the limbs up to its own rows: the rows before
// them belong to earlier sweeps, which have zeroed theirs, and each sweep
// zeroes its four rows' limbs before it runs (it reads its multipliers from
// a). Each sweep starts its blocks up to kBlock - 1 limbs early, so that
// they store whole 64-byte lines. p must have at least 2n + kTail limbs, and
// every limb must fit 24 bits (see Square).
constexpr std::size_t kLead = 2 * (kRows - 1) + kBlock - 1;
constexpr std::size_t kTail = kBlock + kRows + 4;

// How many limbs before q the blocks should start so that they begin on a
// 64-byte boundary, at most 'room'.
std::size_t LimbsToLine(const int64_t* q, std::size_t room) {
    const std::size_t early = (reinterpret_cast<std::uintptr_t>(q) / sizeof(int64_t)) % kBlock;
    return early <= room ? early : 0;
}

// c := the limbs a with `lead` zero limbs before them and `tail` after them,
// the copy that the sweeps and the column sums read past either end of a.
void PadInto(TDigits& c, const TDigits& a, std::size_t lead, std::size_t tail) {
    c.assign(lead + a.size() + tail, 0);
    std::copy(a.begin(), a.end(), c.begin() + static_cast<std::ptrdiff_t>(lead));
}

void CrossProducts(int64_t* p, const int64_t* a, std::size_t n, int64_t* columns, int64_t base) {
    const RowsPaddedFunction rows = Kernels().rowsPadded;
    std::size_t i = 0;
    for (; i + kRows <= n; i += kRows) {
        std::fill_n(columns + kLead + i, kRows, 0);
        int64_t* const q = p + 2 * i + kRows;
        // The blocks' first limb, q - (kRows - 1) - early, stays inside p.
        const std::size_t early = LimbsToLine(q - (kRows - 1), 2 * i + 1);
        rows(q, columns + kLead + i + kRows, n - i - kRows, a + i, base, early);
    }
    for (; i + 1 < n; ++i) p[i + n] += ProductRow(p + 2 * i + 1, a + i + 1, n - i - 1, a[i], base);
}

// The same for wider limbs (only objects outside normal form have them), with
// checked arithmetic and no shortcut.
void CrossProductsWide(int64_t* p, const int64_t* a, std::size_t n, int64_t base) {
    for (std::size_t i = 0; i + 1 < n; ++i) p[i + n] = ProductRowWide(p + 2 * i + 1, a + i + 1, n - i - 1, a[i], base);
}

}  // namespace

// Each cross product a[i] a[j] (i < j) is computed once; the sum of them is
// doubled and the squares a[i]^2 are added on the diagonal, so Square does
// about half the limb products of Mult with the receiver as its operand.
void TInteger::Square() {
    if (fDigits.empty()) {
        AssignZero();  // no limbs are worth 0
        return;
    }
    ScopedScratchPad product(1);
    TInteger& P = *product;
    const std::size_t n = fDigits.size();
    const int64_t* a = fDigits.data();

    if (n <= kColumnMaxLimbs && FitsBits(fDigits, 20)) {
        // Every normal form (limbs below 10^6 < 2^20) up to 2^20 limbs: the
        // cross sums are built by columns, doubled, with the squares added.
        ScopedScratchPad columns;
        PadInto(columns->fDigits, fDigits, kColumnLead, kColumnTail);
        P.fDigits.assign(2 * n + kColumnTail, 0);
        Kernels().squareColumns(P.fDigits.data(), columns->fDigits.data() + kColumnLead, n);
        Normalise(P.fDigits, Base);
    } else if (FitsBits(fDigits, 24)) {
        // With limbs below 2^24 a limb of the cross sums stays below 2^49
        // (2^48 plus the carries that end there), and with the products of its
        // group added, doubled and with a square added it stays below 2^53.
        // The sweeps read the limbs, with their zeros, from a pool object.
        ScopedScratchPad columns;
        PadInto(columns->fDigits, fDigits, kLead, kTail);
        P.fDigits.assign(2 * n + kTail, 0);
        CrossProducts(P.fDigits.data(), a, n, columns->fDigits.data(), Base);
        DoubleAddSquaresAndSettle(P.fDigits, a, n, Base);
    } else {
        P.fDigits.assign(2 * n + kTail, 0);
        int64_t* p = P.fDigits.data();
        CrossProductsWide(p, a, n, Base);
        for (std::size_t k = 0; k + 1 < 2 * n; ++k) p[k] = checked::mul<int64_t>(2, p[k]);
        for (std::size_t i = 0; i < n; ++i) p[2 * i] = checked::add(p[2 * i], checked::mul(a[i], a[i]));
        Normalise(P.fDigits, Base);
    }

    fDigits.swap(P.fDigits);
    Sign = P.Sign;
    Trim();
}

// Right-to-left square and multiply; pending events are processed once per
// squaring.
void TInteger::Pow(int64_t exponent) {
    if (exponent == 0) {
        AssignOne();
        return;
    }
    if (exponent < 0) {
        AssignZero();
        return;
    }
    int32_t s = Sign;
    if (s == -1 && exponent % 2 == 0) s = 1;
    Sign = 1;

    ScopedScratchPad result(1);
    if (exponent == 1) {
        result->Assign(*this);
    } else {
        int64_t n = exponent;
        do {
            if (n % 2 == 1) result->Mult(*this);
            n >>= 1;
            ProcessMessages();
            Square();
        } while (n != 1);
        result->Mult(*this);
    }
    Assign(*result);
    if (!IsZero()) SetSign(s);  // a zero result keeps Sign 0
}

void TInteger::Factorial() {
    if (fDigits.empty()) AssignZero();  // no limbs are worth 0, and 0! is 1
    if (Compare(kMaxDirectFactor) >= 0 || IsNegative()) return;
    if (IsZero()) {
        AssignOne();
        return;
    }
    int64_t n = 0;
    ConvertToInt64(n);
    --n;
    while (n > 1) {
        Mult(n);
        --n;
        if ((n & 79) == 79) ProcessMessages();
    }
}

}  // namespace bignum
