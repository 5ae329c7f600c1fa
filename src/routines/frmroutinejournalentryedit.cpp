/*
 * An editor for one stored journal entry: its times, hours, rates, payment and routines. InitForm
 * loads the entry into numbered pickers and boxes and marks those whose stored value could not be
 * read; it must succeed before OK, since OK saves under the id it set. OK first settles the marked
 * boxes, then has the values checked, writes corrected ones back to the controls, reads the
 * controls again and saves. The routines are held as text in m_routines, which EditRoutines
 * replaces and the combo merely displays.
 */
#include "routines/frmroutinejournalentryedit.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/ui/dialogkit.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;
using namespace modRoutineJournal;

namespace {

// Gives an empty vb::Date for a null or empty picker and for a value that cannot be converted, so
// a bad value does not break off Values and the judging is left to ValidateEntry.
vb::Date PickerDate(const QvDT3* picker) {
    const vb::Variant v = picker->Value();
    try {
        return v.isNull() || v.isEmpty() ? vb::Date() : vb::CDate(v);
    } catch (...) {
        // A picker holding no date reads as none.
        modFileIO::LogCaught();
        return vb::Date();
    }
}

void RefreshMain() {
    if (const auto& refresh = modMain::Services().refreshScreen)
        refresh();
}

} // namespace

frmRoutineJournalEntryEdit::frmRoutineJournalEntryEdit(QWidget* parent) : QvResponseDialog(parent, false, false) {
    setObjectName("frmRoutineJournalEntryEdit");
    setWindowTitle("Routine Journal Editor");
    setFixedSize(TwipsRect(0, 0, 5190, 5415).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(1001, true)));
    fra[0] = new QGroupBox(this);
    fra[0]->setObjectName("fra(0)");
    fra[0]->setGeometry(TwipsRect(60, 0, 5070, 4800));
    QGroupBox* outer = fra[0];
    auto label = [&](int i, const char* caption, QWidget* parentWidget, QRect r, long help) {
        qvlbl[i] = new QvLabel3(parentWidget);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setCaption(caption);
        qvlbl[i]->setGeometry(r);
        if (help > 0)
            modDialogKit::AnswerWhatsThis(qvlbl[i], help);
    };
    // The index is the picker's identity elsewhere: InitForm, Values, ShowUnread and OK address
    // pickers by number. Time pickers show "h:mm tt", for example 2:05 PM.
    auto picker = [&](int i, const char* tag, QWidget* parentWidget, QRect r, bool time, long help) {
        qvdt[i] = new QvDT3(parentWidget);
        qvdt[i]->setObjectName(QString("qvdt(%1)").arg(i));
        qvdt[i]->setTag(tag);
        qvdt[i]->setGeometry(r);
        if (time) {
            qvdt[i]->setDateFormat(3);
            qvdt[i]->setCustomFormat("h:mm tt");
            qvdt[i]->setUpDown(true);
        }
        modDialogKit::AnswerWhatsThis(qvdt[i], help);
    };
    label(4, "Name:", outer, TwipsRect(120, 180, 4800, 255), 23000);
    qvlbl[4]->setAlignment(2);
    label(5, "C&reated:", outer, TwipsRect(120, 540, 900, 255), 23001);
    picker(0, "Date", outer, TwipsRect(1080, 500, 1500, 315), false, 23001);
    fra[1] = new QGroupBox("Times", outer);
    fra[1]->setObjectName("fra(1)");
    fra[1]->setGeometry(TwipsRect(120, 900, 4830, 1800));
    // One row per line of the Times frame, each with a date and a time picker. The first row puts
    // label 3 at 280, which is 240 + 40, beside date picker 1 and time picker 2 at 240. Dates have
    // odd numbers and times the even ones after them; label numbers follow no such order, so take
    // them from the table.
    const struct {
        int label;
        const char* caption;
        long labelHelp;
        int date, time;
        const char *dateTag, *timeTag;
        long dateHelp, timeHelp;
        int top;
    } rows[] = {{3, "Time I&n:", 23002, 1, 2, "TimeInDate", "TimeInTime", 23003, 23004, 240},
                {2, "T&ime Out:", 23005, 3, 4, "TimeOutDate", "TimeOutTime", 23006, 23007, 600},
                {0, "&Log In:", 23008, 5, 6, "LoginDate", "LoginTime", 23009, 23010, 1080},
                {1, "Lo&g Out:", 23011, 7, 8, "LogoutDate", "LogoutTime", 23012, 23013, 1440}};
    for (const auto& r : rows) {
        label(r.label, r.caption, fra[1], TwipsRect(120, r.top + 40, 1000, 255), r.labelHelp);
        picker(r.date, r.dateTag, fra[1], TwipsRect(1200, r.top, 1700, 315), false, r.dateHelp);
        picker(r.time, r.timeTag, fra[1], TwipsRect(3000, r.top, 1600, 315), true, r.timeHelp);
    }
    // Box numbers do not run from left to right: regular hours is 1, regular rate 3, overtime
    // hours 2 and overtime rate 4. InitForm, Values and OK rely on these numbers, so a box can be
    // moved by its left value but has to keep its number.
    const struct {
        int label;
        const char* caption;
        long help;
        int box;
        const char* tag;
        int left;
    } boxes[] = {{6, "Reg. &Hrs.:", 23014, 1, "RegHours", 120},
                 {7, "Reg. Ra&te:", 23015, 3, "RegRate", 1320},
                 {9, "O&.T. Hrs.:", 23016, 2, "OTHours", 2520},
                 {10, "O.T. R&ate:", 23017, 4, "OTRate", 3720}};
    for (const auto& b : boxes) {
        label(b.label, b.caption, outer, TwipsRect(b.left, 2820, 1150, 255), b.help);
        qvtxt[b.box] = modDialogKit::MakeBox(outer, QString("qvtxt(%1)").arg(b.box), true);
        qvtxt[b.box]->setTag(b.tag);
        qvtxt[b.box]->setGeometry(TwipsRect(b.left, 3090, 1100, 315));
    }
    qvchk = new QvChk3(outer);
    qvchk->setObjectName("qvchk");
    qvchk->setCaption("&Paid For");
    qvchk->setTag("PaidFor");
    qvchk->setGeometry(TwipsRect(120, 3600, 1100, 315));
    modDialogKit::AnswerWhatsThis(qvchk, 23018);
    picker(9, "PaymentDate", outer, TwipsRect(1260, 3560, 1500, 315), false, 23019);
    label(11, "A&mt.:", outer, TwipsRect(2880, 3600, 600, 255), 23020);
    qvtxt[0] = modDialogKit::MakeBox(outer, "qvtxt(0)", true);
    qvtxt[0]->setTag("Amount");
    qvtxt[0]->setGeometry(TwipsRect(3540, 3560, 1400, 315));
    label(8, "Ro&utines:", outer, TwipsRect(120, 4080, 900, 255), 23021);
    qvcbol = new QvCboList3(outer);
    qvcbol->setObjectName("qvcbol");
    qvcbol->setGeometry(TwipsRect(1080, 4040, 2700, 315));
    modDialogKit::AnswerWhatsThis(qvcbol, 23021);
    qvcmd = modDialogKit::MakeButton(outer, "qvcmd", "&Edit");
    qvcmd->setToolTip("Edit routine list...");
    qvcmd->setGeometry(TwipsRect(3900, 4000, 1000, 375));
    modDialogKit::AnswerWhatsThis(qvcmd, 23022);
    connect(qvcmd, &QvControl::Click, this, [this] { EditRoutines(); });
    modSchedule::AddOkCancelHelp(
        this, cmd, [](int i) { return QRect(1440 + i * 1230, 4920, 1150, 375); }, [this] { OK(); },
        [this] { Cancel(); },
        [this] {
            modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(parentWidget()), "Quorv.chm",
                                       "UsingOtherRoutineJournalEditor.htm");
        });
    // The payment date is open for entry while Paid For is ticked and closed when it is not.
    // InitForm sets the same state itself after loading the tick.
    connect(qvchk, &QvControl::Click, this, [this] { qvdt[9]->setEnabledState(qvchk->Value()); });
    // The index is captured by value because the handler runs long after the loop has ended. The
    // filter's result is written back through the reference and so replaces the key typed.
    for (int i = 0; i <= 4; ++i)
        connect(qvtxt[i], &QvControl::KeyPress, this, [this, i](int16_t& keyAscii) {
            keyAscii = modValidation::FilterKeyPress(qvtxt[i], QStringLiteral("Numeric"), keyAscii);
        });
    modDialogKit::NumberTabIndexes({fra[0], qvlbl[4], qvlbl[5], qvdt[0], fra[1], qvlbl[3], qvdt[1], qvdt[2],
                                    qvlbl[2], qvdt[3], qvdt[4], qvlbl[0], qvdt[5], qvdt[6], qvlbl[1], qvdt[7],
                                    qvdt[8], qvlbl[6], qvtxt[1], qvlbl[7], qvtxt[3], qvlbl[9], qvtxt[2], qvlbl[10],
                                    qvtxt[4], qvchk, qvdt[9], qvlbl[11], qvtxt[0], qvlbl[8], qvcbol, qvcmd, cmd[0],
                                    cmd[1], cmd[2]});
    modControls::ApplyTabOrder(this);
    modDialogKit::EndRolloversOnFocus(this, {cmd[0], cmd[1], cmd[2], qvchk});
    QList<QWidget*> hovered{fra[0], fra[1]};
    for (const auto& [i, l] : qvlbl)
        hovered << l;
    modControls::EndRolloversOnMouseMove(this, hovered);
    m_hotKeys = modDialogKit::StyleDialog(this);
}

bool frmRoutineJournalEntryEdit::InitForm(const QString& key) {
    m_unread = false;
    const auto id = EntryIdOfKey(key, false);
    if (!id)
        return false;
    // Stays true when the entry just does not exist; that case returns false further down with the
    // controls as they were. A failed read also returns false, but after dropping the id, name and
    // routines loaded before.
    bool read = true;
    const auto entry = ReadEntry(*id, &read);
    if (!read) {
        // No entry loaded before stands for this one, nor would OK write over it.
        m_unread = true;
        // OK saves under m_id, so the id of an earlier entry must not stay here.
        m_id = 0;
        m_name.clear();
        m_entryDate.clear();
        m_routines.clear();
        qvlbl[4]->setCaption(QString());
        for (const auto& [i, box] : qvtxt)
            box->setText(QString());
        qvchk->setValue(false);
        FillRoutines();
        modValidation::ShowUnableToRead(EntryUnreadText());
        return false;
    }
    if (!entry)
        return false;
    m_id = *id;
    m_name = entry->name;
    // A null or unreadable date becomes an empty text, and EditRoutines passes it on like that.
    m_entryDate =
        entry->date.isNull() || entry->damaged.contains(QStringLiteral("Date")) ? QString() : vb::TextOf(entry->date);
    qvlbl[4]->setCaption(QStringLiteral("Entry Created By ") + modControls::LiteralCaption(m_name));
    // Pairs each picker number with the field it shows. The pointers lead into entry, which lives
    // to the end of the method.
    const std::pair<int, const vb::Variant*> pickers[] = {
        {0, &entry->date},       {1, &entry->timeInDate}, {2, &entry->timeInTime}, {3, &entry->timeOutDate},
        {4, &entry->timeOutTime}, {5, &entry->loginDate},  {6, &entry->loginTime},  {7, &entry->logoutDate},
        {8, &entry->logoutTime},  {9, &entry->paymentDate}};
    for (const auto& [i, value] : pickers)
        if (!value->isNull() && !value->isEmpty() && !modValidation::IsBlank(vb::TextOf(*value)))
            qvdt[i]->setValue(*value);
    const std::pair<int, const vb::Variant*> boxes[] = {
        {0, &entry->amount}, {1, &entry->regHours}, {2, &entry->otHours}, {3, &entry->regRate}, {4, &entry->otRate}};
    for (const auto& [i, value] : boxes)
        if (!value->isNull())
            qvtxt[i]->setText(BoxText(*value));
    bool paid = false;
    try {
        paid = !entry->paidFor.isNull() && vb::CBool(entry->paidFor);
    } catch (...) {
        // A stored flag that is no yes or no shows as not paid.
        modFileIO::LogCaught();
    }
    qvchk->setValue(paid);
    m_routines = entry->routines.isNull() ? QString() : vb::TextOf(entry->routines);
    FillRoutines();
    // Has to follow the tick set above, whose value it reads. UnreadBoxesFilledIn later lets a
    // disabled box pass, so this also decides whether an unreadable payment date must be entered
    // again.
    qvdt[9]->setEnabledState(qvchk->Value());
    ShowUnread(entry->damaged);
    return true;
}

void frmRoutineJournalEntryEdit::ShowUnread(const QStringList& columns) {
    m_unreadBoxes.clear();
    // Links stored column names to their boxes and to the names shown to the user. contains()
    // compares with letter case, so spellings such as loginDate and regrate have to match the
    // reported columns exactly, although the tags in the constructor are written LoginDate and
    // RegRate.
    const std::tuple<const char*, QWidget*, const char*> boxes[] = {{"Date", qvdt[0], "Date"},
                                                                    {"TimeInDate", qvdt[1], "Time In"},
                                                                    {"TimeInTime", qvdt[2], "Time In"},
                                                                    {"TimeOutDate", qvdt[3], "Time Out"},
                                                                    {"TimeOutTime", qvdt[4], "Time Out"},
                                                                    {"loginDate", qvdt[5], "Log In"},
                                                                    {"loginTime", qvdt[6], "Log In"},
                                                                    {"LogoutDate", qvdt[7], "Logout"},
                                                                    {"LogoutTime", qvdt[8], "Logout"},
                                                                    {"PaymentDate", qvdt[9], "Payment Date"},
                                                                    {"Amount", qvtxt[0], "Amount"},
                                                                    {"RegHours", qvtxt[1], "Regular Hours"},
                                                                    {"OTHours", qvtxt[2], "Overtime Hours"},
                                                                    {"regrate", qvtxt[3], "Regular Rate"},
                                                                    {"otrate", qvtxt[4], "Overtime Rate"},
                                                                    {"PaidFor", qvchk, "Paid For"}};
    QStringList names;
    for (const auto& [column, box, name] : boxes) {
        if (!columns.contains(QString::fromLatin1(column)))
            continue;
        modValidation::ShowAsUnread(box);
        m_unreadBoxes.append({box, QString::fromLatin1(name), QString::fromLatin1(column)});
        // The date and time of one event share a name: with TimeInDate and TimeInTime both
        // damaged, two boxes are remembered for OK, but "Time In" is listed once in the message.
        if (!names.contains(QString::fromLatin1(name)))
            names << QString::fromLatin1(name);
    }
    if (!names.isEmpty())
        modValidation::ShowUnreadBoxes(QStringLiteral("journal entry"), names);
}

// The columns of values that could not be read whose boxes are not in use: kept as stored.
// Otherwise the first such box still empty, said and focused.
bool frmRoutineJournalEntryEdit::UnreadBoxesFilledIn(QStringList* kept) {
    // A box no longer marked as unread counts as an ordinary value and is passed over. With
    // PaymentDate damaged and Paid For not ticked, picker 9 is disabled, so the column goes to
    // kept, which must point to a list. With Paid For ticked and the date still unread, the user
    // is told and the save stops.
    for (const UnreadBox& u : m_unreadBoxes) {
        if (!modValidation::IsUnread(u.box))
            continue;
        if (u.box->isHidden() || !u.box->isEnabled()) {
            *kept << u.column;
            continue;
        }
        modValidation::ShowInvalidSelectionMsg(this, u.name, u.box);
        return false;
    }
    return true;
}

// Shows m_routines and nothing more: Values takes the text itself, so the line selected in the
// combo has no effect on what is saved.
void frmRoutineJournalEntryEdit::FillRoutines() {
    qvcbol->Clear();
    for (const QString& item : RoutineItems(m_routines))
        qvcbol->AddItem(item);
    if (qvcbol->ListCount() > 0)
        qvcbol->setListIndex(0);
}

// The text boxes are passed as typed, without conversion. The kept columns are not filled in here;
// OK adds them before saving.
EditorValues frmRoutineJournalEntryEdit::Values() const {
    EditorValues v;
    v.created = PickerDate(qvdt.at(0));
    v.timeInDate = PickerDate(qvdt.at(1));
    v.timeInTime = PickerDate(qvdt.at(2));
    v.timeOutDate = PickerDate(qvdt.at(3));
    v.timeOutTime = PickerDate(qvdt.at(4));
    v.loginDate = PickerDate(qvdt.at(5));
    v.loginTime = PickerDate(qvdt.at(6));
    v.logoutDate = PickerDate(qvdt.at(7));
    v.logoutTime = PickerDate(qvdt.at(8));
    v.paymentDate = PickerDate(qvdt.at(9));
    v.amount = qvtxt.at(0)->Text();
    v.regHours = qvtxt.at(1)->Text();
    v.otHours = qvtxt.at(2)->Text();
    v.regRate = qvtxt.at(3)->Text();
    v.otRate = qvtxt.at(4)->Text();
    v.paid = qvchk->Value();
    v.routines = m_routines;
    return v;
}

void frmRoutineJournalEntryEdit::OK() {
    QStringList kept;
    if (!UnreadBoxesFilledIn(&kept))
        return;
    // ValidateEntry may hand back a corrected creation date or amount. These go into the controls
    // even when the check fails, so the user sees them while putting the rest right.
    const EditorCheck check = ValidateEntry(Values());
    if (check.created)
        qvdt[0]->setValue(vb::Variant(*check.created));
    if (check.amount)
        qvtxt[0]->setText(*check.amount);
    QWidget* focus = nullptr;
    switch (check.focus) {
    case EditorField::Created: focus = qvdt[0]; break;
    case EditorField::TimeInDate: focus = qvdt[1]; break;
    case EditorField::LoginDate: focus = qvdt[5]; break;
    case EditorField::RegHours: focus = qvtxt[1]; break;
    case EditorField::OTHours: focus = qvtxt[2]; break;
    case EditorField::RegRate: focus = qvtxt[3]; break;
    case EditorField::OTRate: focus = qvtxt[4]; break;
    case EditorField::Amount: focus = qvtxt[0]; break;
    case EditorField::None: break;
    }
    if (focus)
        focus->setFocus();
    if (!check.ok)
        return;
    // Read again, since the values checked above do not hold the corrections written to the
    // controls.
    EditorValues values = Values();
    values.kept = kept;
    // True means the update failed; the form then stays open with the entry in place.
    if (UpdateEntry(m_id, values)) {
        vb::MsgBox(UpdateFailedMessage(), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    Finish(QStringLiteral("OK"));
}

void frmRoutineJournalEntryEdit::EditRoutines() {
    const modSchedule::RoutinesAnswer answer =
        modSchedule::EditJournalRoutines(modSchedule::MainWindowOr(this), m_name, m_entryDate, m_routines);
    // Both redraws come before the answer is tested, so they happen after a cancel too.
    repaint();
    RefreshMain();
    if (answer.response.compare(QStringLiteral("OK"), Qt::CaseInsensitive) != 0)
        return;
    // Replaced on OK alone and held in memory until this form's own OK saves it. The combo is
    // refilled from it, so this line has to come first.
    m_routines = answer.routines;
    FillRoutines();
}

// QDialog would press the default button on Enter; returning without the base class call prevents
// that, so Enter in a box cannot save a half-filled entry.
void frmRoutineJournalEntryEdit::keyPressEvent(QKeyEvent* event) {
    // Enter does not press OK; Escape presses Cancel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QvResponseDialog::keyPressEvent(event);
}
