#pragma once
// Small helpers shared by the big-float sources; not part of the library's
// interface.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "BigFloats.h"
#include "Checked.h"
#include "Errors.h"

namespace bignum::floatdetail {

// The largest precision setting: sigdigits is an unsigned 16-bit field.
inline constexpr int32_t kMaxSigDigits = 65535;

// What every division by zero of the float layer shows.
inline constexpr const char* kDivideByZero = "Can't divide by 0";

// A value about to be stored into sigdigits: ERangeError outside 0..kMaxSigDigits.
inline uint16_t CheckedSigDigits(int64_t v) { return checked::in_range<uint16_t>(v, 0, kMaxSigDigits); }

// A precision argument from which settings up to `extra` digits higher are
// derived: ERangeError unless it lies in 0..kMaxSigDigits - extra.
inline int32_t CheckedPrecision(int64_t maxSig, int32_t extra = 0) {
    return checked::in_range<int32_t>(maxSig, 0, kMaxSigDigits - extra);
}

// 10^k for k = 0 .. 18.
inline constexpr std::array<int64_t, 19> kPow10 = [] {
    std::array<int64_t, 19> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// Decimal digits of one limb value; 0 counts as one digit. Exact at every
// power of ten, which a floating-point logarithm is not.
inline int32_t LimbDigitCount(int64_t v) {
    int32_t n = 1;
    while (n < 19 && v >= kPow10[static_cast<std::size_t>(n)]) ++n;
    return n;
}

// Runs `step`, which changes x; when it throws, x gets back the value it had
// before, so that a failed operation leaves its receiver as it was.
template <class Step>
void AllOrNothing(TBigFloat& x, Step&& step) {
    TBigFloat saved;
    saved.Assign(x);
    try {
        std::forward<Step>(step)();
    } catch (...) {
        x.Assign(saved);
        throw;
    }
}

// Runs `step`, which changes x and leaves it an exponent between lo and hi.
// When both fit 32 bits the step runs as it is; when neither does, the
// overflow error comes before anything changes; at the edge of the range the
// number is kept for a failure.
template <class Step>
void WithExponentIn(TBigFloat& x, int64_t lo, int64_t hi, Step&& step) {
    const bool loFits = std::in_range<int32_t>(lo);
    const bool hiFits = std::in_range<int32_t>(hi);
    if (loFits && hiFits) {
        std::forward<Step>(step)();
    } else if (!loFits && !hiFits) {
        throw EIntOverflow();
    } else {
        AllOrNothing(x, std::forward<Step>(step));
    }
}

}  // namespace bignum::floatdetail
