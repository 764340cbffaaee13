#include "UFmZerbicLinux.h"

void TfmZerbicLinux::SetupTabKeypad() { Ui::TabKeypad::setupUi(Panel3); }
