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

// A slot of the form, found by name and checked against the expected types.
class THandler {
public:
    THandler() = default;
    THandler(QObject* form, const QString& name, const QList<QByteArray>& types) : form_(form) {
        const QMetaObject* mo = form->metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Slot && QString::fromLatin1(m.name()) == name &&
                m.parameterTypes() == types) {
                index_ = i;
                return;
            }
        }
        throw EBindError("no handler " + name.toStdString() + "(" + types.join(',').toStdString() + ")");
    }
    explicit operator bool() const { return form_ != nullptr; }

    // Calls the slot through the form's own meta-call, so an exception never
    // crosses a frame of the toolkit before Dispatch catches it.
    template <class... Args>
    void operator()(Args&... args) const {
        void* argv[] = {nullptr, static_cast<void*>(&args)...};
        QObject* form = form_;
        const int index = index_;
        Dispatch([&] { form->qt_metacall(QMetaObject::InvokeMetaMethod, index, argv); });
    }

private:
    QObject* form_ = nullptr;
    int index_ = -1;
};

const QList<QByteArray> kNotifyTypes{"QObject*"};
const QList<QByteArray> kKeyTypes{"QObject*", "quint16&", "QChar&", "Qt::KeyboardModifiers"};
const QList<QByteArray> kMouseTypes{"QObject*", "Qt::MouseButton", "Qt::KeyboardModifiers", "float", "float"};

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

// Turns the raw key and mouse events of one widget into its handlers' calls.
class TEventFilter final : public QObject {
public:
    TEventFilter(QWidget* widget, THandler click, THandler keyDown, THandler keyUp, THandler mouseDown,
                 THandler mouseUp)
        : QObject(widget),
          click_(click),
          keyDown_(keyDown),
          keyUp_(keyUp),
          mouseDown_(mouseDown),
          mouseUp_(mouseUp) {
        widget->installEventFilter(this);
    }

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

private:
    bool KeyDown(QObject* sender, QKeyEvent* e) {
        if (!keyDown_) return false;
        quint16 key = KeyCodeOf(e->key());
        QChar keyChar = KeyCharOf(e);
        const QChar typed = keyChar;
        TShiftState shift = e->modifiers();
        keyDown_(sender, key, keyChar, shift);
        return typed.unicode() != 0 && keyChar.unicode() == 0;  // suppressed
    }

    void KeyUp(QObject* sender, QKeyEvent* e) {
        if (!keyUp_ || e->isAutoRepeat()) return;
        quint16 key = KeyCodeOf(e->key());
        QChar keyChar = KeyCharOf(e);
        TShiftState shift = e->modifiers();
        keyUp_(sender, key, keyChar, shift);
    }

    void MouseDown(QObject* sender, QMouseEvent* e) {
        if (e->button() == Qt::LeftButton) pressed_ = true;
        CallMouse(mouseDown_, sender, e);
    }

    void MouseUp(QWidget* sender, QMouseEvent* e) {
        CallMouse(mouseUp_, sender, e);
        const bool clicked = pressed_ && e->button() == Qt::LeftButton && sender->rect().contains(e->position().toPoint());
        if (e->button() == Qt::LeftButton) pressed_ = false;
        if (clicked && click_) {
            QObject* s = sender;
            click_(s);
        }
    }

    static void CallMouse(const THandler& h, QObject* sender, QMouseEvent* e) {
        if (!h) return;
        Qt::MouseButton button = e->button();
        TShiftState shift = e->modifiers();
        float x = static_cast<float>(e->position().x());
        float y = static_cast<float>(e->position().y());
        h(sender, button, shift, x, y);
    }

    THandler click_, keyDown_, keyUp_, mouseDown_, mouseUp_;
    bool pressed_ = false;
};

THandler Lookup(QObject* form, QObject* component, const char* event, const QList<QByteArray>& types) {
    const QVariant name = component->property(event);
    if (!name.isValid() || name.toString().isEmpty()) return {};
    return THandler(form, name.toString(), types);
}

void Bind(QObject* form, QObject* component) {
    THandler click = Lookup(form, component, "OnClick", kNotifyTypes);
    const THandler change = Lookup(form, component, "OnChange", kNotifyTypes);
    const THandler keyDown = Lookup(form, component, "OnKeyDown", kKeyTypes);
    const THandler keyUp = Lookup(form, component, "OnKeyUp", kKeyTypes);
    const THandler mouseDown = Lookup(form, component, "OnMouseDown", kMouseTypes);
    const THandler mouseUp = Lookup(form, component, "OnMouseUp", kMouseTypes);
    const QString where = component->objectName();

    if (auto* action = qobject_cast<QAction*>(component)) {
        if (change || keyDown || keyUp || mouseDown || mouseUp) throw EBindError(where.toStdString() + ": menu items only click");
        if (click) QObject::connect(action, &QAction::triggered, form, [click, action] { QObject* s = action; click(s); });
        return;
    }
    if (change) {
        auto* combo = qobject_cast<QComboBox*>(component);
        if (!combo) throw EBindError(where.toStdString() + ": OnChange needs a combo box");
        QObject::connect(combo, &QComboBox::currentIndexChanged, form, [change, combo] { QObject* s = combo; change(s); });
    }
    if (auto* button = qobject_cast<QAbstractButton*>(component); button && click) {
        QObject::connect(button, &QAbstractButton::clicked, form, [click, button] { QObject* s = button; click(s); });
        click = {};
    }
    auto* widget = qobject_cast<QWidget*>(component);
    if (click || keyDown || keyUp || mouseDown || mouseUp) {
        if (!widget) throw EBindError(where.toStdString() + ": events need a widget");
        new TEventFilter(widget, click, keyDown, keyUp, mouseDown, mouseUp);  // owned by the widget
    }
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
