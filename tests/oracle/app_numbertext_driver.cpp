// Reads and writes Single and Double decimal text for the differential test.
// One request per line, answers one per line:
//   rs <text> / rd <text>   ->  "ok <bits in hex>", "nan" (not a number) or "range"
//   ws <bits> / wd <bits>   ->  the text of the value with these bits
#include <QString>
#include <bit>
#include <cstdint>
#include <iostream>
#include <string>

#include "NumberText.h"

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string op = line.substr(0, 2);
        const std::string arg = line.size() > 3 ? line.substr(3) : std::string();
        const QString text = QString::fromStdString(arg);
        if (op == "rs" || op == "rd") {
            TNumberText r;
            uint64_t bits = 0;
            if (op == "rs") {
                float v = 0;
                r = TextToSingle(text, v);
                bits = std::bit_cast<uint32_t>(v);
            } else {
                double v = 0;
                r = TextToDouble(text, v);
                bits = std::bit_cast<uint64_t>(v);
            }
            if (r == TNumberText::Ok)
                std::cout << "ok " << std::hex << bits << std::dec << '\n';
            else
                std::cout << (r == TNumberText::NotANumber ? "nan" : "range") << '\n';
        } else if (op == "ws") {
            std::cout << SingleToText(std::bit_cast<float>(static_cast<uint32_t>(std::stoull(arg, nullptr, 16)))).toStdString() << '\n';
        } else if (op == "wd") {
            std::cout << DoubleToText(std::bit_cast<double>(static_cast<uint64_t>(std::stoull(arg, nullptr, 16)))).toStdString() << '\n';
        } else {
            std::cout << "?\n";
        }
    }
    return 0;
}
