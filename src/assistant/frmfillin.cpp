/*
 * Lets the user take over another assistant's incomplete routines for one day. InitForm must run
 * before the dialog is shown: it keeps the assistant and the day, lists that day's routines and
 * fits the texts to the window. OK then requires at least one tick and passes the kept values to
 * ReassignRoutines, which asks for confirmation and lets the model rewrite the day, calling back
 * into the list to learn which groups are ticked. The caller learns the outcome from the dialog's
 * Response.
 */
#include "assistant/frmfillin.h"

#include "controls/captiontext.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "core/sessionuser.h"
#include "core/ui/dialogkit.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "model/schedule/checklist.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "schedule/scheduleforms.h"

#include <QGroupBox>
#include <QPushButton>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A day passed as text, shown in its short form whatever the digits of its year.
QString ShortDayText(const QString& date) {
    const std::optional<vb::Date> d = vb::ParseDate(date);
    // A text that does not parse is shown as it came. For example "3/7/2024" becomes "3/7/24",
    // while "someday" stays "someday".
    return d ? vb::FormatDate(*d, QStringLiteral("m/d/yy")) : date;
}

// The design's places in twips: the dialog's size, and the frame, the
// explanation and the list, which grow down together for a longer explanation.
constexpr int kDialogWidth = 8010, kDialogHeight = 3810;
const QRect kFrame(120, 60, 6615, 3615);
const QRect kExplanation(240, 360, 1965, 3015);
const QRect kList(2400, 600, 3975, 2535);
}

namespace modAssistant {
void ShowScheduleNotSavedMsg(const QString& date) {
    vb::MsgBox(QStringLiteral("Unable to save the routine schedule.") + kCrLf + kCrLf + QStringLiteral("The schedule for ") +
                   ShortDayText(date) + QStringLiteral(" was not changed.   ") + kCrLf + kCrLf,
               vb::vbOKOnly | vb::vbExclamation);
}
} // namespace modAssistant

// Builds the controls only. The list, the heading and the explanation stay empty or at their
// design text until InitForm, which also does the styling.
frmFillIn::frmFillIn(QWidget* parent) : QvResponseDialog(parent, false, true) {
    setObjectName(QStringLiteral("frmFillIn"));
    setWindowTitle(QStringLiteral("Fill In Wizard"));
    setFixedSize(TwipsRect(0, 0, kDialogWidth, kDialogHeight).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(1005, true)));
    // Platform buttons: each one's access key presses it. None is the default
    // button; Esc is Cancel (the dialog's own key handling).
    const std::tuple<int, const char*, int> buttons[] = {{0, "&OK", 160}, {1, "&Cancel", 640}, {2, "&Help", 1160}};
    for (const auto& [index, caption, top] : buttons) {
        // The number is both the key in cmd and part of the object name, so index 0 gives
        // "cmd(0)". The connections below use the same keys.
        cmd[index] = modDialogKit::MakeCommandButton(this, QStringLiteral("cmd(%1)").arg(index), QString::fromLatin1(caption));
        cmd[index]->setGeometry(TwipsRect(6840, top, 1095, 375));
    }
    modDialogKit::SetGreyButtonFace(cmd[0]);
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setGeometry(TwipsRect(kFrame));
    qvlbl[1] = new QvLabel3(fra);
    qvlbl[1]->setObjectName(QStringLiteral("qvlbl(1)"));
    // Fixed width with word wrap: the text can only grow downwards, which is what FitExplanation
    // measures.
    qvlbl[1]->setAutoSize(false);
    qvlbl[1]->setWordWrap(true);
    qvlbl[1]->setGeometry(TwipsRect(kExplanation));
    qvlbl[1]->setRolloverActive(false);
    qvlbl[0] = new QvLabel3(fra);
    qvlbl[0]->setObjectName(QStringLiteral("qvlbl(0)"));
    // Auto size makes the label's width follow its caption; FitHeading depends on this when it
    // compares the width with the room over the list.
    qvlbl[0]->setAutoSize(true);
    qvlbl[0]->setCaption(QStringLiteral("Today's Current Schedule:"));
    qvlbl[0]->setRolloverColor(0xFFFFFF);
    qvlbl[0]->move(TwipsRect(2400, 300, 0, 0).topLeft());
    qvlstchk = new QvListCheck3(fra);
    qvlstchk->setObjectName(QStringLiteral("qvlstchk"));
    qvlstchk->setGeometry(TwipsRect(kList));
    modDialogKit::AnswerWhatsThis(qvlbl[0], 24407);
    modDialogKit::AnswerWhatsThis(qvlstchk, 24407);
    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { Cancel(); });
    connect(cmd[2], &QPushButton::clicked, this, [] {
        modHTMLHelp::ShowHelpTopic(modMain::Services().mainWindow(), QStringLiteral("QuorvAtten.chm"),
                                   QStringLiteral("AttenUsingOtherFillIn.htm"));
    });
    modDialogKit::NumberTabIndexes({cmd[0], cmd[1], cmd[2], qvlbl[1], qvlbl[0], qvlstchk});
    modControls::ApplyTabOrder(this);
    modControls::EndRolloversOnMouseMove(this, {fra, qvlstchk});
}

frmFillIn::~frmFillIn() = default;

// Can be called again for another assistant or day, since the list is cleared and both fits start
// from the design sizes. A blank assistant leaves the list empty and the captions as they were. A
// failed read does not stop the method: the texts are still set, and the notice comes last, when
// the dialog is complete.
void frmFillIn::InitForm(const QString& FillInFor, const QString& FillInDate) {
    m_for = FillInFor;
    m_date = FillInDate;
    qvlstchk->Clear();
    QString routines;
    bool read = true;
    try {
        // A day without a plan gives an empty text, which skips the listing below without counting
        // as a failed read.
        routines = FindDayPlan(ScheduleDay(FillInDate)).value_or(QString());
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        read = false;
    }
    if (modValidation::IsBlank(FillInFor))
        return;
    // A day that cannot be read offers nothing to fill in for, and says so.
    if (read && !modValidation::IsBlank(routines)) {
        // The call can also set read to false, so a failure here ends in the same notice as one in
        // FindDayPlan.
        const QList<ScheduleGroup> groups = DayRoutinesForPlanning(FillInDate, FillInFor, false, &read);
        for (const ScheduleGroup& g : groups)
            qvlstchk->AddItem(DayRoutineItem(g));
        if (qvlstchk->ListCount() > 0)
            qvlstchk->setListIndex(0);
    }
    QString longDate = FillInDate;
    if (const std::optional<vb::Date> d = vb::ParseDate(FillInDate))
        longDate = vb::FormatDate(*d, QStringLiteral("Long Date"));
    qvlbl[1]->setCaption(QStringLiteral("The schedule of incomplete routines for ") +
                         modControls::LiteralCaption(FillInFor) + QStringLiteral(" for ") + longDate +
                         QStringLiteral(" appears to the right.") + kCrLf + kCrLf +
                         QStringLiteral("Carefully check the routines you will fill in for.") + kCrLf + kCrLf +
                         QStringLiteral("Note: You cannot undo the schedule change.") + kCrLf + kCrLf +
                         QStringLiteral("Press the OK button to finish."));
    // Styled once per dialog, however often InitForm runs. It stands before the two fits because
    // they measure the labels as styled.
    if (!m_hotKeys)
        m_hotKeys = modDialogKit::StyleDialog(this);
    FitHeading();
    FitExplanation();
    if (!read)
        modValidation::ShowUnableToRead(DayScheduleUnreadText());
}

// The heading names the assistant and the day on one line over the list: a
// name too long for the list's width ends in "…", the day kept, and the whole
// heading is the label's tool tip.
void frmFillIn::FitHeading() {
    const QString day = QStringLiteral(" (") + ShortDayText(m_date) + QStringLiteral(")");
    const QString lead = QStringLiteral("&Schedule For ");
    // Only the name goes through LiteralCaption, so the & in the lead still marks the access key
    // while one inside a name does not.
    qvlbl[0]->setCaption(lead + modControls::LiteralCaption(m_for) + day);
    // QRect::right() is the last pixel inside, hence the + 1. A list starting at pixel 160 and 265
    // wide has right() 424; with the label also at 160 the room is 265.
    const int room = qvlstchk->geometry().right() + 1 - qvlbl[0]->x();
    if (qvlbl[0]->width() <= room) {
        // A heading that fits needs no tip, and one left from an earlier, longer name must go.
        qvlbl[0]->setToolTipText(QString());
        return;
    }
    QString name = m_for;
    // Drops one character per turn until the heading fits, so "Anna Smith" is tried as "Anna
    // Smit…", then "Anna Smi…". The trim avoids a gap before the dots when the cut falls after a
    // space. The test for an empty name ends the loop even if the day alone is too wide.
    while (!name.isEmpty() && qvlbl[0]->width() > room) {
        name.chop(1);
        qvlbl[0]->setCaption(lead + modControls::LiteralCaption(name.trimmed()) + QStringLiteral("\u2026") + day);
    }
    qvlbl[0]->setToolTipText(QStringLiteral("Schedule For ") + m_for + day);
}

// The explanation reads whole at the font of the day (a long date, the Large
// font): its label, the frame and the list beside it and the dialog grow down
// from their design heights as far as it needs, the dialog held at that size.
void frmFillIn::FitExplanation() {
    const int designLabel = TwipsRect(kExplanation).height();
    // Back to the design height before measuring, so that growth is counted from the design each
    // time and does not add up over several calls.
    qvlbl[1]->resize(qvlbl[1]->width(), designLabel);
    // Never negative, so a short text keeps the design size. If the label is 201 pixels high by
    // design and the text needs 231, grow is 30, and the label, frame, list and dialog each gain
    // 30.
    const int grow = std::max(0, qvlbl[1]->WholeCaptionHeight() - designLabel);
    qvlbl[1]->resize(qvlbl[1]->width(), designLabel + grow);
    fra->resize(fra->width(), TwipsRect(kFrame).height() + grow);
    qvlstchk->resize(qvlstchk->width(), TwipsRect(kList).height() + grow);
    const bool held = vb::HeldAtSize(this);
    // A held size would stand against the new one, so it is released first and taken up again
    // afterwards, but only if it was held before.
    if (held)
        vb::ReleaseSize(this);
    setFixedSize(width(), TwipsRect(0, 0, kDialogWidth, kDialogHeight).height() + grow);
    if (held)
        vb::HoldSize(this);
}

// With nothing ticked the dialog stays open for another try. Once ReassignRoutines has been asked,
// the dialog ends either way: a "No" to the confirmation or a failed write goes through Cancel, so
// only a written change answers "OK".
void frmFillIn::OK() {
    if (qvlstchk->SelCount() == 0) {
        vb::MsgBox(QStringLiteral("Invalid selection.") + kCrLf + kCrLf +
                       QStringLiteral("You did not select any routines to   ") + kCrLf + QStringLiteral("fill in for.") +
                       kCrLf + kCrLf + QStringLiteral("Select the routines you want to fill in   ") + kCrLf +
                       QStringLiteral("for and try again.") + kCrLf + kCrLf,
                   vb::vbOKOnly | vb::vbInformation);
        qvlstchk->setFocus();
        return;
    }
    if (ReassignRoutines(m_for, modMain::gstrCurrentUser, m_date))
        Finish(QStringLiteral("OK"));
    else
        Cancel();
}

bool frmFillIn::ReassignRoutines(const QString& from, const QString& to, const QString& date) {
    if (modValidation::IsBlank(from) || modValidation::IsBlank(to) || modValidation::IsBlank(date))
        return false;
    if (vb::MsgBox(QStringLiteral("Confirm fill in for ") + from + QStringLiteral(".") + kCrLf + kCrLf +
                       QStringLiteral("Are you sure you want to fill in for   ") + kCrLf + from +
                       QStringLiteral("?  The selected routines will be") + kCrLf + QStringLiteral("re-assigned to you.") +
                       kCrLf + kCrLf + QStringLiteral("Note: The schedule change cannot be") + kCrLf +
                       QStringLiteral("undone.") + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return false;
    try {
        // The model decides which groups belong to the day and asks the callback about them by
        // time and routine; the list is consulted while the row is being worked out, so it must
        // stay unchanged until this returns.
        return ReassignDayGroups(ScheduleDay(date), from, to, [this](const QString& time, const QString& routine) {
            return IsRoutineChecked(time, routine);
        });
    } catch (const std::exception&) {
        modFileIO::LogCaught();
        modAssistant::ShowScheduleNotSavedMsg(date);
        return false;
    }
}

// Finds the item by splitting its text again, because the list keeps no other link to the groups.
// A blank argument, or a pair that is not listed, counts as not checked and so is not handed over.
bool frmFillIn::IsRoutineChecked(const QString& time, const QString& routine) const {
    if (modValidation::IsBlank(time) || modValidation::IsBlank(routine))
        return false;
    for (int i = 0; i < qvlstchk->ListCount(); ++i) {
        const std::optional<ChecklistItemParts> parts = SplitChecklistItem(qvlstchk->List(i), true);
        if (parts && SameText(parts->time, time) && SameText(parts->routine, routine))
            return qvlstchk->Selected(i);
    }
    return false;
}
