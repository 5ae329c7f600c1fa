/*
 * Shows the user's incomplete routines for the day with their instructions, and starts the related
 * commands. Choosing a category refills the list through CategoryClick and ListRoutinesChecklist,
 * and the chosen item's instructions follow through ItemClick. Because a refill loses the ticks,
 * CheckedItems remembers them as item texts; ItemCheck maintains it and RecheckRememberedItems
 * puts the ticks back. Questions about the whole day, such as counts or completed routines, go
 * through WholeList, which reads all categories afresh and does not rely on what is visible.
 * Buttons, menu and popup share one set of command numbers, all handled by qvcmd_click.
 */
#include "assistant/frmmdiassistantchecklist.h"

#include "assistant/frmfillin.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/employees/assistantrecords.h"
#include "model/memos/maildomain.h"
#include "model/schedule/checklist.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/scheduledocuments.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"
#include "shell/sharedmenus.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A QPointer turns null by itself when the window is destroyed, so Instance() never returns a
// dangling pointer. Constructing another checklist makes that one the current window.
QPointer<frmMDIAssistantChecklist>& TheChecklist() {
    static QPointer<frmMDIAssistantChecklist> window;
    return window;
}

struct ButtonRow {
    int index;
    const char* caption;
    const char* tip;
    int left, top, width, height;
    long helpId;
};
// The index ties a button to its menu entries and to its case in qvcmd_click, so a changed number
// must change in all of them. Places and sizes are in twips inside the frame.
const ButtonRow kButtons[] = {
    {100, "Arrival/&Departure Times", "Today's schedule", 960, 360, 3615, 420, 21406},
    {102, "&Instructions & Checklist", "Browse instructions and checklist for today", 1320, 864, 3255, 420, 21407},
    {104, "&Training Manual", "Current training manual", 1680, 1368, 2895, 420, 21405},
    {106, "&Modify Schedule...", "Modify the routine schedule...", 1920, 1872, 2655, 420, 21404},
    {110, "&Fill In...", "Fill in for another assistant...", 2400, 2400, 2175, 420, 21409},
    {111, "Check &All", "Check all items on the list", 4680, 360, 1080, 300, 0},
    {112, "&None", "Uncheck all items on the list", 5760, 360, 735, 300, 0},
};
// In a menu text && shows as one &, while a single & marks the access key.
const std::pair<int, const char*> kMenuItems[] = {{100, "Arrival/&Departure Times"},
                                                  {102, "&Instructions && Checklist"},
                                                  {104, "&Browse Training Manual"},
                                                  {106, "&Modify Routine Schedule..."},
                                                  {110, "&Fill In For Assistant..."}};
const std::pair<int, const char*> kPopupItems[] = {{100, "Arrival/&Departure Times"},
                                                   {102, "&Instructions For The Day"},
                                                   {104, "&Training Manual"},
                                                   {106, "&Modify Routine Schedule..."},
                                                   {110, "&Fill In..."}};

// Read back as a date: four digits, which the 1930-2029 window leaves alone.
QString SessionDateText() {
    const std::optional<vb::Date> start = vb::ParseDate(modMain::gstrSessionStart);
    // Falls back to gstrToday when the session start does not parse, so callers still get a date
    // text.
    return start ? vb::FormatDate(*start, QStringLiteral("m/d/yyyy")) : modMain::gstrToday;
}
} // namespace

frmMDIAssistantChecklist::frmMDIAssistantChecklist(QWidget* parent)
    : QvAssistantWindow(QStringLiteral("frmMDIAssistantChecklist"), 0, parent) {
    // Set at the start of construction, so Instance() can already return this window while the
    // rest is being built.
    TheChecklist() = this;
    qvcmd[0]->setWhatsThisHelpId(21400);
    qvcmd[6]->setWhatsThisHelpId(10000);
    // The date of the computer, as the visit began; not updated afterwards.
    auto* date = new QvLabel3(this);
    date->setObjectName(QStringLiteral("qvlbl(0)"));
    date->setCaption(vb::FormatDate(vb::Today(), QStringLiteral("Long Date")));
    date->setForeColor(255);
    date->setRolloverActive(false);
    date->setAutoSize(true);
    date->move(modUI::TwipsRect(6360, 80, 0, 0).topLeft());
    qvlbl[0] = date;
    AddPopupSource(date);
    // Makes a label in the frame, files it in qvlbl under its index and adds it to the popup
    // sources, so that the three calls below differ only in data.
    const auto label = [this](int index, const QString& caption, int left, int top, long helpId) {
        auto* l = new QvLabel3(fra);
        l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        l->setRolloverColor(65535);
        l->setAutoSize(true);
        l->move(modUI::TwipsRect(left, top, 0, 0).topLeft());
        l->setWhatsThisHelpId(helpId);
        qvlbl[index] = l;
        AddPopupSource(l);
        return l;
    };
    label(102, QStringLiteral("Incomplete &Routines:"), 4650, 60, 21401);
    label(103, QStringLiteral("&What, Where, And How:"), 4650, 2760, 21403);
    label(1, QStringLiteral("&List By Categories:"), 120, 3040, 21402);
    qvlstchk = new QvListCheck3(fra);
    qvlstchk->setObjectName(QStringLiteral("qvlstchk"));
    qvlstchk->setGeometry(modUI::TwipsRect(4680, 720, 3180, 2055));
    qvlstchk->setWhatsThisHelpId(21401);
    AddPopupSource(qvlstchk);
    qvtxtm = new QvTextMultiline3(fra);
    qvtxtm->setObjectName(QStringLiteral("qvtxtm"));
    qvtxtm->setGeometry(modUI::TwipsRect(4680, 3120, 3180, 1095));
    // Locked because the text is only shown here; ItemClick replaces it whenever another routine
    // is chosen.
    qvtxtm->setLocked(true);
    qvcbol = new QvCboList3(fra);
    qvcbol->setObjectName(QStringLiteral("qvcbol"));
    qvcbol->setGeometry(modUI::TwipsRect(120, 3360, 2295, 420));
    qvcbol->setWhatsThisHelpId(21402);
    for (const ButtonRow& row : kButtons) {
        auto* b = new QvCmd3(fra);
        b->setObjectName(QStringLiteral("qvcmd(%1)").arg(row.index));
        b->setCaption(QString::fromLatin1(row.caption));
        b->setContainerToolTipText(QString::fromLatin1(row.tip));
        b->setToolTip(QString::fromLatin1(row.tip));
        b->setRolloverColor(65535);
        b->setRolloverBevel(true);
        b->setWhatsThisHelpId(row.helpId);
        b->setGeometry(modUI::TwipsRect(row.left, row.top, row.width, row.height));
        qvcmd[row.index] = b;
        AddPopupSource(b);
        const int i = row.index;
        connect(b, &QvControl::Click, this, [this, i] { qvcmd_click(i); });
    }
    // The first control gets 3, since tab is raised before use: Modify Schedule is 3,
    // Arrival/Departure Times 4, and Fill In 7.
    int tab = 2;
    for (QWidget* w : QList<QWidget*>{qvcmd[106], qvcmd[100], qvcmd[102], qvcmd[104], qvcmd[110], qvcmd[111],
                                      qvcmd[112], qvlbl[102], qvlstchk, qvlbl[103], qvtxtm, qvlbl[1], qvcbol, qvlbl[0]})
        modControls::SetControlTabIndex(w, ++tab);

    BuildFrameMenus();
    QMenu* own = modShell::AddOwnMenu(this, QStringLiteral("&Checklist"), QStringLiteral("mnuChecklistMenu"));
    AddCommandItems(own, mnuChecklist, kMenuItems, [this](int i) { qvcmd_click(i); });
    // Connected before the lists are filled, so the handlers must cope with an empty list and with
    // no category chosen, and they do.
    connect(qvcbol, &QvControl::Click, this, [this] { CategoryClick(); });
    connect(qvlstchk, &QvControl::Click, this, [this] { ItemClick(); });
    connect(qvlstchk, &QvListCheck3::ItemCheck, this, [this](int16_t& item) { ItemCheck(item); });
    modControls::EndRolloversOnMouseMove(this, {qvlstchk, qvtxtm, qvcmd[100], qvcmd[102], qvcmd[104], qvcmd[106],
                                                qvcmd[110], qvcmd[111], qvcmd[112]});
    qvlstchk->setProperty("StatusText", QStringLiteral("Today's routine checklist"));
    qvtxtm->setProperty("StatusText", QStringLiteral("Routine what, where, and how"));
    qvcbol->setProperty("StatusText", QStringLiteral("Routine categories"));

    // Load: the commands the Master allows, the categories, then the list.
    const bool fillIn = Offered(110);
    const bool modify = Offered(106);
    // The menu entries follow the buttons, so a command not offered is missing in both places.
    // count() keeps an entry that the array does not hold from being touched.
    for (modShell::MenuArray* menu : {&mnuChecklist, &mnuChecklistPopup}) {
        if (menu->count(110))
            (*menu)[110]->setVisible(fillIn);
        if (menu->count(106))
            (*menu)[106]->setVisible(modify);
    }
    qvcmd[110]->setVisible(fillIn);
    qvcmd[106]->setVisible(modify);
    // Without Modify Schedule its place would be a gap, so Fill In moves up to the same top, 1872
    // twips, and takes tab index 3, which Modify Schedule had.
    if (!modify && fillIn) {
        qvcmd[110]->move(qvcmd[110]->x(), modUI::TwipsRect(0, 1872, 0, 0).y());
        modControls::SetControlTabIndex(qvcmd[110], 3);
    }
    CheckedItems.clear();
    // The categories and the list read several tables: one that cannot be read is said once.
    const modValidation::UnreadSaidOnce once;
    // A failure here must not stop the window from opening. If no category ends up chosen,
    // CategoryClick empties the list.
    try {
        FillCategoryList(*qvcbol, kAllCategories);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    CategoryClick();
}

frmMDIAssistantChecklist::~frmMDIAssistantChecklist() = default;

frmMDIAssistantChecklist* frmMDIAssistantChecklist::Instance() {
    return TheChecklist();
}

// Decides whether a command is available. Fill In needs its option and more than one active
// assistant, as with a single one there is nobody to fill in for. The assistants are counted only
// if the option is on, and a count that cannot be read withdraws the command. Other numbers are
// always offered.
bool frmMDIAssistantChecklist::Offered(int index) const {
    if (index == 106)
        return modMain::gudtOptions.option_10;
    if (index == 110) {
        if (!modMain::gudtOptions.option_9)
            return false;
        try {
            return modProbDomainEmployees::CountActiveAssistants() > 1;
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            return false;
        }
    }
    return true;
}

void frmMDIAssistantChecklist::AddPopupItems(QMenu* popup) {
    AddCommandItems(popup, mnuChecklistPopup, kPopupItems, [this](int i) { qvcmd_click(i); });
}

void frmMDIAssistantChecklist::qvcmd_click(int index) {
    switch (index) {
    case 100: ShowArrivalDepartureTimes(); break;
    case 102: {
        vb::Hourglass busy;
        WriteDayInstructions(vb::FormatDate(vb::Today(), QStringLiteral("m/d/yyyy")), modMain::gstrCurrentUser);
        break;
    }
    case 104: ShowTrainingManual(); break;
    // Works on the session's day text, the same day from which ListRoutinesChecklist reads the
    // list.
    case 106: ModifySchedule(modMain::gstrToday); break;
    case 110: FillInForAssistant(); break;
    case 111: modUI::CheckAllListItems(*qvlstchk, true); break;
    case 112: modUI::CheckAllListItems(*qvlstchk, false); break;
    default: break;
    }
}

// ---- The list ----

void frmMDIAssistantChecklist::ListRoutinesChecklist(QvListCheck3& c, const QString& strAtten,
                                                     const QString& strCategory) {
    // Must be taken before Clear, which empties the list the index refers to.
    PreviousListIndex = c.ListIndex();
    c.Clear();
    try {
        const ChecklistDay day = ReadChecklistDay(ScheduleDay(modMain::gstrToday), strAtten, strCategory);
        // Kept together with the items, so the stored schedule and the visible list come from the
        // same read. A failed read clears both.
        DaySchedule = day.daySchedule;
        for (const QString& item : day.items)
            c.AddItem(item);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // Not "nothing left to do today": the list stays empty and says why.
        c.Clear();
        DaySchedule.clear();
        modValidation::ShowUnableToRead(ChecklistUnreadText());
    }
    // The ticks come back before the selection, and both before ItemClick, which shows the
    // instructions for the final choice.
    RecheckRememberedItems();
    // The old place is used only if the new list reaches that far. Place 4 needs at least five
    // items; with four, no place is restored and ItemClick falls back to the first item when
    // nothing is chosen.
    if (PreviousListIndex != -1 && c.ListCount() > PreviousListIndex)
        c.setListIndex(PreviousListIndex);
    ItemClick();
}

void frmMDIAssistantChecklist::CategoryClick() {
    // Both the listing and the instructions may fail to read; this guard covers the whole refill,
    // so the user is not told twice.
    const modValidation::UnreadSaidOnce once;
    const int index = qvcbol->ListIndex();
    if (index < 0) {
        qvlstchk->Clear();
    } else {
        vb::Hourglass busy;
        ListRoutinesChecklist(*qvlstchk, modMain::gstrCurrentUser, qvcbol->List(index));
    }
    ItemClick();
}

// Brings the instructions in line with the chosen item. An empty list empties the text, and a list
// without a choice gets its first item chosen. Safe to call repeatedly, as it only reads and
// shows.
void frmMDIAssistantChecklist::ItemClick() {
    if (qvlstchk->ListCount() == 0) {
        qvtxtm->setText(QString());
        return;
    }
    if (qvlstchk->ListIndex() < 0)
        qvlstchk->setListIndex(0);
    const std::optional<ChecklistItemParts> parts = SplitChecklistItem(qvlstchk->List(qvlstchk->ListIndex()));
    // An item that does not split gives an empty routine name, which is looked up like any other.
    const QString routine = parts ? parts->routine : QString();
    const std::optional<QString> text = ChecklistItemInstructions(routine);
    // The box is emptied before the notice when nothing could be read, so the previous routine's
    // text does not stand beside the new choice.
    qvtxtm->setText(text.value_or(QString()));
    if (!text)
        modValidation::ShowUnableToRead(RoutineUnreadText(routine));
}

void frmMDIAssistantChecklist::ItemCheck(int item) {
    // While ticks are being restored nothing is recorded, since those texts are already in
    // CheckedItems. The range test keeps List() and Selected() from being asked for an item that
    // is not there.
    if (RestoringChecks || qvlstchk->ListCount() == 0 || item < 0 || item >= qvlstchk->ListCount())
        return;
    const QString text = qvlstchk->List(item);
    if (qvlstchk->Selected(item)) {
        CheckedItems << text;
    } else {
        // Removes every entry with the same text, so a text recorded more than once is also
        // forgotten by one untick.
        CheckedItems.removeIf([&text](const QString& t) { return SameText(t, text); });
    }
}

// Matches by text and not by place, because another category puts the same routine elsewhere.
// Remembered items that are not in the present list stay in CheckedItems and are ticked again when
// their category returns.
void frmMDIAssistantChecklist::RecheckRememberedItems() {
    if (CheckedItems.isEmpty())
        return;
    QStringList items;
    for (int i = 0; i < qvlstchk->ListCount(); ++i)
        items << qvlstchk->List(i);
    const QList<bool> checked = RememberedChecks(items, CheckedItems);
    // Raised around setSelected so that ItemCheck ignores the ticks made here; otherwise each
    // refill would add the same texts to CheckedItems again. It must be lowered afterwards, or the
    // user's own ticks would no longer be remembered.
    RestoringChecks = true;
    for (int i = 0; i < checked.size(); ++i)
        if (checked[i])
            qvlstchk->setSelected(i, true);
    RestoringChecks = false;
}

// Reads the day's items of all categories for the current user and, if asked, fills checked with
// one flag per item in the same order. Passing nullptr skips the flags. On failure the result is
// nullopt and the flags are emptied, so a caller looping over them does nothing.
std::optional<QStringList> frmMDIAssistantChecklist::WholeList(QList<bool>* checked) const {
    QStringList items;
    try {
        items = ReadChecklistDay(ScheduleDay(modMain::gstrToday), modMain::gstrCurrentUser, kAllCategories).items;
    } catch (const std::exception& caught) {
        // The list as shown is no answer: it may be filtered, or read before the failure.
        modFileIO::LogCaught(caught);
        if (checked)
            checked->clear();
        return std::nullopt;
    }
    if (checked)
        *checked = RememberedChecks(items, CheckedItems);
    return items;
}

// Three kinds of answer: a positive count, 0 for a day with nothing left, and -1 after the notice
// when the list could not be read. Callers must not take -1 for an empty day.
int frmMDIAssistantChecklist::WholeListCount() {
    const std::optional<QStringList> items = WholeList(nullptr);
    if (!items) {
        modValidation::ShowUnableToRead(ChecklistUnreadText());
        return -1;
    }
    return int(items->size());
}

// Looks for an unticked item, so an empty set of flags answers true. That covers a day with no
// routines and also a list that could not be read, which is why WholeListCount has to be asked to
// tell the two apart.
bool frmMDIAssistantChecklist::IsAllItemsChecked() {
    QList<bool> checked;
    WholeList(&checked);
    return !checked.contains(false);
}

QString frmMDIAssistantChecklist::GetCompletedRoutines() {
    QList<bool> checked;
    const std::optional<QStringList> items = WholeList(&checked);
    // items and checked come from one read and match place by place. An unreadable list gives an
    // empty text.
    return items ? CompletedRoutinesOf(*items, checked, modMain::gstrCurrentUser) : QString();
}

// Unticking reaches only the items now listed; clearing CheckedItems as well drops the ticks
// remembered for other categories, which would otherwise return with the next refill.
void frmMDIAssistantChecklist::ResetChecks() {
    modUI::CheckAllListItems(*qvlstchk, false);
    CheckedItems.clear();
    if (qvlstchk->ListCount() > 0)
        qvlstchk->setListIndex(0);
    ItemClick();
}

// ---- State ----

QStringList frmMDIAssistantChecklist::OwnStateValues() const {
    // The next opening lists every category's routines: the checks and the
    // selected routine are written as their places in that list, whatever
    // category the window shows now. Checks in a list that cannot be read are
    // none; the routine then keeps its place as shown. After them the selected
    // routine's name, which finds it again in a later session, whose list
    // lacks the routines done since.
    QList<bool> checked;
    const std::optional<QStringList> whole = WholeList(&checked);
    // Each place is followed by an apostrophe, so ticks on the first and third of three items are
    // written as 0'2' and no ticks as an empty text.
    QString positions;
    for (int i = 0; i < checked.size(); ++i)
        if (checked[i])
            positions += QString::number(i) + QLatin1Char('\'');
    return {positions, QString::number(modUI::PlaceWhenListedAgain(*qvlstchk, whole)),
            modUI::ChosenEntryText(*qvlstchk)};
}

void frmMDIAssistantChecklist::ApplyOwnState(const QStringList& fields) {
    // Checks come back only from a file of this session: positions saved on an
    // earlier visit would tick routines never done today. The routine chosen
    // comes back in any session.
    const QFileInfo file(modMain::gstrDataPath + QLatin1Char('/') + StateFileName());
    const std::optional<vb::Date> start = vb::ParseDate(modMain::gstrSessionStart);
    // The file must have been written at or after the session's start. If the start does not
    // parse, the ticks are not restored.
    const bool thisSession = start && file.exists() && file.lastModified() >= start->toQDateTime();
    QList<int> positions;
    // The values from OwnStateValues begin at field 1. Empty pieces are skipped, so the closing
    // apostrophe adds no place: 0'2' gives 0 and 2. A piece that is not a number throws before any
    // tick is changed.
    for (const QString& piece : fields.value(1).split(QLatin1Char('\''), Qt::SkipEmptyParts)) {
        bool ok = false;
        positions << piece.toInt(&ok);
        if (!ok)
            throw std::runtime_error("checked item");
    }
    bool ok = false;
    // Unlike the ticks, this field is required: a missing one reads as empty text, fails to
    // convert and throws.
    const int selected = fields.value(2).toInt(&ok);
    if (!ok)
        throw std::runtime_error("selected item");
    if (thisSession) {
        QList<bool> checked;
        // An unreadable list becomes an empty one here, and the range test below then rejects
        // every saved place.
        const QStringList items = WholeList(&checked).value_or(QStringList());
        for (int p : positions)
            if (p >= 0 && p < items.size() && !checked[p]) {
                // Marking the flag at once means a place that appears twice in the file is added
                // to CheckedItems once; items already remembered are skipped the same way.
                checked[p] = true;
                CheckedItems << items[p];
            }
        // CheckedItems now holds texts, so the ticks land correctly in whatever category is listed
        // at this moment.
        RecheckRememberedItems();
    }
    // By its name where the file keeps one (a file written before holds the
    // place alone); a routine no longer listed leaves the first.
    modUI::ChooseKeptEntry(*qvlstchk, modShell::StateReader(fields, StateFileName()).Added(3), selected, 0);
    ItemClick();
}

// Takes the width and height in twips and stacks the list, its label and the instructions from top
// to bottom. Each is placed from the finished geometry of the one above, so the order of the steps
// matters.
void frmMDIAssistantChecklist::LayoutContent(int w, int h) {
    const int windowHeight = int(modControls::PixelsToTwipsY(height()));
    // The list starts at 4680 and leaves 40 twips at the right: a width of 8000 gives 3280, ending
    // at 7960. Its height is 34 percent of the window, so 6000 twips give 2040.
    qvlstchk->setGeometry(modUI::TwipsRect(4680, 720, w - 4720, int(windowHeight * 0.34)));
    const QRect list = qvlstchk->geometry();
    qvlbl[103]->move(qvlbl[103]->x(), list.bottom() + 1 + modUI::TwipsRect(0, 30, 0, 0).y());
    const int textTop = qvlbl[103]->geometry().bottom() + 1 + modUI::TwipsRect(0, 15, 0, 0).y();
    const int bottom = modUI::TwipsRect(0, h - 120, 0, 0).y();
    // These values are already pixels. The instructions take what is left above a margin of 120
    // twips, but at least 20 pixels, since a low window could make the difference negative.
    qvtxtm->setGeometry(list.x(), textTop, list.width(), std::max(bottom - textTop, 20));
    // The date stands 480 twips left of the frame's right edge, clear of the toolbar picture.
    const int frameWidth = int(modControls::PixelsToTwipsX(fra->width()));
    const int labelWidth = int(modControls::PixelsToTwipsX(qvlbl[0]->width()));
    // Computed from the right edge because the date's width varies with its text. In a frame 8000
    // twips wide, a label of 1800 starts at 5720.
    qvlbl[0]->move(modUI::TwipsRect(frameWidth - labelWidth - 480, 80, 0, 0).topLeft());
}

// ---- Commands ----

void frmMDIAssistantChecklist::ShowArrivalDepartureTimes() {
    // With option_2 on, the schedule opens for "All Assistants"; otherwise it shows the current
    // user alone.
    modSchedule::ShowScheduleForDate(this, modMain::gudtOptions.option_2 ? QStringLiteral("All Assistants")
                                                                         : modMain::gstrCurrentUser,
                                     SessionDateText());
}

// Opens the newest training manual in the user's folder, or says that there is none. A file counts
// as a manual if its name starts with "tm" or, for a suffix starting with "htm", if its meta tags
// carry that type code. An empty folder name skips the search.
void frmMDIAssistantChecklist::ShowTrainingManual() {
    const QString folder = modUserMail::InboxFolder(modMain::gstrCurrentUser);
    QString found;
    if (!folder.isEmpty()) {
        modFileIO::EnsureDataFolder(QStringLiteral("Employee Documents"));
        modFileIO::EnsureDataFolder(folder);
        QDateTime latest;
        const QDir dir(modMain::gstrDataPath + QLatin1Char('/') + folder);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            // A saved manual is named "Training Manual m d yy"; its meta type says what it is.
            bool manual = info.fileName().startsWith(QStringLiteral("tm"), Qt::CaseInsensitive);
            if (!manual && info.suffix().startsWith(QStringLiteral("htm"), Qt::CaseInsensitive)) {
                QFile f(info.filePath());
                // Only the first 65536 bytes are read, so the type tag has to stand within them. A
                // file that does not open is passed over.
                if (f.open(QIODevice::ReadOnly))
                    manual = SameText(modFileIO::ParseDocumentMetaTags(
                                          modFileIO::DecodeTextFromFile(f.read(1 << 16), info.filePath()))
                                          .typeCode,
                                      QStringLiteral("tm"));
            }
            if (!manual)
                continue;
            QDateTime minute = info.lastModified();
            // Seconds are dropped, so files saved in the same minute count as equally new. The
            // later > is strict and the files come sorted by name: of two saved at 10:05:10 and
            // 10:05:50, the first by name wins.
            minute.setTime(QTime(minute.time().hour(), minute.time().minute()));
            if (found.isEmpty() || minute > latest) {
                found = info.fileName();
                latest = minute;
            }
        }
    }
    if (!found.isEmpty()) {
        modFileIO::ShowDocument(QStringLiteral("Training Manual"), folder, found);
        return;
    }
    vb::MsgBox(QStringLiteral("Your training manual is not ready yet.   ") + kCrLf + kCrLf +
                   QStringLiteral("Contact your employer/client for") + kCrLf + QStringLiteral("help.") + kCrLf + kCrLf,
               vb::vbOKOnly | vb::vbInformation);
}

// Lets the user rearrange their own routines for the day and writes the result. The option is
// tested again here, so the command does nothing if it is called while switched off. Any response
// but "OK" leaves the day as it is.
void frmMDIAssistantChecklist::ModifySchedule(const QString& date) {
    if (!modMain::gudtOptions.option_10)
        return;
    const QString user = modMain::gstrCurrentUser;
    const modSchedule::RoutinesAnswer answer =
        modSchedule::ScheduleOwnDay(modMain::Services().mainWindow(), user, date);
    modMain::Services().refreshScreen();
    if (answer.response != QLatin1String("OK"))
        return;
    vb::Hourglass busy;
    const QString result = answer.routines;
    // The item's text is kept because the new schedule may move it; it is sought again after the
    // list has been refilled.
    const QString remembered = qvlstchk->ListIndex() >= 0 ? qvlstchk->List(qvlstchk->ListIndex()) : QString();
    try {
        // If the write throws, nothing is assigned, and the early return below leaves both
        // DaySchedule and the visible list as they were.
        DaySchedule = ReplaceOwnIncompleteGroups(ScheduleDay(date), user, result);
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        modAssistant::ShowScheduleNotSavedMsg(date);
        return;
    }
    // Goes back to the first category, so the refill below does not use the filter that was chosen
    // before the change.
    if (qvcbol->ListCount() > 0)
        qvcbol->setListIndex(0);
    CategoryClick();
    if (!remembered.isEmpty()) {
        modUI::SelectListItemByText(*qvlstchk, remembered);
        ItemClick();
    }
}

void frmMDIAssistantChecklist::FillInForAssistant() {
    // Asked again at the moment of use, since the number of active assistants may have changed
    // since the window was built.
    if (!Offered(110))
        return;
    QWidget* main = modMain::Services().mainWindow();
    const modSchedule::AssistantSelection choice =
        modSchedule::SelectAssistant(QStringLiteral("Fill In"), QString(), main);
    if (choice.response != QLatin1String("OK"))
        return;
    frmFillIn wizard(main);
    wizard.InitForm(choice.assistant, SessionDateText());
    vb::ShowModal(&wizard, main);
    modMain::Services().refreshScreen();
    const QString response = wizard.Response;
    // Refilled only after a written change, so that the routines taken over appear in the user's
    // own list.
    if (response == QLatin1String("OK"))
        CategoryClick();
}

const QWidget* frmMDIAssistantChecklist::MouseMoveSpare() const {
    return qvcbol;
}
