#include "Events.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QWidget>
#include <exception>
#include <memory>

#include "Dialogs.h"
#include "SysUtils.h"

namespace platform {

void Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e.Message);  // the whole text, not what() up to a NUL
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

quint16 KeyCodeOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return qtKey >= 0x20 && qtKey <= 0xFFFF ? static_cast<quint16>(qtKey) : 0;
    }
}

namespace {

// The parameters each kind of event hands to its handler, as signals that are
// never emitted: Qt compares a handler's parameters with these when the form
// is bound. They spell out Qt::KeyboardModifiers, as the handlers do.
class TEventPrototypes : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void Event(QObject* Sender);
    void Event(QObject* Sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void Event(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
};

template <class... Args>
QMetaMethod PrototypeOf() {
    return QMetaMethod::fromSignal(static_cast<void (TEventPrototypes::*)(Args...)>(&TEventPrototypes::Event));
}

// An argument as QMetaMethod::invoke hands it on: the address of the value,
// which a handler's reference parameter refers to.
template <class T>
QGenericArgument ArgumentOf(T& value) {
    return QGenericArgument(QMetaType::fromType<T>().name(), &value);
}

// A handler of the form for one kind of event: the slot named in the form
// definition, whose parameters Qt has found to be exactly those of the event.
template <class... Args>
class THandler {
public:
    THandler() = default;
    THandler(QObject* form, const QString& name, const char* event) : form_(form) {
        const QMetaMethod prototype = PrototypeOf<Args...>();
        const QMetaObject* mo = form->metaObject();
        QStringList found;
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Slot || QString::fromLatin1(m.name()) != name) continue;
            if (m.parameterCount() == prototype.parameterCount() && QMetaObject::checkConnectArgs(prototype, m)) {
                method_ = m;
                return;
            }
            found << QString::fromLatin1(m.methodSignature());
        }
        const QString expected =
            name + QString::fromLatin1(prototype.methodSignature().mid(prototype.name().size()));  // "(...)"
        if (found.isEmpty()) throw EBindError("no handler " + expected.toStdString());
        throw EBindError(QStringLiteral("%1 needs %2, the form has %3")
                             .arg(QString::fromLatin1(event), expected, found.join(QStringLiteral(", ")))
                             .toStdString());
    }
    explicit operator bool() const { return form_ != nullptr; }

    // Calls the handler directly, without the signal machinery in between, so
    // an exception it raises reaches Dispatch through no frame of the toolkit.
    // Args are the types checked at bind time.
    void operator()(Args... args) const {
        QObject* form = form_;
        const QMetaMethod& method = method_;
        Dispatch([&] {
            if (!method.invoke(form, Qt::DirectConnection, ArgumentOf(args)...))
                throw std::logic_error("cannot call " + method.methodSignature().toStdString());
        });
    }

private:
    QObject* form_ = nullptr;
    QMetaMethod method_;
};

using TNotifyHandler = THandler<QObject*>;
using TKeyHandler = THandler<QObject*, quint16&, QChar&, Qt::KeyboardModifiers>;
using TMouseHandler = THandler<QObject*, Qt::MouseButton, Qt::KeyboardModifiers, float, float>;

QChar KeyCharOf(const QKeyEvent* e) {
    // With Ctrl, Alt or Meta held a key is a command (Ctrl+V pastes), not typing.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QChar(0);
    const QString text = e->text();
    if (text.size() != 1) return QChar(0);
    const QChar c = text[0];
    if (c.unicode() == 8) return c;
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QChar(0);
    return c;
}

// The handlers of one component, owned by it. Qt's own signals of the
// component (a button's click, a menu item's choice, a combo box's change)
// reach the slots below through connections Qt checks; the raw key and mouse
// events of a widget come through the event filter.
class TComponentEvents final : public QObject {
    Q_OBJECT
public:
    TNotifyHandler click, change;
    TKeyHandler keyDown, keyUp;
    TMouseHandler mouseDown, mouseUp;
    bool clickByMouse = false;  // click from a press and release: not a button

    explicit TComponentEvents(QObject* component) : QObject(component) {}

    // Sends the component's signal to one of the slots below.
    void Connect(const QMetaMethod& signal, const char* slot) {
        const QMetaMethod target = metaObject()->method(metaObject()->indexOfSlot(slot));
        if (!QObject::connect(parent(), signal, this, target))
            throw EBindError(parent()->objectName().toStdString() + ": cannot connect " + signal.methodSignature().toStdString());
    }

    // Key and mouse events of the widget (a click of anything but a button too).
    void Watch(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::KeyPress: return KeyDown(watched, static_cast<QKeyEvent*>(event));
            case QEvent::KeyRelease: KeyUp(watched, static_cast<QKeyEvent*>(event)); return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (widget->isEnabled()) MouseDown(widget, static_cast<QMouseEvent*>(event));
                return false;
            case QEvent::MouseButtonRelease:
                if (widget->isEnabled()) MouseUp(widget, static_cast<QMouseEvent*>(event));
                return false;
            default: return false;
        }
    }

public Q_SLOTS:
    void Clicked() { click(parent()); }
    void Changed() { change(parent()); }

private:
    bool KeyDown(QObject* sender, QKeyEvent* e) {
        if (!keyDown) return false;
        quint16 key = KeyCodeOf(e->key());
        QChar keyChar = KeyCharOf(e);
        const QChar typed = keyChar;
        keyDown(sender, key, keyChar, e->modifiers());
        return typed.unicode() != 0 && keyChar.unicode() == 0;  // suppressed
    }

    void KeyUp(QObject* sender, QKeyEvent* e) {
        if (!keyUp || e->isAutoRepeat()) return;
        quint16 key = KeyCodeOf(e->key());
        QChar keyChar = KeyCharOf(e);
        keyUp(sender, key, keyChar, e->modifiers());
    }

    void MouseDown(QObject* sender, QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) pressed_ = true;
        CallMouse(mouseDown, sender, e);
    }

    void MouseUp(QWidget* sender, QMouseEvent* e) {
        CallMouse(mouseUp, sender, e);
        const bool clicked = pressed_ && e->button() == Qt::LeftButton && sender->rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton) pressed_ = false;
        if (clicked && clickByMouse && click) click(sender);
    }

    static void CallMouse(const TMouseHandler& h, QObject* sender, QMouseEvent* e) {
        if (h)
            h(sender, e->button(), e->modifiers(), static_cast<float>(e->position().x()),
              static_cast<float>(e->position().y()));
    }

    bool pressed_ = false;
};

template <class THandlerKind>
THandlerKind Lookup(QObject* form, QObject* component, const char* event) {
    const QVariant name = component->property(event);
    if (!name.isValid() || name.toString().isEmpty()) return {};
    return THandlerKind(form, name.toString(), event);
}

void Bind(QObject* form, QObject* component) {
    auto events = std::make_unique<TComponentEvents>(component);
    TComponentEvents& e = *events;
    e.click = Lookup<TNotifyHandler>(form, component, "OnClick");
    e.change = Lookup<TNotifyHandler>(form, component, "OnChange");
    e.keyDown = Lookup<TKeyHandler>(form, component, "OnKeyDown");
    e.keyUp = Lookup<TKeyHandler>(form, component, "OnKeyUp");
    e.mouseDown = Lookup<TMouseHandler>(form, component, "OnMouseDown");
    e.mouseUp = Lookup<TMouseHandler>(form, component, "OnMouseUp");
    const bool keyOrMouse = e.keyDown || e.keyUp || e.mouseDown || e.mouseUp;
    const QString where = component->objectName();
    auto* widget = qobject_cast<QWidget*>(component);

    if (qobject_cast<QAction*>(component)) {
        if (e.change || keyOrMouse) throw EBindError(where.toStdString() + ": menu items only click");
        if (e.click) e.Connect(QMetaMethod::fromSignal(&QAction::triggered), "Clicked()");
    } else {
        if (e.change) {
            if (!qobject_cast<QComboBox*>(component)) throw EBindError(where.toStdString() + ": OnChange needs a combo box");
            e.Connect(QMetaMethod::fromSignal(&QComboBox::currentIndexChanged), "Changed()");
        }
        const bool button = qobject_cast<QAbstractButton*>(component) != nullptr;
        if (button && e.click) e.Connect(QMetaMethod::fromSignal(&QAbstractButton::clicked), "Clicked()");
        e.clickByMouse = e.click && !button;
        if (e.clickByMouse || keyOrMouse) {
            if (!widget) throw EBindError(where.toStdString() + ": events need a widget");
            e.Watch(widget);
        }
    }
    if (e.click || e.change || keyOrMouse) events.release();  // now owned by the component

    const QVariant popup = component->property("PopupMenu");
    if (popup.isValid() && !popup.toString().isEmpty()) {
        auto* menu = form->findChild<QMenu*>(popup.toString());
        if (!menu || !widget) throw EBindError(where.toStdString() + ": no popup menu " + popup.toString().toStdString());
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                         [menu, widget](const QPoint& pos) { menu->exec(widget->mapToGlobal(pos)); });
    }
}

}  // namespace

void BindEvents(QObject* form) {
    for (QObject* component : form->findChildren<QObject*>()) Bind(form, component);
}

}  // namespace platform

#include "Events.moc"
