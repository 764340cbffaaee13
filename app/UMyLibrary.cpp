/*
 * String helpers for picking a token and removing a character.
 */
#include "UMyLibrary.h"

// Tokens are nonempty runs between delimiters, counted from 1: Lexema("..a..b", 2, '.') gives "b".
// An Index below 1 or past the last token gives an empty string.
QString Lexema(const QString& Str, int Index, QChar Delimiter) {
    if (Index <= 0) return {};
    QString token;
    int count = 0;
    bool open = false;
    for (const QChar c : Str) {
        if (c == Delimiter) {
            if (count == Index) break;  // the wanted token is complete
            token.clear();
            open = false;
        } else if (open) {
            token += c;
        } else {
            token = c;
            ++count;
            open = true;
        }
    }
    return count == Index ? token : QString();
}

QString RemoveChar(QString S, QChar Ch) {
    // k counts the matches so far; each kept character moves k places left, and the tail is
    // chopped once at the end.
    qsizetype k = 0;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S[i] == Ch)
            ++k;
        else if (k > 0)
            S[i - k] = S[i];
    }
    if (k > 0) S.chop(k);
    return S;
}
