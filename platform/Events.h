#pragma once
// Event handlers and how the form definition binds them.
//
// Every handler of a form runs through Dispatch: an exception it raises is
// shown in the error box, the handler's remaining steps do not run, and the
// event loop goes on.
//
// The form definition names the handlers on its components with dynamic
// properties (stdset="0" in a .ui file); BindEvents binds each one to the
// form's slot of that name, whose parameters Qt's own signature check must
// find to be exactly these (else EBindError names what the form has):
//   OnClick, OnChange      void H(QObject* Sender)
//   OnKeyDown, OnKeyUp     void H(QObject* Sender, quint16& Key, QChar& KeyChar,
//                                 Qt::KeyboardModifiers Shift)
//   OnMouseDown, OnMouseUp void H(QObject* Sender, Qt::MouseButton Button,
//                                 Qt::KeyboardModifiers Shift, float X, float Y)
// and the property PopupMenu names a QMenu of the form that becomes the
// component's context menu.
//
// Key events: KeyChar is the typed character (0 for keys that bring none, such
// as Delete, the arrows or Enter, and for keys pressed with Ctrl, Alt or Meta;
// 8 for backspace). A key-down handler that
// sets KeyChar to 0 suppresses the character, and with it the key. A key-up
// handler runs after the field has taken the key.
//
// OnClick on a button means its click, on a menu item its choice, and on any
// other widget (labels, images, panels) a left-button press and release inside
// it while it is enabled. OnChange on a combo box means a change of ItemIndex.
#include <QObject>
#include <functional>
#include <stdexcept>

namespace platform {

using TShiftState = Qt::KeyboardModifiers;

// The form definition names a handler the form lacks, or binds an event to a
// component that has no such event.
class EBindError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

void Dispatch(const std::function<void()>& handler);

void BindEvents(QObject* form);

// The key code handed to key handlers: the character's code for keys that
// bring one, and the usual virtual-key numbers for the editing and moving keys.
quint16 KeyCodeOf(int qtKey);

}  // namespace platform
