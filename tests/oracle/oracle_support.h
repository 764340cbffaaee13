// Helpers shared by the big-integer drivers: reading and writing operands,
// the normal-form check of a result, and the loop that reads one case per
// line from standard input and prints one answer line per case.
#pragma once

#include <cstdint>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "BigIntegers.h"
#include "IntegerMultDetail.h"

namespace oracle {

using bignum::TInteger;

inline TInteger Read(const std::string& text) {
    TInteger v;
    v.Assign(text);
    return v;
}

inline std::string Text(const TInteger& v) { return v.ConvertToDecimalString(false); }

// "ok" when v is in normal form with every limb in range, else what is wrong.
inline std::string FormFault(const TInteger& v) {
    const bignum::TDigits& d = v.Digits();
    if (d.empty()) return "no limbs";
    if (d.size() > 1 && d.back() == 0) return "zero top limb";
    for (const int64_t limb : d)
        if (limb < 0 || limb >= v.GetBase()) return "limb out of range";
    const bool zero = d.size() == 1 && d[0] == 0;
    if (zero != (v.GetSign() == 0)) return "sign does not match magnitude";
    return "ok";
}

inline bool NormalForm(const TInteger& v) { return FormFault(v) == "ok"; }

// The kernel a "kernel NAME" line names; unknown names mean the portable one.
inline bignum::detail::ProductKernel KernelNamed(const std::string& name) {
    using bignum::detail::ProductKernel;
    return name == "avx512" ? ProductKernel::Avx512
           : name == "avx2" ? ProductKernel::Avx2
           : name == "sse2" ? ProductKernel::Sse2
                            : ProductKernel::Portable;
}

// Reads cases from standard input until it ends. A line "kernel NAME" is
// handed to useKernel and answered "kernel NAME", with " unsupported" when it
// returns false; a line "base N" sets the limb base and is answered with the
// base now in force. Every other line is split into its first word, the
// operation, and the rest, and answered with run(op, rest); an exception is
// answered "exception <what>". An answer gets " POOL-NOT-EMPTY" appended when
// the case did not give back all its temporaries.
template <typename Run, typename UseKernel>
void RunCases(Run run, UseKernel useKernel) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "kernel") {
            std::string name;
            in >> name;
            std::cout << "kernel " << name << (useKernel(KernelNamed(name)) ? "" : " unsupported") << '\n';
            continue;
        }
        if (op == "base") {
            int32_t base = 0;
            in >> base;
            bignum::SetBaseVal(base);
            std::cout << "base " << bignum::BaseVal() << '\n';
            continue;
        }
        std::string answer;
        try {
            answer = run(op, in);
        } catch (const std::exception& e) {
            answer = std::string("exception ") + e.what();
        }
        if (bignum::ScratchPadsTaken() != 0) answer += " POOL-NOT-EMPTY";
        std::cout << answer << '\n';
    }
}

}  // namespace oracle
