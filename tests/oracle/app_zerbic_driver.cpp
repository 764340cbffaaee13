// Feeds the keypad's base conversion from standard input for the oracle
// script: each line is "source base<TAB>target base<TAB>precision<TAB>number",
// each answer one line on standard output ("EXCEPTION: ..." when one escapes).
// The only argument, when given, is the arithmetic library's decimal separator
// for the run ("." or ",").
#include <iostream>
#include <string>

#include <QString>
#include <QStringList>

#include "BigFloats.h"
#include "Hooks.h"
#include "Zerbic.h"

int main(int argc, char* argv[]) {
    if (argc > 1 && argv[1][0] != '\0') bignum::FormatSettings().DecimalSeparator = argv[1][0];
    bignum::BigIntegersInit();
    bignum::BigFloatsInit();
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList f = QString::fromStdString(line).split(QLatin1Char('\t'));
        if (f.size() != 4) {
            std::cout << "BAD LINE\n";
            continue;
        }
        try {
            const QString result = zerbic::Zerbic(f[0].toInt(), f[3], f[1].toInt(), f[2].toInt());
            std::cout << result.toStdString() << '\n';
        } catch (const std::exception& e) {
            std::cout << "EXCEPTION: " << e.what() << '\n';
        }
    }
    bignum::BigFloatsDone();
    bignum::BigIntegersDone();
    return 0;
}
