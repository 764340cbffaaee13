// Reads one case a line from standard input and writes the result of the
// logarithm, exponential, power or constant it names, for logexp_oracle.py.
//
// Input:  OP MAXSIG ARG [SIGDIGITS] [POWER]
//   OP is exp, ln, log10, pow, pi or log2; ARG is the receiver's value as text
//   (ignored by pi and log2), SIGDIGITS its precision setting (16 when absent),
//   POWER the exponent of pow.
// Output: MANTISSA EXPONENT SIGDIGITS MESSAGES
//   the receiver's mantissa digits (signed), exponent and precision setting
//   after the call, and how many messages the call showed.
#include <iostream>
#include <sstream>
#include <string>

#include "BigFloats.h"
#include "BigIntegers.h"
#include "Hooks.h"
#include "../unit/logexp_apply.h"

using namespace bignum;

int main() {
    BigIntegersInit();
    BigFloatsInit();
    int messages = 0;
    SetMessageHook([&messages](const std::string&) { ++messages; });

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string op, arg, power;
        int32_t maxSig = 0;
        int32_t sig = 16;
        in >> op >> maxSig >> arg >> sig >> power;

        TBigFloat x(sig);
        x.Assign(arg);
        messages = 0;
        if (op == "pi") {
            x.PiConst(maxSig);
        } else if (op == "log2") {
            x.Log2Const(maxSig);
        } else if (!logexptest::ApplyLogExp(x, op, maxSig, power)) {
            std::cerr << "unknown operation: " << line << '\n';
            return 2;
        }
        std::cout << x.decpart.ConvertToDecimalString(false) << ' ' << x.exponent << ' ' << x.sigdigits << ' '
                  << messages << '\n';
    }
    BigFloatsDone();
    BigIntegersDone();
    return 0;
}
