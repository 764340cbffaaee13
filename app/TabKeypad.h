#pragma once
// Pictures of the keypad tab, drawn as vectors for the device pixel ratio of
// the screen they are shown on, so they stay sharp on a HiDPI screen. The
// tab's handlers are slots of TfmZerbicLinux, defined in TabKeypad.cpp.
#include <QPixmap>

namespace keypad {

// Logical sizes of the pictures.
inline constexpr int kBackspaceSize = 40;
inline constexpr int kSpacesSize = 22;

// A backspace key: a red outline pointing left with an x inside.
QPixmap BackspacePicture(qreal devicePixelRatio);

// A space-bar bracket; with a green tick above it for "grouping on".
QPixmap SpacesPicture(bool withTick, qreal devicePixelRatio);

}  // namespace keypad
