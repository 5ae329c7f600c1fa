/*
 * Shows one assistant's unpaid time sheet as a list with an hours line, and lets the user view,
 * edit, delete, open or save it from buttons, a menu, a pop-up menu or the keyboard. The menu
 * items, the buttons, a double-click and the list's keys end in qvcmd_click, which works by button
 * number. Picking a name runs ComboClick, which refills the list through ListTimeSheet and then
 * resets the buttons. The buttons' enabled state is the one source that both menus copy. Edit and
 * Delete work only while the chosen name is the current user's.
 */
#include "assistant/frmmdiassistanttimesheet.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/ui/reportlist.h"
#include "core/ui/session.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/textfiles.h"
#include "core/documentnames.h"
#include "employees/employeeforms.h"
#include "model/payroll/timesheetlist.h"
#include "payroll/payrollforms.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"
#include "shell/sharedmenus.h"

#include <QPointer>
#include <QMenu>
#include <QTreeWidget>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Menu item index to button index.
int ButtonOfMenu(int index) {
    switch (index) {
    case 306: return 306;
    case 307: return 307;
    case 308: return 305;
    case 309: return 300;
    case 310: return 308;
    default: return -1;
    }
}

// Numbered by menu item, not by button, and used for both the window's own menu and the pop-up. A
// new entry also needs a case in ButtonOfMenu, or choosing it does nothing.
const std::pair<int, const char*> kMenuItems[] = {{306, "&Edit Time Sheet Entry..."},
                                                  {307, "&Delete Time Sheet Entry"},
                                                  {308, "E&ntry Details"},
                                                  {309, "&Open Time Sheet As Web Page"},
                                                  {310, "Save Time Sheet &As Web Page..."}};
} // namespace

frmMDIAssistantTimeSheet::frmMDIAssistantTimeSheet(QWidget* parent)
    : QvAssistantWindow(QStringLiteral("frmMDIAssistantTimeSheet"), 2, parent) {
    const auto label = [this](int index, const QString& caption, const QRect& place) {
        auto* l = new QvLabel3(fra);
        l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        l->setGeometry(place);
        qvlbl[index] = l;
        AddPopupSource(l);
        return l;
    };
    label(300, QStringLiteral("&Assistant"), modUI::TwipsRect(480, 165, 1500, 300))->setRolloverColor(65535);
    label(302, QStringLiteral("Time &Sheet:"), modUI::TwipsRect(4680, 60, 1500, 300))->setRolloverColor(65535);
    qvcbol = new QvCboList3(fra);
    qvcbol->setObjectName(QStringLiteral("qvcbol(300)"));
    qvcbol->setGeometry(modUI::TwipsRect(480, 480, 3930, 420));
    qvlv = new QvLV3(fra);
    qvlv->setObjectName(QStringLiteral("qvlv(300)"));
    qvlv->setGeometry(modUI::TwipsRect(4680, 360, 3210, 3615));
    qvlv->setFullRowSelect(true);
    qvlv->setGridLines(true);
    qvlv->setHideSelection(false);
    qvlv->setLabelEdit(1);
    AddPopupSource(qvlv);
    label(301, QStringLiteral("Hours:"), modUI::TwipsRect(4680, 3960, 3210, 300))->setRolloverActive(false);
    qvlbl[301]->setAutoSize(false);
    // Button number, caption, tip, then top and width in twips. The tops are 510 apart and each
    // button is 420 high, which leaves a gap of 90.
    const std::tuple<int, const char*, const char*, int, int> buttons[] = {
        {306, "&Edit", "Edit entry...", 960, 3735},
        {307, "&Delete", "Delete entry", 1470, 3375},
        {305, "Deta&ils", "Show entry details", 1980, 3015},
        {300, "&Open As Web Page", "Open time sheet as Web page", 2490, 2655},
        {308, "Save &As Web Page...", "Save time sheet as Web page...", 3000, 2310},
    };
    for (const auto& [index, caption, tip, top, width] : buttons) {
        auto* b = new QvCmd3(fra);
        b->setObjectName(QStringLiteral("qvcmd(%1)").arg(index));
        b->setCaption(QString::fromLatin1(caption));
        b->setContainerToolTipText(QString::fromLatin1(tip));
        b->setToolTip(QString::fromLatin1(tip));
        b->setRolloverColor(65535);
        b->setRolloverBevel(true);
        b->setGeometry(modUI::TwipsRect(480, top, width, 420));
        qvcmd[index] = b;
        AddPopupSource(b);
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int i = index;
        connect(b, &QvControl::Click, this, [this, i] { qvcmd_click(i); });
    }
    auto* note = label(0, QStringLiteral("Note: Users are prompted to create a time sheet entry before logoff."),
                       modUI::TwipsRect(120, 3600, 4320, 495));
    note->setAutoSize(false);
    note->setWordWrap(true);
    // Set again now that auto-size is off and wrapping is on, so the note has its full 4320 by 495
    // box whatever size the label took while its caption was set.
    note->setGeometry(modUI::TwipsRect(120, 3600, 4320, 495));
    note->setRolloverActive(false);

    // Numbers run from 2 in list order: the assistant label gets 2, the combo 3, Edit 4, the list
    // 10 and the note 12. Inserting a control shifts those after it.
    int tab = 2;
    for (QWidget* w : QList<QWidget*>{qvlbl[300], qvcbol, qvcmd[306], qvcmd[307], qvcmd[305], qvcmd[300], qvcmd[308],
                                      qvlbl[302], qvlv, qvlbl[301], qvlbl[0]})
        modControls::SetControlTabIndex(w, tab++);

    BuildFrameMenus();
    QMenu* own = modShell::AddOwnMenu(this, QStringLiteral("&Time Sheet"), QStringLiteral("mnuTimeSheetMenu"));
    AddCommandItems(own, mnuTimesheet, kMenuItems, [this](int i) { MenuCommand(i); });

    // Connected before the combo is filled below, so that a Click raised by choosing the first
    // name already reaches ComboClick.
    connect(qvcbol, &QvControl::Click, this, [this] { ComboClick(); });
    connect(qvlv, &QvControl::DblClick, this, [this] { qvcmd_click(305); });
    connect(qvlv, &QvControl::KeyUp, this, [this](int16_t& keyCode, int16_t&) {
        if (keyCode == modControls::vbKeyReturn || keyCode == modControls::vbKeySpace)
            qvcmd_click(305);
        else if (keyCode == modControls::vbKeyDelete && qvcmd[307]->isEnabled())
            qvcmd_click(307);
    });
    modControls::EndRolloversOnMouseMove(this, {qvlv, qvcmd[300], qvcmd[305], qvcmd[306], qvcmd[307], qvcmd[308]});
    qvcbol->setProperty("StatusText", QStringLiteral("Active assistants"));
    qvlv->setProperty("StatusText", QStringLiteral("Time sheet"));

    // Load: the list's columns, then the assistant choice, which lists the first name.
    modUI::SetReportHeadings(*qvlv, modProbDomainFinancial::TimeSheetColumns());
    // With option_4 the user may pick among the active assistants. Without it the combo holds just
    // the current user's name and is locked, so OwnSelected stays true.
    if (modMain::gudtOptions.option_4) {
        modProbDomainEmployees::FillAssistantList(*qvcbol, QStringLiteral("Active"));
    } else {
        qvcbol->AddItem(modMain::gstrCurrentUser);
        qvcbol->setListIndex(0);
        qvcbol->setEnabledState(false);
    }
    // Sets the buttons and the menu even if filling the combo raised no Click, for instance when
    // it stayed empty.
    UpdateTimeSheetButtons();
}

void frmMDIAssistantTimeSheet::AddPopupItems(QMenu* popup) {
    AddCommandItems(popup, mnuTimesheetPopup, kMenuItems, [this](int i) { MenuCommand(i); });
}

// The pop-up has its own actions, which UpdateTimeSheetButtons does not touch; they take their
// state from the buttons here.
void frmMDIAssistantTimeSheet::UpdatePopupItems() {
    for (const auto& [index, action] : mnuTimesheetPopup) {
        const int button = ButtonOfMenu(index);
        if (button >= 0)
            action->setEnabled(qvcmd[button]->isEnabled());
    }
}

void frmMDIAssistantTimeSheet::MenuCommand(int index) {
    const int button = ButtonOfMenu(index);
    if (button >= 0)
        qvcmd_click(button);
}

void frmMDIAssistantTimeSheet::qvcmd_click(int index) {
    // Edit and Delete act only on the user's own entries, whatever starts them.
    if ((index == 306 || index == 307) && !qvcmd[index]->isEnabled())
        return;
    switch (index) {
    case 300:
        if (qvcbol->ListIndex() >= 0)
            modProbDomainFinancial::OpenTimeSheetDocument(SelectedAssistant(), qvlv);
        break;
    case 305: ShowSelectedEntry(QStringLiteral("View")); break;
    case 306: ShowSelectedEntry(QStringLiteral("Edit")); break;
    case 307: DeleteSelectedEntry(); break;
    case 308: SaveTimeSheetAsWebPage(); break;
    default: break;
    }
}

// Gives an empty string when no name is chosen, so callers test ListIndex first where that
// matters.
QString frmMDIAssistantTimeSheet::SelectedAssistant() const {
    const int index = qvcbol->ListIndex();
    return index >= 0 ? qvcbol->List(index) : QString();
}

// Names match regardless of case. The index test comes first because an empty selection would
// otherwise equal an empty user name.
bool frmMDIAssistantTimeSheet::OwnSelected() const {
    return qvcbol->ListIndex() >= 0 &&
           SelectedAssistant().compare(modMain::gstrCurrentUser, Qt::CaseInsensitive) == 0;
}

void frmMDIAssistantTimeSheet::ComboClick() {
    if (qvcbol->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), qvcbol);
        return;
    }
    ListTimeSheet(SelectedAssistant());
}

// The fill must come first: UpdateTimeSheetButtons counts the rows to decide which buttons work.
void frmMDIAssistantTimeSheet::ListTimeSheet(const QString& assistant) {
    modProbDomainFinancial::FillUnpaidTimeSheet(this, qvlv, assistant, qvlbl[301]);
    UpdateTimeSheetButtons();
}

// Edit and Delete need the user's own sheet and at least one row, Details just a row, Open and
// Save As the own sheet or option_4. For example, the user's own empty sheet leaves Open and Save
// As on and the other three off; a colleague's filled sheet under option_4 turns on Details, Open
// and Save As.
void frmMDIAssistantTimeSheet::UpdateTimeSheetButtons() {
    const bool own = OwnSelected();
    const bool rows = qvlv->ListItemsCount() != 0;
    const bool pages = own || modMain::gudtOptions.option_4;
    const std::pair<int, bool> states[] = {{306, own && rows}, {307, own && rows}, {305, rows}, {300, pages}, {308, pages}};
    for (const auto& [button, on] : states)
        qvcmd[button]->setEnabledState(on);
    // Runs after the buttons are set, since the menu copies their state.
    for (const auto& [index, action] : mnuTimesheet) {
        const int button = ButtonOfMenu(index);
        if (button >= 0)
            action->setEnabled(qvcmd[button]->isEnabled());
    }
}

void frmMDIAssistantTimeSheet::ShowSelectedEntry(const QString& mode) {
    // The entry window may stay open long enough for this window to be destroyed meanwhile. The
    // guarded pointer turns null then, and the method leaves before touching a member.
    const QPointer<frmMDIAssistantTimeSheet> alive(this);
    if (!modProbDomainFinancial::ShowTimeSheetEntry(this, mode, qvlv) || !alive)
        return;
    if (mode != QLatin1String("Edit"))
        return;
    vb::Hourglass busy;
    // Read before the refill, which rebuilds the rows, and set again afterwards so the user stays
    // on the edited entry.
    const int16_t row = qvlv->ListIndex();
    if (qvcbol->ListIndex() >= 0)
        ListTimeSheet(SelectedAssistant());
    qvlv->setListIndex(row);
}

void frmMDIAssistantTimeSheet::DeleteSelectedEntry() {
    if (modProbDomainFinancial::DeleteTimeSheetEntry(this, qvlv)) {
        // Fill again so the totals never count the deleted entry; keep the place.
        const int16_t row = qvlv->ListIndex();
        ListTimeSheet(SelectedAssistant());
        qvlv->setListIndex(row);
    }
    UpdateTimeSheetButtons();
    // Deleting the last entry disables the Delete button, so the focus goes to the list instead of
    // staying on a dead control.
    qvlv->setFocus();
}

void frmMDIAssistantTimeSheet::SaveTimeSheetAsWebPage() {
    if (qvcbol->ListIndex() < 0)
        return;
    // Needed although the button is enabled: under option_4 it is also on for other assistants'
    // sheets, but the page is saved just for the user's own.
    if (!OwnSelected()) {
        vb::MsgBox(QStringLiteral("Invalid assistant selection.") + kCrLf + kCrLf +
                       QStringLiteral("The time sheet was not properly   ") + kCrLf + QStringLiteral("selected.") +
                       kCrLf + kCrLf + QStringLiteral("Select your time sheet and try again.   ") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    const QString user = modMain::gstrCurrentUser;
    const QString inbox = QStringLiteral("Employee Documents/") + user + QStringLiteral(" Inbox");
    QString proposal;
    // Each pass asks for a name once. A refused name or a No to overwriting sets the flag and asks
    // again; Cancel returns, and a write attempt ends the loop even if it failed.
    bool again = true;
    while (again) {
        again = false;
        // The slashes of the date become spaces because a file name cannot hold them: 5 March 2024
        // gives "Time Sheet 3 5 24".
        if (proposal.isEmpty())
            proposal = QStringLiteral("Time Sheet ") + vb::FormatDate(vb::Today(), QStringLiteral("m/d/yy")).replace('/', ' ');
        const modSchedule::NameAnswer answer =
            modSchedule::AskName(modMain::Services().mainWindow(), QStringLiteral("Save Time Sheet"),
                                 QStringLiteral("Save Time Sheet As:"), QStringLiteral("Save &As: "), proposal);
        modMain::Services().refreshScreen();
        const QString response = answer.response;
        const QString name = answer.name.trimmed();
        if (response != QLatin1String("OK"))
            return;
        // The page goes into the user's own inbox folder only: no path, no reserved name.
        if (!modValidation::IsValidFileName(name) || modFileIO::IsReservedDocumentName(name + QStringLiteral(".htm"))) {
            modValidation::ShowInvalidNameCharsMsg(nullptr, QStringLiteral("Name"));
            // The refused name is offered again so the user can correct it rather than retype it.
            proposal = name;
            again = true;
            continue;
        }
        // Emptied so that a No to overwriting brings back the dated default, not the name that
        // already exists.
        proposal.clear();
        // The parent folder comes before the inbox inside it, and both must exist before the page
        // is written.
        modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
        modFileIO::EnsureDataFolder(inbox);
        const QString path = modMain::gstrDataPath + QLatin1Char('/') + inbox + QLatin1Char('/') + name +
                             QStringLiteral(".htm");
        if (modFileIO::FileExists(path) &&
            vb::MsgBox(QStringLiteral("Do you want to overwrite the   ") + kCrLf + QStringLiteral("existing file?") +
                           kCrLf + kCrLf,
                       vb::vbYesNo | vb::vbQuestion) != vb::vbYes) {
            again = true;
            continue;
        }
        vb::Hourglass busy;
        const QString page = modProbDomainFinancial::TimeSheetPage(QStringLiteral("ts"), SelectedAssistant(), qvlv);
        if (!modFileIO::WriteTextFile(page, path))
            vb::MsgBox(QStringLiteral("Unable to save time sheet.") + kCrLf + kCrLf +
                           QStringLiteral("The time sheet could not be written to   ") + kCrLf + path + kCrLf + kCrLf,
                       vb::vbOKOnly | vb::vbExclamation);
    }
}

QStringList frmMDIAssistantTimeSheet::OwnStateValues() const {
    // The assistant by name and the visit by its key, found again wherever the
    // next opening lists them.
    return {modUI::StateChoiceValue(*qvcbol), modUI::StateRowValue(qvlv)};
}

// Order matters: the assistant is chosen, ComboClick fills the list, and only then can the saved
// row be found in it. The two values from OwnStateValues are read at positions 1 and 2, so their
// order there must not change. The count test keeps an empty combo from raising the invalid
// selection message.
void frmMDIAssistantTimeSheet::ApplyOwnState(const QStringList& fields) {
    // An assistant no longer listed leaves the one the opening chose.
    modUI::ChooseStateEntry(*qvcbol, fields.value(1));
    if (qvcbol->ListCount() > 0)
        ComboClick();
    modUI::SelectStateRow(*qvlv, fields.value(2));
}

// Sizes are in twips. With w = 8000 the list is 3280 wide and ends at 7960, 40 short of the edge;
// its bottom lies 420 above h, which leaves room for the 300 high hours line.
void frmMDIAssistantTimeSheet::LayoutContent(int w, int h) {
    qvlv->setGeometry(modUI::TwipsRect(4680, 360, w - 4720, h - 780));
    const QRect list = qvlv->geometry();
    // The offset is in pixels, taken from the list's real bottom. QRect's bottom is the last row
    // inside, so adding 3 leaves two clear pixels between list and label.
    qvlbl[301]->setGeometry(modUI::TwipsRect(4650, 0, w - 4720, 300).translated(0, list.bottom() + 3));
}

// Keeps the note 60 twips above the bottom edge: its top is h - 555, so h = 4155 gives 3600, the
// place set in the constructor. The x position stays as it was.
void frmMDIAssistantTimeSheet::AfterLayout(int h) {
    const QRect note = qvlbl[0]->geometry();
    qvlbl[0]->move(note.x(), modUI::TwipsRect(0, h - 495 - 60, 0, 0).y());
}

const QWidget* frmMDIAssistantTimeSheet::MouseMoveSpare() const {
    return qvcbol;
}
