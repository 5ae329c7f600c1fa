/*
 * Helpers for payroll dialogs: they make named buttons and boxes, style a dialog with its hot
 * keys, and put typed keys through the validation filter. KeyAscii turns a key event into a
 * character code, where 0 means that nothing is typed, and RefusedByFilter builds on that.
 */
#include "payroll/dialogkit.h"
#include "controls/qvcmd3.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include <QLineEdit>

namespace payrolldialogs {

int16_t KeyAscii(const QKeyEvent* event) {
    // These keys get fixed codes whatever text the event carries; Return and the keypad's Enter
    // share 13.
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

bool RefusedByFilter(QObject* control, const QString& mode, const QKeyEvent* event) {
    int16_t key = KeyAscii(event);
    if (key == 0)
        return false; // arrows, Delete and the like type nothing
    // A key that was not 0 before the call and is 0 after it has been refused.
    modValidation::FilterKeyPress(control, mode, key);
    return key == 0;
}

QvCmd3* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QvCmd3(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    return b;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, bool rightAligned) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (rightAligned)
        box->setAlignment(Qt::AlignRight);
    return box;
}

clsLocIndepHotKeys* StyleDialog(QDialog* dialog) {
    // Created first because StyleForm is given it; Attach follows once the form is styled.
    auto* hotKeys = new clsLocIndepHotKeys(dialog);
    modUI::StyleForm(dialog, hotKeys);
    hotKeys->Attach(dialog);
    return hotKeys;
}

} // namespace payrolldialogs
