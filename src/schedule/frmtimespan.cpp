/*
 * Lets the user set a span of days: a start and end date, all weekdays or chosen ones, every or
 * every other, and optionally a worksheet to schedule from. The constructor builds the controls
 * from small tables and sets the starting choices, which InitForm, SetData or RestoreState can
 * then replace. The weekday part works on two lists, days left out in lst[0] and days taken in
 * lst[1], with MoveDays passing names between them. The options form three pairs whose partners
 * are found by index arithmetic. OK checks everything before saving and finishing, while Cancel
 * saves without checks; Value and GetData hand over the result.
 */
#include "schedule/frmtimespan.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "core/dataops.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/referencelists.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/textfiles.h"
#include "documents/htmlhelp.h"
#include "model/schedule/worksheetschedules.h"
#include "schedule/scheduleforms.h"
#include "core/ui/dialogkit.h"
#include "platform/format.h"
#include "platform/msgbox.h"

#include <QPushButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QStringList Items(const QvList3* list) {
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i)
        items << list->List(i);
    return items;
}

// Empties the list and adds back the weekday names it held, Monday first, once each.
void SortWeekdayList(QvList3* list) {
    // The names are copied out before Clear, which would otherwise lose them. The list is rebuilt
    // in the spelling of WeekdaysMondayFirst, so "friday", "Monday" becomes "Monday", "Friday",
    // and text that is no weekday drops out.
    const QStringList held = Items(list);
    list->Clear();
    for (const QString& day : WeekdaysMondayFirst())
        if (held.contains(day, Qt::CaseInsensitive))
            list->AddItem(day);
    // The sort leaves no row selected, so a row number taken before it must not be used after it.
    list->setListIndex(-1);
}

void Fill(QvList3* list, const QStringList& items) {
    list->Clear();
    for (const QString& item : items)
        list->AddItem(item);
}
} // namespace

frmTimeSpan::frmTimeSpan(QWidget* parent) : QvResponseDialog(parent, true, true) {
    setObjectName("frmTimeSpan");
    setWindowTitle("Time Span Editor");
    setFixedSize(TwipsRect(0, 0, 7320, 6060).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    fra[0] = new QGroupBox(this);
    fra[0]->setGeometry(TwipsRect(120, 0, 7095, 5430));
    // The options Every and Every Other are placed at top 0 of this box, on its title line, so the
    // title itself stays blank.
    fra[1] = new QGroupBox(" ", fra[0]);
    fra[1]->setGeometry(TwipsRect(600, 1620, 5895, 2295));
    fra[2] = new QGroupBox(fra[0]);
    fra[2]->setFlat(true);
    // Without a border this box is only a holder for the replace and add options, directly under
    // the worksheet list (4485 + 360 = 4845).
    fra[2]->setStyleSheet("QGroupBox { border: 0; }");
    fra[2]->setGeometry(TwipsRect(240, 4845, 6735, 300));
    for (auto& [i, f] : fra)
        f->setObjectName(QString("fra(%1)").arg(i));

    // One table row for each control. The rectangle is relative to the parent, so a control moved
    // to another box needs new numbers.
    struct Place {
        int index;
        QWidget* parent;
        QRect rect;
        const char* caption;
    };
    // The index is the key in the map and not the position on screen: label 4 is "From" and stands
    // between 0 and 1.
    const Place labels[] = {{0, fra[0], TwipsRect(120, 140, 2055, 240), "&Time Span After Today:"},
                            {4, fra[0], TwipsRect(2640, 440, 555, 240), "&From:"},
                            {1, fra[0], TwipsRect(5010, 420, 345, 240), "&To:"},
                            // 90 twips above their design place: at the Large font the
                            // auto-sized labels would reach into the lists below them.
                            {2, fra[1], TwipsRect(240, 270, 1230, 240), "E&xclude Days:"},
                            {3, fra[1], TwipsRect(3840, 270, 1215, 240), "Incl&ude Days:"}};
    for (const Place& p : labels) {
        qvlbl[p.index] = new QvLabel3(p.parent);
        qvlbl[p.index]->setObjectName(QString("qvlbl(%1)").arg(p.index));
        qvlbl[p.index]->setGeometry(p.rect);
        qvlbl[p.index]->setCaption(p.caption);
        qvlbl[p.index]->setAutoSize(true);
        qvlbl[p.index]->setRolloverColor(65535);
    }
    qvcbol[1] = new QvCboList3(fra[0]);
    qvcbol[1]->setGeometry(TwipsRect(480, 450, 1935, 360));
    qvcbol[0] = new QvCboList3(fra[0]);
    qvcbol[0]->setGeometry(TwipsRect(2250, 4485, 2535, 360));
    qvcbol[0]->setEnabledState(false);
    for (int i : {0, 1}) {
        qvcbol[i]->setObjectName(QString("qvcbol(%1)").arg(i));
        connect(qvcbol[i], &QvControl::Click, this, [this, i] { qvcbol_Click(i); });
        dt[i] = new QvDT3(fra[0]);
        dt[i]->setObjectName(QString("dt(%1)").arg(i));
        // Index 0 is the start date and 1 the end date, here and wherever dt is used.
        dt[i]->setGeometry(TwipsRect(i == 0 ? 3450 : 5490, 420, 1455, 375));
        dt[i]->setToolTipText(i == 0 ? "Time span start date" : "Time span end date");
    }
    const Place options[] = {{2, fra[0], TwipsRect(120, 900, 1095, 255), "All Da&ys"},
                             {3, fra[0], TwipsRect(120, 1260, 1815, 255), "&Some Days Only"},
                             {0, fra[1], TwipsRect(120, 0, 855, 255), "&Every"},
                             {1, fra[1], TwipsRect(960, 0, 1455, 255), "E&very Other:"},
                             {4, fra[2], TwipsRect(720, 30, 2655, 255), "&Replace Current Schedule"},
                             {5, fra[2], TwipsRect(3600, 30, 2655, 255), "A&dd To Current Schedule"}};
    // Looked up by option index, not by row of the table above: the first row is option 2, so it
    // takes the third text, "Add days in span".
    const char* optionTips[] = {"Every selected",
                                "Every other selected",
                                "Add days in span",
                                "Selected days in span",
                                "Replace all items on current schedule with the worksheet",
                                "Add to current schedule"};
    for (const Place& p : options) {
        opt[p.index] = new QvOpt3(p.parent);
        opt[p.index]->setObjectName(QString("opt(%1)").arg(p.index));
        opt[p.index]->setGeometry(p.rect);
        opt[p.index]->setCaption(p.caption);
        opt[p.index]->setToolTipText(optionTips[p.index]);
        opt[p.index]->setRolloverColor(65535);
        // The index is copied into the lambda, because the loop's p is gone by the time a click
        // comes.
        connect(opt[p.index], &QvControl::Click, this, [this, i = p.index] { OptClick(i); });
    }
    for (int i : {0, 1}) {
        lst[i] = new QvList3(fra[1]);
        lst[i]->setObjectName(QString("lst(%1)").arg(i));
        lst[i]->setGeometry(TwipsRect(i == 0 ? 240 : 3840, 600, 1815, 1455));
        // The week shows whole: at a larger font the styler grows the lists and
        // moves what lies below them.
        lst[i]->setRowsShown(7);
        lst[i]->installEventFilter(this);
        // The key events go to the widget that has the focus, which can be the QListWidget inside
        // the control, so the filter is set on both.
        for (QWidget* inner : lst[i]->findChildren<QListWidget*>())
            inner->installEventFilter(this);
    }
    const Place dayButtons[] = {{0, fra[1], TwipsRect(2325, 600, 1110, 420), "&Add"},
                                {1, fra[1], TwipsRect(2340, 1080, 1095, 420), "Re&move"},
                                {2, fra[1], TwipsRect(2340, 1560, 1095, 420), "C&lear"}};
    const char* dayTips[] = {"Add day", "Remove day", "Clear days"};
    for (const Place& p : dayButtons) {
        qvcmd[p.index] = modDialogKit::MakeButton(p.parent, QString("qvcmd(%1)").arg(p.index), p.caption);
        qvcmd[p.index]->setGeometry(p.rect);
        qvcmd[p.index]->setRolloverBevel(true);
        qvcmd[p.index]->setContainerToolTipText(dayTips[p.index]);
        // The button index is also the command MoveDays takes: 0 adds, 1 removes, 2 clears.
        connect(qvcmd[p.index], &QvControl::Click, this, [this, i = p.index] { MoveDays(i); });
    }
    auto* line = new QFrame(fra[0]);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(TwipsRect(1200, 4080, 4540, 30));
    qvchk = new QvChk3(fra[0]);
    qvchk->setObjectName("qvchk");
    qvchk->setGeometry(TwipsRect(240, 4200, 4215, 255));
    qvchk->setCaption("C&alendar Routine Schedule from Worksheet");
    qvchk->setToolTipText("Schedule based on valid worksheet");
    connect(qvchk, &QvControl::Click, this, [this] { WorksheetClick(); });
    // Replace and add start disabled like the worksheet list, because they matter only with the
    // check box on; WorksheetClick switches all three together.
    opt[4]->setEnabledState(false);
    opt[5]->setEnabledState(false);
    // The left edges fall at 4185, 5213 and 6241, so the last button ends at 7216, level with the
    // right edge of fra[0] (120 + 7095 = 7215).
    modSchedule::AddOkCancelHelp(
        this, cmd, [](int i) { return QRect(4185 + 1028 * i, 5565, 975, 375); }, [this] { OK(); },
        [this] { Cancel(); },
        [this] { modHTMLHelp::ShowHelpTopic(parentWidget(), "Quorv.chm", "UsingOtherTimeSpan.htm"); });
    // The order of this list is the tab order. Each label stands just before the field it names,
    // so a new field should go in together with its label.
    modDialogKit::NumberTabIndexes({qvlbl[0], qvcbol[1], qvlbl[4],  dt[0],  qvlbl[1], dt[1],    opt[2],   opt[3],
                                      opt[0],   opt[1],    qvlbl[2],  lst[0], qvcmd[0], qvcmd[1], qvcmd[2], qvlbl[3],
                                      lst[1],   qvchk,     qvcbol[0], opt[4], opt[5],   cmd[0],   cmd[1],   cmd[2]});
    modControls::ApplyTabOrder(this);

    m_hotKeys = modDialogKit::StyleDialog(this);
    modDialogKit::EndRolloversOnFocus(this, {qvchk, qvcmd[0], qvcmd[1], qvcmd[2], cmd[0], cmd[1], cmd[2], dt[0],
                                               dt[1], opt[0], opt[1], opt[2], opt[3], opt[4], opt[5]});
    modControls::EndRolloversOnMouseMove(this, {fra[0], fra[1], fra[2]});
    for (QvControl* c :
         std::initializer_list<QvControl*>{qvcbol[0], qvcbol[1], qvchk,    qvcmd[0], qvcmd[1], qvcmd[2], qvlbl[0],
                                           qvlbl[1],  qvlbl[2],  qvlbl[3], qvlbl[4], dt[0],    dt[1],    lst[0],
                                           lst[1],    opt[0],    opt[1],   opt[2],   opt[3],   opt[4],   opt[5]})
        modControls::ShowHelpOnWhatsThis(c);

    // Load: the quick ranges with "This Month" applied, the weekday lists, the worksheets.
    Choose(2);
    Choose(0);
    Choose(5);
    // Matches the All Days choice above: the weekday box stays off until Some Days Only is chosen.
    EnableWeekdayGroup(false);
    modUI::FillDateRangeCombo(*qvcbol[1], 1);
    // The pickers and the Click connection must exist by now, since choosing a range is what fills
    // the two dates through qvcbol_Click.
    modUI::SelectListItemByText(*qvcbol[1], "This Month");
    modUI::FillWeekdayCombo(*lst[0]);
    lst[1]->Clear();
    // A list that cannot be read is said by the opening, and again when it is
    // wanted later (the check box turned on, or OK with it on).
    ReadWorksheets(true);
}

// Fills the worksheet list only after a complete read and returns whether it was one. After a
// failed read the list keeps what it had and m_worksheetsRead stays false, which makes
// WorksheetClick and OK try again. With say false a failure passes without a message.
bool frmTimeSpan::ReadWorksheets(bool say) {
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    const QStringList names = FillWorksheetList(std::nullopt, &read);
    m_worksheetsRead = read == modDataOps::ListRead::Complete;
    if (m_worksheetsRead) {
        modDataOps::FillListItems(*qvcbol[0], names);
        // A list read late shows the remembered choice, as a restore would have:
        // the worksheet of that name, wherever the list has it.
        ChooseSavedWorksheet();
    } else if (say)
        modValidation::ShowUnableToRead(QStringLiteral("worksheets"),
                                        {"The worksheets could not be read   ", "from your records."});
    return m_worksheetsRead;
}

// A blank picker gives a default date instead of failing, so a caller that must tell blank from a
// real date looks at the picker's own value, as SaveDialogState does.
vb::Date frmTimeSpan::DateOf(int index) const {
    const vb::Variant v = dt.at(index)->Value();
    return v.isNull() ? vb::Date() : vb::CDate(v);
}

// An even index has its partner one above and an odd one its partner one below: Choose(3) clears
// option 2 and sets option 3. New options must keep to this numbering.
void frmTimeSpan::Choose(int index) {
    // The three option pairs: all or some days, every or every other, replace or add.
    const int other = index % 2 == 0 ? index + 1 : index - 1;
    opt[other]->setValue(false);
    opt[index]->setValue(true);
}

// Sets the dialog from text values. Days are only taken out of lst[0], never put back, so that
// list must still hold the whole week as the constructor filled it.
void frmTimeSpan::InitForm(const QString& StartDate, const QString& EndDate, const QString& allorsome,
                           const QString& everyorother, const QString& daysbardelim) {
    dt[0]->setValue(StartDate);
    dt[1]->setValue(EndDate);
    // Case is ignored, and anything other than "All" counts as some days; in the same way anything
    // other than "every" below counts as every other.
    const bool all = allorsome.compare("All", Qt::CaseInsensitive) == 0;
    Choose(all ? 2 : 3);
    EnableWeekdayGroup(!all);
    Choose(everyorother.compare("every", Qt::CaseInsensitive) == 0 ? 0 : 1);
    QStringList days = daysbardelim.split('|');
    // Each day is expected to end with a bar: "Monday|Friday|" splits into "Monday", "Friday" and
    // an empty piece, which is dropped here. An empty string gives one empty piece and so no days.
    days.removeLast();
    lst[1]->Clear();
    for (const QString& day : days) {
        lst[1]->AddItem(day);
        // Counts down because removing a row moves up the rows after it; counting up would skip
        // one.
        for (int i = lst[0]->ListCount() - 1; i >= 0; --i)
            if (lst[0]->List(i).compare(day, Qt::CaseInsensitive) == 0)
                lst[0]->RemoveItem(i);
    }
    // Besides ordering the days, this removes repeats and names that are no weekday, which the
    // loop above adds unchecked.
    SortWeekdayList(lst[1]);
    UpdateDayButtons();
}

// Only the quick range list (1) has work to do here; a click in the worksheet list (0) changes
// nothing until OK.
void frmTimeSpan::qvcbol_Click(int Index) {
    if (Index != 1 || qvcbol[1]->ListIndex() < 0)
        return;
    modUI::SetDateRange(qvcbol[1]->List(qvcbol[1]->ListIndex()), *dt[0], *dt[1]);
    // A period that could not be read leaves both pickers blank for OK to refuse.
    if (modValidation::IsUnread(dt[0]))
        return;
    const vb::Date today = vb::Today();
    // A span begins tomorrow at the earliest. If a range starting on 1 June is picked on 15 June,
    // the difference is -14, so the start becomes 16 June; the end stays as the range set it.
    if (DayDifference(today, DateOf(0)) < 1)
        dt[0]->setValue(vb::Variant(today + 1));
}

// Runs on a click and is also called directly by SetData and RestoreState, to bring the weekday
// box in line with the option they set.
void frmTimeSpan::OptClick(int index) {
    if (index == 2 || index == 3 || index == 0 || index == 1 || index == 4 || index == 5) {
        const int other = index % 2 == 0 ? index + 1 : index - 1;
        // The partner is cleared only when this option is on, so a call for an option that is off
        // cannot leave both of a pair off.
        if (opt[index]->Value())
            opt[other]->setValue(false);
    }
    if (index == 2)
        EnableWeekdayGroup(false);
    else if (index == 3)
        EnableWeekdayGroup(true);
    // Must follow EnableWeekdayGroup, which turns on every button in the box, even one whose list
    // is empty.
    UpdateDayButtons();
}

void frmTimeSpan::EnableWeekdayGroup(bool enabled) {
    // Only controls placed directly in the box are switched, not parts nested inside them. The
    // Every and Every Other options are among them, so they go off with All Days too.
    for (QvControl* c : fra[1]->findChildren<QvControl*>(QString(), Qt::FindDirectChildrenOnly))
        c->setEnabled(enabled);
}

void frmTimeSpan::UpdateDayButtons() {
    // With All Days chosen the whole box is off, and going on here could turn single buttons back
    // on inside it.
    if (!opt[3]->Value())
        return;
    qvcmd[0]->setEnabled(lst[0]->ListCount() > 0);
    qvcmd[1]->setEnabled(lst[1]->ListCount() > 0);
    qvcmd[2]->setEnabled(lst[1]->ListCount() > 0);
}

// Index 0 moves the selected day into the span, 1 takes it back out, and 2 empties the span. A day
// leaves one list as it enters the other, so it stands in just one of them.
void frmTimeSpan::MoveDays(int index) {
    // Clearing also refills lst[0] with the full week, which SetData uses as its clean starting
    // point.
    if (index == 2) {
        lst[1]->Clear();
        Fill(lst[0], WeekdaysMondayFirst());
        lst[0]->setListIndex(-1);
        UpdateDayButtons();
        return;
    }
    QvList3* from = lst[index == 0 ? 0 : 1];
    QvList3* to = lst[index == 0 ? 1 : 0];
    const int selected = from->ListIndex();
    // Without a selected row there is nothing to move: a beep, and the focus goes to the list
    // where a day must be picked.
    if (selected < 0) {
        vb::Beep();
        from->setFocus();
        return;
    }
    // The text is read before the row is removed. Only the receiving list needs sorting, since
    // taking a row out keeps the order of the rest.
    to->AddItem(from->List(selected));
    from->RemoveItem(selected);
    SortWeekdayList(to);
    UpdateDayButtons();
}

void frmTimeSpan::WorksheetClick() {
    // A worksheet list that is still disabled shows that the box has just been turned on, so the
    // test below must come before setEnabledState. Only then, and only after a failed read, are
    // the worksheets read again.
    const bool on = qvchk->Value();
    // Before the dialog shows (its remembered inputs), the opening has said it.
    if (on && !qvcbol[0]->Enabled() && !m_worksheetsRead)
        ReadWorksheets(isVisible());
    qvcbol[0]->setEnabledState(on);
    opt[4]->setEnabledState(on);
    opt[5]->setEnabledState(on);
}

TimeSpanValue frmTimeSpan::Value() const {
    // The values are matched by position, and the two flags side by side are all days first, then
    // every. Swapped, they would still compile. The included days are given even when All Days is
    // on.
    return {DateOf(0), DateOf(1), opt.at(2)->Value(), opt.at(0)->Value(), Items(lst.at(1))};
}

QStringList frmTimeSpan::GetData() const {
    return Value().Elements();
}

// The counterpart of GetData. Elements that do not form a time span leave the dialog unchanged.
void frmTimeSpan::SetData(const QStringList& data) {
    const std::optional<TimeSpanValue> v = TimeSpanValue::FromElements(data);
    if (!v)
        return;
    // Puts the whole week back in lst[0] first, because the loop below can only move days it finds
    // there.
    MoveDays(2);
    dt[0]->setValue(vb::Variant(v->start));
    dt[1]->setValue(vb::Variant(v->end));
    Choose(v->every ? 0 : 1);
    Choose(v->allDays ? 2 : 3);
    OptClick(v->allDays ? 2 : 3);
    for (const QString& day : v->days) {
        // Clearing the selection first means a day that is not found leaves nothing selected and
        // is passed over; otherwise the row selected before could be moved in its place.
        lst[0]->setListIndex(-1);
        modUI::SelectListItemByText(*lst[0], day);
        if (lst[0]->ListIndex() >= 0)
            MoveDays(0);
    }
}

// Writes the inputs to the state file that RestoreState reads. Both OK and Cancel call it, so the
// saved values need not have passed OK's checks.
void frmTimeSpan::SaveDialogState() const {
    TimeSpanState s;
    s.quickRange = qvcbol.at(1)->ListIndex();
    // The dates as the pickers hold them, the user's picks included.
    const auto date = [this](int i) {
        // A blank picker is saved as empty text, not as the default date DateOf would give.
        return dt.at(i)->Value().isNull() ? QString() : vb::FormatDate(DateOf(i), "m/d/yyyy");
    };
    s.start = date(0);
    s.end = date(1);
    s.allDays = opt.at(2)->Value();
    s.someDays = opt.at(3)->Value();
    s.every = opt.at(0)->Value();
    s.everyOther = opt.at(1)->Value();
    s.excluded = Items(lst.at(0));
    s.included = Items(lst.at(1));
    s.fromWorksheet = qvchk->Value();
    // If the worksheets were never read, the list says nothing about the user's choice, so the
    // name remembered from the last state is written back instead of being lost.
    s.worksheet = m_worksheetsRead ? modUI::StateChoiceValue(*qvcbol.at(0)) : m_savedWorksheet;
    s.replace = opt.at(4)->Value();
    s.add = opt.at(5)->Value();
    modFileIO::WriteTextFile(s.ToLine(), modMain::gstrDataPath + "/" + modUI::kTimeSpanStateFile);
}

// Called after a late read of the worksheets as well as by RestoreState, so the remembered name is
// chosen whichever of the two comes last. A failure is logged and goes no further.
void frmTimeSpan::ChooseSavedWorksheet() {
    // Checked when the file was read; a worksheet gone leaves the list as it is.
    try {
        modUI::ChooseStateEntry(*qvcbol[0], m_savedWorksheet);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// Returns true only if a saved state was put into the controls. A damaged file is deleted, so the
// next opening finds no state instead of the same damage.
bool frmTimeSpan::RestoreState() {
    const TimeSpanStateRead read = ReadTimeSpanState(modUI::ReadStateFile(modUI::kTimeSpanStateFile));
    if (read.kind == TimeSpanStateRead::NoState)
        return false;
    if (read.kind == TimeSpanStateRead::Damaged) {
        modUI::DeleteStateFile(modUI::kTimeSpanStateFile);
        unsetCursor();
        return false;
    }
    const TimeSpanState& s = read.state;
    try {
        // Called only for its check, with the result dropped. It comes before any control is
        // changed, so a bad worksheet entry leaves the dialog as it was.
        modUI::StateChoiceIndex(*qvcbol[0], s.worksheet);
    } catch (const std::exception& caught) {
        // A worksheet that is neither a name nor a place: the file is damaged.
        modFileIO::LogCaught(caught);
        modUI::DeleteStateFile(modUI::kTimeSpanStateFile);
        unsetCursor();
        return false;
    }
    m_savedWorksheet = s.worksheet;
    // The quick range goes in before the dates, because a click raised by it would overwrite both
    // pickers and the saved dates must win.
    qvcbol[1]->setListIndex(s.quickRange);
    // A saved start that has passed starts tomorrow.
    const vb::Date tomorrow = vb::Now() + 1;
    const std::optional<vb::Date> start = vb::ParseDate(s.start);
    // Now() + 1 carries the time of day, which floor cuts off. A start of 3/10 restored on 3/12 at
    // 15:00 is three days before tomorrow, so it becomes 3/13 without a time. A start that cannot
    // be parsed goes in as saved.
    dt[0]->setValue(start && DayDifference(*start, tomorrow) > 0 ? vb::Variant(vb::Date(std::floor(tomorrow.serial())))
                                                                 : vb::Variant(s.start));
    dt[1]->setValue(s.end);
    opt[2]->setValue(s.allDays);
    if (s.allDays)
        OptClick(2);
    opt[3]->setValue(s.someDays);
    if (s.someDays)
        OptClick(3);
    opt[0]->setValue(s.every);
    opt[1]->setValue(s.everyOther);
    // The lists are filled as saved, without MoveDays, after OptClick has already set the buttons
    // for the old contents; that is why UpdateDayButtons runs again at the end.
    Fill(lst[0], s.excluded);
    Fill(lst[1], s.included);
    qvchk->setValue(s.fromWorksheet);
    // The direct call enables the worksheet list and its two options, and reads the worksheets
    // again if the first read failed.
    if (s.fromWorksheet)
        WorksheetClick();
    ChooseSavedWorksheet();
    opt[4]->setValue(s.replace);
    opt[5]->setValue(s.add);
    UpdateDayButtons();
    return true;
}

void frmTimeSpan::Cancel() {
    SaveDialogState();
    Finish("Cancel");
}

// Checks the dates, then the days, then the worksheet. The first check that fails shows its
// message and returns with the dialog still open, so nothing is saved or finished until all have
// passed.
void frmTimeSpan::OK() {
    const vb::Date today = vb::Today();
    if (const std::optional<char> fault = CheckTimeSpanDates(DateOf(0), DateOf(1), today)) {
        vb::MsgBox(TimeSpanDateMessage(*fault), vb::vbExclamation);
        // Only fault 'A' gets a new start date, tomorrow; after the others the dates stay as
        // entered for the user to correct.
        if (*fault == 'A')
            dt[0]->setValue(vb::Variant(today + 1));
        dt[0]->setFocus();
        return;
    }
    // With All Days every weekday counts, whatever the lists hold.
    if (!opt[2]->Value() && lst[1]->ListCount() == 0) {
        vb::MsgBox("Invalid day selection." + kCrLf + kCrLf + "Select the days you would like included   " + kCrLf +
                       "in your time span.",
                   vb::vbExclamation);
        lst[0]->setFocus();
        return;
    }
    if (qvchk->Value()) {
        // Worksheets that could not be read are no proof that none is valid: read
        // again, and a list read only now is shown for the choice before anything else.
        if (!m_worksheetsRead) {
            ReadWorksheets(true);
            qvcbol[0]->setFocus();
            return;
        }
        if (qvcbol[0]->ListCount() == 0) {
            vb::MsgBox("Invalid worksheet selection." + kCrLf + kCrLf + "You must create a valid worksheet   " + kCrLf +
                           "before it can be used to create a " + kCrLf + "schedule." + kCrLf + kCrLf +
                           "Validate your worksheet and try again.   " + kCrLf + kCrLf,
                       vb::vbExclamation);
            return;
        }
        // A list with entries can still have none chosen, for example when the remembered
        // worksheet no longer exists.
        if (qvcbol[0]->ListIndex() < 0) {
            modValidation::ShowInvalidSelectionMsg(this, "Worksheet");
            return;
        }
        // Both ways of using a worksheet ask first, in their own words; No returns to the dialog
        // with the choices kept.
        if (opt[4]->Value()) {
            if (vb::MsgBox("Confirm schedule worksheet." + kCrLf + kCrLf +
                               "Continue to replace the current routine schedule  " + kCrLf +
                               "with the routine schedule in the worksheet   " + kCrLf + "for the entire time span? " +
                               kCrLf + kCrLf,
                           vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
                return;
        } else if (opt[5]->Value()) {
            if (vb::MsgBox("Confirm schedule worksheet." + kCrLf + kCrLf +
                               "Continue to add the schedule in the worksheet to   " + kCrLf +
                               "the current schedule for the entire time span?" + kCrLf + kCrLf,
                           vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
                return;
        }
    }
    SaveDialogState();
    Finish("OK");
}

// Lets the Delete key, on its release, move the selected day out of whichever weekday list it was
// used in.
bool frmTimeSpan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (int i : {0, 1})
            if ((watched == lst[i] || watched->parent() == lst[i]) &&
                modControls::PressedIn(static_cast<QKeyEvent*>(event), lst[i])) {
                // The list number serves as the command: Delete in lst[0] adds the day to the
                // span, and in lst[1] takes it out again.
                MoveDays(i);
                lst[i]->setFocus();
                // The key is used up here, so the list does not act on it as well.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
