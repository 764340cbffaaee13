#pragma once
// Start-up of the arithmetic modules for the keypad's window tests, as the
// program entry does it before the window exists.
#include <gtest/gtest.h>

#include "BigFloats.h"

namespace keypad_test {

class BignumEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        bignum::BigIntegersInit();
        bignum::BigFloatsInit();
    }
};

inline const auto* const kBignum = ::testing::AddGlobalTestEnvironment(new BignumEnvironment);

}  // namespace keypad_test
