#pragma once
// Helpers of the tests of big-float arithmetic, roots and powers, on top of
// the helpers every big-float test shares.
#include <cstdint>
#include <string>

#include "BigFloats.h"
#include "float_test_support.h"

namespace farith_test {

using floattest::FloatTest;
using floattest::FloatTestWithParam;
using floattest::MessageRecorder;

// A number given by its mantissa digits (with sign), exponent and precision.
struct Num {
    std::string m;
    int32_t e;
    int32_t sig = 16;
};

inline void Set(bignum::TBigFloat& x, const Num& n) {
    floattest::Set(x, n.m, n.e);
    x.SetSigDigits(n.sig);
}

inline std::string Mant(const bignum::TBigFloat& x) { return floattest::Mantissa(x); }
inline std::string Normal(const bignum::TBigFloat& x) { return x.ConvertToString(bignum::TView::normal); }

}  // namespace farith_test
