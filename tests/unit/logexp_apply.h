#pragma once
// The exponential, logarithms and power as one call by name, shared by the
// logarithm tests and the driver the Python comparison feeds. Needs no
// test framework.
#include <cstdint>
#include <string>

#include "BigFloats.h"

namespace logexptest {

// x := exp, ln, log10 or pow (to the power the text gives, read with the
// default precision setting) of x at maxSig digits. False, with x untouched,
// for any other operation.
inline bool ApplyLogExp(bignum::TBigFloat& x, const std::string& op, int32_t maxSig, const std::string& power) {
    if (op == "exp") {
        x.Exp(maxSig);
    } else if (op == "ln") {
        x.Log(maxSig);
    } else if (op == "log10") {
        x.Log10(maxSig);
    } else if (op == "pow") {
        bignum::TBigFloat p;
        p.Assign(power);
        x.Power(p, maxSig);
    } else {
        return false;
    }
    return true;
}

}  // namespace logexptest
