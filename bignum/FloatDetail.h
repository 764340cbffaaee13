#pragma once
// Small helpers shared by the big-float sources; not part of the library's
// interface.
#include <array>
#include <cstddef>
#include <cstdint>

namespace bignum::floatdetail {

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

}  // namespace bignum::floatdetail
