#pragma once
#include <QString>

// The Index-th token of Str (counted from 1), where a token is a longest run of
// characters other than Delimiter; empty when Index < 1 or there are fewer
// tokens. Characters are compared as single UTF-16 code units.
QString Lexema(const QString& Str, int Index, QChar Delimiter);
