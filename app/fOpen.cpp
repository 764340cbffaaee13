#include "fOpen.h"

#include "Services.h"

void TMisc::Open(const QString& sCommand) {
    platform::Execute({"open", sCommand.toLocal8Bit().toStdString()});
}
