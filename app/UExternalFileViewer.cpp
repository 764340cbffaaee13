/*
 * Factory always returns a do-nothing viewer parented to AOwner.
 */
#include "UExternalFileViewer.h"

TExternalFileViewer* TExternalFileViewer::Factory(QObject* AOwner, QWidget* AForm) {
    return new TDummyExternalFileViewer(AOwner, AForm);
}
