// Conversions of big integers out of the decimal limbs: the length in bits and
// hexadecimal text in both directions. All of them work digit by digit through
// the single-word division and product paths.
#include <algorithm>
#include <cstdint>
#include <string>

#include "BigIntegers.h"
#include "Errors.h"

namespace bignum {

int32_t TInteger::BitCount() const {
    ScopedScratchPad work(*this);
    int32_t count = 0;
    while (work->IsPositive()) {
        work->Divide(int64_t{2});
        ++count;
    }
    return count;
}

std::string TInteger::ConvertToHexString() const {
    // A negative value has no hexadecimal text here; refuse it before any
    // temporary is taken.
    if (IsNegative()) throw ERangeError();
    ScopedScratchPad work(*this);
    ScopedScratchPad sixteen(int64_t{16});
    ScopedScratchPad digit;
    std::string reversed;
    do {
        work->DivideRem(*sixteen, *digit);
        int64_t value = 0;
        digit->ConvertToInt64(value);
        reversed.push_back(hexdigits[static_cast<size_t>(value)]);
    } while (!work->IsZero());
    return std::string(reversed.rbegin(), reversed.rend());
}

bool TInteger::AssignHex(const std::string& HexStr) {
    AssignZero();
    for (const char ch : HexStr) {
        // Each step multiplies first, so a refused character leaves the value
        // of the digits before it times 16.
        Mult(int64_t{16});
        int64_t value = 0;
        if (ch >= '0' && ch <= '9') {
            value = ch - '0';
        } else if (ch >= 'A' && ch <= 'F') {
            value = ch - 'A' + 10;
        } else if (ch >= 'a' && ch <= 'f') {
            value = ch - 'a' + 10;
        } else {
            return false;
        }
        Add(value);
    }
    return true;
}

}  // namespace bignum
