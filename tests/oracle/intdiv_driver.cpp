// Reads one division, hexadecimal or number-theory case per line from standard
// input and prints one answer line per case, for intdiv_oracle.py to check
// against Python's int.
//
// The first lines may be "base N" to set the limb base (default 1000000) and
// "kernel NAME" to choose the long division's kernel (portable, sse2, avx2,
// avx512; answered with "unsupported" when the processor lacks it). A case
// is an operation name followed by its operands separated by spaces; big
// operands are decimal texts. Every answer that leaves big results ends with
// the word "ok" when each of them is in normal form, and every answer gets
// " POOL-NOT-EMPTY" appended if the operation did not give back all its
// temporaries.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BigIntegers.h"
#include "Errors.h"
#include "Hooks.h"
#include "IntegerDivisionDetail.h"
#include "oracle_support.h"

using namespace bignum;
using oracle::NormalForm;
using oracle::Read;
using oracle::Text;

namespace {

// "<values...> ok" when every value is in normal form, else "... bad-form".
std::string Answer(std::initializer_list<const TInteger*> values) {
    std::string out;
    bool sound = true;
    for (const TInteger* v : values) {
        out += Text(*v) + " ";
        sound = sound && NormalForm(*v);
    }
    return out + (sound ? "ok" : "bad-form");
}

// A division in one of the three forms, with the remainder object either
// separate, the receiver itself or the divisor itself.
std::string DivRem(const std::string& form, const std::string& alias, const TInteger& x, const TInteger& y) {
    TInteger q = x;
    TInteger d = y;
    TInteger r(77);
    TInteger& remain = alias == "self" ? q : alias == "divisor" ? d : r;
    if (form == "trunc") q.DivideRemTrunc(d, remain);
    else if (form == "plain") q.DivideRem(d, remain);
    else if (form == "floor") q.DivideRemFloor(d, remain);
    else if (form == "eucl") q.DivideRemEuclidean(d, remain);
    else return "unknown form " + form;
    if (alias == "self") return Answer({&q});
    if (alias == "divisor") return Answer({&q, &d});
    return Answer({&q, &r, &d});
}

// Opens the single-word division to the driver.
struct WordDivision : TInteger {
    using TInteger::divmodsmall;
};

std::string Run(const std::string& op, std::istringstream& in) {
    std::vector<std::string> args;
    for (std::string word; in >> word;) args.push_back(word);
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };

    if (op == "dr") return DivRem(arg(0), arg(1), Read(arg(2)), Read(arg(3)));
    if (op == "fromhex") {
        TInteger v(123);
        const bool accepted = v.AssignHex(arg(0));
        return std::string(accepted ? "true " : "false ") + Answer({&v});
    }
    if (op == "primes") {
        // Every value in [lo, hi) that the test accepts.
        const int64_t lo = std::stoll(arg(0));
        const int64_t hi = std::stoll(arg(1));
        std::string out = "primes";
        TInteger v;
        for (int64_t n = lo; n < hi; ++n) {
            v.Assign(n);
            if (v.IsProbablyPrime()) {
                out += ' ';
                out += std::to_string(n);
            }
        }
        return out;
    }

    TInteger a = Read(arg(0));
    if (op == "div") {
        a.Divide(Read(arg(1)));
    } else if (op == "mod") {
        a.Modulo(Read(arg(1)));
    } else if (op == "divi") {
        a.Divide(std::stoll(arg(1)));
    } else if (op == "modi") {
        a.Modulo(std::stoll(arg(1)));
    } else if (op == "dms") {
        WordDivision w;
        w.Assign(a);
        int64_t rem = 77;
        w.divmodsmall(std::stoll(arg(1)), rem);
        return std::to_string(rem) + " " + Answer({&w});
    } else if (op == "hex") {
        try {
            return a.ConvertToHexString() + " " + Answer({&a});
        } catch (const ERangeError&) {
            return "range " + Answer({&a});
        }
    } else if (op == "bits") {
        return std::to_string(a.BitCount()) + " " + Answer({&a});
    } else if (op == "modpow") {
        const TInteger e = Read(arg(1));
        const TInteger m = Read(arg(2));
        a.ModPow(e, m);
        return Answer({&a, &e, &m});
    } else if (op == "invmod") {
        const TInteger m = Read(arg(1));
        a.InvMod(m);
        return Answer({&a, &m});
    } else if (op == "gcd") {
        const TInteger b = Read(arg(1));
        a.Gcd(b);
        return Answer({&a, &b});
    } else if (op == "gcdi") {
        a.Gcd(static_cast<int64_t>(std::stoll(arg(1))));
    } else if (op == "nroot") {
        a.NRoot(static_cast<int64_t>(std::stoll(arg(1))));
    } else if (op == "sqrt") {
        a.Sqroot();
    } else if (op == "prime") {
        return std::string(a.IsProbablyPrime() ? "1 " : "0 ") + Answer({&a});
    } else if (op == "nextprime") {
        a.Getnextprime();
    } else {
        return "unknown operation " + op;
    }
    return Answer({&a});
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    BigIntegersInit();
    SetBaseVal(1000000);
    RandSeed(20261212);  // the primality test draws its bases: keep runs repeatable
    // Overflow and range errors are expected answers here, not failures.
    auto run = [](const std::string& op, std::istringstream& in) -> std::string {
        try {
            return Run(op, in);
        } catch (const EIntOverflow&) {
            return "overflow";
        } catch (const ERangeError&) {
            return "range";
        }
    };
    oracle::RunCases(run, detail::UseDivisionKernel);
    BigIntegersDone();
    return 0;
}
