#pragma once
// Shared by the constant and logarithm tests: a fixture that gives every test
// the constant cache as the start-up leaves it and records the messages shown,
// and helpers that read numbers and compare values whatever their form.
#include <gtest/gtest.h>

#include <string>

#include "BigFloats.h"
#include "float_test_support.h"

namespace logexptest {

class FreshCacheTest : public floattest::FloatTest {
protected:
    // Shutting the module down and starting it again refills the cache, so
    // each test sees the levels of a fresh start whatever ran before it.
    void SetUp() override {
        bignum::BigFloatsDone();
        bignum::BigFloatsInit();
    }

    floattest::MessageRecorder recorder;
    std::vector<std::string>& messages = recorder.messages;
};

// x := the number the text gives, with the given precision setting.
inline void Read(bignum::TBigFloat& x, const std::string& text, int32_t sig = 16) {
    x.Assign(text);
    x.SetSigDigits(sig);
}

// The value as "[-]0.DIGITSeEXPONENT" without trailing zeros ("0" for zero):
// equal values give equal texts, whatever mantissa form they are held in.
inline std::string Canon(const bignum::TBigFloat& x) {
    if (x.IsZero()) return "0";
    std::string digits = floattest::Mantissa(x);
    const bool negative = digits[0] == '-';
    if (negative) digits.erase(0, 1);
    while (digits.back() == '0') digits.pop_back();
    return std::string(negative ? "-" : "") + "0." + digits + "e" + std::to_string(x.exponent);
}

inline std::string Canon(const std::string& text) {
    bignum::TBigFloat x;
    x.Assign(text);
    return Canon(x);
}

// Number of digits the mantissa holds, trailing zeros included.
inline int32_t MantissaDigits(const bignum::TBigFloat& x) { return x.decpart.DigitCount(); }

}  // namespace logexptest
