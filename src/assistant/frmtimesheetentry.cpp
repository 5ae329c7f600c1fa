/*
 * Builds and runs the editor for one time sheet entry, new or stored. The constructor only makes
 * the controls, keyed by index in maps; InitForm must follow, because it sets m_id, which decides
 * from then on whether the checks and the write treat the entry as new (-1) or stored. Values
 * travel as text in an EntryValues: SetValues puts them into the pickers and boxes, and Values
 * collects them again for the total, the checks and the write. Boxes whose stored values could not
 * be read are kept in m_unread, which OK goes through before it validates and writes. Finish
 * records Response and closes the dialog.
 */
#include "assistant/frmtimesheetentry.h"

#include "controls/captiontext.h"
#include "controls/qvcmd3.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/programrun.h"
#include "core/rounding.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/htmlhelp.h"
#include "model/payroll/timesheetentry.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/variant.h"
#include "shell/controlfit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modTimeSheetEntry::EntryValues;

namespace {
// The comparison ignores case, so "MASTER" counts too. The answer selects the icon and help topic,
// and in InitForm whether the Log In and Log Out rows are shown.
bool IsMaster() {
    return modMain::gstrCurrentUser.compare(QStringLiteral("Master"), Qt::CaseInsensitive) == 0;
}
// The Work Journal column each picker shows.
const char* const kPickerColumns[9] = {"Date",        "TimeInDate", "TimeInTime", "TimeOutDate", "TimeOutTime",
                                       "LoginDate",   "LoginTime",  "LogoutDate", "LogoutTime"};
// Same order as kPickerColumns: position i belongs to qvdt[i], so a change in one array needs the
// same change in the other.
const long kPickerHelp[9] = {23401, 23403, 23404, 23406, 23415, 23408, 23409, 23411, 23412};
// After Date at 0 the pickers run in date and time pairs, so 2, 4, 6 and 8 are times. Index 0 is
// even as well and has to be ruled out separately.
bool IsTimePicker(int index) {
    return index % 2 == 0 && index > 0;
}
} // namespace

frmTimeSheetEntry::frmTimeSheetEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTimeSheetEntry"));
    setWindowTitle(QStringLiteral("Time Sheet Editor"));
    vb::SetFixedBorder(this);
    if (!IsMaster()) {
        setProperty("HelpContextID", 20012);
        setWindowIcon(QIcon(modUI::LoadResPicture(1007, true)));
    } else {
        setWindowIcon(QIcon(modUI::LoadResPicture(1002, true)));
    }
    // Files the new label in qvlbl under its index, so the layout, the tab order and InitForm can
    // reach it by number. A help id of 0 leaves the label without What's This help.
    const auto label = [this](int index, QWidget* parent, const QString& caption, long helpId) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QStringLiteral("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        if (helpId) {
            l->setWhatsThisHelpId(helpId);
            modControls::ShowHelpOnWhatsThis(l);
        }
        qvlbl[index] = l;
        return l;
    };
    auto* head = new QGroupBox(this);
    head->setObjectName(QStringLiteral("fra(0)"));
    auto* headGrid = new QGridLayout(head);
    label(4, head, QStringLiteral("Entry Info...\n\n"), 23400)->setAlignment(2);
    // A centred heading: the label, sized to its caption, stands in the middle of the frame.
    headGrid->addWidget(qvlbl[4], 0, 0, 1, 2, Qt::AlignHCenter);
    for (int i = 0; i < 9; ++i) {
        auto* dt = new QvDT3(this);
        dt->setObjectName(QStringLiteral("qvdt(%1)").arg(i));
        dt->setProperty("Tag", QString::fromLatin1(kPickerColumns[i]));
        // Time pickers show hours and minutes only and are stepped with up-down arrows; Values
        // reads them back in the matching form.
        if (IsTimePicker(i)) {
            dt->setDateFormat(3);
            dt->setCustomFormat(QStringLiteral("h:mm tt"));
            dt->setUpDown(true);
        }
        dt->setWhatsThisHelpId(kPickerHelp[i]);
        modControls::ShowHelpOnWhatsThis(dt);
        qvdt[i] = dt;
    }
    label(5, head, QStringLiteral("&Date:"), 23401);
    qvdt[0]->setParent(head);
    headGrid->addWidget(qvlbl[5], 1, 0);
    headGrid->addWidget(qvdt[0], 1, 1);

    fraTimes = new QGroupBox(QStringLiteral("Times"), head);
    fraTimes->setObjectName(QStringLiteral("fra(1)"));
    auto* times = new QGridLayout(fraTimes);
    // The label indexes do not follow the rows on screen, but the picker indexes do: row r holds
    // qvdt[1 + 2r] and qvdt[2 + 2r]. Row 2, Log In, therefore has label 0 with pickers 5 and 6.
    // InitForm relies on this numbering when it hides labels 0 and 1 with pickers 5 to 8.
    const std::tuple<int, const char*, long> rows[] = {
        {3, "&Time In:", 23402}, {2, "Ti&me Out:", 23405}, {0, "&Log In:", 23407}, {1, "Lo&g Out:", 23410}};
    int row = 0;
    for (const auto& [index, caption, helpId] : rows) {
        label(index, fraTimes, QString::fromLatin1(caption), helpId);
        qvdt[1 + 2 * row]->setParent(fraTimes);
        qvdt[2 + 2 * row]->setParent(fraTimes);
        times->addWidget(qvlbl[index], row, 0);
        times->addWidget(qvdt[1 + 2 * row], row, 1);
        times->addWidget(qvdt[2 + 2 * row], row, 2);
        ++row;
    }
    headGrid->addWidget(fraTimes, 2, 0, 1, 2);

    auto* hours = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* box = new QvText3(head);
        box->setObjectName(QStringLiteral("qvtxt(%1)").arg(i));
        box->setAlignment(1);
        qvtxt[i] = box;
    }
    // The Tags carry the column names that ShowUnread also uses for these two boxes. The total box
    // gets none, since InitForm works it out from the other two.
    qvtxt[1]->setProperty("Tag", QStringLiteral("RegHours"));
    qvtxt[2]->setProperty("Tag", QStringLiteral("OTHours"));
    label(6, head, QStringLiteral("&Reg. Hrs.:"), 23413);
    label(7, head, QStringLiteral("O.T. &Hrs.:"), 23414);
    label(8, head, QStringLiteral("Total &Hrs.:"), 20303);
    qvcmd = new QvCmd3(head);
    qvcmd->setObjectName(QStringLiteral("qvcmd"));
    qvcmd->setCaption(QStringLiteral("&Total"));
    hours->addWidget(qvlbl[6], 0, 0);
    hours->addWidget(qvtxt[1], 0, 1);
    hours->addWidget(qvlbl[7], 0, 2);
    hours->addWidget(qvtxt[2], 0, 3);
    hours->addWidget(qvcmd, 1, 0);
    hours->addWidget(qvlbl[8], 1, 2);
    hours->addWidget(qvtxt[0], 1, 3);
    headGrid->addLayout(hours, 3, 0, 1, 2);

    const char* captions[3] = {"&OK", "&Cancel", "&Help"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // whichever one has the focus. Switched off here, it leaves OK as the one default button.
        cmd[i]->setAutoDefault(false);
        buttons->addWidget(cmd[i]);
    }
    cmd[0]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addLayout(buttons);

    int tab = 0;
    // The list is the tab order, numbered from 0. Each field's label stands directly before the
    // field or pair of pickers it names, so a new control has to be inserted beside its label and
    // not at the end.
    for (QWidget* w : QList<QWidget*>{qvlbl[4], qvlbl[5], qvdt[0], qvlbl[3], qvdt[1], qvdt[2], qvlbl[2], qvdt[3], qvdt[4],
                                      qvlbl[0], qvdt[5], qvdt[6], qvlbl[1], qvdt[7], qvdt[8], qvlbl[6], qvtxt[1],
                                      qvlbl[7], qvtxt[2], qvcmd, qvlbl[8], qvtxt[0], cmd[0], cmd[1], cmd[2]})
        modControls::SetControlTabIndex(w, tab++);

    connect(qvcmd, &QvControl::Click, this, [this] { TotalClick(); });
    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { Finish(QStringLiteral("Cancel")); });
    connect(cmd[2], &QPushButton::clicked, this, [] {
        if (IsMaster())
            modHTMLHelp::ShowHelpTopic(modMain::Services().mainWindow(), QStringLiteral("Quorv.chm"),
                                       QStringLiteral("UsingOtherTimeSheetEditor.htm"));
        else
            modHTMLHelp::ShowHelpTopic(modMain::Services().mainWindow(), QStringLiteral("QuorvAtten.chm"),
                                       QStringLiteral("AttenUsingOtherTimeSheetEditor.htm"));
    });
    for (int i = 0; i < 3; ++i) {
        // The key arrives by reference so that the filter can change it. A key already set to 0
        // and Return both bypass the filter.
        connect(qvtxt[i], &QvControl::KeyPress, this, [this, i](int16_t& keyAscii) {
            if (keyAscii != 0 && keyAscii != modControls::vbKeyReturn)
                modValidation::FilterKeyPress(qvtxt[i], QStringLiteral("Numeric"), keyAscii);
        });
        // The focus is taken by the inner line edit and not by the QvText3 around it, so the
        // filter has to sit on the inner box; eventFilter compares against the same object.
        qvtxt[i]->InnerBox()->installEventFilter(this);
    }
    modControls::EndRolloversOnMouseMove(this, {this, head, fraTimes, qvlbl[0], qvlbl[1], qvlbl[2], qvlbl[3], qvlbl[4],
                                                qvlbl[5], qvlbl[6], qvlbl[7], qvlbl[8]});
}

QString frmTimeSheetEntry::DateTextToHoursText(const QString& start, const QString& finish) {
    return modTimeSheetEntry::DateTextToHoursText(start, finish);
}

double frmTimeSheetEntry::MinutesToHours(int32_t minutes) {
    return modDataOps::MinutesToHours(minutes);
}

// Takes the row id as text: "-1" proposes a new entry, "17" reads entry 17, and blank or
// non-numeric text shows an empty form with a message. m_id must be set before SetValues runs,
// because SetValues tests it to tell a new entry from a stored one.
void frmTimeSheetEntry::InitForm(const QString& rid) {
    bool numeric = false;
    const int32_t id = rid.trimmed().toInt(&numeric);
    m_id = numeric ? id : 0;
    // Only a successful read sets the key again, so an earlier entry's key cannot go along with
    // another entry's write.
    m_visitKey.clear();
    // An earlier call may have disabled OK after a failed read.
    cmd[0]->setEnabled(true);
    // Anyone but the Master sees no Log In or Log Out rows and cannot change the date. The hidden
    // pickers still exist and are still read by Values.
    if (!IsMaster()) {
        for (int i = 5; i <= 8; ++i)
            qvdt[i]->hide();
        qvlbl[0]->hide();
        qvlbl[1]->hide();
        qvdt[0]->setLocked(true);
    }
    if (numeric && id == -1) {
        const vb::Date now = vb::Now();
        // A session start that does not parse as a date falls back to the current time, so the
        // proposal has a start in either case.
        SetValues(modTimeSheetEntry::ProposeNewEntry(vb::ParseDate(modMain::gstrSessionStart).value_or(now), now));
        setWindowIcon(QIcon(modUI::LoadResPicture(102, true)));
        qvlbl[4]->setCaption(QStringLiteral("NEW TIME SHEET ENTRY\r\nFOR\r\n") +
                             modControls::LiteralCaption(modMain::gstrCurrentUser));
    } else if (!numeric || modValidation::IsBlank(rid)) {
        ShowNoEntry();
        vb::MsgBox(modTimeSheetEntry::InvalidEntryMessage(), vb::vbOKOnly | vb::vbExclamation);
    } else if (bool read = true; const auto entry = modTimeSheetEntry::ReadEntry(id, &read)) {
        // A window used before keeps nothing of its last entry.
        m_unread.clear();
        for (int i : {0, 1, 2})
            qvtxt[i]->setText(QString());
        m_visitKey = entry->visitKey;
        SetValues(entry->values);
        qvlbl[4]->setCaption(QStringLiteral("TIME SHEET ENTRY\r\nFOR\r\n") + modControls::LiteralCaption(entry->name));
        // The total is worked out here from its two parts. Each part counts only if it is filled
        // in and numeric.
        const QString reg = qvtxt[1]->Text(), ot = qvtxt[2]->Text();
        const bool regNumber = vb::IsNumeric(vb::Variant(reg)) && !modValidation::IsBlank(reg);
        const bool otNumber = vb::IsNumeric(vb::Variant(ot)) && !modValidation::IsBlank(ot);
        // With both parts present they are added as currency, which keeps decimal fractions exact:
        // 7.5 and 1.25 give 8.75. With one part the total copies that part, and with neither this
        // step leaves the box as it is.
        if (regNumber && otNumber)
            qvtxt[0]->setText(vb::FormatNumber((vb::CCur(vb::Variant(reg)) + vb::CCur(vb::Variant(ot))).toDouble(), 2));
        else if (regNumber)
            qvtxt[0]->setText(reg);
        else if (otNumber)
            qvtxt[0]->setText(ot);
        for (int i : {0, 1, 2})
            FormatBox(i);
        // Has to come after the boxes are filled and totalled, since it blanks the damaged ones
        // and the total that depends on them.
        ShowUnread(entry->damaged);
    } else if (!read) {
        // Nothing of an entry that could not be read is shown or stored: OK is not offered.
        ShowNoEntry();
        modValidation::ShowUnableToRead(QStringLiteral("time sheet entry"),
                                        {"The time sheet entry could not be read   ", "from your records."});
        cmd[0]->setEnabled(false);
    } else {
        // No entry came back although the read did not fail: the form is emptied and no message is
        // shown here.
        ShowNoEntry();
    }
    // Styling and fitting come last, once the captions are final and the rows not meant for this
    // user are hidden. The hot key object must exist before StyleForm, which is handed it.
    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->Attach(this);
    modShell::FitControlsToLayout(this);
}

void frmTimeSheetEntry::ShowNoEntry() {
    qvlbl[4]->setCaption(QString());
    for (const auto& [i, picker] : qvdt)
        modValidation::ShowAsUnread(picker);
    for (const auto& [i, box] : qvtxt)
        box->setText(QString());
    m_unread.clear();
}

// Translates column names into boxes: an index of 0 or more is a picker, -1 the regular box and -2
// the overtime box. A date and its time share one name, so if TimeInDate and TimeInTime are both
// damaged, two boxes go into m_unread but the message says "Time In" once.
void frmTimeSheetEntry::ShowUnread(const QStringList& columns) {
    static const QList<std::tuple<QString, int, QString>> boxes = {
        {"Date", 0, "Date"},
        {"TimeInDate", 1, "Time In"},
        {"TimeInTime", 2, "Time In"},
        {"TimeOutDate", 3, "Time Out"},
        {"TimeOutTime", 4, "Time Out"},
        {"loginDate", 5, "Log In"},
        {"loginTime", 6, "Log In"},
        {"LogoutDate", 7, "Logout"},
        {"LogoutTime", 8, "Logout"},
        {"RegHours", -1, "Regular Hours"},
        {"OTHours", -2, "Overtime Hours"},
    };
    QStringList names;
    for (const auto& [column, index, name] : boxes) {
        if (!columns.contains(column))
            continue;
        QWidget* box = index >= 0 ? static_cast<QWidget*>(qvdt[index]) : qvtxt[index == -1 ? 1 : 2];
        modValidation::ShowAsUnread(box);
        if (index < 0)
            qvtxt[0]->setText(QString()); // no total without both parts
        m_unread.append({box, name});
        if (!names.contains(name))
            names << name;
    }
    if (!names.isEmpty())
        modValidation::ShowUnreadBoxes(QStringLiteral("time sheet entry"), names);
}

EntryValues frmTimeSheetEntry::Values() const {
    // A picker that is null or holds no date yields an empty string, and the checks get that
    // instead of a made-up value. Otherwise 14:05 becomes "2:05 PM" and 7 March 2024 becomes
    // "3/7/2024". The map is read with at() because operator[] could insert and is not allowed in
    // a const method.
    const auto text = [this](int i) {
        const vb::Variant v = qvdt.at(i)->Value();
        if (v.isNull() || !vb::IsDate(v))
            return QString();
        // Four-digit years: "m/d/yy" would read 1220 as 2020 and 2030 as 1930.
        return vb::FormatDate(vb::CDate(v), IsTimePicker(i) ? QStringLiteral("h:Nn AMPM") : QStringLiteral("m/d/yyyy"));
    };
    EntryValues v;
    v.date = text(0);
    v.timeInDate = text(1);
    v.timeInTime = text(2);
    v.timeOutDate = text(3);
    v.timeOutTime = text(4);
    v.loginDate = text(5);
    v.loginTime = text(6);
    v.logoutDate = text(7);
    v.logoutTime = text(8);
    v.total = qvtxt.at(0)->Text();
    v.regular = qvtxt.at(1)->Text();
    v.overtime = qvtxt.at(2)->Text();
    return v;
}

// For a stored entry, empty hours leave their box untouched, which is why InitForm clears the
// boxes beforehand. A new entry writes its total even when it is empty.
void frmTimeSheetEntry::SetValues(const EntryValues& v) {
    const QString* pickers[9] = {&v.date,      &v.timeInDate, &v.timeInTime, &v.timeOutDate, &v.timeOutTime,
                                 &v.loginDate, &v.loginTime,  &v.logoutDate, &v.logoutTime};
    const bool newEntry = m_id == -1;
    for (int i = 0; i < 9; ++i) {
        // A new entry leaves the Log In and Log Out pickers alone: the add takes the session's.
        if (newEntry && i >= 5)
            continue;
        // The pointer array follows the qvdt numbering. An empty text is put in as 12:00 AM, so
        // the picker receives a valid value; ShowUnread afterwards marks those whose stored value
        // was damaged.
        qvdt[i]->setValue(vb::Variant(pickers[i]->isEmpty() ? QStringLiteral("12:00 AM") : *pickers[i]));
    }
    if (!v.total.isEmpty() || newEntry)
        qvtxt[0]->setText(v.total);
    if (!v.regular.isEmpty())
        qvtxt[1]->setText(v.regular);
    if (!v.overtime.isEmpty())
        qvtxt[2]->setText(v.overtime);
}

// Calculates from what the pickers show at this moment, including changes not yet stored, and
// fills the boxes only; nothing is written until OK.
void frmTimeSheetEntry::TotalClick() {
    const modTimeSheetEntry::HoursSplit split = modTimeSheetEntry::TotalHours(Values());
    qvtxt[0]->setText(split.total);
    qvtxt[1]->setText(qvtxt[0]->Text());
    qvtxt[2]->setText(split.overtime);
}

// Turns "7.5" into "7.50". Blank or non-numeric text stays as typed, so the entry checks still see
// what the user entered.
void frmTimeSheetEntry::FormatBox(int index) {
    const QString text = qvtxt[index]->Text();
    if (!modValidation::IsBlank(text) && vb::IsNumeric(vb::Variant(text)))
        qvtxt[index]->setText(vb::FormatNumber(vb::CDbl(vb::Variant(text)), 2));
}

// Tidies an hours box when it loses the focus. The event is then passed on to the base class and
// not swallowed, so the line edit still handles its own loss of focus.
bool frmTimeSheetEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (int i : {0, 1, 2})
            if (watched == qvtxt[i]->InnerBox())
                FormatBox(i);
    return QDialog::eventFilter(watched, event);
}

// Runs the check that fits m_id and, if it fails, leads the user to the field at fault. Returns
// true only when the entry may be written.
bool frmTimeSheetEntry::ValidateEntry() {
    const modTimeSheetEntry::EntryCheck check = m_id == -1 ? modTimeSheetEntry::ValidateNewEntry(Values())
                                                           : modTimeSheetEntry::ValidateExistingEntry(Values());
    if (check.ok)
        return true;
    QWidget* target = nullptr;
    switch (check.focus) {
    case modTimeSheetEntry::EntryField::Date: target = qvdt[0]; break;
    case modTimeSheetEntry::EntryField::TimeInDate: target = qvdt[1]; break;
    case modTimeSheetEntry::EntryField::TimeOutDate: target = qvdt[3]; break;
    case modTimeSheetEntry::EntryField::LoginDate: target = qvdt[5]; break;
    case modTimeSheetEntry::EntryField::Total: target = qvtxt[0]; break;
    case modTimeSheetEntry::EntryField::Regular: target = qvtxt[1]; break;
    case modTimeSheetEntry::EntryField::Overtime: target = qvtxt[2]; break;
    case modTimeSheetEntry::EntryField::None: break;
    }
    // A replacement date supplied by the check goes into the picker first, so it is already in
    // place when a message appears.
    if (!check.resetDate.isEmpty())
        qvdt[0]->setValue(vb::Variant(check.resetDate));
    // If the check names an invalid value, the message routine is given the target field.
    // Otherwise the focus moves there directly, but only if the field is visible: the Log In
    // picker is a possible target and is hidden for users other than the Master.
    if (!check.invalidValueField.isEmpty())
        modValidation::ShowInvalidValueMsg(this, check.invalidValueField, target);
    else if (target && target->isVisible())
        target->setFocus();
    return false;
}

void frmTimeSheetEntry::OK() {
    // A box left empty for a value that could not be read is filled in first; a
    // hidden one keeps the stored value.
    for (const auto& [box, name] : m_unread) {
        // isHidden is true for a box hidden explicitly, as InitForm does with pickers 5 to 8, so
        // those cannot block a user who has no way to fill them in. Boxes filled in since loading
        // are still in m_unread, hence the fresh IsUnread test.
        if (modValidation::IsUnread(box) && !box->isHidden()) {
            modValidation::ShowInvalidSelectionMsg(this, name, box);
            return;
        }
    }
    if (!ValidateEntry())
        return;
    // An added entry takes its user, session start and completed routines from the running session
    // and not from the screen. An update goes by the row id together with the visit key remembered
    // by InitForm.
    const modTimeSheetEntry::WriteResult result =
        m_id == -1 ? modTimeSheetEntry::AddEntry(Values(), modMain::gstrCurrentUser, modMain::gstrSessionStart,
                                                 modMain::Services().completedRoutines(), vb::Now())
                   : modTimeSheetEntry::UpdateEntry(m_id, Values(), m_visitKey);
    // Only a stored entry closes the editor; otherwise the visit stays on screen.
    if (result == modTimeSheetEntry::WriteResult::Written)
        Finish(QStringLiteral("OK"));
}

// QDialog would answer Esc with a plain reject and leave Response unset, so Esc is caught before
// the base class sees it. Other keys go on to the base class, which lets Enter press OK.
void frmTimeSheetEntry::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button; the close box alone leaves Response empty.
    if (event->key() == Qt::Key_Escape) {
        Finish(QStringLiteral("Cancel"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Response is set before done(), because done() ends a modal exec() and emits finished, and a
// caller may read Response straight away. Any response other than "OK" closes the dialog as
// rejected.
void frmTimeSheetEntry::Finish(const QString& response) {
    Response = response;
    done(response == QLatin1String("OK") ? QDialog::Accepted : QDialog::Rejected);
}

void frmTimeSheetEntry::UpdateFont() { modShell::RefitToFont(this); }
