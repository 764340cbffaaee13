// Reads one big-integer case per line from standard input and prints one
// answer line per case, for integer_oracle.py to check against Python's int.
//
// A line "base N" sets the limb base (default 1000000); a line "kernel NAME"
// makes the products use the named kernel (portable, sse2, avx2, avx512) and
// answers "kernel NAME" or "kernel NAME unsupported".
// A case is an operation name followed by its operands, separated by spaces;
// big operands are decimal texts read with TInteger::Assign ("text" takes the
// rest of the line, spaces included, as the text to read). Binary
// operations also print the second operand after the operation, so that the
// script can see it kept its value. Every answer is followed by checks of the
// result's normal form and of the pool, which must be empty again.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "BigIntegers.h"
#include "IntegerMultDetail.h"
#include "oracle_support.h"

using namespace bignum;
using oracle::FormFault;
using oracle::Read;
using oracle::Text;

namespace {

std::string Run(const std::string& op, std::istringstream& in) {
    if (op == "text") {
        // The rest of the line, spaces included, is the text to read.
        std::string rest;
        std::getline(in, rest);
        const TInteger v = Read(rest.empty() ? rest : rest.substr(1));
        return Text(v) + " " + FormFault(v);
    }
    std::string x, y;
    in >> x >> y;
    TInteger a = Read(x);
    auto binary = [&](auto operation) {
        const TInteger b = Read(y);
        operation(a, b);
        return Text(a) + " " + Text(b) + " " + FormFault(a);
    };
    auto machine = [&](auto operation) {
        operation(a, std::stoll(y));
        return Text(a) + " " + FormFault(a);
    };
    if (op == "add") return binary([](TInteger& r, const TInteger& b) { r.Add(b); });
    if (op == "sub") return binary([](TInteger& r, const TInteger& b) { r.Subtract(b); });
    if (op == "mul") return binary([](TInteger& r, const TInteger& b) { r.Mult(b); });
    if (op == "cmp") return std::to_string(a.Compare(Read(y)));
    if (op == "addi") return machine([](TInteger& r, int64_t n) { r.Add(n); });
    if (op == "subi") return machine([](TInteger& r, int64_t n) { r.Subtract(n); });
    if (op == "muli") return machine([](TInteger& r, int64_t n) { r.Mult(n); });
    if (op == "cmpi") return std::to_string(a.Compare(std::stoll(y)));
    if (op == "pow") return machine([](TInteger& r, int64_t n) { r.Pow(n); });
    if (op == "addself") a.Add(a);
    else if (op == "subself") a.Subtract(a);
    else if (op == "mulself") a.Mult(a);
    else if (op == "sqr") a.Square();
    else if (op == "fact") a.Factorial();
    else if (op == "commas") return a.ConvertToDecimalString(true);
    else if (op == "digits") return std::to_string(a.DigitCount());
    else if (op == "i64") {
        int64_t n = 12345;
        const bool fits = a.ConvertToInt64(n);
        return (fits ? "ok " : "no ") + std::to_string(n);
    } else
        return "unknown operation " + op;
    return Text(a) + " " + FormFault(a);
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    BigIntegersInit();
    SetBaseVal(1000000);
    oracle::RunCases(Run, detail::UseProductKernel);
    BigIntegersDone();
    return 0;
}
