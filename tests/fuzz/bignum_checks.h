#pragma once
// Checks shared by the harnesses of the number library: normal form, the pool
// of temporaries, and which exceptions an operation may let out.
#include <exception>
#include <string>
#include <typeinfo>

#include "BigIntegers.h"
#include "Errors.h"
#include "fuzz_support.h"

namespace fuzz {

// Normal form: at least one limb, every limb a digit group of the base, no
// zero limb on top unless it is the only one, Sign 0 exactly for zero.
inline void CheckNormalForm(const bignum::TInteger& x, const char* what) {
    const auto& d = x.Digits();
    FUZZ_CHECK(!d.empty(), what << ": no limbs");
    for (const int64_t limb : d) FUZZ_CHECK(limb >= 0 && limb < x.GetBase(), what << ": limb " << limb);
    FUZZ_CHECK(d.size() == 1 || d.back() != 0, what << ": zero top limb of " << d.size());
    const bool zero = d.size() == 1 && d[0] == 0;
    FUZZ_CHECK(zero == (x.GetSign() == 0), what << ": sign " << x.GetSign() << " with limbs " << d.size());
    FUZZ_CHECK(x.GetSign() >= -1 && x.GetSign() <= 1, what << ": sign " << x.GetSign());
}

// Between top-level operations no pool object is out.
inline void CheckPoolBalanced(const char* after) {
    FUZZ_CHECK(bignum::ScratchPadsTaken() == 0,
               "after " << after << ": " << bignum::ScratchPadsTaken() << " pool objects still taken");
}

// The decimal text of x, through the library's own writer (checked by the
// text harness against an independent reference).
inline RefInt Ref(const bignum::TInteger& x) { return RefInt::FromDecimal(x.ConvertToDecimalString(false)); }

// Runs op; true when it returned. The library's own range and overflow errors
// end an operation legitimately (false); anything else, the internal error
// included, is a fault.
template <class Op>
bool Guarded(const char* what, Op&& op) {
    try {
        op();
        return true;
    } catch (const bignum::EIntOverflow&) {
    } catch (const bignum::ERangeError&) {
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, what << " raised " << typeid(e).name() << ": " << e.what());
    }
    return false;
}

}  // namespace fuzz
