// The Recruitment Contacts tab: its controls, its load and its buttons' state.
#include "recruiting/window/contactstab.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "platform/variant.h"
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/tabkit.h"

#include <QLabel>

namespace modRecruiting {

using modShell::TwipsRect;

// Builds the contacts page inside the window's frame 0 and keeps its buttons in step with the
// contact list. The controls are stored in the window's own tables under fixed indexes, so the
// other methods here reach them through w and not through members of the tab. List events lead to
// the tab's commands: a click shows the card, a double click edits and releasing Delete deletes.
// The constructor has to run before Load and UpdateButtons, since both look up list 100 and
// UpdateButtons also needs the buttons made here.
RecruitContactsTab::RecruitContactsTab(frmMDIRecruit& window) : w(window) {
    QWidget* pane = w.fra.at(0);
    w.AddButtons(pane, {
                           {109, "Place...", "Place help wanted listing...", {600, 60, 1455, 420}, 14070, 1},
                           {110, "Edit...", "Edit help wanted listing...", {2175, 60, 1455, 420}, 14071, 2},
                           {111, "Search...", "Search for assistant...", {3750, 60, 1425, 420}, 14072, 3},
                           {112, "Import Nessary Page...", "Search for assistant...", {120, 530, 2505, 420}, 14073, 4},
                           {113, "Import Search Results...", "Search for assistant...", {2670, 530, 2505, 420}, 14074, 5},
                       });
    w.img = new QLabel(pane);
    w.img->setObjectName(QStringLiteral("img"));
    w.img->setGeometry(TwipsRect(240, 120, 240, 240));
    QvLabel3* listLabel = w.AddLabel(pane, 101, QStringLiteral("Con&tacts:"), {30, 1020, 855, 240}, 14007);
    auto* list = PlaceControl(new QvList3(pane), QStringLiteral("qvlstnochk(100)"), {60, 1320, 2175, 2775}, 14007, 7);
    // Alt+T, from the caption's ampersand, moves the focus to the buddy, so the list must exist
    // before this call.
    listLabel->setBuddy(list);
    w.qvlstnochk[100] = list;
    w.SetStatusText(list, QStringLiteral("Recruitment contacts"));
    w.RouteMouseUp(list);
    // The list is the context object, so the connection ends with it. The lambda holds this, so
    // the tab must outlive the list's signals.
    QObject::connect(list, &QvControl::Click, list, [this] { ShowSelectedContact(); });
    QObject::connect(list, &QvControl::DblClick, list, [this, list] {
        EditContact();
        list->setFocus();
    });
    // Acts on the key's release and leaves the key code as it came. The focus goes back to the
    // list so that the keyboard stays there after the command.
    QObject::connect(list, &QvControl::KeyUp, list, [this, list](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete) {
            DeleteContact();
            list->setFocus();
        }
    });

    QWidget* buttons = w.AddInnerFrame(pane, 102, QString(), {2400, 1060, 2775, 3015});
    // Tops rise by 420, the height of a button, so the column has no gaps: the last one ends at
    // 2520 + 420 = 2940, inside the frame's 3015. Button 114 sits fourth by its top and tab order,
    // whatever its index; a button put in between means shifting those below.
    w.AddButtons(buttons, {
                              {100, "&New...", "New contact...", {120, 0, 2415, 420}, 14008, 9},
                              {101, "&Edit...", "Edit contact...", {120, 420, 2415, 420}, 14009, 10},
                              {102, "De&lete", "Delete contact", {120, 840, 2415, 420}, 14010, 11},
                              {114, "Add As New User...", "Add to program as attendant user...",
                               {120, 1260, 2415, 420}, 14075, 12},
                              {103, "&Open As Web Page", "Open contact as Web page", {120, 1680, 2415, 420}, 14011, 13},
                              {104, "Save &As Web Page...", "Save contact as Web page...", {120, 2100, 2415, 420},
                               14012, 14},
                              {108, "Director&y", "Open contacts directory as Web page", {120, 2520, 2415, 420},
                               14013, 15},
                          });
    QWidget* card = w.AddInnerFrame(pane, 100, QStringLiteral("Contact Card"), {5640, 180, 2772, 3972});
    QvLabel3* infoLabel = w.AddLabel(card, 100, QStringLiteral("Inf&o:"), {30, 180, 480, 240}, 14014);
    auto* info = PlaceControl(new QvTextMultiline3(card), QStringLiteral("qvtxtm(101)"), {60, 480, 2655, 1815}, 14014, 17);
    infoLabel->setBuddy(info);
    // Locked because the card only displays the contact; changes go through EditContact.
    info->setLocked(true);
    w.qvtxtm[101] = info;
    w.SetStatusText(info, QStringLiteral("Contact details"));
    w.AddLabel(card, 112, QStringLiteral("Notes:"), {30, 2400, 600, 240}, 14015);
    auto* notes = PlaceControl(new QvTextMultiline3(card), QStringLiteral("qvtxtm(100)"), {60, 2685, 2655, 1215}, 14015, 19);
    notes->setLocked(true);
    w.qvtxtm[100] = notes;
    w.SetStatusText(notes, QStringLiteral("Contact notes"));
}

RecruitContactsTab::~RecruitContactsTab() = default;

void RecruitContactsTab::Load() { FillContactList(*w.qvlstnochk.at(100)); }

// FillContactList, ShowSelectedContact, the commands and BuildContactCardHtml
// are the contacts side's (recruiting/contacts/contactsentries.cpp).

void RecruitContactsTab::UpdateButtons() {
    // An empty list disables the commands that need a contact; 109 to 113 work without one and are
    // left alone.
    const bool v = w.qvlstnochk.at(100)->ListCount() > 0;
    for (int i : {101, 102, 103, 104})
        if (w.qvcmd.at(i)->isEnabled() != v)
            w.qvcmd.at(i)->setEnabled(v);
    w.qvcmd.at(108)->setEnabled(v);
    w.qvcmd.at(114)->setEnabled(v);
}

} // namespace modRecruiting
