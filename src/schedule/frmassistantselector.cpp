/*
 * Lets the user pick one assistant from a list, under rules that depend on a mode word, and
 * returns the answer with the name. SelectAssistant drives it: InitForMode fills the list and may
 * settle the answer by itself, and only an unsettled one shows the dialog. OK, Cancel and the
 * close box then leave their result in Assistant and Response, which are copied out before the
 * dialog goes. InitForMode has to run before the dialog is shown, because it resets those fields
 * and decides through AutoSelect whether to show it at all.
 */
#include "schedule/frmassistantselector.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "core/dataops.h"
#include "core/sessionuser.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "employees/employeeforms.h"
#include "model/employees/assistantrecords.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;

namespace {
// Shown when no assistant exists at all, and in the "Worksheet" and "Instructions" modes also when
// the list is empty.
const QString kNoAssistants = QStringLiteral("Invalid selection.\r\n\r\nYou have not added any assistants to the "
                                             "program   \r\nto be selected.\r\n\r\n");

void FillActiveAssistants(QvList3& list) {
    modProbDomainEmployees::FillAssistantList(list, QStringLiteral("Active"));
}
} // namespace

frmAssistantSelector::frmAssistantSelector(QWidget* parent) : QvResponseDialog(parent, true, true) {
    setObjectName("frmAssistantSelector");
    setWindowTitle("Select Assistant");
    setFixedSize(TwipsRect(0, 0, 4815, 2685).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 60, 4530, 1935));
    qvlbl[0] = new QvLabel3(fra);
    qvlbl[0]->setObjectName("qvlbl(0)");
    qvlbl[0]->setGeometry(TwipsRect(120, 240, 1545, 255));
    qvlbl[0]->setAutoSize(true);
    qvlbl[0]->setCaption("Select Assistant: ");
    qvlbl[0]->setRolloverColor(65535);
    listChange = new QvList3(fra);
    listChange->setObjectName("listChange");
    listChange->setGeometry(TwipsRect(2010, 300, 2280, 1380));
    cmdOK = modDialogKit::MakeCommandButton(this, "cmdOK", "&OK");
    cmdCancel = modDialogKit::MakeCommandButton(this, "cmdCancel", "&Cancel");
    cmdHelp = modDialogKit::MakeCommandButton(this, "cmdHelp", "&Help");
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp})
        modDialogKit::SetGreyButtonFace(b);
    cmdOK->setGeometry(TwipsRect(1980, 2160, 855, 375));
    cmdCancel->setGeometry(TwipsRect(2880, 2160, 855, 375));
    cmdHelp->setGeometry(TwipsRect(3795, 2160, 855, 375));
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Help(); });
    // Keeps Assistant in step with the clicked entry. In the five known modes OK reads the entry
    // again, so a choice made by keyboard counts too.
    connect(listChange, &QvControl::Click, this, [this] { Assistant = listChange->Text(); });
    connect(listChange, &QvControl::DblClick, this, [this] { OK(); });
    connect(listChange, &QvControl::KeyPress, this, [this](int16_t& keyAscii) {
        if (keyAscii == modControls::vbKeySpace || keyAscii == modControls::vbKeyReturn) {
            // Zeroing the character uses up the key, so it has no further effect once OK has acted
            // on it.
            keyAscii = 0;
            OK();
        }
    });
    // The numbers have to be given out before ApplyTabOrder, which puts them into effect.
    modDialogKit::NumberTabIndexes({qvlbl[0], listChange, cmdOK, cmdCancel, cmdHelp});
    modControls::ApplyTabOrder(this);

    m_hotKeys = modDialogKit::StyleDialog(this);
    modDialogKit::EndRolloversOnFocus(this, {cmdOK, cmdCancel});
    modControls::EndRolloversOnMouseMove(this, {fra, listChange});
    modControls::ShowHelpOnWhatsThis(qvlbl[0]);
    modControls::ShowHelpOnWhatsThis(listChange);
}

// Letter case does not matter, so "search" and "Search" are the same mode.
bool frmAssistantSelector::IsMode(const char* word) const {
    return Mode.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Returns a name only when there is exactly one. No assistant, several assistants and a read that
// throws all give an empty string, so the caller simply goes on to offer the list.
QString frmAssistantSelector::GetSoleAssistantName(bool activeOnly) {
    try {
        const QStringList names =
            modProbDomainEmployees::AssistantNames(activeOnly ? QStringLiteral("Active") : QStringLiteral("All"));
        return names.size() == 1 ? names.first() : QString();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// Prepares the dialog for a mode. When AutoSelect is true on return, Response and Assistant
// already hold the final answer and the dialog need not be shown.
void frmAssistantSelector::InitForMode(const QString& m, const QString& attn, QWidget* frmCaller) {
    Q_UNUSED(frmCaller);
    Mode = m;
    Assistant = attn;
    AutoSelect = false;
    Response.clear();
    // A single active assistant is taken without a question. "Fill In" and "Instructions" are left
    // out because their lists are narrower than all active assistants, so the one active name
    // might not belong in them. This early return leaves the list unfilled.
    if (!IsMode("Fill In") && !IsMode("Instructions")) {
        const QString sole = GetSoleAssistantName(true);
        if (!modValidation::IsBlank(sole)) {
            Assistant = sole;
            Response = QStringLiteral("OK");
            AutoSelect = true;
            return;
        }
    }
    const bool master = modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
    if (IsMode("Search") || IsMode("Checklist")) {
        FillActiveAssistants(*listChange);
        qvlbl[0]->setCaption(IsMode("Search") ? QStringLiteral("Search for: ") : QStringLiteral("Simulate Log In As:"));
        if (IsMode("Search"))
            listChange->setToolTipText("Select assistant to navigate");
        // A given assistant is preselected for the Master; without one the
        // first entry stays chosen.
        if (master && !modValidation::IsBlank(attn))
            modUI::SelectListItemByText(*listChange, attn);
    } else if (IsMode("Worksheet")) {
        FillActiveAssistants(*listChange);
        qvlbl[0]->setCaption("Select Assistant:");
    } else if (IsMode("Instructions")) {
        listChange->Clear();
        qvlbl[0]->setCaption("Select Assistant:");
        // In this mode attn goes to the routine that fills the list. Assistant was set to attn
        // above, so it is cleared on failure lest the caller take that text for a name.
        if (!modProbDomainScheduleRoutines::FillScheduledAssistantList(*listChange, attn)) {
            // It said so: nobody is offered for a day whose plan could not be read.
            Assistant.clear();
            // Together with AutoSelect this gives the caller a cancelled answer without showing
            // the dialog.
            Response = QStringLiteral("Cancel");
            AutoSelect = true;
            return;
        }
        // One scheduled assistant is taken at once. With none, AutoSelect stays false, the dialog
        // appears with an empty list, and OK reports that there is nobody to select.
        if (listChange->ListCount() == 1) {
            AutoSelect = true;
            Assistant = listChange->List(0);
            Response = QStringLiteral("OK");
        }
    } else if (IsMode("Fill In")) {
        FillActiveAssistants(*listChange);
        // Users cannot fill in for themselves. The removal must precede the count: of two active
        // assistants, one being the current user, one is left and is chosen without asking.
        modUI::RemoveListItemByText(*listChange, modMain::gstrCurrentUser);
        qvlbl[0]->setCaption("Fill In For:");
        if (listChange->ListCount() == 1) {
            AutoSelect = true;
            Assistant = listChange->List(0);
            Response = QStringLiteral("OK");
        }
    }
}

// Checks the choice before closing. With no assistants of any status the dialog closes as
// cancelled; the other refusals show a message and leave it open for another try.
void frmAssistantSelector::OK() {
    if (modProbDomainEmployees::AssistantNames(QStringLiteral("All")).isEmpty()) {
        vb::MsgBox(kNoAssistants, vb::vbOKOnly | vb::vbExclamation);
        Hide(QStringLiteral("Cancel"));
        return;
    }
    const bool selected = listChange->ListIndex() >= 0;
    if (IsMode("Checklist") || IsMode("Search") || IsMode("Fill In")) {
        if (!selected) {
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"));
            return;
        }
        Assistant = listChange->List(listChange->ListIndex());
    } else if (IsMode("Worksheet") || IsMode("Instructions")) {
        // An empty list gets its own message, ahead of the check for a selection, since asking for
        // a selection would be of no use.
        if (listChange->ListCount() == 0) {
            vb::MsgBox(kNoAssistants, vb::vbOKOnly | vb::vbExclamation);
            listChange->setFocus();
            return;
        }
        if (!selected) {
            modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), listChange);
            return;
        }
        Assistant = listChange->List(listChange->ListIndex());
    }
    Hide(QStringLiteral("OK"));
}

// Clears the name as well, because a click may already have put one in Assistant.
void frmAssistantSelector::Cancel() {
    Assistant.clear();
    Hide(QStringLiteral("Cancel"));
}

void frmAssistantSelector::Help() {
    modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(parentWidget()), "Quorv.chm", "UsingOtherSelectAssistant.htm");
}

// Common way out for OK and Cancel. The focus is moved only if the list can take it, and Finish
// then receives the response.
void frmAssistantSelector::Hide(const QString& response) {
    if (listChange->isEnabled() && listChange->isVisible())
        listChange->setFocus();
    Finish(response);
}

void frmAssistantSelector::showEvent(QShowEvent* event) {
    // The base class goes first, so that the focus set below is the last word.
    QvResponseDialog::showEvent(event);
    // A list given the focus makes its first entry current; with nothing
    // chosen yet ("Instructions") the choice stays the user's.
    if (listChange->ListIndex() < 0)
        cmdOK->setFocus();
}

void frmAssistantSelector::closeEvent(QCloseEvent* event) {
    // The close box leaves nothing chosen: the caller goes on only on "OK".
    Assistant.clear();
    QvResponseDialog::closeEvent(event);
}

void frmAssistantSelector::keyPressEvent(QKeyEvent* event) {
    // Returning here keeps Escape from the base class, so the key opens the help topic and does
    // not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        Help(); // Help is the cancel button of this dialog
        return;
    }
    QvResponseDialog::keyPressEvent(event);
}

namespace modSchedule {

// Runs one selection from start to end. The dialog is local, so its answer is copied into the
// result before it is destroyed. Callers should go on only when the response is "OK".
AssistantSelection SelectAssistant(const QString& mode, const QString& attn, QWidget* owner) {
    AssistantSelection result;
    frmAssistantSelector dialog(owner);
    {
        // The inner block ends the busy pointer before the dialog waits for the user.
        vb::Hourglass busy;
        dialog.InitForMode(mode, attn, owner);
    }
    // Counts the entries offered. It is 0 when the only active assistant was taken early, since
    // the list was never filled then.
    result.listCount = dialog.listChange->ListCount();
    // AutoSelect covers both a name chosen automatically and the cancelled answer after a failed
    // read; neither shows a window.
    if (!dialog.AutoSelect) {
        vb::ShowModal(&dialog, owner);
        if (owner)
            owner->repaint();
    }
    result.autoSelect = dialog.AutoSelect;
    result.response = dialog.Response;
    result.assistant = dialog.Assistant;
    return result;
}

} // namespace modSchedule
