// The Monthly Schedules pane: the assistant and month choices and the month grid.
#include "schedule/frmmdischedule.h"

#include "controls/aoschedule.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "core/programrun.h"
#include "core/ui/validationmsg.h"
#include "platform/format.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "documents/doccommands.h"
#include "documents/ui/docsearchui.h"
#include "shell/frmmdimain.h"

#include <QListWidget>
#include <QMenu>

namespace modSchedule {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::TwipsRect;

// Creates the pane's controls under index 200 and up and connects them to MonthChange, the day
// schedule dialog and the popup menus. Tab indexes run from 41 to 48 in reading order: assistant,
// month, the three month buttons, the grid at 46, then the two Web page buttons. Keep 46 free in
// the button table, as the grid takes it further down.
void frmMDISchedule::BuildMonthlyPane() {
    QWidget* pane = fra[2];
    const auto label = [this, pane](int index, const QString& caption, QPoint twips) {
        AddLabel(pane, index, caption, twips, 10026);
    };
    label(200, QStringLiteral("&Assistant:"), QPoint(120, 60));
    label(201, QStringLiteral("&Month:"), QPoint(2400, 60));
    label(202, QStringLiteral("Sched&ule:"), QPoint(60, 750));

    auto* assistant = new QvCboList3(pane);
    assistant->setObjectName(QStringLiteral("qvcbol(200)"));
    assistant->setGeometry(TwipsRect(120, 375, 2175, 375));
    assistant->setWhatsThisHelpId(10027);
    assistant->setTabIndex(41);
    qvcbol[200] = assistant;
    SetStatusText(assistant, QStringLiteral("Active assistants"));
    // While the main window is loading, filling or presetting the list must not refill the grid or
    // raise the message about a missing assistant. The month picker's Change below has the same
    // guard.
    connect(assistant, &QvControl::Click, this, [this] {
        if (!modMain::gbMainLoading)
            MonthChange();
    });

    auto* month = new QvDT3(pane);
    month->setObjectName(QStringLiteral("qvdt(200)"));
    month->setGeometry(TwipsRect(2400, 345, 1935, 375));
    month->setDateFormat(3);
    month->setCustomFormat(QStringLiteral("MMMM yyyy"));
    month->setWhatsThisHelpId(10018);
    month->setTabIndex(42);
    qvdt[200] = month;
    SetStatusText(month, QString());
    // Its right button pops the pane's menu, which offers What's This for it.
    month->setShowWhatsThisMenu(false);
    connect(month, &QvControl::MouseUp, this, [this, month](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(month, b, x, y);
    });
    connect(month, &QvControl::Change, this, [this] {
        if (!modMain::gbMainLoading)
            MonthChange();
    });

    // Open and Save get only a size here; their position stays at 0,0, and the grid gets no
    // geometry in this function either.
    AddButtons(pane, {
                         {203, "<- &Prev", "Previous month's schedule", {4440, 300, 1095, 420}, 10050, 43},
                         {200, "", "This month's schedule", {5535, 300, 1215, 420}, 10029, 44},
                         {204, "&Next ->", "Next month's schedule", {6750, 300, 1095, 420}, 10051, 45},
                         {201, "&Open As Web Page", "Open schedule as a Web page", {0, 0, 2085, 420}, 10030, 47},
                         {202, "Save &As Web Page...", "Save schedule as a Web page...", {0, 0, 2070, 420}, 10031,
                          48},
                     });

    qvSchedule = new aoSchedule(pane);
    qvSchedule->setObjectName(QStringLiteral("qvSchedule"));
    qvSchedule->setWhatsThisHelpId(10026);
    qvSchedule->setTabIndex(46);
    // The buddies tie each label's & key to its control, so they can be set only now that the
    // list, the picker and the grid all exist.
    qvlbl[200]->setBuddy(qvcbol[200]);
    qvlbl[201]->setBuddy(qvdt[200]);
    qvlbl[202]->setBuddy(qvSchedule);
    SetStatusText(qvSchedule, QStringLiteral("Monthly schedule"));
    // With no assistant selected the dialog gets an empty name and the clicked day; ListIndex is
    // -1 then and must not be used to index the list.
    connect(qvSchedule, &aoSchedule::DateClick, this, [this](const QDate& day) {
        QvCboList3* who = qvcbol[200];
        Dialogs().dayScheduleForDate(modShell::frmMDIMain::Instance(),
                                     who->ListIndex() >= 0 ? who->List(who->ListIndex()) : QString(), day);
        update();
    });
    connect(qvSchedule, &QvControl::MouseMove, this, [this](int16_t&, int16_t&, float&, float&) {
        EndOtherRollovers(qvSchedule);
    });
    // The month grid pops its menu at the pointer, keeping what the last preparation left.
    connect(qvSchedule, &QvControl::MouseUp, this, [this](int16_t& b, int16_t&, float&, float&) {
        if (b == modControls::vbRightButton) {
            WhatsThisTarget = qvSchedule;
            vb::PopupMenu(mnuMonthlySchedule, QCursor::pos());
        }
    });

    lstSort = new QListWidget(pane);
    lstSort->setObjectName(QStringLiteral("lstSort"));
    lstSort->hide();
}

// Sets the grid to the picker's month and fills it for the chosen assistant. InitMonth comes
// before the assistant is checked, so even without a choice the grid moves to the right month
// instead of keeping the last one. The hourglass starts after that check, so it does not cover the
// message.
void frmMDISchedule::MonthChange() {
    fra[2]->update();
    const QString month = vb::TextOf(qvdt[200]->Value());
    qvSchedule->InitMonth(month);
    // Without a chosen assistant the grid stays empty, and the Master is told
    // when the choice can be seen.
    QvCboList3* who = qvcbol[200];
    if (who->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Assistant"), who);
        return;
    }
    vb::Hourglass busy;
    modProbDomainScheduleRoutines::FillMonthSchedule(this, *qvSchedule, who->List(who->ListIndex()), month);
}

// Moves the picker by a number of months, negative for earlier ones, and makes sure the grid is
// refilled. A picker value that does not parse as a date counts as today, so with MoveMonth(1) it
// lands a month from now.
void frmMDISchedule::MoveMonth(int months) {
    const auto d = vb::ParseDate(vb::TextOf(qvdt[200]->Value()));
    const vb::Date base = d ? *d : vb::Today();
    // Taken before setValue so that the comparison below can tell whether the picker's value
    // really changed.
    const QString before = vb::TextOf(qvdt[200]->Value());
    qvdt[200]->setValue(vb::Variant(vb::DateAdd(QStringLiteral("m"), months, base)));
    // A new month refills through the picker's Change; the same month is refilled here.
    if (modMain::gbMainLoading || vb::TextOf(qvdt[200]->Value()) == before)
        MonthChange();
}

// Builds the page from the grid as it stands, without refilling it, so the page shows what the
// last MonthChange left there. The controls are read with at(), since operator[] of a map may
// insert and is not allowed in a const method.
QString frmMDISchedule::MonthlyScheduleHtml() const {
    QvCboList3* who = qvcbol.at(200);
    return modProbDomainScheduleRoutines::BuildMonthlyScheduleHtml(
        QStringLiteral("ms"), who->ListIndex() >= 0 ? who->List(who->ListIndex()) : QString(),
        vb::TextOf(vb::Variant(vb::Now())), *qvSchedule, *who, *qvdt.at(200));
}

void frmMDISchedule::OpenMonthlyScheduleAsWebPage() {
    ShowSchedulePage(MonthlyScheduleHtml(), QStringLiteral("MonthlySchedule.htm"));
}

// The second argument joins the assistant and the month: for March 2025 the format gives "3/25",
// and the slash, a path separator, becomes a space, so the text ends in "3 25". Without a chosen
// assistant two spaces stand where the name would be.
void frmMDISchedule::SaveMonthlyScheduleAsWebPage() {
    QvCboList3* who = qvcbol[200];
    SaveSchedulePage(MonthlyScheduleHtml(),
                     QStringLiteral("Monthly Sched ") + (who->ListIndex() >= 0 ? who->List(who->ListIndex()) : QString()) +
                         QLatin1Char(' ') +
                         vb::Format(qvdt[200]->Value(), QStringLiteral("m/yy")).replace(QLatin1Char('/'), QLatin1Char(' ')));
}

} // namespace modSchedule
