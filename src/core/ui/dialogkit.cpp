/*
 * Turns key events into character codes, makes named buttons and boxes, and hooks default buttons,
 * hot keys and focus-driven rollover resets into a dialog. The hooks are event filters and signal
 * connections whose lifetime hangs on the dialog or window passed in, so a caller sets them once
 * and removes nothing. Enter reaches a default button through the DefaultButtonKey filter, which
 * sees the key after the focused control has left it.
 */
#include "core/ui/dialogkit.h"
#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "controls/qvcontrol.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace modDialogKit {

// Return, Enter, Backspace and Esc are settled by key code, before the event's text is looked at.
// Otherwise the first UTF-16 unit of the text counts: "a" gives 97, while an arrow key has no text
// and gives 0.
int16_t KeyAscii(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    return int16_t(text.at(0).unicode());
}

bool RefusedByFilter(QObject* control, const QString& mode, int16_t keyAscii) {
    if (keyAscii == 0)
        return false;
    // The filter refuses a key by setting the code to 0, and it changes this function's own copy.
    // That is why a code of 0 returns early above: afterwards it could not be told from a refusal.
    modValidation::FilterKeyPress(control, mode, keyAscii);
    return keyAscii == 0;
}

QvCmd3* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QvCmd3(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    return b;
}

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void SetGreyButtonFace(QPushButton* button) {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(6.75);
    button->setFont(font);
    QPalette grey = button->palette();
    grey.setColor(QPalette::Button, modControls::VbColorToQColor(0xC0C0C0));
    button->setPalette(grey);
}

QvText3* MakeBox(QWidget* parent, const QString& name, bool rightAligned) {
    auto* box = new QvText3(parent);
    box->setObjectName(name);
    if (rightAligned)
        box->setAlignment(1);
    return box;
}

clsLocIndepHotKeys* StyleDialog(QDialog* dialog) {
    auto* hotKeys = new clsLocIndepHotKeys(dialog);
    modUI::StyleForm(dialog, hotKeys);
    hotKeys->Attach(dialog);
    return hotKeys;
}

namespace {
// Enter that reached the dialog itself: every control on the way left it.
class DefaultButtonKey : public QObject {
public:
    DefaultButtonKey(QDialog* dialog, QWidget* button, std::function<void()> press)
        : QObject(dialog), m_dialog(dialog), m_button(button), m_press(std::move(press)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_dialog || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Holding Enter down presses the button once: repeats are swallowed below without a press.
        // The same goes for a hidden, disabled or deleted button.
        if (!key->isAutoRepeat() && m_button && m_button->isVisible() && m_button->isEnabled())
            m_press();
        // Taking the event keeps it from QDialog, whose own Enter handling would otherwise click a
        // default QPushButton a second time.
        return true;
    }

private:
    QDialog* m_dialog;
    // Turns null when the button is deleted. The stored function holds a plain pointer to the same
    // button, so it may run only after this has been tested.
    QPointer<QWidget> m_button;
    std::function<void()> m_press;
};
} // namespace

void SetDefaultButton(QDialog* dialog, QvCmd3* button) {
    dialog->installEventFilter(new DefaultButtonKey(dialog, button, [button] { button->ButtonClick(); }));
}

void SetDefaultButton(QDialog* dialog, QPushButton* button) {
    button->setDefault(true);
    dialog->installEventFilter(new DefaultButtonKey(dialog, button, [button] { button->click(); }));
}

void EndRolloversOnFocus(QWidget* window, const QList<QWidget*>& controls) {
    QPointer<QWidget> guard(window);
    // The signal comes for focus changes in the whole application, hence the tests for a lost
    // focus (null) and for another window. The focused widget is traded for its owning control
    // before the list is searched.
    QObject::connect(qApp, &QApplication::focusChanged, window, [guard, controls](QWidget*, QWidget* now) {
        if (!guard || !now || now->window() != guard)
            return;
        QWidget* owner = modControls::OwningControl(now, guard);
        if (controls.contains(owner))
            modControls::EndRollovers(guard, owner);
    });
}

void AnswerWhatsThis(QvControl* control, long helpId) {
    control->setWhatsThisHelpId(helpId);
    control->setShowWhatsThisMenu(true);
    modControls::ShowHelpOnWhatsThis(control);
}

void NumberTabIndexes(const QList<QWidget*>& controls, int first) {
    for (QWidget* w : controls)
        modControls::SetControlTabIndex(w, first++);
}

} // namespace modDialogKit
