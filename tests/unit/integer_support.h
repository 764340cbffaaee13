#pragma once
// Shared helpers of the big-integer unit tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BigIntegers.h"

namespace bignum::testing {

// Opens the protected representation to the tests, so that they can look at
// limbs and build objects outside normal form on purpose.
class Probe : public TInteger {
public:
    using TInteger::AbsAdd;
    using TInteger::AbsCompare;
    using TInteger::AbsSubtract;
    using TInteger::assignsmall;
    using TInteger::divide2;
    using TInteger::divmodsmall;
    using TInteger::GetBasePower;
    using TInteger::GetLength;
    using TInteger::SetDigitLength;
    using TInteger::Trim;

    Probe() = default;
    explicit Probe(const std::string& text) { Assign(text); }
    explicit Probe(int64_t v) : TInteger(v) {}

    // Raw limbs (least significant first) and sign, no normalisation.
    void SetRaw(std::vector<int64_t> limbs, int32_t sign) {
        fDigits = std::move(limbs);
        Sign = sign;
    }
};

// Normal form: limbs in range, no zero limb on top of others, and Sign 0
// exactly for the one-limb zero.
inline bool IsNormal(const TInteger& v) {
    const TDigits& d = v.Digits();
    if (d.empty() || (d.size() > 1 && d.back() == 0)) return false;
    for (const int64_t limb : d)
        if (limb < 0 || limb >= v.GetBase()) return false;
    return (d.size() == 1 && d[0] == 0) == v.IsZero();
}

inline std::string Dec(const TInteger& v) { return v.ConvertToDecimalString(false); }

// Every test runs with the limb base the program runs with and must leave the
// pool with no object taken.
class IntegerTest : public ::testing::Test {
protected:
    void SetUp() override { SetBaseVal(1000000); }
    void TearDown() override { EXPECT_EQ(ScratchPadsTaken(), 0u) << "pool objects left taken"; }
};

}  // namespace bignum::testing
