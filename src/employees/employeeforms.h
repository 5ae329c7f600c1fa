#pragma once
// The employee module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the assistant name lists
// (FillAssistantList), the Personal & Payroll panel that the Employee Manager
// and the assistant's own employee file window both carry, and the
// add-assistant command (AddAssistant) serve the other modules.
#include "core/dataops.h"
#include "core/ui/unreadmsg.h"
#include "model/employees/assistantrecords.h"
#include "platform/variant.h"

#include <QMap>
#include <QString>
#include <optional>

class QWidget;
class QvCboList3;
class QvLabel3;
class QvListCheck3;
class QvTextMultiline3;

namespace modEmployees {

// Registers the Employee Editor, Delete Records and the Performance Evaluation
// Wizard, and installs the session's add-assistants loop.
void InstallForms();

} // namespace modEmployees

// A recruitment contact's values by column name (compared without case).
using ContactValues = QMap<QString, vb::Variant>;

// What a window that carries the panel offers the panel routines.
class IAssistantPanelHost {
public:
    virtual ~IAssistantPanelHost() = default;
    virtual QWidget* PanelWindow() = 0;
    // qvcbol(100) (active) and, in the Employee Manager, qvcbol(101) (inactive); null when absent.
    virtual QvCboList3* PanelCombo(int index) = 0;
    // qvlbl(100) legal name, qvlbl(102) address, qvlbl(103) identification, qvlbl(106) pay,
    // qvlbl(104) withholding details.
    virtual QvLabel3* PanelLabel(int index) = 0;
    virtual QvTextMultiline3* PanelNotes() = 0; // qvtxtm(100)
    virtual QvListCheck3* PanelTaxes() = 0;     // qvlstchk(100)
    // The window's handler of a click in a locked check list.
    virtual void qvlstchk_LockedClick(int index) = 0;
    // The editor made the assistant inactive: what the window lists of her as an
    // active assistant goes. Nothing by default.
    virtual void AssistantMadeInactive(const QString& /*name*/) {}
    // True while the panel rewrites the Taxes check marks.
    bool panelFilling = false;
};

namespace modProbDomainEmployees {

// Shows the assistant selected in the name combo: labels, notes and Taxes ticks, then
// the window's LockedClick(100). An empty combo clears the panel; a combo without a
// selection gets the invalid-selection warning.
void ShowAssistantPanel(IAssistantPanelHost& host, QvCboList3* nameCombo, bool showNotesAndRaise);
// The details label for the Taxes item that is current.
void ShowWithholdingDetails(const QString& name, QvListCheck3* taxes, QvLabel3* details);
// Opens the Employee Editor on the selected assistant; afterwards refreshes the panel, or
// moves the name to the other combo when the editor changed the status.
void EditSelectedAssistant(IAssistantPanelHost& host, QvCboList3* nameCombo, bool showNotesAndRaise,
                           int checkListIndex);

// Moves a name from one of the window's two name combos (qvcbol(100) active, qvcbol(101)
// inactive) to the other: removes the item at index, adds the name in name order and
// selects it there, which raises that combo's Click.
void MoveToOtherCombo(IAssistantPanelHost& host, QvCboList3* combo, int index, const QString& name);

// Opens the Employee Editor for a new assistant (pre-filled from a recruitment contact
// when asked); the new friendly name, or "" when cancelled.
QString AddAssistant(QWidget* caller, bool fromContact = false, const ContactValues& contact = {});
// Adds assistants one after the other while the user asks for another.
void AddAssistantsLoop(QWidget* caller);

} // namespace modProbDomainEmployees

// ---- The assistant name lists of every window ----
// A combo or list box filled with the active, inactive or all assistants in
// name order.

namespace modProbDomainEmployees {

// Fills a list or combo (any control with Clear, AddItem, ListCount and setListIndex)
// with the names of the filter "Active", "Inactive" or "All" (any case), the optional
// extra item first, and selects the first entry when there is one. A visible control
// is cleared first; a hidden one keeps its items and gets the names after them. Any
// other filter only clears a visible control. False when the assistants could not
// be read: that is said, and a visible control is left empty, never with the
// names it held.
template <class L>
bool FillAssistantList(L& list, const QString& filter, const std::optional<QString>& firstItem = std::nullopt) {
    bool visible = true;
    if constexpr (requires { list.isHidden(); })
        visible = !list.isHidden();
    const bool known = filter.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("Inactive"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    if (visible)
        list.Clear();
    if (!known)
        return true;
    bool read = true;
    const QStringList names = AssistantNames(filter, &read);
    if (!read) {
        modValidation::ShowUnableToRead(AssistantsUnreadText());
        return false;
    }
    if (visible) {
        modDataOps::FillListItems(list, names, firstItem);
        return true;
    }
    for (const QString& name : names)
        list.AddItem(name);
    if (firstItem)
        list.AddItem(*firstItem, 0);
    if (list.ListCount() > 0)
        list.setListIndex(0);
    return true;
}

} // namespace modProbDomainEmployees
