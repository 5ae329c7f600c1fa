#include "core/ui/validationmsg.h"
#include "controls/qvcontrol.h"
#include "controls/refusalmsg.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "platform/msgbox.h"

namespace modValidation {

namespace {

bool IsReportListView(const QWidget* control) {
    return control && modControls::ControlTypeName(control).compare(QLatin1String("qvLV3"), Qt::CaseInsensitive) == 0;
}

// Shows the warning, repaints the window and gives the control the focus
// when it can take it.
void Present(QWidget* window, QWidget* control, const QString& text) {
    vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, vb::kProgramTitle);
    if (window)
        window->repaint();
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

// The common steps of the message helpers; returns whether the box was shown.
bool ShowFieldMsg(QWidget* window, QWidget* control, const QString& text, bool listViewExempt = false) {
    if (window && !window->isVisible())
        return false;
    const bool listView = listViewExempt && IsReportListView(control);
    if (control && !listView && !control->isVisible())
        return false;
    Present(window, listView ? nullptr : control, text);
    return true;
}

// The controls refuse a typed value with this box, from the library's load on.
[[maybe_unused]] const bool kControlsTellerInstalled =
    (modControls::SetInvalidValueTeller([](QWidget* window, const QString& fieldName, QWidget* control) {
         ShowInvalidValueMsg(window, fieldName, control);
     }),
     true);

} // namespace

bool ShowInvalidNameCharsMsg(QWidget* window, const QString& fieldName, QWidget* control) {
    ShowFieldMsg(window, control, InvalidNameCharsText(fieldName));
    return false;
}

bool ShowInvalidValueMsg(QWidget* window, const QString& fieldName, QWidget* control) {
    ShowFieldMsg(window, control, InvalidValueText(fieldName));
    return false;
}

bool ShowMissingValueMsg(QWidget* window, const QString& fieldName, QWidget* control) {
    ShowFieldMsg(window, control, MissingValueText(fieldName));
    return false;
}

bool ShowInvalidSelectionMsg(QWidget* window, const QString& itemName, QWidget* control) {
    ShowFieldMsg(window, control, InvalidSelectionText(itemName), true);
    return false;
}

bool ShowBarOrQuoteMsg(QWidget* window, const QString& fieldName, QWidget* control) {
    return ShowFieldMsg(window, control, BarOrQuoteText(fieldName));
}

bool ShowValueInUseMsg(QWidget* window, const QString& fieldName, QWidget* control) {
    return ShowFieldMsg(window, control, ValueInUseText(fieldName));
}

bool ValidateNoBarOrQuote(const QString& text, bool showMsg, QWidget* window, const QString& fieldName,
                          QWidget* control) {
    QString message;
    if (text.length() >= kMaxEntryLength)
        // Refused for its length: say so, or the user cannot tell why nothing happened.
        message = TooLongText(fieldName);
    else if (HasNoBarOrQuote(text))
        return true;
    else
        message = NoBarOrQuoteText(fieldName);
    if (!showMsg || (window && !window->isVisible()))
        return false;
    Present(window, control, message);
    return false;
}

namespace {
int g_onceScopes = 0;
bool g_unreadSaid = false;
} // namespace

void ShowUnableToRead(const QString& text) {
    if (g_onceScopes > 0) {
        if (g_unreadSaid)
            return;
        g_unreadSaid = true;
    }
    vb::MsgBox(text, vb::vbExclamation);
}

void ShowUnableToRead(const QString& what, std::initializer_list<QString> lines) {
    ShowUnableToRead(UnableToReadText(what, lines));
}

UnreadSaidOnce::UnreadSaidOnce() { ++g_onceScopes; }

UnreadSaidOnce::~UnreadSaidOnce() {
    if (--g_onceScopes == 0)
        g_unreadSaid = false;
}

} // namespace modValidation
