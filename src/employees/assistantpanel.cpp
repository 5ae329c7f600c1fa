/*
 * Shows the selected assistant's record on a window's panel and lets the user edit or add
 * assistants in a modal editor. The host supplies the controls, with active assistants in combo
 * 100 and inactive ones in 101. After an accepted edit the panel is either filled again or the
 * name moves to the other combo, whose Click then takes over. The host's panelFilling flag is up
 * while code changes the tax checks.
 */
#include "employees/employeeforms.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "employees/frmassistantinformationeditor.h"
#include "model/employees/assistantrecords.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"

#include <memory>
#include <optional>

namespace modProbDomainEmployees {

namespace {
// The main window is redrawn through the session's refresh service, any other caller directly; a
// null caller is skipped.
void RefreshCaller(QWidget* caller) {
    if (caller && caller->objectName().compare("frmMDIMain", Qt::CaseInsensitive) == 0) {
        if (modMain::Services().refreshScreen)
            modMain::Services().refreshScreen();
    } else if (caller) {
        caller->repaint();
    }
}
// An exception from the services is logged and ends in null, so the editor still opens, only
// without an owner.
QWidget* MainWindow() {
    try {
        if (modMain::Services().mainWindowLoaded && modMain::Services().mainWindowLoaded())
            return modMain::Services().mainWindow();
    } catch (...) {
        modFileIO::LogCaught();
    }
    return nullptr;
}
// The name selected in the combo: the invalid-selection warning when none is, nothing
// for a blank one.
std::optional<QString> SelectedAssistant(IAssistantPanelHost& host, QvCboList3* combo) {
    if (combo->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(host.PanelWindow(), "Assistant", combo);
        return std::nullopt;
    }
    const QString name = combo->List(combo->ListIndex());
    if (modValidation::IsBlank(name))
        return std::nullopt;
    return name;
}
} // namespace

// With an empty combo or no card texts the panel is cleared. With no name selected it stays as it
// was, after the warning.
void ShowAssistantPanel(IAssistantPanelHost& host, QvCboList3* combo, bool showNotesAndRaise) {
    QvLabel3 *legal = host.PanelLabel(100), *address = host.PanelLabel(102), *id = host.PanelLabel(103),
             *pay = host.PanelLabel(106);
    QvTextMultiline3* notes = host.PanelNotes();
    QvListCheck3* taxes = host.PanelTaxes();
    if (!combo || !legal || !address || !id || !pay || !notes || !taxes)
        return;
    // No card at all: no line of another assistant's stays under the name chosen.
    const auto clear = [&] {
        for (QvLabel3* l : {legal, address, id, pay})
            l->setCaption("");
        // Label 104 is optional, which is why the check at the top does not ask for it.
        if (QvLabel3* details = host.PanelLabel(104))
            details->setCaption("");
        notes->setText("");
        host.panelFilling = true;
        modUI::CheckAllListItems(*taxes, false);
        host.panelFilling = false;
    };
    if (combo->ListCount() == 0) {
        if (combo->isEnabled() && combo->isVisible())
            combo->setFocus();
        clear();
        return;
    }
    const std::optional<QString> name = SelectedAssistant(host, combo);
    if (!name)
        return;
    vb::Hourglass busy;
    // Tells two empty results apart: a failed read turns this false and is reported, while texts
    // missing for another reason just clear the card.
    bool read = true;
    const auto texts = AssistantPanelTexts(*name, modMain::gstrCurrentUser, showNotesAndRaise, &read);
    if (!texts) {
        clear();
        if (!read)
            modValidation::ShowUnableToRead(AssistantUnreadText(*name));
        return;
    }
    // The card's texts show as typed: an "&" in a name or address is no access key.
    legal->setCaption(modControls::LiteralCaption(texts->legalName));
    address->setCaption(modControls::LiteralCaption(texts->address));
    id->setCaption(modControls::LiteralCaption(texts->identification));
    pay->setCaption(modControls::LiteralCaption(texts->pay));
    notes->setText(texts->notes);
    host.panelFilling = true;
    try {
        // Only this assistant's withholdings are checked below, so the checks of the one shown
        // before have to go first.
        modUI::CheckAllListItems(*taxes, false);
        for (const QString& tax : WithholdingNames(texts->withholdings))
            modUI::CheckListItemByText(*taxes, tax, true);
        if (taxes->ListCount() > 0)
            taxes->setListIndex(0);
    } catch (...) {
        // Caught here so that the flag is lowered below even when filling the list fails.
        modFileIO::LogCaught();
    }
    host.panelFilling = false;
    // Called with the flag down again, to bring the details to the row selected above.
    host.qvlstchk_LockedClick(100);
}

// The early return leaves the details as they are; a withholding that cannot be read empties them
// and is reported.
void ShowWithholdingDetails(const QString& name, QvListCheck3* taxes, QvLabel3* details) {
    if (modValidation::IsBlank(name) || !taxes || !details || taxes->ListCount() == 0 || taxes->ListIndex() < 0)
        return;
    const QString tax = taxes->List(taxes->ListIndex());
    const auto withholding = GetAssistantWithholding(tax, name);
    if (!withholding) {
        details->setCaption("");
        modValidation::ShowUnableToRead(AssistantUnreadText(name));
        return;
    }
    const auto& [status, allowances] = *withholding;
    details->setCaption(modControls::LiteralCaption(WithholdingDetailsText(tax, status, allowances)));
}

void EditSelectedAssistant(IAssistantPanelHost& host, QvCboList3* combo, bool showNotesAndRaise, int checkListIndex) {
    if (!combo)
        return;
    const std::optional<QString> selectedName = SelectedAssistant(host, combo);
    if (!selectedName)
        return;
    const QString name = *selectedName;
    const int selected = combo->ListIndex();
    const bool activeCombo = combo == host.PanelCombo(100);
    QvListCheck3* taxes = host.PanelTaxes();
    // Kept because ShowAssistantPanel puts the tax list back on its first row.
    const int taxItem = taxes ? taxes->ListIndex() : -1;

    QString response;
    bool nowActive = true;
    {
        // The editor lives only in this block. Its response and the state of its box are copied
        // out before it is destroyed and the panel is filled again.
        std::unique_ptr<frmAssistantInformationEditor> editor;
        {
            // This inner block ends the hourglass before the dialog waits for the user.
            vb::Hourglass busy;
            editor = std::make_unique<frmAssistantInformationEditor>(MainWindow());
            // A record that could not be read was said; no editor stands for it.
            if (!editor->InitForm("Edit", name))
                return;
        }
        vb::ShowModal(editor.get(), MainWindow());
        if (modMain::Services().refreshScreen)
            modMain::Services().refreshScreen();
        response = editor->Response;
        nowActive = !editor->qvchk->Value();
    }
    if (response.compare("OK", Qt::CaseInsensitive) != 0)
        return;
    vb::Hourglass busy;
    // The editor's box checked means inactive. From combo 100 with the box unchecked both sides
    // are true, so the assistant stays and the card is refreshed; with it checked they differ and
    // the name moves to 101. From 101 it is the other way round.
    if (activeCombo == nowActive) {
        combo->setListIndex(selected);
        ShowAssistantPanel(host, combo, showNotesAndRaise);
        // A selection by code raises no click in the locked list: the details follow it.
        if (taxes && taxItem >= 0 && taxItem < taxes->ListCount())
            taxes->setListIndex(taxItem);
        host.qvlstchk_LockedClick(checkListIndex);
        return;
    }
    // The states differ at this point, so this is reached with false only when an active assistant
    // has become inactive.
    if (!nowActive)
        host.AssistantMadeInactive(name);
    MoveToOtherCombo(host, combo, selected, name);
}

// Combo 100 hands over to 101, and any other combo to 100. Where the window has no second combo
// the name is only removed.
void MoveToOtherCombo(IAssistantPanelHost& host, QvCboList3* combo, int index, const QString& name) {
    QvCboList3* other = host.PanelCombo(combo == host.PanelCombo(100) ? 101 : 100);
    combo->RemoveItem(index);
    if (!other)
        return;
    // The list the assistant left shows no one, and selecting the name always raises
    // the other list's Click: the current list and the card name the same assistant.
    combo->setListIndex(-1);
    other->AddItem(name);
    modDataOps::SortListAlphabetically(*other);
    other->setListIndex(-1);
    // Sorting may have moved the new name, so it is found by its text and not by the position it
    // was added at.
    modUI::SelectListItemByText(*other, name);
}

// Returns the new assistant's name, or an empty string when the editor ended without OK;
// AddAssistantsLoop relies on that to stop.
QString AddAssistant(QWidget* caller, bool fromContact, const ContactValues& contact) {
    std::unique_ptr<frmAssistantInformationEditor> editor;
    {
        vb::Hourglass busy;
        editor = std::make_unique<frmAssistantInformationEditor>(caller);
        // The form is set up as new first, and a contact's values are then put into it.
        editor->InitForm("New");
        if (fromContact)
            editor->InitFromContactRecord(contact);
    }
    vb::ShowModal(editor.get(), caller);
    RefreshCaller(caller);
    vb::Hourglass busy;
    const QString response = editor->Response;
    // Read before the editor is destroyed, since the text box goes with it.
    const QString name = editor->qvtxt[118]->Text();
    editor.reset();
    return response.compare("OK", Qt::CaseInsensitive) == 0 ? name : QString();
}

// Ends when the editor gives back no name or the user declines another round; the question comes
// only after an assistant was added.
void AddAssistantsLoop(QWidget* caller) {
    while (!AddAssistant(caller).isEmpty()) {
        if (vb::MsgBox("Add another attendant.\r\n\r\nContinue to add another attendant to the  \r\nprogram?\r\n\r\n",
                       vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            break;
    }
}

} // namespace modProbDomainEmployees
