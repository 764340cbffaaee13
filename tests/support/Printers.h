#pragma once
// Readable test failure output for Qt strings.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(QChar c, std::ostream* os) { *os << "U+" << std::hex << static_cast<unsigned>(c.unicode()) << std::dec; }
