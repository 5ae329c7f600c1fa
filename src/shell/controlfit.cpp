#include "shell/controlfit.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace modShell {

namespace {

// Wrapped labels take this width in a layout and grow downwards.
constexpr int kWrappedLabelWidth = 420;

QString ShownCaption(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QChar(1), QChar('&'));
    return text;
}

void FitLabel(QvLabel3* label) {
    if (label->WordWrap()) {
        // A wrapped label keeps the width the layout gives it.
        if (label->AutoSize())
            label->setAutoSize(false);
        const int off = modControls::TwipsToPixelsX(60), offY = modControls::TwipsToPixelsY(60);
        const int height = label->InnerLabel()->heightForWidth(kWrappedLabelWidth - off);
        label->setMinimumSize(kWrappedLabelWidth, std::max(height, label->InnerLabel()->sizeHint().height()) + offY);
        return;
    }
    // An auto-sized label is as large as its caption at its font now (a least
    // size left from a larger font would keep it larger).
    label->setMinimumSize(0, 0);
    if (label->AutoSize())
        label->setAutoSize(true);
    label->setMinimumSize(label->size());
}

void FitButton(QvCmd3* button) {
    const QFontMetrics metrics(button->Font());
    const int width =
        std::max(modControls::TwipsToPixelsX(1215), metrics.horizontalAdvance(ShownCaption(button->Caption())) + 16);
    const int height = std::max(modControls::TwipsToPixelsY(375), metrics.height() + 10);
    button->setMinimumSize(width, height);
    button->setMaximumHeight(height);
}

} // namespace

void FitControlsToLayout(QWidget* window) {
    for (QWidget* w : modControls::WindowControls(window)) {
        if (auto* label = qobject_cast<QvLabel3*>(w)) {
            FitLabel(label);
        } else if (auto* button = qobject_cast<QvCmd3*>(w)) {
            FitButton(button);
        } else if (auto* choice = qobject_cast<QvChoice*>(w)) {
            choice->setMinimumSize(choice->InnerButton()->sizeHint());
        } else if (auto* text = qobject_cast<QvText3*>(w)) {
            text->setFixedHeight(text->InnerBox()->sizeHint().height() + 4);
            text->setMinimumWidth(std::max(text->minimumWidth(), 40));
        } else if (auto* memo = qobject_cast<QvTextMultiline3*>(w)) {
            memo->setMinimumHeight(std::max(memo->minimumHeight(), 48));
        } else if (auto* dt = qobject_cast<QvDT3*>(w)) {
            // The picker lies 2 px in from each side and shows its format's widest
            // text beside its buttons (and the check box when it has one).
            QDateTimeEdit* picker = dt->Picker();
            const QSize hint = picker->sizeHint().expandedTo(picker->minimumSizeHint());
            const int check = dt->CheckBox() ? dt->PickerCheckBox()->sizeHint().width() : 0;
            dt->setMinimumWidth(std::max(dt->minimumWidth(), hint.width() + check + 4));
            dt->setFixedHeight(std::max(modControls::TwipsToPixelsY(375), hint.height() + 4));
        } else if (auto* combo = qobject_cast<QvComboBase*>(w)) {
            combo->setFixedHeight(combo->InnerBox()->sizeHint().height());
            combo->setMinimumWidth(std::max(combo->minimumWidth(), 80));
        }
    }
}

} // namespace modShell
