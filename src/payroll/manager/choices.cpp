// The Payroll Manager's choices: each chooser, picker, text box and listing
// option brings its tab up to date (the check, the statement, the time sheet,
// the journal, the documents).
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "documents/ui/docsearchui.h"
#include "model/payroll/financial.h"
#include "model/payroll/paychecks.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/frmmdimain.h"

#include <QApplication>
#include <memory>

namespace modPaymentManager {

namespace {
bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// Empty when nothing is selected, so a test for blank text also covers a missing selection.
QString Chosen(const QvCboList3* list) { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
// Gives nothing when the picker holds no date, which the callers take as no period to compare or
// apply.
std::optional<vb::Date> PickerDate(const QvDT3* picker) { return vb::ParseDate(vb::TextOf(picker->Value())); }
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// Dates come out in one short form, whatever form the picker holds. Text that is not a date passes
// through unchanged, and a null picker gives empty text.
QString frmMDIPaymentManager::PickerText(const QvDT3* picker) {
    if (!picker)
        return QString();
    const QString text = vb::TextOf(picker->Value());
    const std::optional<vb::Date> d = vb::ParseDate(text);
    return d ? modProbDomainFinancial::ShortDateText(*d) : text;
}

void frmMDIPaymentManager::ConnectChoices() {
    for (auto& [index, list] : qvcbol) {
        // A plain copy for the lambdas to capture, since a structured binding cannot be captured
        // before C++20.
        const int i = index;
        connect(list, &QvControl::Click, this, [this, i] { qvcbol_Click(i); });
        connect(list, &QvControl::KeyPress, this, [this, i](int16_t& ascii) {
            // Space and Enter work like a click, so keyboard users reach the same handler.
            if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn)
                qvcbol_Click(i);
        });
    }
    // Blank, separator and heading lines are no statement: the chooser passes over them.
    qvcbol[200]->setChoiceRule([this](const QString& line) { return FinStmnts && FinStmnts->IsStatementType(line); });
    for (auto& [index, picker] : qvdt) {
        const int i = index;
        connect(picker, &QvControl::KeyDown, this, [this, i](int16_t& code, int16_t& shift) { qvdt_KeyDown(i, code, shift); });
        connect(picker, &QvControl::Change, this, [this, i] {
            // 13 is the code of the Enter key. A date picked with the mouse thus goes through the
            // same tests as one confirmed on the keyboard, unless code is setting the pickers
            // itself.
            if (!m_quietPickers)
                qvdt_KeyDown(i, 13, 0);
        });
    }
    // After the documents pane's own handling of the listing options.
    for (int i : {400, 401, 402})
        connect(qvopt[i], &QvControl::Click, this, [this, i] {
            // Only the option that is now on acts, so a click signal from one being switched off
            // changes nothing.
            if (qvopt[i]->Value())
                qvopt_Click(i);
        });
    connect(qvtxt[100], &QvControl::Change, this, [this] { qvtxt_Change(100); });
    connect(qvtxt[100], &QvControl::KeyPress, this, [this](int16_t& ascii) { qvtxt_KeyPress(100, ascii); });
}

// ---- Choosers ----

void frmMDIPaymentManager::qvcbol_Click(int index) {
    if (IsLoading)
        return;
    switch (index) {
    case 100: {
        // A check needs both an assistant and a preset. Whichever is chosen first waits here for
        // the other.
        if (qvcbol[101]->ListIndex() < 0 || qvcbol[100]->ListIndex() < 0)
            return;
        const QString payee = Chosen(qvcbol[100]);
        if (modValidation::IsBlank(payee))
            return;
        // Draws the frame at once; an ordinary update would wait until the computation had
        // returned to the event loop.
        fra[1]->repaint();
        // The last argument is noTimesheet, true only for the preset None. The period comes from
        // the pickers, so these must be set before this call.
        ComputeCheck(payee, PickerText(qvdt[100]), PickerText(qvdt[101]), qvtxt[100]->Text(),
                     Same(Chosen(qvcbol[101]), "None"));
        UpdateFileButtonState();
        return;
    }
    case 101: {
        if (qvcbol[101]->ListIndex() < 0 || qvcbol[100]->ListIndex() < 0)
            return;
        const QString payee = Chosen(qvcbol[100]);
        if (modValidation::IsBlank(payee))
            return;
        const QString preset = Chosen(qvcbol[101]);
        // Moves the pickers first, because both ways below read the period from them. The pickers
        // are quiet meanwhile, so the check is not computed for each date.
        if (!modValidation::IsBlank(preset))
            SetPeriodFromPreset(payee, preset, qvdt[100], qvdt[101]);
        // Manual asks for the hours and computes only after OK, while the other presets compute at
        // once.
        if (Same(preset, "Manual"))
            EditCheckHours();
        else
            qvcbol_Click(100);
        return;
    }
    case 102:
        fra[1]->repaint();
        ShowPaidCheck(qvcbol[102]);
        if (modShell::frmMDIMain* main = modShell::frmMDIMain::Instance())
            main->SetStatusMsg(QStringLiteral("Check stub"));
        return;
    case 200: {
        if (qvcbol[200]->ListIndex() < 0)
            return;
        QString type = Chosen(qvcbol[200]);
        if (FinStmnts && !FinStmnts->IsStatementType(type)) {
            // A blank, separator or heading line picked is no statement: the previous
            // choice stays (the chooser passes over them when the user steps).
            const bool was = IsLoading;
            // Keeps the selection made here from coming back into this method and running the
            // statement again.
            IsLoading = true;
            qvcbol[200]->setListIndex(-1);
            modUI::SelectListItemByText(*qvcbol[200], m_statementType);
            IsLoading = was;
            return;
        }
        // Kept only after the test above, as the line to return to when a heading or blank line is
        // picked.
        m_statementType = type;
        fra[3]->repaint();
        QString payee = Chosen(qvcbol[202]);
        QString start = PickerText(qvdt[200]);
        QString end = PickerText(qvdt[201]);
        // The parts are joined in the order type, payee, start, end, with a bar after the last one
        // too. With no payee selected, two bars stand side by side.
        StatementSearchParams = type + '|' + payee + '|' + start + '|' + end + '|';
        DoStatement(type, payee, start, end);
        return;
    }
    case 201: {
        if (qvcbol[201]->ListIndex() < 0 || qvcbol[200]->ListIndex() < 0 ||
            modValidation::IsBlank(Chosen(qvcbol[200])))
            return;
        const QString preset = Chosen(qvcbol[201]);
        if (!modValidation::IsBlank(preset)) {
            fra[3]->repaint();
            // Without this, each date set would run a statement of its own, the first for a
            // half-changed range. The call below runs it once, when both dates are in place.
            m_quietPickers = true;
            modUI::SetDateRange(preset, *qvdt[200], *qvdt[201]);
            m_quietPickers = false;
        }
        qvcbol_Click(200);
        return;
    }
    case 202:
        qvcbol_Click(200);
        return;
    case 300:
        // Unlike the choosers above, a missing selection is said to the user, since the time sheet
        // cannot be listed without an assistant.
        if (qvcbol[300]->ListIndex() < 0) {
            if (Showing())
                modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), qvcbol[300]);
            return;
        }
        fra[0]->repaint();
        ListUnpaidTimeSheetEntries(qvlv[300], Chosen(qvcbol[300]));
        UpdateFileButtonState();
        return;
    case 500:
        fra[2]->repaint();
        // No selection is treated as all assistants, so changing a date lists the journal even
        // before a name is chosen.
        FillTransactionJournal(qvlv[501], qvcbol[500]->ListIndex() < 0 ? QStringLiteral("All Assistants")
                                                                        : Chosen(qvcbol[500]),
                               PickerText(qvdt[500]), PickerText(qvdt[501]));
        return;
    case 501: {
        if (qvcbol[501]->ListIndex() < 0 || qvcbol[500]->ListIndex() < 0 ||
            modValidation::IsBlank(Chosen(qvcbol[500])))
            return;
        const QString preset = Chosen(qvcbol[501]);
        if (!modValidation::IsBlank(preset))
        {
            m_quietPickers = true;
            modUI::SetDateRange(preset, *qvdt[500], *qvdt[501]);
            m_quietPickers = false;
        }
        qvcbol_Click(500);
        return;
    }
    case 400: {
        // The date goes back to now without starting the date search in qvdt_KeyDown. The search
        // below passes no date, so a new type is first listed for all dates.
        m_quietPickers = true;
        qvdt[400]->setValue(vb::Variant(vb::Now()));
        m_quietPickers = false;
        if (!modUI::IsDocumentTypeSelected(*qvcbol[400]))
            return;
        fra[4]->repaint();
        modFileIO::SearchDocuments(this, *qvlv[400], QStringLiteral("Financial"),
                                   modFileIO::GetSelectedFolderName(*qvlst), Chosen(qvcbol[400]), QString(), QString(),
                                   qvlbl[400], true);
        return;
    }
    default:
        return;
    }
}

// ---- Pickers ----

void frmMDIPaymentManager::qvdt_KeyDown(int index, int16_t keyCode, int16_t shift) {
    (void)shift;
    // Setting a refused date back can raise Change, which calls this method again. The flag ends
    // that inner call before it tests or computes anything; being static, it covers every window.
    static bool settingBack = false;
    if (settingBack)
        return;
    const auto refuse = [this, index](QvDT3* changed, QvDT3* other, const QString& message) {
        if (Showing())
            vb::MsgBox(message, vb::vbExclamation);
        settingBack = true;
        // The refused picker takes the date of the other. With an end of June 15, a start of June
        // 20 goes back to June 15, which leaves a period of one day.
        changed->setValue(other->Value());
        settingBack = false;
        if (changed->isVisible())
            changed->setFocus();
        (void)index;
    };
    const auto reversed = [](QvDT3* start, QvDT3* end) {
        const auto s = PickerDate(start);
        const auto e = PickerDate(end);
        // Equal dates pass, so a period of one day is allowed. If either picker holds no date, the
        // pair counts as not reversed.
        return s && e && e->datePart() - s->datePart() < 0;
    };
    switch (index) {
    case 100:
    case 101: {
        // Keys other than Enter and Space are left to the picker. A Change signal gets through
        // because ConnectChoices sends it as Enter.
        if (keyCode != modControls::vbKeyReturn && keyCode != modControls::vbKeySpace)
            return;
        // A period that ends before it starts is refused under every preset.
        if (reversed(qvdt[100], qvdt[101])) {
            refuse(qvdt[index], qvdt[index == 100 ? 101 : 100],
                   QStringLiteral("Invalid pay period.") + kCrLf + kCrLf + QStringLiteral("The start date is after the end") +
                       kCrLf + QStringLiteral("date.  ") + kCrLf + kCrLf +
                       QStringLiteral("Select a valid pay period and try again.   ") + kCrLf + kCrLf);
            return;
        }
        const QString preset = Chosen(qvcbol[101]);
        // Other presets compute the check anew for the changed dates. Manual and None keep the
        // transaction and only move its period, so it is not replaced.
        if (!Same(preset, "Manual") && !Same(preset, "None")) {
            qvcbol_Click(100);
            return;
        }
        fra[1]->repaint();
        if (clsTrans) {
            const auto s = PickerDate(qvdt[100]);
            const auto e = PickerDate(qvdt[101]);
            // The period moves only when both dates can be read; otherwise the transaction keeps
            // the one it has.
            if (s && e) {
                clsTrans->UpdateManualNoTimeSheetPayPeriod(vb::FormatDate(*s, QStringLiteral("m/d/yyyy")),
                                                           vb::FormatDate(*e, QStringLiteral("m/d/yyyy")));
                ShowComputedCheck();
            }
        }
        return;
    }
    case 200:
    case 201:
    case 500:
    case 501: {
        // This number serves both as the start picker and as the chooser to run. Index 201 gives
        // 200, so pickers 200 and 201 are compared and the statement is run through chooser 200.
        const int first = index < 500 ? 200 : 500;
        if (reversed(qvdt[first], qvdt[first + 1])) {
            refuse(qvdt[index], qvdt[index == first ? first + 1 : first],
                   QStringLiteral("Invalid date selection.") + kCrLf + kCrLf +
                       QStringLiteral("The start date is after the end date.   ") + kCrLf + kCrLf +
                       QStringLiteral("Select a valid date range and") + kCrLf + QStringLiteral("try again.") + kCrLf +
                       kCrLf);
            return;
        }
        qvcbol_Click(first);
        return;
    }
    case 400: {
        const QString type = Chosen(qvcbol[400]);
        if (qvcbol[400]->ListIndex() < 0 || modValidation::IsBlank(type)) {
            if (Showing())
                modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document Type"), qvcbol[400]);
            return;
        }
        fra[4]->repaint();
        // Here the picked date goes into the search, which chooser 400 leaves empty. The line All
        // Types is passed as empty text.
        modFileIO::SearchDocuments(this, *qvlv[400], QStringLiteral("Financial"),
                                   modFileIO::GetSelectedFolderName(*qvlst),
                                   Same(type, "All Types") ? QString() : type, PickerText(qvdt[400]), QString(),
                                   qvlbl[400], true);
        return;
    }
    default:
        return;
    }
}

// ---- Text boxes ----

void frmMDIPaymentManager::qvtxt_Change(int index) {
    // A paid check keeps the number it was posted with, whatever is typed in the box afterwards.
    if (index != 100 || qvPayCheck->Paid())
        return;
    const QString text = qvtxt[100]->Text();
    qvPayCheck->setCheckNumber(text);
    // The transaction carries the box's number, and no number while the box holds none.
    if (clsTrans)
        clsTrans->setCheckNumber(modProbDomainFinancial::CheckNumberOf(text).value_or(0));
}

void frmMDIPaymentManager::qvtxt_KeyPress(int index, int16_t& keyAscii) {
    if (index != 100)
        return;
    // Digits only: the number is a whole number, posted as typed.
    if (keyAscii == modControls::vbKeyBack || (keyAscii >= '0' && keyAscii <= '9'))
        return;
    // A zero code carries no character to refuse, so there is no beep for it.
    if (keyAscii != 0)
        QApplication::beep();
    // The code is passed by reference, and zero tells the control to drop the character.
    keyAscii = 0;
}

// ---- Listing options ----

void frmMDIPaymentManager::qvopt_Click(int index) {
    // The pane lists "All Documents" and enables the text search; the type and month are the window's.
    qvcbol[400]->setEnabled(index == 401);
    qvdt[400]->setEnabled(index == 401);
    // Only option 401 starts a search from here, and not while the window is loading. The buttons
    // are updated in every case.
    if (!IsLoading && index == 401)
        qvcbol_Click(400);
    UpdateFileButtonState();
}

} // namespace modPaymentManager
