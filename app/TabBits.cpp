#include "UFmZerbicLinux.h"

void TfmZerbicLinux::SetupTabBits() { Ui::TabBits::setupUi(Panel2); }
