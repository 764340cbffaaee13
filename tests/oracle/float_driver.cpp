// Reads one big-float case per line from standard input and prints one answer
// line per case, for float_oracle.py to check against Python's decimal.
//
// A number is given by its representation: the mantissa digits (with "-" for a
// negative number, trailing zeros kept) and the exponent. Cases:
//   sep D T               set the decimal and thousands separators; prints "ok"
//   round M e MaxSig      RoundToPrec(MaxSig); prints "M' e' sigdigits"
//   trunc|floor|ceil M e x  Trunc/Floor/Ceiling(x); prints "M' e'"
//   normal|sci M e sig    ConvertToString at precision setting sig; prints the text
//   parse TEXT            Assign(TEXT); prints "ok M e" or "err MESSAGE"
//   int64 M e             ConvertToInt64; prints "ok N" or "fail"
//   ext M e               ConvertToExtended; prints "ok SIGN EXP SIGNIFICAND" (the
//                         fields of the 80-bit result) or "fail"
//   fromext SIGN EXP SIGNIFICAND  Assign of that 80-bit value; prints "M e"
// Every answer that shows a mantissa is checked first for normal form, and the
// pool of temporaries must be empty again after each case.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"

using namespace bignum;

namespace {

void Set(TBigFloat& x, const std::string& mantissa, int32_t exponent) {
    x.decpart.Assign(mantissa);
    x.exponent = exponent;
}

// "M e" of a number, or a description of what is wrong with its mantissa.
std::string Representation(const TBigFloat& x) {
    const TDigits& d = x.decpart.Digits();
    if (d.empty() || (d.size() > 1 && d.back() == 0)) return "bad-form";
    for (const int64_t limb : d)
        if (limb < 0 || limb >= x.decpart.GetBase()) return "bad-limb";
    if ((d.size() == 1 && d[0] == 0) != x.decpart.IsZero()) return "bad-sign";
    return x.decpart.ConvertToDecimalString(false) + " " + std::to_string(x.exponent);
}

// The fields of an x87 extended value: sign bit, biased exponent and the
// 64-bit significand with its explicit integer bit.
std::string ExtendedFields(long double v) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &v, 10);
    uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const unsigned top = bytes[8] | (bytes[9] << 8);
    return std::to_string(top >> 15) + " " + std::to_string(top & 0x7fff) + " " + std::to_string(significand);
}

long double ExtendedFromFields(unsigned sign, unsigned biased, uint64_t significand) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    const unsigned top = (sign << 15) | biased;
    bytes[8] = static_cast<unsigned char>(top & 0xff);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    long double v = 0;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

std::string Run(std::istringstream& in, std::string& lastMessage) {
    std::string op;
    in >> op;
    if (op == "sep") {
        char decimal = '.', thousands = ',';
        in >> decimal >> thousands;
        FormatSettings().DecimalSeparator = decimal;
        FormatSettings().ThousandSeparator = thousands;
        return "ok";
    }
    if (op == "parse") {
        std::string text;
        in >> text;
        TBigFloat x;
        Set(x, "-31", 77);
        lastMessage.clear();
        x.Assign(text);
        if (!lastMessage.empty()) {
            if (x.decpart.ConvertToDecimalString(false) != "-31" || x.exponent != 77) return "changed " + lastMessage;
            return "err " + lastMessage;
        }
        return "ok " + Representation(x);
    }
    if (op == "fromext") {
        unsigned sign = 0, biased = 0;
        uint64_t significand = 0;
        in >> sign >> biased >> significand;
        TBigFloat x;
        x.Assign(ExtendedFromFields(sign, biased, significand));
        return Representation(x);
    }
    std::string mantissa;
    int32_t exponent = 0;
    in >> mantissa >> exponent;
    TBigFloat x;
    Set(x, mantissa, exponent);
    if (op == "int64") {
        int64_t n = 0;
        return x.ConvertToInt64(n) ? "ok " + std::to_string(n) : "fail";
    }
    if (op == "ext") {
        long double v = 0;
        return x.ConvertToExtended(v) ? "ok " + ExtendedFields(v) : "fail";
    }
    int32_t arg = 0;
    in >> arg;
    if (op == "round") {
        x.SetSigDigits(1);
        x.RoundToPrec(arg);
        return Representation(x) + " " + std::to_string(x.sigdigits);
    }
    if (op == "trunc" || op == "floor" || op == "ceil") {
        if (op == "trunc")
            x.Trunc(arg);
        else if (op == "floor")
            x.Floor(arg);
        else
            x.Ceiling(arg);
        return Representation(x);
    }
    if (op == "normal" || op == "sci") {
        x.SetSigDigits(arg);
        return x.ConvertToString(op == "sci" ? TView::Scientific : TView::normal);
    }
    return "unknown operation " + op;
}

}  // namespace

int main() {
    BigIntegersInit();
    BigFloatsInit();
    std::string lastMessage;
    SetMessageHook([&](const std::string& text) { lastMessage = text; });
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string answer = Run(in, lastMessage);
        if (ScratchPadsTaken() != 0) answer += " pool-not-empty";
        std::cout << answer << '\n';
    }
    return 0;
}
