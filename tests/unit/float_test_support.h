#pragma once
// Helpers shared by the big-float unit tests: module start-up, numbers built
// from a mantissa text and an exponent, a recorder of the library's messages
// and a guard for the process-wide number format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"

namespace floattest {

// Starts the arithmetic modules once per test program.
class FloatEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        bignum::BigIntegersInit();
        bignum::BigFloatsInit();
    }
};

inline ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FloatEnvironment);

// Fixture of every big-float test: the pool is back to no objects taken.
class FloatTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(bignum::ScratchPadsTaken(), 0u); }
};

template <typename Param>
class FloatTestWithParam : public FloatTest, public ::testing::WithParamInterface<Param> {};

// Sets the representation directly: mantissa digits (with "-" for a negative
// number, trailing zeros kept) and the exponent.
inline void Set(bignum::TBigFloat& x, const std::string& mantissa, int32_t exponent) {
    x.decpart.Assign(mantissa);
    x.exponent = exponent;
}

// The mantissa as signed digits ("0" for zero).
inline std::string Mantissa(const bignum::TBigFloat& x) { return x.decpart.ConvertToDecimalString(false); }

// Records every message the library shows while it lives.
class MessageRecorder {
public:
    MessageRecorder()
        : old_(bignum::SetMessageHook([this](const std::string& text) { messages.push_back(text); })) {}
    ~MessageRecorder() { bignum::SetMessageHook(old_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    std::vector<std::string> messages;

private:
    bignum::MessageHook old_;
};

// Sets the decimal and thousands separators for its lifetime.
class SeparatorGuard {
public:
    SeparatorGuard(char decimal, char thousands) : old_(bignum::FormatSettings()) {
        bignum::FormatSettings().DecimalSeparator = decimal;
        bignum::FormatSettings().ThousandSeparator = thousands;
    }
    ~SeparatorGuard() { bignum::FormatSettings() = old_; }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    bignum::TFormatSettings old_;
};

}  // namespace floattest
