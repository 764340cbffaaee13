// Reads one arithmetic case per line from standard input and writes one answer
// line per case, for the comparison with Python's decimal module.
//
// A number is written "M:E:S": its mantissa as a signed decimal integer, its
// exponent and its precision setting (value M * 10^(E - digits of M)).
// Cases:
//   add A B | sub A B | abs A B | mult A B | raw A B   -> result and operand B
//   subself A                                          -> result
//   addi A n | subi A n                                -> result
//   multp A B maxsig | div A B maxsig                  -> result
//   divi A n maxsig | multi A n                        -> result
//   square A maxsig | recip A maxsig | sqrt A maxsig   -> result
//   pow A p maxsig | nroot A n maxsig                  -> result
//   cmp A B                                            -> -1, 0 or 1
//   round A x                                          -> result
// A number in an answer has a fourth field, the sign of its mantissa.
// Every answer line starts with "ok"; when the library shows a message the
// line is "msg", the answer (the receiver as the call left it), "|" and the text.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"

using bignum::TBigFloat;

namespace {

std::string gMessage;

void Read(const std::string& text, TBigFloat& x) {
    const auto c1 = text.find(':');
    const auto c2 = text.find(':', c1 + 1);
    x.decpart.Assign(text.substr(0, c1));
    x.exponent = std::stoi(text.substr(c1 + 1, c2 - c1 - 1));
    x.SetSigDigits(std::stoi(text.substr(c2 + 1)));
}

std::string Write(const TBigFloat& x) {
    return x.decpart.ConvertToDecimalString(false) + ":" + std::to_string(x.exponent) + ":" +
           std::to_string(x.sigdigits) + ":" + std::to_string(x.decpart.GetSign());
}

std::string Run(const std::string& line) {
    std::istringstream in(line);
    std::string op, a, b;
    in >> op >> a;
    TBigFloat A, B;
    Read(a, A);
    if (op == "subself") {
        A.Subtract(A);
        return Write(A);
    }
    if (op == "addi" || op == "subi" || op == "multi") {
        int64_t n = 0;
        in >> n;
        if (op == "addi") A.Add(n);
        if (op == "subi") A.Subtract(n);
        if (op == "multi") A.Mult(n);
        return Write(A);
    }
    if (op == "divi") {
        int64_t n = 0;
        int32_t maxSig = 0;
        in >> n >> maxSig;
        A.Divide(n, maxSig);
        return Write(A);
    }
    if (op == "square" || op == "recip" || op == "sqrt" || op == "round") {
        int32_t arg = 0;
        in >> arg;
        if (op == "square") A.Square(arg);
        if (op == "recip") A.Reciprocal(arg);
        if (op == "sqrt") A.Sqrt(arg);
        if (op == "round") A.Round(arg);
        return Write(A);
    }
    if (op == "pow" || op == "nroot") {
        int32_t p = 0, maxSig = 0;
        in >> p >> maxSig;
        if (op == "pow") A.IntPower(p, maxSig);
        if (op == "nroot") A.NRoot(p, maxSig);
        return Write(A);
    }
    in >> b;
    Read(b, B);
    if (op == "cmp") return std::to_string(A.Compare(B));
    if (op == "multp" || op == "div") {
        int32_t maxSig = 0;
        in >> maxSig;
        if (op == "multp") A.Mult(B, maxSig);
        if (op == "div") A.Divide(B, maxSig);
        return Write(A);
    }
    if (op == "add") A.Add(B);
    else if (op == "sub") A.Subtract(B);
    else if (op == "abs") A.AbsAdd(B);
    else if (op == "mult") A.Mult(B);
    else if (op == "raw") A.MultRaw(B);
    else return "unknown case";
    return Write(A) + " " + Write(B);
}

}  // namespace

int main() {
    bignum::SetMessageHook([](const std::string& text) { gMessage = text; });
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        gMessage.clear();
        std::string answer;
        try {
            answer = Run(line);
        } catch (const std::exception& e) {
            answer = std::string("error ") + e.what();
        }
        if (!gMessage.empty())
            std::cout << "msg " << answer << '|' << gMessage << '\n';
        else
            std::cout << "ok " << answer << '\n';
    }
    return 0;
}
