#pragma once
// Division of a big float by a small whole number, as the logarithm and
// exponential series use it; not part of the library's interface.
#include <cstdint>

#include "BigFloats.h"

namespace bignum::floatseries {

// x := x / k exactly as x.Divide(k, MaxSig) leaves it: x times 1/k rounded
// half away from zero to MaxSig + 4 digits, not rounded itself, precision
// setting MaxSig; a zero x is left as it is. The reciprocal, which Reciprocal
// gives correctly rounded, comes from short division instead of Newton's
// iteration: the same number at a small part of the cost. k >= 1.
void DivideByWhole(TBigFloat& x, int64_t k, int32_t MaxSig);

}  // namespace bignum::floatseries
