#include "shell/controlfit.h"

#include "platform/ui/fixedborder.h"

#include "controls/captiontext.h"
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
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace modShell {

namespace {

// Wrapped labels take this width in a layout and grow downwards.
constexpr int kWrappedLabelWidth = 420;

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

constexpr const char* kOwnMinimumWidth = "quorvOwnMinimumWidth";
constexpr const char* kFittedMinimumWidth = "quorvFittedMinimumWidth";

// The least width the window gave a control, before its first fit or since the
// last one: a later fit starts from it again, so that a smaller font takes back
// what a larger needed, and a width the window sets later (a country's longer
// phone number) is kept.
int OwnMinimumWidth(QWidget* w) {
    const QVariant own = w->property(kOwnMinimumWidth);
    const QVariant fitted = w->property(kFittedMinimumWidth);
    if (own.isValid() && fitted.isValid() && fitted.toInt() == w->minimumWidth())
        return own.toInt();
    w->setProperty(kOwnMinimumWidth, w->minimumWidth());
    return w->minimumWidth();
}

void SetFittedMinimumWidth(QWidget* w, int width) {
    w->setMinimumWidth(width);
    w->setProperty(kFittedMinimumWidth, w->minimumWidth());
}

constexpr const char* kLeastText = "quorvLeastText";

// The width a text box needs for its least text: the box lies 2 px in from each
// side of its control, its frame inside that, and the text 2 px in from the frame
// with the caret after it.
int LeastTextWidth(QvText3* text) {
    const QString least = text->property(kLeastText).toString();
    if (least.isEmpty())
        return 0;
    QLineEdit* box = text->InnerBox();
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins margins = box->textMargins();
    return QFontMetrics(box->font()).horizontalAdvance(least) + 2 * 2 + 1 + 2 * frame + margins.left() +
           margins.right() + 4;
}

void FitButton(QWidget* button, const QFont& font, const QString& caption) {
    const QFontMetrics metrics(font);
    const int width =
        std::max(modControls::TwipsToPixelsX(1215), metrics.horizontalAdvance(modControls::ShownCaption(caption)) + 16);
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
            FitButton(button, button->Font(), button->Caption());
        } else if (auto* choice = qobject_cast<QvChoice*>(w)) {
            choice->setMinimumSize(choice->InnerButton()->sizeHint());
        } else if (auto* text = qobject_cast<QvText3*>(w)) {
            text->setFixedHeight(text->InnerBox()->sizeHint().height() + 4);
            SetFittedMinimumWidth(text, std::max({OwnMinimumWidth(text), 40, LeastTextWidth(text)}));
        } else if (auto* memo = qobject_cast<QvTextMultiline3*>(w)) {
            memo->setMinimumHeight(std::max(memo->minimumHeight(), 48));
        } else if (auto* dt = qobject_cast<QvDT3*>(w)) {
            // The picker lies 2 px in from each side and shows its format's widest
            // text beside its buttons (and the check box when it has one).
            QDateTimeEdit* picker = dt->Picker();
            const QSize hint = picker->sizeHint().expandedTo(picker->minimumSizeHint());
            const int check = dt->CheckBox() ? dt->PickerCheckBox()->sizeHint().width() : 0;
            SetFittedMinimumWidth(dt, std::max(OwnMinimumWidth(dt), hint.width() + check + 4));
            dt->setFixedHeight(std::max(modControls::TwipsToPixelsY(375), hint.height() + 4));
        } else if (auto* combo = qobject_cast<QvComboBase*>(w)) {
            combo->setFixedHeight(combo->InnerBox()->sizeHint().height());
            SetFittedMinimumWidth(combo, std::max(OwnMinimumWidth(combo), 80));
        }
    }
}

void FitCommandButton(QPushButton* button) {
    FitButton(button, button->font(), button->text());
}

void SetLeastText(QWidget* textBox, const QString& text) {
    textBox->setProperty(kLeastText, text);
}

namespace {
// The window at its layout's size; a window of a fixed border is held there.
void TakeLayoutSize(QWidget* window) {
    const bool fixed = vb::HeldAtSize(window);
    // Released first: the layout's least size and adjustSize apply to a free window only.
    if (fixed)
        vb::ReleaseSize(window);
    if (window->layout())
        window->layout()->activate();
    window->adjustSize();
    if (fixed) {
        // adjustSize keeps a window within two thirds of its screen; its layout's least size
        // comes first, as it does for a window that is not held.
        window->resize(window->size().expandedTo(window->minimumSizeHint()));
        vb::HoldSize(window);
    }
}
} // namespace

void FixToLayoutSize(QWidget* window) {
    vb::HoldAtSize(window);
    TakeLayoutSize(window);
}

void RefitToFont(QWidget* window, const std::function<void(QWidget*)>& fit) {
    const auto refit = [window, fit] {
        fit(window);
        TakeLayoutSize(window);
    };
    refit();
    // The controls' own sizes follow the font once their posted events ran: the
    // window takes its size again then.
    QTimer::singleShot(0, window, refit);
}

void KeepOpeningButtonFonts(QWidget* window) {
    for (QWidget* w : modControls::WindowControls(window))
        if (qobject_cast<QPushButton*>(w) && !qobject_cast<QvControl*>(w))
            w->setFont(QFont()); // inherits the window's font again
}

void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace modShell
