#include "NumberText.h"

#include <QRegularExpression>
#include <charconv>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

#include "Dialogs.h"

namespace {

// The C library's conversions in the "C" locale, whatever the user's locale:
// they round correctly, and report overflow as an infinity with ERANGE.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// The text in the C library's form ("." as the point), or empty when it is not
// a number of the accepted shape. The shape must cover the whole text: an
// anchored pattern ends at the true end, where "$" would also let a final line
// feed through.
std::string Normalised(const QString& text) {
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?")));
    if (!shape.match(text).hasMatch()) return {};
    std::string s = text.toStdString();
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

template <class T>
TNumberText Read(const QString& text, T& value) {
    const std::string s = Normalised(text);
    if (s.empty()) return TNumberText::NotANumber;
    errno = 0;
    T v;
    if constexpr (sizeof(T) == sizeof(float))
        v = strtof_l(s.c_str(), nullptr, CLocale());
    else
        v = strtod_l(s.c_str(), nullptr, CLocale());
    if (std::isinf(v)) return TNumberText::OutOfRange;
    value = v;
    return TNumberText::Ok;
}

// The shortest digits of the value in one notation ("1.5e-07" style for scientific).
// to_chars fails only when the text does not fit the buffer; the fixed text of
// an extreme double runs to some 330 characters, so the buffer grows until the
// text fits rather than being sized for the worst case by hand.
template <class T>
std::string Shortest(T value, std::chars_format format) {
    std::string text(32, '\0');
    for (;;) {
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, format);
        if (error == std::errc{}) {
            text.resize(static_cast<std::size_t>(end - text.data()));
            return text;
        }
        text.resize(2 * text.size());
    }
}

// "1.5e-07" -> "1.5E-7", "1e+20" -> "1E20"
std::string TidyExponent(const std::string& s) {
    const auto e = s.find('e');
    std::string exponent = s.substr(e + 1);
    const bool negative = exponent[0] == '-';
    if (exponent[0] == '-' || exponent[0] == '+') exponent.erase(0, 1);
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return s.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

template <class T>
QString Write(T value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const std::string fixed = Shortest(value, std::chars_format::fixed);
    const std::string scientific = TidyExponent(Shortest(value, std::chars_format::scientific));
    return QString::fromStdString(scientific.size() < fixed.size() ? scientific : fixed);
}

template <class T>
bool ReadShowing(const QString& text, T& value, const QString& rangeMessage) {
    switch (Read(text, value)) {
        case TNumberText::Ok: return true;
        case TNumberText::NotANumber: platform::ShowMessage(QStringLiteral("Ошибка ввода. Введите число.")); return false;
        case TNumberText::OutOfRange: platform::ShowMessage(rangeMessage); return false;
    }
    return false;
}

}  // namespace

TNumberText TextToSingle(const QString& text, float& value) { return Read(text, value); }
TNumberText TextToDouble(const QString& text, double& value) { return Read(text, value); }
QString SingleToText(float value) { return Write(value); }
QString DoubleToText(double value) { return Write(value); }

bool ReadSingle(const QString& text, float& value) {
    return ReadShowing(text, value, QStringLiteral("Число вне диапазона типа Single"));
}

bool ReadDouble(const QString& text, double& value) {
    return ReadShowing(text, value, QStringLiteral("Число вне диапазона типа Double"));
}
