// The Schedule Search pane: the routine, option and advanced choices, the
// results list and its commands.
#include "schedule/frmmdischedule.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "core/programrun.h"
#include "core/ui/listhelpers.h"
#include "core/ui/reportlist.h"
#include "documents/doccommands.h"
#include "documents/html.h"
#include "documents/ui/docsearchui.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "model/schedule/schedulepages.h"
#include "model/schedule/schedulesearch.h"
#include "schedule/scheduleforms.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"

#include <QCalendarWidget>
#include <QTreeWidgetItem>

namespace modSchedule {

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modShell::TwipsRect;

// Fills fra[1], which must already exist, with the search controls and keeps them by index in
// qvlbl, qvcbol, qvdt, qvcmd and qvlv. RunSearch, ClearSearch and the status text look them up by
// these numbers, so an index changed here must be changed there too. The controls are made before
// the buddy links, which need the stored pointers.
void frmMDISchedule::BuildSearchPane() {
    QWidget* pane = fra[1];
    const auto label = [this](QWidget* parent, int index, const QString& caption, QPoint twips, long help) {
        return AddLabel(parent, index, caption, twips, help);
    };
    // A null status differs from an empty one: choice 330 passes a null string and so gets no
    // status text set, while an empty string would be set as given.
    const auto combo = [this](QWidget* parent, int index, QRect twips, long help, const QString& status, int tab) {
        auto* c = new QvCboList3(parent);
        c->setObjectName(QStringLiteral("qvcbol(%1)").arg(index));
        c->setGeometry(twips);
        c->setWhatsThisHelpId(help);
        c->setTabIndex(tab);
        if (!status.isNull())
            SetStatusText(c, status);
        qvcbol[index] = c;
        return c;
    };
    label(pane, 300, QStringLiteral("&Routine:"), QPoint(0, 60), 10017);
    combo(pane, 300, TwipsRect(0, 60, 4095, 420), 10014, QStringLiteral("Routines list"), 21);
    combo(pane, 310, TwipsRect(0, 60, 2415, 420), 10015, QStringLiteral("Search options"), 22);

    // The advanced choices sit on a panel that starts hidden and parked 20000 twips above the
    // pane. ToggleAdvancedSearch shows and moves it. RunSearch tests the hidden flag together with
    // AdvancedSearch, so the two have to change together.
    auto* adv = new QWidget(pane);
    adv->setObjectName(QStringLiteral("fra(300)"));
    adv->setGeometry(TwipsRect(0, -20000, 7815, 735));
    adv->hide();
    fra[300] = adv;
    adv->installEventFilter(this);
    label(adv, 302, QStringLiteral("&Assigned To:"), QPoint(600, 0), 10016);
    combo(adv, 320, TwipsRect(600, 330, 2175, 420), 10016, QStringLiteral("Routines assigned to"), 23);
    label(adv, 301, QStringLiteral("AND"), QPoint(0, 285), 10014);
    label(adv, 1, QStringLiteral("&Date:"), QPoint(2880, 0), 23616)->setFontSize(7.5f);
    combo(adv, 330, TwipsRect(2880, 330, 1815, 360), 23616, QString(), 24);
    label(adv, 304, QStringLiteral("S&tart Date:"), QPoint(4755, 0), 10018);
    label(adv, 305, QStringLiteral("E&nd Date:"), QPoint(6240, 0), 10019);
    const auto picker = [this](QWidget* parent, int index, QRect twips, const QString& tip, long help, int tab) {
        auto* d = new QvDT3(parent);
        d->setObjectName(QStringLiteral("qvdt(%1)").arg(index));
        d->setGeometry(twips);
        d->setToolTipText(tip);
        d->setWhatsThisHelpId(help);
        d->setTabIndex(tab);
        // The tip doubles as the status text, so the wording has to be kept in one place only.
        SetStatusText(d, tip);
        // The pane's menu, which offers What's This for the control, is the only one.
        d->setShowWhatsThisMenu(false);
        connect(d, &QvControl::MouseUp, this, [this, d](int16_t& b, int16_t&, float& x, float& y) {
            ControlMouseUp(d, b, x, y);
        });
        qvdt[index] = d;
        return d;
    };
    picker(adv, 300, TwipsRect(4755, 300, 1455, 375), QStringLiteral("Search start date"), 10018, 25);
    picker(adv, 301, TwipsRect(6270, 300, 1455, 375), QStringLiteral("Search end date"), 10019, 26);
    // A chosen range writes both pickers. Clicks raised while the main window loads are ignored,
    // so filling the list then cannot overwrite the dates, and a list index of -1, meaning no
    // choice, leaves them alone too.
    connect(qvcbol[330], &QvControl::Click, this, [this] {
        if (modMain::gbMainLoading)
            return;
        QvCboList3* c = qvcbol[330];
        if (c->ListIndex() >= 0)
            modUI::SetDateRange(c->List(c->ListIndex()), *qvdt[300], *qvdt[301]);
    });
    // This choice moves the same two pickers as the date range choice, so whichever was used last
    // decides the dates, until the user edits a picker.
    connect(qvcbol[310], &QvControl::Click, this, [this] {
        if (!modMain::gbMainLoading)
            modProbDomainScheduleRoutines::AdjustSearchDateRange(*qvcbol[310], *qvdt[300], *qvdt[301]);
    });

    // The first number is the key into qvcmd, by which ToggleAdvancedSearch finds button 303. Tab
    // index 30 is skipped between Advanced and Open As Web Page because the results list takes it.
    AddButtons(pane, {
                         {300, "&Go", "Start search", {0, 0, 1335, 420}, 10020, 27},
                         {302, "C&lear", "Clear search", {0, 0, 1335, 420}, 10021, 28},
                         {303, ">>Advanced", "Normal/advanced search", {0, 0, 1695, 420}, 10022, 29},
                         {304, "&Open As Web Page", "Open results as a Web page", {0, 0, 2295, 420}, 10024, 31},
                         {305, "Save &As Web Page...", "Save results as a Web page...", {0, 0, 2295, 420}, 10025, 32},
                     });
    label(pane, 306, QStringLiteral("Res&ults:"), QPoint(60, 0), 10023);
    auto* results = new QvLV3(pane);
    results->setObjectName(QStringLiteral("qvlv(200)"));
    results->setTabIndex(30);
    qvlv[200] = results;
    // Each label's access key reaches the control it captions.
    for (const auto& [label, control] :
         {std::pair<int, QWidget*>{300, qvcbol[300]}, {302, qvcbol[320]}, {1, qvcbol[330]}, {304, qvdt[300]},
          {305, qvdt[301]}, {306, results}})
        qvlbl[label]->setBuddy(control);
    // A function is passed instead of a text so that the count follows the list, rather than being
    // fixed now while no search has run.
    SetStatusText(results, [this] { return SearchResultsStatus(); });
    results->setShowWhatsThisMenu(false);
    connect(results, &QvControl::MouseUp, this, [this, results](int16_t& b, int16_t&, float& x, float& y) {
        ControlMouseUp(results, b, x, y);
    });
    // Releasing Delete removes no row; it only gives the focus back to the list, and only when the
    // list is enabled and visible and so able to take it.
    connect(results, &QvControl::KeyUp, this, [results](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyDelete && results->isEnabled() && results->isVisible())
            results->setFocus();
    });
    connect(results, &QvControl::DblClick, this, [this] { GoToResultDay(); });
    // Space and Enter do the same as a double click, so a result can be opened from the keyboard.
    connect(results, &QvControl::KeyPress, this, [this](int16_t& ascii) {
        if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn)
            GoToResultDay();
    });
    connect(results, &QvLV3::ColumnClick, this,
            [results](int column) {
                modUI::SortReportListOnColumnClick(*results, modProbDomainScheduleRoutines::ScheduleSearchColumns(),
                                                   column);
            });
}

// The caption is asked first: when it holds "100+" the status repeats that instead of the row
// count. Otherwise the rows are counted, so 12 rows give "12 routines found" and an empty list
// gives "0 routines found".
QString frmMDISchedule::SearchResultsStatus() const {
    const QString caption = qvlbl.at(306)->Caption();
    if (caption.contains(QStringLiteral("100+"), Qt::CaseInsensitive))
        return QStringLiteral("100+ routines found");
    return QString::number(qvlv.at(200)->ListItemsCount()) + QStringLiteral(" routines found");
}

// Switches the search mode by changing the flag, the panel and the button's caption as one.
// Form_Resize comes last because the layout has to be worked out from the new state.
void frmMDISchedule::ToggleAdvancedSearch() {
    QWidget* adv = fra[300];
    if (!AdvancedSearch) {
        AdvancedSearch = true;
        adv->move(adv->x(), TwipsToPixelsY(620));
        adv->show();
        qvcmd[303]->setCaption(QStringLiteral("<<Normal"));
    } else {
        adv->hide();
        AdvancedSearch = false;
        adv->move(adv->x(), TwipsToPixelsY(-20000));
        qvcmd[303]->setCaption(QStringLiteral(">>Advanced"));
    }
    Form_Resize();
}

// The question is asked only while the window is visible, so a hidden window can be cleared
// without a message box. With any answer but Yes the list and the caption stay as they are.
void frmMDISchedule::ClearSearch() {
    if (isVisible()) {
        const QString crlf = QStringLiteral("\r\n");
        if (vb::MsgBox(QStringLiteral("Confirm clear search results.") + crlf + crlf +
                           QStringLiteral("Are you sure you want to delete   ") + crlf +
                           QStringLiteral("the current search results?") + crlf + crlf,
                       vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
    }
    qvlv[200]->Reset();
    // Putting the plain caption back also drops a "100+" left by the last search, which
    // SearchResultsStatus would otherwise go on reporting for the cleared list.
    qvlbl[306]->setCaption(QStringLiteral("Results:"));
}

bool frmMDISchedule::RunSearch() {
    // isHidden() looks at the panel's own flag, whereas isVisible() would also be false while the
    // window or the pane is not showing. An advanced search started at such a moment therefore
    // stays advanced.
    const bool advanced = AdvancedSearch && !fra[300]->isHidden();
    const modProbDomainScheduleRoutines::PaneSearchResult run = modProbDomainScheduleRoutines::RunPaneSearch(
        this, advanced, *qvlv[200], *qvcbol[300], *qvcbol[310], *qvcbol[320], *qvdt[300], *qvdt[301], *qvlbl[306]);
    // A refused search lists nothing new: the heading and the state keep describing the rows shown.
    if (!run.subtitle)
        return false;
    // Both values come from the same run and are stored as a pair. GetSearchResultsHTML later
    // hands the title to the web page.
    SearchState = run.state;
    SearchReportTitle = *run.subtitle;
    return true;
}

// Takes the calendar to the selected result's day. The date is parsed back from the text of
// subitem 1, so moving that column in the results would break this. Without a selection, or with a
// text that is not a date, nothing happens.
void frmMDISchedule::GoToResultDay() {
    QTreeWidgetItem* row = qvlv[200]->SelectedItem();
    if (!row)
        return;
    const auto day = vb::ParseDate(QvLV3::SubItem(row, 1));
    if (!day)
        return;
    // The date is set before the update handler is called, so that the handler runs with the new
    // day in place.
    SetCalendarDate(day->toQDate());
    calSchedule_AfterUpdate();
    // The command runs before the visibility test below, so the focus depends on what is showing
    // afterwards.
    qvcmd_click(0);
    if (calSchedule->isVisible())
        calSchedule->setFocus();
}

// The rows come from the list as it stands, not from a new search. Opening and saving both build
// their page here, so the two cannot drift apart.
QString frmMDISchedule::GetSearchResultsHTML(const QString& code, const QString& assistant,
                                             const QString& date) const {
    return modProbDomainScheduleRoutines::BuildSearchResultsHtml(code, assistant, date, SearchReportTitle,
                                                                 qvlv.at(200)->OutputHTMLTableRows(true));
}

void frmMDISchedule::OpenSearchResultsAsWebPage() {
    // The date handed over is the moment of this command, not that of the search.
    ShowSchedulePage(GetSearchResultsHTML(QStringLiteral("sr"), QStringLiteral("All Assistants"),
                                          vb::TextOf(vb::Variant(vb::Now()))),
                     QStringLiteral("ScheduleReport.htm"));
}

void frmMDISchedule::SaveSearchResultsAsWebPage() {
    // A slash cannot be part of a file name, so the ones in the date become spaces: m/d/yy goes
    // into the proposed name as m d yy.
    SaveSchedulePage(GetSearchResultsHTML(QStringLiteral("sr"), QStringLiteral("All Assistants"),
                                          vb::TextOf(vb::Variant(vb::Now()))),
                     QStringLiteral("Sched Report ") + vb::Format(vb::Variant(vb::Today()), QStringLiteral("m/d/yy"))
                                                           .replace(QLatin1Char('/'), QLatin1Char(' ')));
}

} // namespace modSchedule
