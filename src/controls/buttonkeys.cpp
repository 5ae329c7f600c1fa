/*
 * An application-wide key filter turns a plain Enter into a click when the press reaches the
 * enabled push button that holds the focus.
 */
#include "controls/buttonkeys.h"

#include "controls/appfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace modControls {

namespace {

class EnterOnFocusedButton : public KeyPressFilter {
public:
    using KeyPressFilter::KeyPressFilter;

protected:
    bool KeyPressed(QObject* watched, QKeyEvent* key) override {
        // The keypad's Enter carries KeypadModifier, so that flag is masked out; repeats of a held
        // key must not click again.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // A default or auto-default button takes Enter itself.
        if (!button || button != QApplication::focusWidget() || !button->isEnabled() || button->isDefault() ||
            button->autoDefault())
            return false;
        button->click();
        // Taken here, the press does not travel on to the dialog's default button.
        return true;
    }
};

} // namespace

void PressFocusedButtonsOnEnter() { InstallApplicationFilterOnce<EnterOnFocusedButton>(); }

} // namespace modControls
