#pragma once
// Checks shared by the harnesses of the number library: its set-up, the
// messages it shows, normal form, the pool of temporaries, and which
// exceptions an operation may let out.
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Errors.h"
#include "Hooks.h"
#include "fuzz_support.h"

namespace fuzz {

// The messages the library showed, collected by the hook of SetUpLibrary
// instead of printed; a harness clears them before each operation it checks.
inline std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

// Readies the library for a harness: its tables, and the message hook that
// collects into Messages(). Returns 0 for LLVMFuzzerInitialize to pass on.
inline int SetUpLibrary() {
    bignum::BigIntegersInit();
    bignum::BigFloatsInit();
    bignum::SetMessageHook([](const std::string& text) { Messages().push_back(text); });
    return 0;
}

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

// The digits of |x|'s mantissa.
inline std::string Magnitude(const bignum::TBigFloat& x) {
    std::string s = x.decpart.ConvertToDecimalString(false);
    if (s[0] == '-') s.erase(0, 1);
    return s;
}

// Mantissa digits without trailing zeros, and the exponent: one form per value
// (an empty text for zero, whatever its exponent).
inline std::pair<std::string, int64_t> Canonical(std::string digits, int64_t exponent) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) return {"", 0};
    return {digits, exponent};
}

// Keeps the first `keep` of the mantissa digits, rounding half away from zero
// on the first digit dropped; a carry out of the top digit makes it "1" and
// raises the exponent by one.
inline void RoundDigits(std::string& digits, size_t keep, int64_t& exponent) {
    if (digits.size() <= keep) return;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return;
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
    } else {
        ++digits[i - 1];
    }
}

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
