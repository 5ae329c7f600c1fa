#include "controls/buttonkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace modControls {

namespace {

class EnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A default or auto-default button takes Enter itself.
        if (!button || button != QApplication::focusWidget() || !button->isEnabled() || button->isDefault() ||
            button->autoDefault())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void PressFocusedButtonsOnEnter() {
    static QPointer<EnterOnFocusedButton> filter;
    if (filter || !qApp)
        return;
    filter = new EnterOnFocusedButton(qApp);
    qApp->installEventFilter(filter);
}

} // namespace modControls
