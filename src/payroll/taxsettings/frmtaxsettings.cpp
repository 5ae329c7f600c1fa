/*
 * Runs the dialog that edits the payroll period, the state taxes, the user's own withholdings and
 * the links to tax tables. The constructor builds the pages, fills the lists, loads the stored
 * record and then shows the first tab. A control's Tag names the field it is bound to, and
 * LoadRecord and SaveTaxSettings walk the controls by it. The chosen period and its boxes give the
 * pay dates in lst(1), which are stored as listed. OK checks the unread boxes and the state taxes,
 * asks, saves and closes; on closing, the shown tab goes to a state file.
 */
#include "payroll/taxsettings/frmtaxsettings.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/referencelists.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/taxreferences.h"
#include "model/payroll/statetaxchecks.h"
#include "model/payroll/taxsettingsrecord.h"
#include "model/payroll/withholdingdefs.h"
#include "core/ui/dialogkit.h"
#include "payroll/frmallowances.h"
#include "payroll/taxsettings/frmwithholding.h"
#include "payroll/taxsettings/taxsettingskit.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "shell/preferredprograms.h"
#include "shell/shellservices.h"
#include <memory>
#include <QPushButton>
#include <QCloseEvent>
#include <QMap>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QVBoxLayout>
#include <exception>

using namespace modDialogKit;
using modPayDates::CalendarRule;

namespace {

const QString kStateFile = QStringLiteral("QuorvTaxSettings.tmp");
const QString CRLF = QStringLiteral("\r\n");
// The combos built from this list store their row number, so the order here gives stored values
// their meaning. Two of them get a fifth row behind these: "15th" for the first semimonthly day,
// "Last" for the monthly week.
const QStringList kOrdinals{"1st", "2nd", "3rd", "4th"};

// The six kinds of control the Tag loop binds.
bool IsBoundKind(const QString& type) {
    // Loading and saving share this filter, so a tagged control of another kind is neither filled
    // nor stored. A new kind needs an entry here and a branch in both LoadRecord and
    // SaveTaxSettings.
    static const QStringList kinds{"qvText3", "qvOpt3", "qvChk3", "qvDT3", "qvList3", "qvCboList3"};
    return kinds.contains(type, Qt::CaseInsensitive);
}

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The user's name of a bound box that is no text box, by its field.
QString BoxName(const QString& field) {
    // The keys are in lower case because the lookup lowers the field first; a key with a capital
    // would not be found. A field that is not listed comes back as its own name.
    static const QMap<QString, QString> names{
        {"payrollperiod", "Payroll Period"},
        {"payrollweeklyday", "Weekly Pay Day"},
        {"payrollbiweeklyday", "Biweekly Pay Day"},
        {"payrollsemimonthlyordinal1", "First Semimonthly Day"},
        {"payrollsemimonthlyordinal2", "Second Semimonthly Day"},
        {"payrollsemimonthlyordinalday", "Semimonthly Weekday"},
        {"payrollmonthlyordinal", "Monthly Week"},
        {"payrollmonthlyday", "Monthly Weekday"},
        {"payrollsemiannualdate1", "First Semiannual Date"},
        {"payrollsemiannualdate2", "Second Semiannual Date"},
        {"payrollannuallydate", "Annual Date"},
        {"suiuseexemptions", "SUI Exemption Allowances"},
        {"sdiuseexemptions", "SDI Exemption Allowances"},
    };
    return names.value(field.toLower(), field);
}

// Keeps a box that a layout places at least as wide as its longest ordinary
// text needs in the font its inner box has now: the text's width with the
// box's margins, frame and caret, and the 2 px around the inner box.
class LongestTextWidth : public QObject {
public:
    // The box is the parent, so it deletes this helper and m_box stays valid for as long as the
    // helper lives. The filter sits on the inner line edit, whose font is the one measured.
    LongestTextWidth(QvText3* box, const QString& sample) : QObject(box), m_box(box), m_sample(sample) {
        box->InnerBox()->installEventFilter(this);
        Fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            Fit();
        // False passes the event on, so the line edit still handles its own font change.
        return false;
    }

private:
    void Fit() {
        QLineEdit* inner = m_box->InnerBox();
        QStyleOptionFrame option;
        option.initFrom(inner);
        option.lineWidth = inner->hasFrame() ? inner->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, inner) : 0;
        const QMargins margins = inner->textMargins();
        // A sample 56 px wide with no text margins gives 62 here. The style then adds its frame in
        // sizeFromContents, and the 4 at the end is the 2 px on either side of the inner box.
        const int text = inner->fontMetrics().horizontalAdvance(m_sample) + margins.left() + margins.right() + 4 + 2;
        const QSize contents(text, inner->fontMetrics().height());
        m_box->setMinimumWidth(inner->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, inner).width() + 4);
    }
    QvText3* m_box;
    QString m_sample;
};

void KeepWideFor(QvText3* box, const QString& sample) { new LongestTextWidth(box, sample); }

} // namespace

// --- Building ---------------------------------------------------------------------

frmTaxSettings::frmTaxSettings(QWidget* parent) : AnsweringDialog(parent) {
    setObjectName("frmTaxSettings");
    vb::SetFixedBorder(this);
    // Filling the lists and combos selects rows, which can raise their Click. PeriodClick and
    // ComboClick return at once while this is set, so they do not act on half-filled controls.
    m_loading = true;
    try {
        const auto& master = modMain::grcsMaster;
        if (master && master->RecordCount() > 0) {
            master->MoveFirst();
            const vb::Variant country = master->Get("country");
            m_usMode = !country.isNull() && Same(country.toString().trimmed(), "United States");
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    // The order counts: Build makes the controls, SetUpCalendar gives them their rows, and
    // LoadRecord selects among these. A stored row number is accepted only when the row is already
    // there.
    Build();
    SetUpCalendar();
    qvlst->Clear();
    // Position 1 is removed three times because the tabs behind it move up each time: SIT, SUI and
    // SDI go, while Payroll Period, User Taxes and Tables stay. TabClick maps the three that are
    // left to their pages.
    if (!m_usMode)
        for (int i = 0; i < 3; ++i)
            ts->removeTab(1);
    LoadRecord();
    m_loading = false;
    // The clicks raised while loading were ignored, so the chosen period's frame and pay dates are
    // set up here.
    PeriodClick();
    setWindowTitle(modMain::gbFirstRun ? "First Run Wizard" : "Tax Settings");
    qvcmd[1000]->setVisible(!modValidation::IsBlank(modFileIO::GetCalculatorPath()));
    setWindowIcon(QIcon(modUI::LoadResPicture(106, true)));
    m_hotKeys = StyleDialog(this);
    taxsettingskit::ColourToolButtons(qvcmd);
    // Copied after StyleDialog, so that whatever that call gives the label reaches the two check
    // boxes as well.
    for (int i : {1, 0}) {
        qvchk[i]->setRolloverColor(qvlbl[51]->RolloverColor());
        qvchk[i]->setFontObject(qvlbl[51]->Font());
        qvchk[i]->setForeColor(qvlbl[51]->ForeColor());
    }
    modFileIO::SetTaxReferenceToolTips(this);
    FitControls();
    // The first tab shows alone, without the toolbar.
    connect(ts, &QTabBar::currentChanged, this, [this](int) { TabClick(!m_quietTabClick); });
    // QTabBar signals only a change, and the first tab is current from the moment it was added, so
    // it is the direct TabClick call below that shows the page.
    ts->setCurrentIndex(0);
    // The period's check has run above: its message, if any, once.
    TabClick(false);
}

frmTaxSettings::~frmTaxSettings() = default;

// An index below 0 makes a label that nothing looks up later: it gets no object name and no entry
// in qvlbl. From 0 up the entry is made here, so callers can use qvlbl[index] right after the
// call.
QvLabel3* frmTaxSettings::Label(QWidget* parent, int index, const QString& caption) {
    auto* l = new QvLabel3(parent);
    if (index >= 0) {
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        qvlbl[index] = l;
    }
    l->setCaption(caption);
    return l;
}

// Makes the boxes that belong to the tax record, each with the field it is bound to as its tag.
// The link boxes on the Tables page are made with MakeBox directly and have no tag, which keeps
// them out of the record.
QvText3* frmTaxSettings::Box(QWidget* parent, int index, const QString& tag, bool nameBox) {
    auto* b = MakeBox(parent, QString("qvtxt(%1)").arg(index), !nameBox);
    b->setTag(tag);
    taxsettingskit::FilterBox(b, nameBox ? taxsettingskit::BoxKind::Name : taxsettingskit::BoxKind::Numeric);
    qvtxt[index] = b;
    return b;
}

// The page builders and the bottom row have to come before the rest: the tab order, the rollover
// list and the click connections are made by walking the controls and maps they fill, and a
// control added later would be left out.
void frmTaxSettings::Build() {
    auto* layout = new QVBoxLayout(this);
    ts = new QTabBar(this);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName("ts");
    const char* tabs[][2] = {{"&Payroll Period", "Payroll period"}, {"&SIT", "State income tax"},
                             {"S&UI", "State unemployment tax"},    {"SD&I", "State disability insurance tax"},
                             {"User &Taxes", "User taxes"},         {"Tables", "Links to tax tables"}};
    for (int i = 0; i < 6; ++i) {
        ts->addTab(tabs[i][0]);
        ts->setTabToolTip(i, tabs[i][1]);
    }
    layout->addWidget(ts);
    // The pages share one place, sized for the largest, so the dialog keeps its size.
    auto* pages = new QGridLayout;
    layout->addLayout(pages);
    for (int n = 0; n <= 5; ++n) {
        fra[n] = new QFrame(this);
        fra[n]->setObjectName(QString("fra(%1)").arg(n));
        modShell::KeepPlaceWhenHidden(fra[n]);
        pages->addWidget(fra[n], 0, 0);
    }
    BuildCalendarPage();
    BuildStatePages();
    BuildUserTaxesPage();
    BuildTablesPage();
    // The rows of a page stand at its top; the room left over goes below them.
    for (int n = 0; n <= 5; ++n)
        if (auto* grid = qobject_cast<QGridLayout*>(fra[n]->layout()))
            grid->setRowStretch(grid->rowCount(), 1);

    // The number 1000 keeps this row apart from the pages 0 to 5. TabClick shows or hides it by
    // that number, and the buttons from 1000 up are not connected to ProgramButtonClick.
    fra[1000] = taxsettingskit::AddBottomRow(this, layout, qvcmd, cmd);

    // The tab strip comes first whatever its place among the controls, and frames get no number.
    QList<QWidget*> order{ts};
    for (QWidget* w : modControls::WindowControls(this))
        if (w != ts && modControls::ControlTypeName(w) != "Frame")
            order << w;
    NumberTabIndexes(order);
    modControls::ApplyTabOrder(this);

    // Rollovers end when the pointer reaches a frame, a list, a button or a label,
    // and when the tab strip takes the focus.
    QList<QWidget*> moves;
    for (auto& [i, f] : fra)
        moves << f;
    for (auto& [i, l] : lst)
        moves << l;
    for (auto& [i, b] : qvcmd)
        moves << b;
    for (auto& [i, l] : qvlbl)
        moves << l;
    moves << qvlst << qvtxtm;
    modControls::EndRolloversOnMouseMove(this, moves);
    EndRolloversOnFocus(this, {ts});

    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] {
        Response = "Cancel";
        QDialog::reject();
    });
    connect(cmd[2], &QPushButton::clicked, this,
            [] { vb::ShowHelpTopic("Quorv.chm", "GettingStartedWithTaxSettings.htm"); });
    // A structured binding cannot be captured by its own name before C++20, hence the copy i; each
    // button keeps its own number that way.
    for (auto& [index, b] : qvcmd)
        if (index < 1000)
            connect(b, &QvControl::Click, this, [this, i = index] { ProgramButtonClick(i); });
}

void frmTaxSettings::BuildCalendarPage() {
    QFrame* page = fra[0];
    auto* g = new QGridLayout(page);
    Label(page, 3, "PAYROLL PERIOD")->setFontUnderline(true);
    g->addWidget(qvlbl[3], 0, 0, 1, 2);
    // Each label made right before its list: the tab order, and so the label's access key, follows.
    for (int i = 0; i < 2; ++i) {
        g->addWidget(Label(page, 4 + i, i == 0 ? "Pa&yroll Period" : "Pay &End Dates:"), 1, i);
        lst[i] = new QvList3(page);
        lst[i]->setObjectName(QString("lst(%1)").arg(i));
        lst[i]->setMinimumSize(modUI::TwipsRect(0, 0, i == 0 ? 2295 : 2415, 1815).size());
        g->addWidget(lst[i], 2, i);
    }
    lst[0]->setTag("PayrollPeriod");
    auto combo = [&](QWidget* parent, int index, const char* tag) {
        auto* c = new QvCboList3(parent);
        c->setObjectName(QString("qvcbol(%1)").arg(index));
        c->setTag(tag);
        qvcbol[index] = c;
        return c;
    };
    auto picker = [&](QWidget* parent, int index, const char* tag, const char* format) {
        auto* d = new QvDT3(parent);
        d->setObjectName(QString("qvdt(%1)").arg(index));
        d->setTag(tag);
        d->setDateFormat(3);  // the custom format shows only in the custom mode
        d->setCustomFormat(format);
        qvdt[index] = d;
        return d;
    };
    // The eight frames 500 to 507 share one grid cell and PeriodClick shows one of them. The code
    // of a frame is the row of its period in lst(0), so the cases must follow the order of
    // PayPeriodNames.
    for (int code = 0; code <= 7; ++code) {
        auto* f = new QFrame(page);
        f->setObjectName(QString("fra(%1)").arg(500 + code));
        fra[500 + code] = f;
        modShell::KeepPlaceWhenHidden(f);
        g->addWidget(f, 3, 0, 1, 2);
        auto* fl = new QGridLayout(f);
        switch (code) {
        case 0:
            fl->addWidget(Label(f, 33, "Weekly payroll ending after every:"), 0, 0);
            fl->addWidget(combo(f, 0, "PayrollWeeklyDay"), 1, 0);
            break;
        case 1:
            fl->addWidget(Label(f, 35, "Biweekly pay period ending after every other:"), 0, 0);
            fl->addWidget(combo(f, 1, "PayrollBiweeklyDay"), 1, 0);
            break;
        case 2:
            fl->addWidget(Label(f, 39, "Semimonthly period ending after the "), 0, 0, 1, 4);
            fl->addWidget(combo(f, 2, "PayrollSemimonthlyOrdinal1"), 1, 0);
            fl->addWidget(Label(f, 40, "and"), 1, 1);
            fl->addWidget(combo(f, 3, "PayrollSemimonthlyOrdinal2"), 1, 2);
            fl->addWidget(combo(f, 4, "PayrollSemimonthlyOrdinalDay"), 1, 3);
            fl->addWidget(Label(f, 41, "of each month."), 2, 0, 1, 4);
            break;
        case 3:
            fl->addWidget(Label(f, 6, "Monthly payroll period ending after the"), 0, 0, 1, 2);
            // The week is qvcbol(7) and the day qvcbol(5), although they stand the other way round
            // on the page. RuleFromControls and CalendarInputsChosen read them by these numbers.
            fl->addWidget(combo(f, 7, "PayrollMonthlyOrdinal"), 1, 0);
            fl->addWidget(combo(f, 5, "PayrollMonthlyDay"), 1, 1);
            fl->addWidget(Label(f, 7, "of each month."), 2, 0, 1, 2);
            break;
        // The quarter ends are fixed, so this frame has no box, and CalendarInputsChosen has
        // nothing to ask for.
        case 4:
            fl->addWidget(Label(f, 34, "Quarterly pay periods ending after 3/31, 6/30, 9/30, and 12/31 of each year."),
                          0, 0);
            qvlbl[34]->setWordWrap(true);
            break;
        case 5:
            fl->addWidget(Label(f, 36, "Semiannual period ending after:"), 0, 0, 1, 2);
            fl->addWidget(picker(f, 4, "PayrollSemiannualDate1", "MMMM dd"), 1, 0);
            fl->addWidget(picker(f, 5, "PayrollSemiannualDate2", "MMMM dd"), 1, 1);
            break;
        case 6:
            fl->addWidget(Label(f, 38, "Annual pay period ending after:"), 0, 0);
            fl->addWidget(picker(f, 6, "PayrollAnnuallyDate", "MMMM d"), 1, 0);
            break;
        default:
            fl->addWidget(Label(f, 37, "Payment on the same day of work"), 0, 0);
            break;
        }
    }
    connect(lst[0], &QvControl::Click, this, [this] { PeriodClick(); });
    for (auto& [index, c] : qvcbol)
        connect(c, &QvControl::Click, this, [this, i = index] { ComboClick(i); });
    // The pickers do not pass through ComboClick: each names the period whose frame it stands in.
    for (int i : {4, 5})
        connect(qvdt[i], &QvControl::Change, this, [this] { RefreshPayDates(modPayDates::Semiannually); });
    connect(qvdt[6], &QvControl::Change, this, [this] { RefreshPayDates(modPayDates::Annually); });
}

void frmTaxSettings::BuildStatePages() {
    auto heading = [&](QWidget* page, int index, const QString& caption) {
        QvLabel3* l = Label(page, index, caption);
        l->setFontUnderline(true);
        return l;
    };
    auto useExemptions = [&](QWidget* page, int index, const char* tag) {
        auto* c = new QvChk3(page);
        c->setObjectName(QString("qvchk(%1)").arg(index));
        c->setCaption("&Subject gross is adjusted by SIT exemption allowances, if any:");
        c->setTag(tag);
        qvchk[index] = c;
        return c;
    };
    // SIT.
    {
        auto* g = new QGridLayout(fra[1]);
        g->addWidget(heading(fra[1], 14, "STATE INCOME TAXES (SIT)"), 0, 0, 1, 6);
        g->addWidget(Label(fra[1], 15, "Amount Per Exemption Allowance For Your Pay Period"), 1, 0, 1, 6,
                     Qt::AlignHCenter);
        g->addWidget(Label(fra[1], 51, "Si&ngle: $"), 2, 0);
        g->addWidget(Box(fra[1], 21, "SITSingle"), 2, 1);
        g->addWidget(Label(fra[1], 17, "&Married: $"), 2, 2);
        g->addWidget(Box(fra[1], 5, "SITMarried"), 2, 3);
        g->addWidget(Label(fra[1], 18, "&Head of Household: $"), 2, 4);
        g->addWidget(Box(fra[1], 6, "SITHousehold"), 2, 5);
        g->addWidget(Label(fra[1], 19, "Withholding Rate"), 3, 0, 1, 6, Qt::AlignHCenter);
        g->addWidget(Label(fra[1], 20, "&Withholding Rate (e.g. 7.25%):"), 4, 0, 1, 3);
        g->addWidget(Box(fra[1], 7, "SITRate"), 4, 3);
        g->addWidget(Label(fra[1], 50, "%"), 4, 4);
    }
    // SUI.
    {
        auto* g = new QGridLayout(fra[2]);
        g->addWidget(heading(fra[2], 8, "STATE UNEMPLOYMENT INSURANCE TAX (SUI)"), 0, 0, 1, 3);
        g->addWidget(Label(fra[2], 9, "&BASE (i.e. income up to): $"), 1, 0);
        g->addWidget(Box(fra[2], 0, "SUIBase"), 1, 1);
        g->addWidget(Label(fra[2], 10, "&WITHHOLD Rate:"), 2, 0);
        g->addWidget(Box(fra[2], 1, "SUIWithholding"), 2, 1);
        g->addWidget(Label(fra[2], -1, "%"), 2, 2);
        g->addWidget(Label(fra[2], 11, "E&MPLOYER Rate:"), 3, 0);
        g->addWidget(Box(fra[2], 2, "SUIEmployerRate"), 3, 1);
        g->addWidget(Label(fra[2], -1, "%"), 3, 2);
        g->addWidget(Label(fra[2], 16, "EMP&LOYEE Rate:"), 4, 0);
        g->addWidget(Box(fra[2], 3, "SUIEmployeeRate"), 4, 1);
        g->addWidget(Label(fra[2], -1, "%"), 4, 2);
        g->addWidget(useExemptions(fra[2], 0, "SUIUseExemptions"), 5, 0, 1, 3);
        // This frame is a child of the SUI page, so it comes and goes with that page and TabClick
        // need not handle it.
        fra[8] = new QFrame(fra[2]);
        fra[8]->setObjectName("fra(8)");
        fra[8]->setFrameShape(QFrame::StyledPanel);
        fra[8]->setToolTip("FUTA SUI Information");
        auto* fg = new QGridLayout(fra[8]);
        fg->addWidget(Label(fra[8], -1, "FUTA SUI Information"), 0, 0, 1, 2);
        fg->addWidget(Label(fra[8], 53, "State Abbre&viation:"), 1, 0);
        fg->addWidget(Box(fra[8], 4, "SUIState", true), 1, 1);
        fg->addWidget(Label(fra[8], 52, "&Reporting No.:"), 2, 0);
        fg->addWidget(Box(fra[8], 22, "SUIReportingNumber", true), 2, 1);
        fg->addWidget(Label(fra[8], 54, "SUI Tax Name (Type SUI if using the generaic formula above):"), 3, 0);
        qvlbl[54]->setWordWrap(true);
        fg->addWidget(Box(fra[8], 23, "SUIWithholdingName", true), 3, 1);
        g->addWidget(fra[8], 6, 0, 1, 3);
        qvtxt[4]->setMaxLength(2);
        KeepWideFor(qvtxt[22], "88888888");  // a state's reporting number, typed or shown
        // A preset: a stored name replaces it in LoadRecord, and a null value leaves it in place.
        qvtxt[23]->setText("SUI");
        qvtxt[23]->setToolTip("SUI");
    }
    // SDI.
    {
        auto* g = new QGridLayout(fra[3]);
        g->addWidget(heading(fra[3], 29, "STATE DISABILITY INSURANCE TAX (SDI)"), 0, 0, 1, 3);
        g->addWidget(Label(fra[3], 2, "&BASE (i.e. income up to): $"), 1, 0);
        g->addWidget(Box(fra[3], 11, "SDIBase"), 1, 1);
        g->addWidget(Label(fra[3], 30, "&WITHHOLD Rate (e.g. 6.2):"), 2, 0);
        g->addWidget(Box(fra[3], 12, "SDIWithholding"), 2, 1);
        g->addWidget(Label(fra[3], -1, "%"), 2, 2);
        g->addWidget(Label(fra[3], 31, "E&MPLOYER Rate:"), 3, 0);
        g->addWidget(Box(fra[3], 13, "SDIEmployerRate"), 3, 1);
        g->addWidget(Label(fra[3], -1, "%"), 3, 2);
        g->addWidget(Label(fra[3], 32, "EMP&LOYEE Rate:"), 4, 0);
        g->addWidget(Box(fra[3], 14, "SDIEmployeeRate"), 4, 1);
        g->addWidget(Label(fra[3], -1, "%"), 4, 2);
        g->addWidget(useExemptions(fra[3], 1, "SDIUseExemptions"), 5, 0, 1, 3);
    }
    // These two are filled by the handlers below and not typed in. They keep their tags, so the
    // repeated rate is stored with the record, while ValidateStateTaxes looks only at the withheld
    // rate it comes from.
    for (int i : {3, 14}) {
        qvtxt[i]->setEnabledState(false);
        qvtxt[i]->setLocked(true);
    }
    // The employee rate repeats the rate withheld.
    connect(qvtxt[1], &QvControl::Change, this, [this] { qvtxt[3]->setText(qvtxt[1]->Text()); });
    connect(qvtxt[12], &QvControl::Change, this, [this] { qvtxt[14]->setText(qvtxt[12]->Text()); });
}

void frmTaxSettings::BuildUserTaxesPage() {
    QFrame* page = fra[4];
    auto* g = new QGridLayout(page);
    Label(page, 21, "USER TAXES")->setFontUnderline(true);
    g->addWidget(qvlbl[21], 0, 0, 1, 3);
    g->addWidget(Label(page, 0, "User Ta&xes:"), 1, 0);
    g->addWidget(Label(page, 1, "Description:"), 1, 1, 1, 2);
    qvlst = new QvList3(page);
    qvlst->setObjectName("qvlst");
    qvlst->setMinimumSize(modUI::TwipsRect(0, 0, 2295, 1815).size());
    g->addWidget(qvlst, 2, 0);
    qvtxtm = new QvTextMultiline3(page);
    qvtxtm->setObjectName("qvtxtm");
    qvtxtm->setLocked(true);
    qvtxtm->setMinimumSize(modUI::TwipsRect(0, 0, 3000, 1815).size());
    g->addWidget(qvtxtm, 2, 1, 1, 2);
    const char* buttons[][2] = {{"&New", "New tax..."}, {"E&dit", "Edit tax..."}, {"De&lete", "Delete tax"}};
    for (int i = 0; i < 3; ++i) {
        qvcmd[i] = MakeButton(page, QString("qvcmd(%1)").arg(i), buttons[i][0]);
        qvcmd[i]->setToolTip(buttons[i][1]);
        g->addWidget(qvcmd[i], 3, i);
    }
    // Code that moves the selection counts on this handler: FillUserTaxList and DeleteWithholding
    // set a row and leave the description and the buttons to the Click.
    connect(qvlst, &QvControl::Click, this, [this] {
        ShowWithholdingForName(qvlst->Text());
        UpdateUserTaxButtons();
    });
    connect(qvlst, &QvControl::KeyUp, this, [this](int16_t& keyCode, int16_t&) { UserTaxKeyUp(keyCode); });
}

void frmTaxSettings::BuildTablesPage() {
    QFrame* page = fra[5];
    auto* g = new QGridLayout(page);
    Label(page, 26, "LINK TO TAX TABLES")->setFontUnderline(true);
    g->addWidget(qvlbl[26], 0, 0, 1, 4);
    // The label numbers do not follow the rows: row 1 has qvlbl(23) and row 2 has qvlbl(22).
    const int labels[] = {23, 22, 24, 25};
    const char* ordinals[] = {"one", "two", "three", "four"};
    // The numbers carry the row: row 2 has its path in qvtxt(71), its browse button in qvcmd(71)
    // and its clear button in qvcmd(81). ProgramButtonClick works back from them, so both places
    // must change together.
    for (int n = 1; n <= 4; ++n) {
        g->addWidget(Label(page, labels[n - 1], QString("&%1.").arg(n)), n, 0);
        auto* path = MakeBox(page, QString("qvtxt(%1)").arg(69 + n));
        // The path is not typed in; it comes from the settings or from the two buttons beside it.
        path->setEnabledState(false);
        qvtxt[69 + n] = path;
        g->addWidget(path, n, 1);
        auto* browse = MakeButton(page, QString("qvcmd(%1)").arg(69 + n), QString());
        browse->setObjectID(101);
        browse->setPictureID(116);
        browse->setPicture(modUI::LoadResPicture(116, false));
        browse->setToolTip(QString("Button %1 link...").arg(ordinals[n - 1]));
        AnswerWhatsThis(browse, 26011);
        qvcmd[69 + n] = browse;
        g->addWidget(browse, n, 2);
        auto* clear = MakeButton(page, QString("qvcmd(%1)").arg(79 + n), QString());
        clear->setObjectID(101);
        clear->setPictureID(115);
        clear->setPicture(modUI::LoadResPicture(115, false));
        clear->setToolTip(QString("Clear button %1 link").arg(ordinals[n - 1]));
        AnswerWhatsThis(clear, 26012);
        qvcmd[79 + n] = clear;
        g->addWidget(clear, n, 3);
    }
    qvcmd[3] = MakeButton(page, "qvcmd(3)", "Sa&ve Changes");
    qvcmd[3]->setObjectID(101);
    qvcmd[3]->setPictureID(118);
    qvcmd[3]->setPictureAlignment(3);
    qvcmd[3]->setPicture(modUI::LoadResPicture(118, false));
    qvcmd[3]->setToolTip("Update changes");
    AnswerWhatsThis(qvcmd[3], 26015);
    g->addWidget(qvcmd[3], 5, 1, 1, 3, Qt::AlignRight);
}

// --- Loading ------------------------------------------------------------------------

void frmTaxSettings::SetUpCalendar() {
    // The row of a name is used as the period's code, both for the frames from 500 up and for the
    // pay dates, so the names must go in as they come, unsorted.
    for (const QString& name : modPayDates::PayPeriodNames())
        lst[0]->AddItem(name);
    modUI::FillWeekdayCombo(*qvcbol[0]);
    modUI::FillWeekdayCombo(*qvcbol[1]);
    // "15th" lands in row 4 and switches the other two semimonthly combos to another set of rows.
    // ApplyFifteenthMode knows it by kFifteenth, FirstOrdinalClick by its text, so the row and the
    // text must stay in step with both.
    for (const QString& o : kOrdinals + QStringList{"15th"})
        qvcbol[2]->AddItem(o);
    // The ordinal mode offers only what it can compute: "1st" to "4th" and the weekdays.
    FillOrdinalCombo(qvcbol[3]);
    modUI::FillWeekdayCombo(*qvcbol[4]);
    for (const QString& o : kOrdinals + QStringList{"Last"})
        qvcbol[7]->AddItem(o);
    // "Day" is added before the weekdays to take the first row. The row number is what gets
    // stored, so swapping these two calls would change what stored values mean.
    qvcbol[5]->AddItem("Day");
    modUI::FillWeekdayCombo(*qvcbol[5]);
    for (int i : {2, 7})
        qvcbol[i]->setListIndex(0);
    // Presets for a record without these dates: in 2024 they are 1/1, 6/30 and 12/31 of 2024. The
    // year comes from today, and the pickers' format does not show it.
    const int year = vb::Year(vb::Today());
    qvdt[4]->setValue(vb::DateSerial(year, 1, 1));
    qvdt[5]->setValue(vb::DateSerial(year, 6, 30));
    qvdt[6]->setValue(vb::DateSerial(year, 12, 31));
}

// There are three outcomes. A read that throws leaves m_loaded false and skips all the rest, the
// withholdings and links included. No stored record leaves the controls at their presets but still
// runs the steps at the end. A record that was read puts its values into the tagged controls.
void frmTaxSettings::LoadRecord() {
    modTaxSettings::TaxSettingsRecord record;
    bool loaded = false;
    try {
        if (modMain::grcsTaxSettings)
            loaded = modTaxSettings::LoadTaxSettings(*modMain::grcsTaxSettings, record);
    } catch (const std::exception& caught) {
        // Never the defaults in place of the row: they would be saved over it.
        modFileIO::LogCaught(caught);
        m_loaded = false;
        modValidation::ShowUnableToRead(QStringLiteral("tax settings"),
                                        {"The tax settings could not be read   ", "from your records."});
        return;
    }
    QStringList unreadNames;
    if (loaded) {
        for (QWidget* w : modControls::WindowControls(this)) {
            const QString tag = modControls::ControlTag(w);
            const QString type = modControls::ControlTypeName(w);
            if (modValidation::IsBlank(tag) || !IsBoundKind(type))
                continue;
            // A stored value that could not be read is neither shown nor kept as
            // the preset: OK would store the preset as if chosen.
            if (record.Damaged.contains(tag, Qt::CaseInsensitive) && !qobject_cast<QvText3*>(w)) {
                // Remembered in m_unread, so that PeriodClick and CalendarInputsChosen stay silent
                // about the box, OK asks for it if it is in use, and SaveTaxSettings leaves the
                // stored value alone if it is still empty.
                modValidation::ShowAsUnread(w);
                m_unread << w;
                unreadNames << BoxName(tag);
                continue;
            }
            try {
                const vb::Variant v = record.Value(tag);
                if (v.isNull() || v.isEmpty())
                    continue;
                if (auto* box = qobject_cast<QvText3*>(w)) {
                    box->setText(v.toString());
                } else if (auto* choice = qobject_cast<QvChoice*>(w)) {
                    choice->setValue(v.toBool());
                } else if (auto* dt = qobject_cast<QvDT3*>(w)) {
                    dt->setValue(vb::Variant(v.toDate()));
                } else if (auto* list = qobject_cast<QvListBase*>(w)) {
                    // Lists and combos hold a row number. One outside the rows there are is passed
                    // over and the preset stays: with 4 rows, 0 to 3 are taken.
                    const int index = v.toInteger();
                    if (index >= 0 && index < list->ListCount())
                        list->setListIndex(index);
                } else if (auto* combo = qobject_cast<QvComboBase*>(w)) {
                    const int index = v.toInteger();
                    if (index >= 0 && index < combo->ListCount())
                        combo->setListIndex(index);
                }
            } catch (const std::exception& caught) {
                modFileIO::LogCaught(caught);
                // A value that does not fit leaves the control's preset.
            }
        }
    }
    // Has to follow the loop, since the first ordinal is known only now. In the "15th" case the
    // rows just selected in the other two combos belonged to the ordinary entries, and are
    // replaced with them.
    ApplyFifteenthMode();
    // This is the working copy: adding, editing and deleting user taxes change only this text, and
    // SaveTaxSettings puts it into the record. FillUserTaxList reads it, so it is set first.
    Withholdings = record.OtherWithholdings;
    FillUserTaxList();
    // The links are kept in the settings and not in the tax record, so they are shown even when
    // there is no record.
    for (int n = 1; n <= 4; ++n)
        qvtxt[69 + n]->setText(vb::GetSetting(modFileIO::TaxReferenceKey(n)));
    if (!unreadNames.isEmpty())
        modValidation::ShowUnreadBoxes(QStringLiteral("tax settings"), unreadNames);
}

// With the 15th as the first date, the second is the last day of the month, so each of the other
// two combos is cut to one row. Row 0 then means "Last" and "Day" instead of "1st" and the first
// weekday; whoever reads those rows must look at qvcbol(2) as well.
void frmTaxSettings::ApplyFifteenthMode() {
    if (qvcbol[2]->ListIndex() != modPayDates::kFifteenth)
        return;
    qvcbol[3]->Clear();
    qvcbol[3]->AddItem("Last");
    qvcbol[3]->setListIndex(0);
    qvcbol[4]->Clear();
    qvcbol[4]->AddItem("Day");
    qvcbol[4]->setListIndex(0);
}

// --- Tabs and state file -------------------------------------------------------------

int frmTaxSettings::ShownTab() const {
    // Positions count from 1 here and in SelectTab, while QTabBar counts from 0; with no current
    // tab the answer is 0.
    return ts->currentIndex() + 1;
}
int frmTaxSettings::TabCount() const {
    return ts->count();
}

// A position outside the strip, or the one already shown, does nothing. The quiet flag is set
// before the change because currentChanged runs TabClick inside setCurrentIndex, and it is taken
// back after it so that the user's next click is checked again.
void frmTaxSettings::SelectTab(int position, bool quiet) {
    if (position < 1 || position > ts->count() || ts->currentIndex() == position - 1)
        return;
    m_quietTabClick = quiet;
    ts->setCurrentIndex(position - 1);
    m_quietTabClick = false;
}

void frmTaxSettings::TabClick(bool checkPeriod) {
    const int position = ShownTab();
    for (int n = 0; n <= 5; ++n)
        fra[n]->setVisible(false);
    if (position == 1 && checkPeriod)
        PeriodClick();
    fra[1000]->setVisible(position != 1);
    int page = position - 1;
    // Without the three state tabs, positions 1, 2 and 3 stand for pages 0, 4 and 5. In US mode
    // the page is the position less 1.
    if (!m_usMode)
        page = position == 1 ? 0 : position == 2 ? 4 : 5;
    // Asking with count first keeps the map's operator[] from adding a null frame for a page that
    // does not exist, such as -1 when no tab is current.
    if (fra.count(page))
        fra[page]->setVisible(true);
}

void frmTaxSettings::RestoreState() {
    const QStringList values = modUI::ReadStateFile(kStateFile);
    if (values.size() < 2 || modValidation::IsBlank(values[0]))
        return;
    bool ok = false;
    const int n = values[0].trimmed().toInt(&ok);
    // A field that is no number, or is below 1, makes the file worthless and it is deleted. A
    // number beyond the last tab is only passed over: a 6 written in US mode has no tab where
    // there are three, and the file stays.
    if (!ok || n < 1) {
        modUI::DeleteStateFile(kStateFile);
        unsetCursor();
        return;
    }
    if (n <= ts->count())
        SelectTab(n);
}

// Writes the tab as "3|"; RestoreState wants at least two fields, so the bar has to stay. The flag
// lets a dialog write its state once, even if done is called again.
void frmTaxSettings::WriteState() {
    if (m_stateWritten)
        return;
    m_stateWritten = true;
    modFileIO::WriteTextFile(QString::number(ShownTab()) + "|", modMain::gstrDataPath + "/" + kStateFile);
}

// Accepting and rejecting a QDialog both end in done, so the shown tab is kept after Cancel as
// well as after OK.
void frmTaxSettings::done(int result) {
    WriteState();
    QDialog::done(result);
}

// --- Payroll calendar ------------------------------------------------------------------

void frmTaxSettings::PeriodClick() {
    if (m_loading)
        return;
    const int period = lst[0]->ListIndex();
    // No row is selected for one of two reasons. The stored period could not be read, which
    // LoadRecord has already reported, so nothing more is said; or none was chosen, and the user
    // is told.
    if (period < 0) {
        if (m_unread.contains(lst[0])) {
            // Unreadable: no period's boxes and no pay dates until one is chosen.
            for (int code = 0; code <= 7; ++code)
                fra[500 + code]->setVisible(false);
            lst[1]->Clear();
            return;
        }
        modValidation::ShowInvalidSelectionMsg(this, "Pay Period");
        return;
    }
    for (int code = 0; code <= 7; ++code)
        fra[500 + code]->setVisible(false);
    fra[500 + period]->setVisible(true);
    fra[500 + period]->raise();
    // A daily payroll lists no dates. The rows of the period before must go, because
    // SaveTaxSettings stores lst(1) as it stands.
    if (period == modPayDates::Daily)
        lst[1]->Clear();
    else
        RefreshPayDates(period);
}

void frmTaxSettings::ComboClick(int index) {
    if (m_loading)
        return;
    // The combo's number tells whose dates to work out again. Number 2 has its own handler because
    // it may also refill 3 and 4; the monthly combos 5 and 7 come under default.
    switch (index) {
    case 0:
        RefreshPayDates(modPayDates::Weekly);
        break;
    case 1:
        RefreshPayDates(modPayDates::Biweekly);
        break;
    case 2:
        FirstOrdinalClick();
        break;
    case 3:
    case 4:
        RefreshPayDates(modPayDates::Semimonthly);
        break;
    default:
        RefreshPayDates(modPayDates::Monthly);
        break;
    }
}

void frmTaxSettings::FirstOrdinalClick() {
    // Refilling the other two combos selects rows in them, and ComboClick would then work out
    // dates from a half-changed set. The flag holds it off; its earlier value is put back, and the
    // dates are refreshed once at the end.
    const bool wasLoading = m_loading;
    m_loading = true;
    if (Same(qvcbol[2]->List(qvcbol[2]->ListIndex()), "15th")) {
        ApplyFifteenthMode();
    } else {
        // "Last" or "Day" in the first row marks a combo that still has its "15th" rows. Only then
        // is it refilled, so going from "1st" to "2nd" keeps the second ordinal and the weekday
        // the user chose.
        if (Same(qvcbol[3]->List(0), "Last")) {
            qvcbol[3]->Clear();
            FillOrdinalCombo(qvcbol[3]);
        }
        if (Same(qvcbol[4]->List(0), "Day")) {
            qvcbol[4]->Clear();
            modUI::FillWeekdayCombo(*qvcbol[4]);
        }
    }
    m_loading = wasLoading;
    RefreshPayDates(modPayDates::Semimonthly);
}

// Adds to whatever the combo holds, so a combo in use must be cleared first.
void frmTaxSettings::FillOrdinalCombo(QvCboList3* combo) {
    for (const QString& o : kOrdinals)
        combo->AddItem(o);
    combo->setListIndex(0);
}

void frmTaxSettings::RefreshPayDates(int period) {
    // Lists three years in rising order, in 2024 those of 2023, 2024 and 2025. Only the first call
    // may empty the list, or the years before would be lost.
    const int year = vb::Year(vb::Today());
    FillPayDates(period, year - 1, true);
    FillPayDates(period, year, false);
    FillPayDates(period, year + 1, false);
}

// A combo with nothing chosen gives -1, which is why FillPayDates asks CalendarInputsChosen first.
// That check covers the given period alone, so the fields of the other periods may still hold -1.
// The method is const, hence at() in place of the maps' operator[].
CalendarRule frmTaxSettings::RuleFromControls() const {
    CalendarRule r = modPayDates::DefaultRule(vb::Year(vb::Today()));
    r.period = lst.at(0)->ListIndex();
    r.weeklyDay = qvcbol.at(0)->ListIndex();
    r.biweeklyDay = qvcbol.at(1)->ListIndex();
    r.semimonthlyOrdinal1 = qvcbol.at(2)->ListIndex();
    r.semimonthlyOrdinal2 = qvcbol.at(3)->ListIndex();
    r.semimonthlyDay = qvcbol.at(4)->ListIndex();
    r.monthlyOrdinal = qvcbol.at(7)->ListIndex();
    r.monthlyDay = qvcbol.at(5)->ListIndex();
    // An empty picker keeps the date that DefaultRule put into the rule, so the three picker dates
    // are filled in every case.
    auto date = [](const QvDT3* d, vb::Date fallback) {
        const vb::Variant v = d->Value();
        return v.isNull() ? fallback : v.toDate();
    };
    r.semiannual1 = date(qvdt.at(4), r.semiannual1);
    r.semiannual2 = date(qvdt.at(5), r.semiannual2);
    r.annual = date(qvdt.at(6), r.annual);
    return r;
}

// Tells whether the boxes of the given period hold enough for RuleFromControls, and names what is
// missing if not. Periods without combos pass: the quarter ends are fixed, and an empty picker has
// a default date to fall back on.
bool frmTaxSettings::CalendarInputsChosen(int period) {
    using modValidation::ShowInvalidSelectionMsg;
    // A box of the period that could not be read and is still empty: no pay
    // dates from a preset in its place, and nothing said again.
    for (QWidget* box : m_unread)
        if (modValidation::IsUnread(box) && box != lst[0] && fra[500 + period]->isAncestorOf(box)) {
            lst[1]->Clear();
            return false;
        }
    switch (period) {
    case modPayDates::Weekly:
    case modPayDates::Biweekly: {
        QvCboList3* day = qvcbol[period == modPayDates::Weekly ? 0 : 1];
        if (day->ListIndex() < 0) {
            ShowInvalidSelectionMsg(this, "Pay Day", day);
            return false;
        }
        return true;
    }
    case modPayDates::Semimonthly:
        if (qvcbol[2]->ListIndex() < 0 || qvcbol[3]->ListIndex() < 0 || qvcbol[4]->ListIndex() < 0) {
            ShowInvalidSelectionMsg(this, "Date");
            return false;
        }
        return true;
    case modPayDates::Monthly:
        if (qvcbol[5]->ListIndex() < 0 || qvcbol[7]->ListIndex() < 0) {
            ShowInvalidSelectionMsg(this, "Details");
            return false;
        }
        return true;
    default:
        return true;
    }
}

void frmTaxSettings::FillPayDates(int period, int year, bool clearFirst) {
    if (!CalendarInputsChosen(period))
        return;
    if (clearFirst)
        lst[1]->Clear();
    CalendarRule rule = RuleFromControls();
    // RuleFromControls takes the period from lst(0); the period the caller asked for goes over it.
    rule.period = period;
    for (vb::Date d : modPayDates::PayDatesOfYear(rule, year))
        lst[1]->AddItem(modPayDates::PayDateText(d));
    // The selection is a row of the whole list, so it is looked for again after each year is
    // added, and the last of the three calls settles it.
    SelectCurrentPayDate();
}

void frmTaxSettings::SelectCurrentPayDate() {
    QStringList entries;
    for (int i = 0; i < lst[1]->ListCount(); ++i)
        entries << lst[1]->List(i);
    // The list's own texts are the only copy of the dates, so the row is found from them. A
    // negative answer leaves the selection as it is.
    const int index = modPayDates::CurrentPayDateIndex(entries, vb::Today());
    if (index >= 0)
        lst[1]->setListIndex(index);
}

// --- User taxes ----------------------------------------------------------------------

void frmTaxSettings::FillUserTaxList() {
    // A text with fewer than ten parts between bars counts as holding no user tax, and the list is
    // left as it is; an empty text splits into one part.
    if (Withholdings.split('|').size() < 10)
        return;
    qvlst->Clear();
    for (const QString& name : modWithholdings::DefinitionNames(Withholdings))
        qvlst->AddItem(name);
    // The list can be sorted apart from the stored text because entries are looked up by name and
    // not by position.
    modDataOps::SortListAlphabetically(*qvlst);
    if (qvlst->ListCount() > 0) {
        // If the first row is already current, the description and buttons are refreshed by direct
        // calls and not left to a Click; otherwise selecting the row raises it.
        if (qvlst->ListIndex() == 0) {
            ShowWithholdingForName(qvlst->Text());
            UpdateUserTaxButtons();
        } else {
            qvlst->setListIndex(0);
        }
    }
}

// A name that has no definition leaves the description as it stands.
void frmTaxSettings::ShowWithholdingForName(const QString& name) {
    if (const auto d = modWithholdings::FindDefinition(Withholdings, name))
        qvtxtm->setText(modWithholdings::DescribeDefinition(*d));
}

void frmTaxSettings::UpdateUserTaxButtons() {
    const bool any = qvlst->ListCount() > 0;
    qvcmd[1]->setEnabledState(any);
    qvcmd[2]->setEnabledState(any);
}

// Adds a user tax or changes the selected one. The editor gets the text of all definitions and
// hands the whole text back, and it replaces the dialog's copy only when the answer is "OK".
// Editing needs an entry and a selection; a new tax needs neither.
void frmTaxSettings::EditWithholding(const QString& mode) {
    const bool edit = Same(mode, "Edit");
    if (edit) {
        if (qvlst->ListCount() == 0) {
            vb::MsgBox("Invalid withholding selection." + CRLF + CRLF + "You have not created any withholdings   " +
                           CRLF + "to edit." + CRLF + CRLF,
                       vb::vbExclamation);
            qvlst->setFocus();
            return;
        }
        if (qvlst->ListIndex() < 0) {
            modValidation::ShowInvalidSelectionMsg(this, "Withholding", qvlst);
            return;
        }
    }
    QString response, name;
    {
        // The editor ends with this block, so the answer, the name and the definitions are copied
        // out inside it.
        frmWithholding editor(this);
        editor.InitForm(mode, Withholdings, edit ? qvlst->Text() : QString());
        vb::ShowModal(&editor, this);
        repaint();
        response = editor.Response;
        name = editor.qvtxt[19]->Text();
        if (response == "OK")
            Withholdings = editor.Withholdings;
    }
    if (response != "OK")
        return;
    // Refilling selects the first row, and the sorting may have moved the tax, so it is selected
    // again by its name.
    FillUserTaxList();
    modUI::SelectListItemByText(*qvlst, name);
}

void frmTaxSettings::DeleteWithholding() {
    if (qvlst->ListCount() == 0) {
        vb::MsgBox("Invalid withholding selection." + CRLF + CRLF + "You have not created any withholdings   " + CRLF +
                       "to delete." + CRLF + CRLF,
                   vb::vbExclamation);
        qvlst->setFocus();
        return;
    }
    const int index = qvlst->ListIndex();
    if (index < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Withholding", qvlst);
        return;
    }
    // The definition goes by name and the row by number, both in this step, so that the list and
    // the text keep the same entries. The stored record does not change until OK saves it.
    Withholdings = modWithholdings::RemoveDefinition(Withholdings, qvlst->Text());
    qvlst->RemoveItem(index);
    if (qvlst->ListCount() == 0) {
        qvtxtm->setText(QString());
        return;
    }
    // The entry that moves up takes the selection, or the new last one when the last was deleted.
    // Deleting row 2 of rows 0 to 2 leaves two, and min(2, 1) selects row 1; deleting row 0
    // selects the new row 0.
    const int next = std::min(index, qvlst->ListCount() - 1);
    // Going through -1 makes the next call a change of row even if the list already stands on it.
    qvlst->setListIndex(-1);
    qvlst->setListIndex(next); // raises Click: description and buttons follow
}

// The keys need no test for an empty list or a missing selection, since EditWithholding and
// DeleteWithholding make both checks themselves.
void frmTaxSettings::UserTaxKeyUp(int16_t keyCode) {
    if (keyCode == modControls::vbKeyReturn || keyCode == modControls::vbKeySpace) {
        EditWithholding("Edit");
    } else if (keyCode == modControls::vbKeyDelete && qvlst->isEnabled() && qvlst->isVisible()) {
        DeleteWithholding();
        qvlst->setFocus();
    }
}

// --- Program buttons and links -----------------------------------------------------------

void frmTaxSettings::ProgramButtonClick(int index) {
    if (index == 0) {
        EditWithholding("New");
    } else if (index == 1) {
        EditWithholding("Edit");
    } else if (index == 2) {
        DeleteWithholding();
    } else if (index == 3) {
        // This button stores the links at once and apart from the rest: a later Cancel does not
        // take them back.
        const int answer = vb::MsgBox("Confirm update toolbar." + CRLF + CRLF + "Are you sure want to update the   " +
                                          CRLF + "toolbar buttons with the current   " + CRLF + "links?" + CRLF + CRLF,
                                      vb::vbQuestion | vb::vbYesNo);
        if (answer != vb::vbYes)
            return;
        SaveTaxReferenceLinks();
    } else if (index >= 70 && index <= 73) {
        // Button 72 picks reference 3, as 72 - 69 is 3, and puts it in qvtxt(72). Its clear button
        // is 82: 82 - 79 is 3 again, and 82 - 10 leads to the same box.
        modFileIO::SelectPreferredProgram(this, QString("Tax Reference #%1").arg(index - 69), qvtxt[index], true);
    } else if (index >= 80 && index <= 83) {
        modFileIO::ClearPreferredProgramPath(this, QString("tax reference #%1").arg(index - 79), qvtxt[index - 10]);
    }
    // Adding or deleting may have taken the list from empty to filled or back.
    UpdateUserTaxButtons();
}

// Stores what the four path boxes show, under the keys LoadRecord reads; a cleared box stores an
// empty text. The tool tips are set again afterwards because the links may have changed.
void frmTaxSettings::SaveTaxReferenceLinks() {
    for (int n = 1; n <= 4; ++n)
        vb::SaveSetting(modFileIO::TaxReferenceKey(n), qvtxt[69 + n]->Text());
    modFileIO::SetTaxReferenceToolTips(this);
}

// --- Checks and saving ---------------------------------------------------------------------

QWidget* frmTaxSettings::Control(const QString& name) const {
    // The checks name a box by its object name, such as the "qvtxt(7)" that Box gives; the answer
    // is null when no control has that name.
    return findChild<QWidget*>(name);
}

// Gathers the entries as typed and lets CheckStateTaxes judge them. One fault is reported for each
// press of OK: its message is shown, its tab comes forward and its box gets the focus. The locked
// employee rates are not passed, as they repeat the withheld ones.
bool frmTaxSettings::ValidateStateTaxes() {
    using namespace modTaxSettings;
    using R = StateTaxRule;
    StateTaxEntries e;
    e.periodChosen = lst[0]->ListIndex() >= 0;
    e.sitRate = qvtxt[7]->Text();
    e.sitSingle = qvtxt[21]->Text();
    e.sitMarried = qvtxt[5]->Text();
    e.sitHousehold = qvtxt[6]->Text();
    e.suiBase = qvtxt[0]->Text();
    e.suiWithholding = qvtxt[1]->Text();
    e.suiEmployerRate = qvtxt[2]->Text();
    e.suiState = qvtxt[4]->Text();
    e.suiReportingNumber = qvtxt[22]->Text();
    e.suiName = qvtxt[23]->Text();
    e.sdiBase = qvtxt[11]->Text();
    e.sdiWithholding = qvtxt[12]->Text();
    e.sdiEmployerRate = qvtxt[13]->Text();
    const auto fault = CheckStateTaxes(e);
    if (!fault)
        return true;
    QWidget* box = Control(fault->box);
    // The state tabs are there only in US mode; a tab that is not there is skipped.
    auto bringForward = [&] {
        // Outside US mode position 2 is the User Taxes tab, so following a state tax fault there
        // would bring up the wrong page. Position 1 is the Payroll Period tab in both modes.
        if (fault->tab == 1 || m_usMode)
            SelectTab(fault->tab);
    };
    // Comes after bringForward, because a box on a hidden page is not visible and would be passed
    // over.
    auto focus = [&] {
        if (box && box->isVisible() && box->isEnabled())
            box->setFocus();
    };
    const QString field = StateTaxFaultField(fault->rule);
    switch (fault->rule) {
    case R::NoPayPeriod:
        // Its message is this one: the tab comes forward without the period list's own.
        SelectTab(fault->tab, true);
        modValidation::ShowInvalidSelectionMsg(this, field, lst[0]);
        break;
    case R::SITSingleAllowance:
    case R::SITMarriedAllowance:
    case R::SITHouseholdAllowance:
        // The check reads the allowance as this call does, so it reports the fault; the
        // box is on the SIT tab, which comes forward after the message with the focus in it.
        modProbDomainFinancial::ValidateAllowance(static_cast<QvText3*>(box), field);
        bringForward();
        focus();
        break;
    case R::SITRateTooHigh:
    case R::SDIWithholdingInvalid:
    case R::SDIEmployerInvalid:
        bringForward();
        modValidation::ShowInvalidValueMsg(this, field, box);
        focus();
        break;
    case R::SDIBaseInvalid:
        bringForward();
        modValidation::ShowInvalidValueMsg(this, field, box);
        focus();
        break;
    case R::SUIBaseInvalid:
    case R::SUIWithholdingInvalid:
    case R::SUIEmployerInvalid:
        modValidation::ShowInvalidValueMsg(this, field);
        bringForward();
        focus();
        break;
    case R::SUIReportingNumber:
        modValidation::ValidateNoBarOrQuote(qvtxt[22]->Text(), true, this, field);
        bringForward();
        focus();
        // Emptied last, since the check above still reads the text.
        qvtxt[22]->setText(QString());
        break;
    default:
        bringForward();
        vb::MsgBox(StateTaxFaultText(fault->rule), vb::vbExclamation);
        focus();
        break;
    }
    return false;
}

// The counterpart of LoadRecord: the same controls go back under the same tags. Lists and combos
// are stored as their row number, or as Null when nothing is selected, so that a missing choice is
// not taken for row 0.
bool frmTaxSettings::SaveTaxSettings() {
    modTaxSettings::TaxSettingsRecord record;
    for (QWidget* w : modControls::WindowControls(this)) {
        const QString tag = modControls::ControlTag(w);
        if (modValidation::IsBlank(tag) || !IsBoundKind(modControls::ControlTypeName(w)))
            continue;
        // Still empty (not in use, so OK let it by): the stored value stays as it is.
        if (m_unread.contains(w) && modValidation::IsUnread(w)) {
            record.Damaged << tag;
            continue;
        }
        if (auto* box = qobject_cast<QvText3*>(w))
            record.SetValue(tag, box->Text());
        else if (auto* choice = qobject_cast<QvChoice*>(w))
            record.SetValue(tag, choice->Value());
        else if (auto* dt = qobject_cast<QvDT3*>(w))
            record.SetValue(tag, dt->Value());
        else if (auto* list = qobject_cast<QvListBase*>(w))
            record.SetValue(tag, list->ListIndex() < 0 ? vb::Variant::null() : vb::Variant(int16_t(list->ListIndex())));
        else if (auto* combo = qobject_cast<QvComboBase*>(w))
            record.SetValue(tag,
                            combo->ListIndex() < 0 ? vb::Variant::null() : vb::Variant(int16_t(combo->ListIndex())));
    }
    // The dates are stored as they are listed, not worked out again, so lst(1) must match the
    // chosen period by now; for a daily payroll it is empty.
    QStringList dates;
    for (int i = 0; i < lst[1]->ListCount(); ++i)
        dates << lst[1]->List(i);
    record.PayDates = modPayDates::JoinPayDates(dates);
    record.OtherWithholdings = Withholdings;
    // An empty reason means success. The handles are tested first because the other branch
    // dereferences both.
    QString reason;
    if (!modMain::gdbMain || !modMain::grcsTaxSettings)
        reason = "The data file is not open.";
    else
        reason = modTaxSettings::SaveTaxSettings(*modMain::gdbMain, *modMain::grcsTaxSettings, record);
    if (reason.isEmpty())
        return true;
    vb::MsgBox("Unable to update tax settings." + CRLF + CRLF + reason + CRLF + CRLF, vb::vbCritical);
    return false;
}

// A box inside a period's frame counts only while that period is chosen, and one on a state page
// only in US mode. Everything else counts, the period list itself among them, as it stands on the
// page and not in one of the frames 500 to 507.
bool frmTaxSettings::InUse(const QWidget* box) const {
    for (int code = 0; code <= 7; ++code)
        if (fra.at(500 + code)->isAncestorOf(box))
            return lst.at(0)->ListIndex() == code;
    // The state pages are there only in US mode.
    for (int page : {1, 2, 3})
        if (fra.at(page)->isAncestorOf(box))
            return m_usMode;
    return true;
}

// Unread boxes that are not in use are let by, and SaveTaxSettings then keeps their stored values.
// The first one in use that is still empty is shown and asked for.
bool frmTaxSettings::UnreadBoxesFilled() {
    QList<QWidget*> used;
    for (QWidget* box : m_unread)
        if (InUse(box))
            used << box;
    QWidget* box = modValidation::FirstUnread(used);
    if (!box)
        return true;
    // Page 2 is tab 3. Adding 1 is right here because boxes on the state pages are in use only in
    // US mode, where the pages and tabs run side by side; all else unread is on the first tab.
    int tab = 1;
    for (int page : {1, 2, 3})
        if (fra[page]->isAncestorOf(box))
            tab = page + 1;
    SelectTab(tab);
    modValidation::ShowInvalidSelectionMsg(this, BoxName(modControls::ControlTag(box)), box);
    return false;
}

// Each step can end the attempt with the dialog still open, and nothing is written before the user
// answers Yes. The links follow the record, so a failed save leaves them alone too; accept then
// closes the dialog and writes the tab.
void frmTaxSettings::OK() {
    if (!UnreadBoxesFilled())
        return;
    if (!ValidateStateTaxes())
        return;
    const int answer = vb::MsgBox(
        "Confirm update tax settings." + CRLF + CRLF + "Are you sure you want to update the current payroll   " + CRLF +
            "and tax settings?" + CRLF + CRLF + "Note: The changes cannot be undone." + CRLF + CRLF + CRLF,
        vb::vbQuestion | vb::vbYesNo);
    if (answer != vb::vbYes)
        return;
    if (!SaveTaxSettings())
        return;
    Response = "OK";
    SaveTaxReferenceLinks();
    accept();
}

void frmTaxSettings::FitControls() {
    // Has to come first, since the line below adds room for the picture to the minimum width the
    // button has by then.
    taxsettingskit::FitToLayout(this, qvcmd);
    // "Sa&ve Changes" shows its picture beside the caption.
    qvcmd[3]->setMinimumWidth(qvcmd[3]->minimumWidth() + modUI::TwipsRect(0, 0, 360, 0).width());
}

// The widths were worked out for the font before, so a new font needs the whole fitting again,
// with the extra room for the picture.
void frmTaxSettings::UpdateFont() {
    modShell::RefitToFont(this, [this](QWidget*) { FitControls(); });
}
