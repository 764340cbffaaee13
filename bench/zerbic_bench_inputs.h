#pragma once
// Inputs of the keypad conversion benchmarks: random digits from a fixed seed,
// so that the converter's runs and the window's runs measure the same numbers,
// and the start-up of the arithmetic modules as the program entry does it.
#include <QString>

#include <random>

#include "BigFloats.h"

namespace zerbic_bench {

inline QString RandomDigits(int base, int count, unsigned seed, bool leadingNonZero) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> digit(0, base - 1);
    QString s;
    for (int i = 0; i < count; ++i) {
        int d = digit(gen);
        if (i == 0 && leadingNonZero && d == 0) d = 1;
        s += QLatin1Char(kDigits[d]);
    }
    return s;
}

struct LibraryUp {
    LibraryUp() {
        bignum::BigIntegersInit();
        bignum::BigFloatsInit();
    }
};

}  // namespace zerbic_bench
