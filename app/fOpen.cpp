#include "fOpen.h"

#include <cstdio>

#include "Services.h"

void TMisc::Open(const QString& sCommand) {
    // Nobody waits for the opener or reads its result; a missing one is only
    // worth a line for whoever started the program from a terminal.
    if (!platform::StartDetached(QStringLiteral("xdg-open"), {sCommand}))
        std::fprintf(stderr, "Quillon: could not start xdg-open for %s\n", qUtf8Printable(sCommand));
}
