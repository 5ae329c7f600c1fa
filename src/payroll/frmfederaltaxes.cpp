/*
 * Edits the federal tax figures kept in a text file of backtick-separated fields, plus two EIC
 * payment options kept in the tax settings record. Init reads both into five tabs of boxes, and OK
 * runs CheckFigures, ValidateFederalTaxes and a confirmation before SaveFederalTaxes writes them
 * back. FIT and EIC each have one grid for three filing statuses: the grid holds the table at
 * CurrentFITIndex or CurrentEICIndex, and the arrays hold the others, so the grid has to be stored
 * before another table is shown or saved. Box numbers tie the layout, the checks and the field
 * names together.
 */
#include "payroll/frmfederaltaxes.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/payroll/fedtaxfigures.h"
#include "model/payroll/financial.h"
#include "core/ui/dialogkit.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/vbdate.h"
#include <QPushButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <exception>

using namespace modDialogKit;
namespace fig = modFedTaxFigures;

namespace {

const QString kStateFile = QStringLiteral("QuorvFedTaxes.tmp");
const QString CRLF = QStringLiteral("\r\n");
// The position in this list is the index into FITTables, and those tables lie in the file in the
// same order, as fields 17 to 19.
const char* kFITStatus[] = {"Single", "Married", "Head of Household"};
// The position is the index into EICTables. The file keeps the last two tables the other way
// round, so Init and SaveFederalTaxes both swap them.
const char* kEICStatus[] = {"Single/Head of Household", "Married No Spouse Filing Certificate",
                            "Married Spouse Filing Certificate"};
// Follows the order of kEICStatus, because ValidateEICTables picks the wording by list index.
const char* kEICLabel[] = {"single filers.", "persons married without spouse filing.",
                           "persons married with spouse filing."};

// What's This texts by subject; a label shares the text of the figure it names.
enum HelpId : long {
    // The ids count up by one from 25000 to kHelpPaste at 25029. A new name in the middle would
    // shift the help text of all those after it.
    kHelpYear = 25000,
    kHelpExemption,
    kHelpFITTable,
    kHelpFITStatus,
    kHelpFITColumn1,
    kHelpFITColumn2,
    kHelpFITColumn3,
    kHelpFICA,
    kHelpSSBase,
    kHelpSSEmployerRate,
    kHelpSSEmployeeRate,
    kHelpMedicareBase,
    kHelpMedicareEmployerRate,
    kHelpMedicareEmployeeRate,
    kHelpFUTA,
    kHelpFUTABase,
    kHelpFUTARate,
    kHelpFUTACredit,
    kHelpEIC,
    kHelpEICPayLimit,
    kHelpEICWageLimit,
    kHelpEICJointLimit,
    kHelpEICLimitToTaxes,
    kHelpEICPayInFull,
    kHelpEICStatus,
    kHelpEICColumn1,
    kHelpEICColumn2,
    kHelpEICColumn3,
    kHelpCopy,
    kHelpPaste,
};

// An unreadable text counts as 0 here, so a save relies on CheckFigures having refused such texts
// beforehand.
double Num(const QvText3* box) { return fig::BoxNumber(box->Text()).value_or(0.0); }

// Year, figures and tables of a file that could not be read at all: zeros for the user to fill.
QStringList BlankFields() {
    // Builds the same 24 parts that splitting a good file gives: the year, 16 figures, three FIT
    // tables, three EIC tables and the empty part after the last backtick.
    QStringList f;
    f << QString::number(QDate::currentDate().year());
    for (int i = 1; i <= 16; ++i)
        f << "0";
    for (int i = 0; i < 3; ++i)
        f << fig::ZeroTable(fig::kFITRows);
    for (int i = 0; i < 3; ++i)
        f << fig::ZeroTable(fig::kEICRows);
    f << QString();
    return f;
}

} // namespace

// Build has to come first because it creates the lists filled here, and Init last because it
// selects a row in each of them.
frmFederalTaxes::frmFederalTaxes(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFederalTaxes");
    setWindowTitle("Federal Tax Editor");
    vb::SetFixedBorder(this);
    Build();
    m_hotKeys = StyleDialog(this);
    for (const char* s : kFITStatus)
        qvcbol[100]->AddItem(s);
    for (const char* s : kEICStatus)
        qvcbol[200]->AddItem(s);
    Init();
}

frmFederalTaxes::~frmFederalTaxes() = default;

// The filter goes on the inner edit box, since that is the widget receiving the focus events.
// m_boxOfInner leads eventFilter from it back to the box number.
QvText3* frmFederalTaxes::AddBox(QWidget* parent, int index, const QString& tag) {
    auto* box = MakeBox(parent, QString("qvtxt(%1)").arg(index), true);
    box->setTag(tag);
    box->InnerBox()->installEventFilter(this);
    m_boxOfInner[box->InnerBox()] = index;
    qvtxt[index] = box;
    return box;
}

// Labels join m_tabSequence, which gives them a tab number, but not m_order, so Enter does not
// stop at them.
QvLabel3* frmFederalTaxes::AddLabel(QWidget* parent, const QString& caption, long helpId) {
    auto* l = new QvLabel3(parent);
    l->setCaption(caption);
    AnswerWhatsThis(l, helpId);
    m_labels.append(l);
    m_tabSequence.append(l);
    return l;
}

// The order of these calls is the order in which Enter moves through the dialog, and it also
// places the control in the tab sequence.
void frmFederalTaxes::AddInput(QWidget* control) {
    m_order.push_back(control);
    m_tabSequence.append(control);
}

// The dialog's places, in twips (left, top, width, height); the controls of a tab
// are placed relative to its frame. All five frames share one place.
namespace {
constexpr int kClientWidth = 7440, kClientHeight = 6750;
constexpr int kFrameLeft = 120, kFrameTop = 495, kFrameWidth = 7200, kFrameHeight = 5580;
// A box of 375 in a row of 390 leaves a gap of 15 twips between rows.
constexpr int kRowPitch = 390, kBoxHeight = 375, kLabelHeight = 300;
// The grid columns: row numbers, then the three figures.
constexpr int kRowLabelLeft = 240, kRowLabelWidth = 480;
// The columns are 2040 twips apart: 1920 for the box and 120 for the gap.
constexpr int kColumnLeft[] = {840, 2880, 4920};
constexpr int kColumnWidth = 1920, kHeadingHeight = 480;
// Label and box of a figure row.
constexpr int kFigureLabelLeft = 480, kFigureLabelWidth = 3000, kFigureBoxLeft = 3600, kFigureBoxWidth = 1800;

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(modUI::TwipsRect(left, top, width, height));
}
} // namespace

// Creates the controls tab by tab. The order of creation is significant: it fixes the Enter path
// and the tab numbers, and it puts a label just before the field its hot key should reach.
void frmFederalTaxes::Build() {
    setFixedSize(modUI::TwipsRect(0, 0, kClientWidth, kClientHeight).size());
    ts = new QTabBar(this);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName("ts");
    ts->setExpanding(false);
    ts->setUsesScrollButtons(false);
    for (const char* c : {"&FIT Exemption Amounts", "F&IT Tables", "FIC&A", "F&UTA", "&EIC"})
        ts->addTab(c);
    // The tab strip is a plain QTabBar without the KeyPress signal of the program's controls, so
    // its Enter key is caught in eventFilter.
    ts->installEventFilter(this);
    Place(ts, 120, 120, kFrameWidth, 375);

    // Frames are numbered from 1, like the tab numbers used by SelectTab and the state file, while
    // QTabBar counts from 0.
    for (int n = 1; n <= 5; ++n) {
        fra[n] = new QFrame(this);
        fra[n]->setObjectName(QString("fra(%1)").arg(n));
        fra[n]->setFrameShape(QFrame::StyledPanel);
        Place(fra[n], kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    }
    // The copy and paste buttons stand over the upper left corner of the tables' frames.
    qvcmd[0] = MakeButton(this, "qvcmd(0)", QString());
    // Both buttons belong to the dialog and not to a frame, because the FIT and EIC tabs share
    // them. SelectTab decides when they show.
    qvcmd[1] = MakeButton(this, "qvcmd(1)", QString());
    qvcmd[0]->setToolTip("Copy table");
    qvcmd[1]->setToolTip("Paste table");
    // Picture buttons: the styler gives them the copy and paste pictures by number.
    for (int i = 0; i < 2; ++i) {
        qvcmd[i]->setObjectID(101);
        qvcmd[i]->setPictureID(111 + i);
    }
    Place(qvcmd[0], kFrameLeft + 120, kFrameTop + 120, 375, 375);
    Place(qvcmd[1], kFrameLeft + 555, kFrameTop + 120, 375, 375);
    AddInput(ts);

    // A label wraps just when it is given more than the standard height, as the column headings
    // are.
    auto label = [this](QWidget* frame, const QString& caption, long helpId, int left, int top, int width,
                        int height = kLabelHeight) {
        QvLabel3* l = AddLabel(frame, caption, helpId);
        l->setAutoSize(false);
        l->setWordWrap(height > kLabelHeight);
        Place(l, left, top, width, height);
        return l;
    };
    auto box = [this](QWidget* frame, int index, const QString& tag, int left, int top, int width) {
        QvText3* b = AddBox(frame, index, tag);
        Place(b, left, top, width, kBoxHeight);
        AddInput(b);
        return b;
    };
    // The index must lie outside 100 to 299, which CheckFigures and FieldName treat as table
    // cells.
    struct FigureRow {
        int index;
        const char *label, *tag;
        long helpId;
        int top;
    };
    auto figures = [&](QFrame* frame, std::initializer_list<FigureRow> rows) {
        for (const auto& row : rows) {
            // The label starts 45 twips below the top of the box, to bring its text level with the
            // figure.
            label(frame, row.label, row.helpId, kFigureLabelLeft, row.top + 45, kFigureLabelWidth);
            box(frame, row.index, row.tag, kFigureBoxLeft, row.top, kFigureBoxWidth);
        }
    };
    // Column headings, then rows of three boxes numbered from firstBox. Each heading is
    // made just before the first box of its column, so its hot key reaches that box.
    auto grid = [&](QFrame* frame, int firstBox, int rows, int top, bool rowNumbers,
                    const std::array<std::pair<const char*, long>, 3>& headings, long rowHelp) {
        // The first row starts below the heading: for the FIT grid 1020 + 480 + 60 = 1560, and the
        // second row is at 1950.
        const int firstRow = top + kHeadingHeight + 60;
        for (int r = 1; r <= rows; ++r) {
            const int y = firstRow + (r - 1) * kRowPitch;
            if (rowNumbers)
                label(frame, QString("%1.").arg(r), rowHelp, kRowLabelLeft, y + 45, kRowLabelWidth);
            for (int c = 0; c < 3; ++c) {
                if (r == 1)
                    label(frame, headings[size_t(c)].first, headings[size_t(c)].second, kColumnLeft[c], top,
                          kColumnWidth, kHeadingHeight);
                // Cells are numbered firstBox + 10 per row + column. The FIT cell in row 4, column
                // 2 is 100 + 30 + 1 = 131. One hundred therefore has room for at most ten rows,
                // and FieldName undoes the same sum.
                box(frame, firstBox + 10 * (r - 1) + c, QString(), kColumnLeft[c], y, kColumnWidth);
            }
        }
    };
    auto list = [this](QFrame* frame, int index, int left, int top, int width) {
        qvcbol[index] = new QvCboList3(frame);
        qvcbol[index]->setObjectName(QString("qvcbol(%1)").arg(index));
        Place(qvcbol[index], left, top, width, kBoxHeight);
        AddInput(qvcbol[index]);
    };

    // Tab 1: year and exemption allowance.
    label(fra[1], "TAX YEAR:", kHelpYear, 240, 225, 1200);
    qvdt[0] = new QvDT3(fra[1]);
    qvdt[0]->setObjectName("qvdt(0)");
    qvdt[0]->setDateFormat(3);
    // The picker shows just the year; Init gives it 1 January of that year, and SaveFederalTaxes
    // takes the year back out.
    qvdt[0]->setCustomFormat("yyyy");
    Place(qvdt[0], 1560, 180, 1500, kBoxHeight);
    AddInput(qvdt[0]);
    label(fra[1], "ANNUAL FEDERAL INCOME TAX EXEMEMPTION ALLOWANCE AMOUNTS", kHelpExemption, 240, 840, 6720, 600);
    label(fra[1], "Amount For One Withholding Allowance", kHelpExemption, 240, 1560, 6720);
    label(fra[1], "Annua&lly:", kHelpExemption, 240, 2025, 1200);
    box(fra[1], 1006, "exemption_annually", 1560, 1980, kFigureBoxWidth);

    // Tab 2: FIT tables, the heading beside the copy and paste buttons.
    label(fra[2], "ANNUAL FEDERAL TAX TABLE", kHelpFITTable, 1080, 165, 5880);
    label(fra[2], "Filing Status:", kHelpFITStatus, 240, 645, 1440);
    list(fra[2], 100, 1800, 600, 3000);
    grid(fra[2], 100, fig::kFITRows, 1020, true,
         {{{"Ra&nge Minimum", kHelpFITColumn1},
           {"&Withhold", kHelpFITColumn2},
           {"P&lus % Over Range  Minimum", kHelpFITColumn3}}},
         kHelpFITTable);

    // Tab 3: FICA.
    label(fra[3], "FEDERAL INSURANCE CONTRIBUTIONS ACT", kHelpFICA, 240, 165, 6720);
    label(fra[3], "Social Security", kHelpSSBase, 240, 600, 3000);
    figures(fra[3], {{30, "&Social Security Wage Base:", "ss_base", kHelpSSBase, 960},
                     {3000, "E&mployer Tax Rate:", "ss_employer_rate", kHelpSSEmployerRate, 960 + kRowPitch},
                     {3001, "Em&ployee Tax Rate:", "ss_employee_rate", kHelpSSEmployeeRate, 960 + 2 * kRowPitch}});
    label(fra[3], "Medicare", kHelpMedicareBase, 240, 2340, 3000);
    figures(fra[3],
            {{34, "Medica&re Wage Base:", "medicare_base", kHelpMedicareBase, 2700},
             {3002, "Employer &Tax Rate:", "medicare_employer_rate", kHelpMedicareEmployerRate, 2700 + kRowPitch},
             {3003, "Employee Ta&x Rate:", "medicare_employee_rate", kHelpMedicareEmployeeRate, 2700 + 2 * kRowPitch}});

    // Tab 4: FUTA.
    label(fra[4], "FEDERAL UNEMPLOYMENT TAX ACT", kHelpFUTA, 240, 165, 6720);
    figures(fra[4], {{33, "FU&TA Wage Base:", "futa_base", kHelpFUTABase, 720},
                     {3004, "Ta&x Rate:", "futa_tax_rate", kHelpFUTARate, 720 + kRowPitch},
                     {3005, "State C&redit:", "futa_state_credit", kHelpFUTACredit, 720 + 2 * kRowPitch}});

    // Tab 5: EIC, the heading beside the copy and paste buttons.
    label(fra[5], "ADVANCED EARNED INCOME CREDIT PAYMENTS", kHelpEIC, 1080, 165, 5880);
    figures(fra[5], {{41, "A&nnual Pay Limit:", "eic_pay_limit", kHelpEICPayLimit, 600},
                     {39, "&Wage Limit:", "eic_wage_limit", kHelpEICWageLimit, 600 + kRowPitch},
                     {40, "Married Joint Filer Limit:", "eic_wage_limit_joint_filers", kHelpEICJointLimit,
                      600 + 2 * kRowPitch}});
    const char* options[] = {"Limit To Ta&xes Due", "Pa&y In Full"};
    const char* tags[] = {"eic_limit_to_taxes_due", "eic_pay_in_full"};
    for (int i = 0; i < 2; ++i) {
        // Two independent flags: each in its own holder so choosing one never clears the other.
        auto* holder = new QWidget(fra[5]);
        holder->setObjectName(QString("optionHolder(%1)").arg(i));
        Place(holder, i == 0 ? kFigureLabelLeft : kFigureBoxLeft, 1800, 3000, 330);
        qvopt[i] = new QvOpt3(holder);
        qvopt[i]->setObjectName(QString("qvopt(%1)").arg(i));
        qvopt[i]->setCaption(options[i]);
        qvopt[i]->setTag(tags[i]);
        Place(qvopt[i], 0, 0, 3000, 330);
        AnswerWhatsThis(qvopt[i], i == 0 ? kHelpEICLimitToTaxes : kHelpEICPayInFull);
        AddInput(qvopt[i]);
    }
    label(fra[5], "Filing Status:", kHelpEICStatus, 240, 2265, 1440);
    list(fra[5], 200, 1800, 2220, 4800);
    grid(fra[5], 200, fig::kEICRows, 2640, false,
         {{{"Range Minimum:", kHelpEICColumn1},
           {"Pay A&mount Or Wage %", kHelpEICColumn2},
           {"&Less % Of Range Minimum", kHelpEICColumn3}}},
         kHelpEIC);
    // The third cell of the first EIC row takes no entry, and FocusNextField passes over it
    // because it is disabled. ShowTable and TableFromGrid still include it, so the stored table
    // keeps its shape.
    qvtxt[202]->setEnabledState(false);
    // Records the tab of each widget inside the frames, so it has to run after the last of them is
    // made. The tab strip and the buttons have no entry, which FocusNextField reads as being on no
    // particular tab.
    for (auto& [n, frame] : fra)
        for (QWidget* w : frame->findChildren<QWidget*>())
            m_tabOf[w] = n;

    const char* captions[] = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = modDialogKit::MakeCommandButton(this, QString("cmd(%1)").arg(i), captions[i]);
        Place(cmd[i], 3720 + 1215 * i, kFrameTop + kFrameHeight + 120, 1095, 420);
    }

    // Enter in a list, an option or the year picker moves on like Enter in a box.
    for (QWidget* w : m_order) {
        if (auto* box = qobject_cast<QvText3*>(w))
            connect(box, &QvControl::KeyPress, this, [this, box](int16_t& keyAscii) { BoxKeyPress(box, keyAscii); });
        else if (auto* control = qobject_cast<QvControl*>(w))
            connect(control, &QvControl::KeyPress, this, [this, control](int16_t& keyAscii) {
                if (keyAscii == modControls::vbKeyReturn) {
                    // Clearing the code uses up the key, so the control does not act on Enter as
                    // well.
                    keyAscii = 0;
                    FocusNextField(control);
                }
            });
    }
    // Tab indexes: each label just before the control its hot key reaches, the inputs in
    // their Enter order, then the buttons.
    NumberTabIndexes(m_tabSequence << cmd[0] << cmd[1] << cmd[2] << qvcmd[0] << qvcmd[1]);
    modControls::ApplyTabOrder(this);

    AnswerWhatsThis(qvdt[0], kHelpYear);
    AnswerWhatsThis(qvcbol[100], kHelpFITStatus);
    AnswerWhatsThis(qvcbol[200], kHelpEICStatus);
    AnswerWhatsThis(qvcmd[0], kHelpCopy);
    AnswerWhatsThis(qvcmd[1], kHelpPaste);
    QList<QWidget*> rollover = m_labels;
    rollover << qvcmd[0] << qvcmd[1] << qvopt[0] << qvopt[1];
    for (auto& [n, frame] : fra)
        rollover << frame;
    modControls::EndRolloversOnMouseMove(this, rollover);
    // A click on the strip and a call from code both end in SelectTab, which keeps the frames in
    // step with the strip.
    connect(ts, &QTabBar::currentChanged, this, [this](int) { SelectTab(ShownTab()); });
    connect(qvcbol[100], &QvControl::Click, this, [this] { FITStatusClick(); });
    connect(qvcbol[200], &QvControl::Click, this, [this] { EICStatusClick(); });
    connect(qvcmd[0], &QvControl::Click, this, [this] { CopyTable(); });
    connect(qvcmd[1], &QvControl::Click, this, [this] { PasteTable(); });
    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(cmd[2], &QPushButton::clicked, this, [this] { ShowHelp(); });
    // The strip already stands on its first tab, so no signal comes. This direct call is what
    // hides the other four frames at the start.
    SelectTab(1);
}

int frmFederalTaxes::ShownTab() const {
    return ts->currentIndex() + 1;
}

// Works in two passes when the tab changes. From tab 1, SelectTab(3) sets the strip's index to 2
// and returns; the signal calls SelectTab(3) again, and this time the index matches and frame 3 is
// shown. Callers can count on the frame being visible on return, which setting the focus needs.
void frmFederalTaxes::SelectTab(int tab) {
    if (ts->currentIndex() != tab - 1) {
        ts->setCurrentIndex(tab - 1); // raises currentChanged, which comes back here
        return;
    }
    for (auto& [n, frame] : fra)
        frame->setVisible(n == tab);
    const bool tables = tab == 2 || tab == 5;
    qvcmd[0]->setVisible(tables);
    qvcmd[1]->setVisible(tables);
    // The buttons overlap the frames, so they are raised to stay clickable on top of the one
    // shown.
    qvcmd[0]->raise();
    qvcmd[1]->raise();
}

// Loads the file, or the template when there is none, into the boxes and the table arrays. Fields
// that cannot be used fall back in steps: a wrong count in an existing file leads to the template,
// and a wrong count there leads to zeros.
void frmFederalTaxes::Init() {
    m_FilePath = modMain::gstrDataPath + "/" + modProbDomainFinancial::kFederalTaxFileName;
    const bool present = QFile::exists(m_FilePath);
    QString text = present ? modFileIO::ReadTextFile(m_FilePath) : modProbDomainFinancial::RevertFederalTaxFile();
    // Each of the 23 stored fields ends in a backtick, so a split gives 24 parts with an empty
    // last one. That is the count tested below.
    QStringList f = text.split('`');
    // A damaged file is reverted to the template once; a template that was just
    // reverted to is not tried again, so its warning shows once.
    if (f.size() != 24 && present) {
        vb::MsgBox("Invalid data." + CRLF + CRLF + "Data in the tax file was invalid and   " + CRLF +
                       "has been reset to default values." + CRLF + CRLF,
                   vb::vbExclamation);
        f = modProbDomainFinancial::RevertFederalTaxFile().split('`');
    }
    // No usable template either: the user enters the figures from zero.
    if (f.size() != 24)
        f = BlankFields();
    bool yearOk = false;
    // A year that is missing, not a number or not above 0 gives way to the current year.
    const int year = f[0].trimmed().toInt(&yearOk);
    qvdt[0]->setValue(
        vb::Variant(vb::Date::fromQDate(QDate(yearOk && year > 0 ? year : QDate::currentDate().year(), 1, 1))));
    // The file's fields are amounts and fractions ("0.062", or "6.2%" written by hand).
    // A stored figure that is no number is shown as stored, never as 0: OK refuses it.
    auto shown = [&](int box, int field, QString (*form)(double)) {
        const auto v = modProbDomainFinancial::ParseNumber(f[field]);
        qvtxt[box]->setText(v || modValidation::IsBlank(f[field]) ? form(v.value_or(0.0)) : f[field]);
    };
    auto currency = [&](int box, int field) { shown(box, field, fig::CurrencyText); };
    auto percent = [&](int box, int field) { shown(box, field, fig::PercentText); };
    currency(1006, 1);
    // Held as the raw text of the file; a table is turned into display text when ShowTable puts it
    // in the grid.
    FITTables = {f[17], f[18], f[19]};
    currency(30, 2);
    currency(34, 9);
    currency(33, 13);
    currency(39, 10);
    currency(40, 11);
    currency(41, 12);
    // The rates are not in box order: field 3 is the employee's and field 4 the employer's, and
    // likewise 6 and 7 for Medicare. Fields 5, 8 and 16 are sums or differences that
    // SaveFederalTaxes works out afresh, so they are not read.
    percent(3000, 4);
    percent(3001, 3);
    percent(3002, 7);
    percent(3003, 6);
    percent(3004, 14);
    percent(3005, 15);
    bool reduce = false, inFull = false;
    try {
        const auto& rs = modMain::grcsTaxSettings;
        // BOF and EOF together mean an empty recordset; MoveFirst would fail on it, so both flags
        // then stay false.
        if (rs && !(rs->IsBOF() && rs->IsEOF())) {
            rs->MoveFirst();
            const vb::Variant r = rs->Get("EICReduce"), p = rs->Get("EICPayInFull");
            // A null field counts as not chosen.
            reduce = !r.isNull() && r.toBool();
            inFull = !p.isNull() && p.toBool();
        }
        // With neither flag stored, the limit to taxes due is chosen. After a successful read at
        // least one option is therefore set, and having none set is a sign that the read failed.
        qvopt[0]->setValue(reduce || !inFull);
        qvopt[1]->setValue(inFull);
    } catch (const std::exception& caught) {
        // Neither option chosen: OK keeps the stored choice unless the user picks one.
        modFileIO::LogCaught(caught);
        modValidation::ShowUnableToRead(QStringLiteral("EIC payment options"),
                                        {"The EIC payment options could not be   ", "read from your records."});
    }
    // Fields 21 and 22 are swapped to match the order of the filing status list; SaveFederalTaxes
    // swaps them back.
    EICTables = {f[20], f[22], f[21]};
    // The index and the grid are set before the list row. Selecting the row can raise Click, and
    // FITStatusClick first stores the grid under CurrentFITIndex; with an empty grid that would
    // wipe out the table just loaded.
    CurrentFITIndex = 0;
    ShowFITTable(0);
    qvcbol[100]->setListIndex(0);
    CurrentEICIndex = 0;
    ShowEICTable(0);
    qvcbol[200]->setListIndex(0);
}

// Fills the grid from a stored table. Boxes beyond the rows that TableRows returns are left as
// they are.
void frmFederalTaxes::ShowTable(const QString& table, int firstBox, int rows, bool eic) {
    const auto cells = fig::TableRows(table, rows);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            const int index = firstBox + 10 * r + c;
            // The third column holds percentages, and in an EIC table so does the second cell of
            // the first row, whose heading offers an amount or a wage percentage.
            const bool percent = c == 2 || (eic && r == 0 && c == 1);
            const QString& cell = cells[r][size_t(c)];
            const auto v = fig::BoxNumber(cell);
            // Text that is no number is shown as it stands, so the user can see and correct it; a
            // blank cell goes on and becomes zero.
            if (!v && !modValidation::IsBlank(cell)) {
                qvtxt[index]->setText(cell);
                continue;
            }
            // Tables store a percentage as 15 where the single rates are stored as 0.15, so the
            // cell is divided by 100 before PercentText formats it.
            qvtxt[index]->setText(percent ? fig::PercentText(v.value_or(0.0) / 100.0)
                                          : fig::CurrencyText(v.value_or(0.0)));
        }
}

void frmFederalTaxes::ShowFITTable(int index) {
    // The zero table is also stored in the array, so a status without a table is from then on
    // treated like the others.
    if (modValidation::IsBlank(FITTables[size_t(index)]))
        FITTables[size_t(index)] = fig::ZeroTable(fig::kFITRows);
    ShowTable(FITTables[size_t(index)], 100, fig::kFITRows, false);
}

void frmFederalTaxes::ShowEICTable(int index) {
    if (modValidation::IsBlank(EICTables[size_t(index)]))
        EICTables[size_t(index)] = fig::ZeroTable(fig::kEICRows);
    ShowTable(EICTables[size_t(index)], 200, fig::kEICRows, true);
}

// Joins the cells row by row with a bar after each, the last included. The text is taken as
// displayed; SaveFederalTaxes brings it to plain numbers later.
QString frmFederalTaxes::TableFromGrid(int firstBox, int rows) const {
    QString out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            out += qvtxt.at(firstBox + 10 * r + c)->Text() + "|";
    return out;
}

QString frmFederalTaxes::GetFITTableFromGrid() const { return TableFromGrid(100, fig::kFITRows); }
QString frmFederalTaxes::GetEICTableFromGrid() const { return TableFromGrid(200, fig::kEICRows); }

// The order is store, show, then move the index. CurrentFITIndex still names the table in the grid
// when the grid is saved; changing it sooner would write one status's figures over another's.
void frmFederalTaxes::FITStatusClick() {
    const int k = qvcbol[100]->ListIndex();
    if (k < 0)
        return;
    FITTables[size_t(CurrentFITIndex)] = GetFITTableFromGrid();
    ShowFITTable(k);
    CurrentFITIndex = int16_t(k);
}

void frmFederalTaxes::EICStatusClick() {
    const int k = qvcbol[200]->ListIndex();
    if (k < 0)
        return;
    // Same order as in FITStatusClick: the edits go to the status being left before the grid is
    // refilled.
    EICTables[size_t(CurrentEICIndex)] = GetEICTableFromGrid();
    ShowEICTable(k);
    CurrentEICIndex = int16_t(k);
}

// --- Checks ------------------------------------------------------------------------

bool frmFederalTaxes::Irregular(const QString& question, int tab, QWidget* box) {
    // Returns true when the user wants to go back and correct the figure, which makes the calling
    // check stop. No is the default answer, so a plain Enter does not wave a doubtful figure
    // through.
    if (vb::MsgBox(question, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes)
        return false;
    // The tab must be shown first, since a box on a hidden frame fails the visibility test and
    // would get no focus.
    SelectTab(tab);
    if (box && box->isVisible())
        box->setFocus();
    return true;
}

// Asks about unusual figures in the order of the tabs. These are questions and not refusals: the
// user may accept one and go on to the next, and the first one not accepted ends the check with
// its box in focus. The hard test for numbers is CheckFigures, which OK runs beforehand.
bool frmFederalTaxes::ValidateFederalTaxes() {
    const QString goOn = "Do you want to continue anyway?";
    if (fig::IsAmountBelowFloor(qvtxt[1006]->Text(), false) &&
        Irregular(fig::IrregularQuestion("in the annual exemption amount.", goOn), 1, qvtxt[1006]))
        return false;
    if (fig::IsAmountBelowFloor(qvtxt[30]->Text(), false) &&
        Irregular(fig::IrregularQuestion("in the Social Security Wage Base.", goOn), 3, qvtxt[30]))
        return false;
    for (int box : {3000, 3001, 3002, 3003})
        if (fig::IsRateAboveLimit(qvtxt[box]->Text(), 20.0f) &&
            Irregular(fig::IrregularQuestion("in a FICA tax rate.", goOn), 3, qvtxt[box]))
            return false;
    if (fig::IsAmountBelowFloor(qvtxt[33]->Text(), false) &&
        Irregular(fig::IrregularQuestion("in the FUTA Wage Base.", goOn), 4, qvtxt[33]))
        return false;
    for (int box : {3004, 3005})
        if (fig::IsRateAboveLimit(qvtxt[box]->Text(), 20.0f) &&
            Irregular(fig::IrregularQuestion("in a FUTA tax rate.", goOn, true), 4, qvtxt[box]))
            return false;
    if (!ValidateFITTables())
        return false;
    for (int box : {39, 40, 41})
        if (fig::IsAmountBelowFloor(qvtxt[box]->Text(), true) &&
            Irregular(fig::IrregularQuestion("in an EIC figure.", goOn), 5, qvtxt[box]))
            return false;
    return ValidateEICTables();
}

namespace {

// Reads one grid column from top to bottom. A cell that is no number becomes nullopt and keeps its
// place, so positions still match the rows.
std::vector<std::optional<double>> Column(const std::map<int, QvText3*>& boxes, int firstBox, int rows, int col) {
    std::vector<std::optional<double>> values;
    for (int r = 0; r < rows; ++r)
        values.push_back(fig::BoxNumber(boxes.at(firstBox + 10 * r + col)->Text()));
    return values;
}

} // namespace

// Selects each filing status in turn, which brings its table into the grid and stores the one
// before it through FITStatusClick. When the user declines a figure, the list stays on that
// status, so the box in focus shows the figure in question. If all pass, the earlier selection
// returns.
bool frmFederalTaxes::ValidateFITTables() {
    const int remembered = qvcbol[100]->ListIndex();
    const char* columns[] = {"one", "two", "three"};
    for (int k = 0; k < qvcbol[100]->ListCount(); ++k) {
        qvcbol[100]->setListIndex(k);
        const QString status = qvcbol[100]->List(k).toLower();
        for (int c = 0; c < 3; ++c) {
            const QString middle =
                QString("in column %1 of the FIT table for ").arg(columns[c]) + CRLF + status + " filers.";
            const QString last = c == 0 ? "Do you want to continue anyway?" : "Do you want to save the table anyway?";
            // Rows are counted from 1 here, hence r - 1 in the box number: row 3 of the second
            // column is 100 + 20 + 1 = 121.
            for (int r : fig::IrregularRows(Column(qvtxt, 100, fig::kFITRows, c), 2))
                if (Irregular(fig::IrregularQuestion(middle, last), 2, qvtxt[100 + 10 * (r - 1) + c]))
                    return false;
        }
    }
    qvcbol[100]->setListIndex(remembered);
    return true;
}

// Walks the statuses as ValidateFITTables does, but asks about the first two columns and not the
// third. Testing starts one row later in the second column, whose first cell can be a percentage
// while the rows below it are amounts.
bool frmFederalTaxes::ValidateEICTables() {
    const int remembered = qvcbol[200]->ListIndex();
    for (int k = 0; k < qvcbol[200]->ListCount(); ++k) {
        qvcbol[200]->setListIndex(k);
        const QString label = kEICLabel[k];
        struct {
            int col, firstTested;
            const char *word, *last;
        } checks[] = {{0, 2, "one", "Do you want to continue anyway?"},
                      {1, 3, "two", "Do you want to save the table anyway?"}};
        for (const auto& ch : checks) {
            const QString middle = QString("in column %1 of the EIC table for").arg(ch.word) + CRLF + label;
            for (int r : fig::IrregularRows(Column(qvtxt, 200, fig::kEICRows, ch.col), ch.firstTested))
                if (Irregular(fig::IrregularQuestion(middle, ch.last), 5, qvtxt[200 + 10 * (r - 1) + ch.col]))
                    return false;
        }
    }
    qvcbol[200]->setListIndex(remembered);
    return true;
}

// --- Copy and paste ---------------------------------------------------------------

void frmFederalTaxes::CopyTable() {
    // Takes the grid and not the array, so edits not yet stored are copied too. FIT and EIC have
    // separate copies, which keeps a table of one kind from being pasted into the other.
    if (ShownTab() == 2)
        CopiedFITTable = GetFITTableFromGrid();
    else if (ShownTab() == 5)
        CopiedEICTable = GetEICTableFromGrid();
}

void frmFederalTaxes::PasteTable() {
    const bool fit = ShownTab() == 2;
    if (!fit && ShownTab() != 5)
        return;
    const QString& copied = fit ? CopiedFITTable : CopiedEICTable;
    // The copies live in this dialog and not on the system clipboard, so a table copied elsewhere
    // does not count here.
    if (modValidation::IsBlank(copied)) {
        vb::MsgBox("No data on clipboard.   " + CRLF + CRLF, vb::vbInformation);
        return;
    }
    const QString kind = fit ? "FIT" : "EIC";
    if (vb::MsgBox("Confirm paste " + kind + " table." + CRLF + CRLF + "Are you sure you want to replace the current   " +
                       CRLF + kind + " table with the table copied on clipboard?" + CRLF + CRLF,
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return;
    if (fit) {
        // The copy goes into the array for the current status and is then shown from there. The
        // grid's earlier figures are not stored first, as they are what is being replaced.
        FITTables[size_t(CurrentFITIndex)] = copied;
        ShowFITTable(qvcbol[100]->ListIndex());
    } else {
        EICTables[size_t(CurrentEICIndex)] = copied;
        ShowEICTable(qvcbol[200]->ListIndex());
    }
}

// --- Saving ---------------------------------------------------------------------

// Blank counts as zero; anything else must read as a number.
bool frmFederalTaxes::IsFigure(const QString& text) {
    return modValidation::IsBlank(text) || fig::BoxNumber(text).has_value();
}

QString frmFederalTaxes::FieldName(int index) const {
    static const std::map<int, QString> names = {{1006, "Annual exemption amount"},
                                                 {30, "Social Security wage base"},
                                                 {3000, "Social Security employer tax rate"},
                                                 {3001, "Social Security employee tax rate"},
                                                 {34, "Medicare wage base"},
                                                 {3002, "Medicare employer tax rate"},
                                                 {3003, "Medicare employee tax rate"},
                                                 {33, "FUTA wage base"},
                                                 {3004, "FUTA tax rate"},
                                                 {3005, "FUTA state credit"},
                                                 {41, "EIC annual pay limit"},
                                                 {39, "EIC wage limit"},
                                                 {40, "EIC married joint filer limit"}};
    if (auto it = names.find(index); it != names.end())
        return it->second;
    // Undoes the box numbering for table cells: 131 is below 200, so FIT, with row 31 / 10 + 1 = 4
    // and column 1 + 1 = 2, giving "FIT table row 4 column 2".
    const bool fit = index < 200;
    const int row = (index % 100) / 10 + 1, column = index % 10 + 1;
    return QString("%1 table row %2 column %3").arg(fit ? "FIT" : "EIC").arg(row).arg(column);
}

// Every figure of the dialog, the tables of every filing status included, is a
// number; the first that is not is shown on its tab with the invalid-value message.
bool frmFederalTaxes::CheckFigures() {
    // Searches the half-open range from..to. The map is sorted by box number, so the first hit is
    // the topmost bad cell and the leftmost in its row; -1 means there is none.
    auto firstBad = [this](int from, int to) {
        for (const auto& [index, box] : qvtxt)
            if (index >= from && index < to && !IsFigure(box->Text()))
                return index;
        return -1;
    };
    // Shows the tab before the message, so that the box is visible when it is handed over.
    // Returning false lets callers pass the refusal straight on.
    auto refuse = [this](int index) {
        SelectTab(m_tabOf.count(qvtxt[index]) ? m_tabOf[qvtxt[index]] : 1);
        modValidation::ShowInvalidValueMsg(this, FieldName(index), qvtxt[index]);
        return false;
    };
    // Everything outside 100 to 299 has a single box and is tested directly; the two grids need
    // the per-status test below.
    for (const auto& [index, box] : qvtxt)
        if ((index < 100 || index >= 300) && !IsFigure(box->Text()))
            return refuse(index);
    auto tables = [&](QvCboList3* list, std::array<QString, 3>& stored, int16_t current, int firstBox, int rows) {
        for (int k = 0; k < 3; ++k) {
            bool bad = false;
            // For the status on screen the array may be older than the user's edits, so the grid
            // is read. For the other two the array is the current version.
            if (k == current)
                bad = firstBad(firstBox, firstBox + 100) >= 0;
            else
                for (const auto& row : fig::TableRows(stored[size_t(k)], rows))
                    for (const QString& cell : row)
                        bad = bad || !IsFigure(cell);
            if (bad) {
                // Selecting the status puts its stored text in the grid, and ShowTable leaves
                // unreadable text unchanged, so firstBad can then find the very box to point at.
                list->setListIndex(k); // shows that table in the grid
                return refuse(firstBad(firstBox, firstBox + 100));
            }
        }
        return true;
    };
    return tables(qvcbol[100], FITTables, CurrentFITIndex, 100, fig::kFITRows) &&
           tables(qvcbol[200], EICTables, CurrentEICIndex, 200, fig::kEICRows);
}

void frmFederalTaxes::keyPressEvent(QKeyEvent* event) {
    // F1 with Shift, Ctrl or Alt is passed on to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmFederalTaxes::ShowHelp() {
    vb::ShowHelpTopic("Quorv.chm", "GettingStartedWithTaxSettings.htm");
}

// The steps go from hard to soft: figures that are no numbers are refused, unusual ones are
// queried, and then the update is confirmed. A return at any step leaves the dialog open with the
// entries in place.
void frmFederalTaxes::OK() {
    if (!CheckFigures())
        return;
    if (!ValidateFederalTaxes())
        return;
    if (vb::MsgBox("Confirm update federal tax" + CRLF + "figures." + CRLF + CRLF +
                       "Are you sure you want to update the   " + CRLF + "federal tax figures?" + CRLF + CRLF,
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return;
    if (!SaveFederalTaxes())
        return;
    Response = "OK";
    done(QDialog::Accepted);  // this dialog's own done: the tab shown is kept
}

bool frmFederalTaxes::SaveFederalTaxes() {
    // Edits to the two tables on screen exist just in the grids until now, so they are stored
    // before the arrays are written out.
    FITTables[size_t(CurrentFITIndex)] = GetFITTableFromGrid();
    EICTables[size_t(CurrentEICIndex)] = GetEICTableFromGrid();
    // A rate box holds a percentage and the file a fraction: 6.2 in the box is written as 0.062.
    auto rate = [&](int box) { return Num(qvtxt[box]) / 100.0; };
    // Amounts and tables go to the file as plain numbers, never as the boxes' display text.
    auto amount = [&](int box) { return fig::FractionText(Num(qvtxt[box])); };
    const vb::Variant picked = qvdt[0]->Value();
    const QDate date = picked.isNull() ? QDate() : picked.toDate().toQDate();
    // The order of these fields is the file format, and Init reads them back by position.
    // Inserting or moving one means changing the field numbers there and the count of 24.
    QStringList f;
    f << QString::number(date.isValid() ? date.year() : QDate::currentDate().year());
    f << amount(1006) << amount(30);
    // Employee, employer, then both together: two rates of 6.2 give 0.062, 0.062 and 0.124.
    f << fig::FractionText(rate(3001)) << fig::FractionText(rate(3000))
      << fig::FractionText(rate(3000) + rate(3001));
    f << fig::FractionText(rate(3003)) << fig::FractionText(rate(3002))
      << fig::FractionText(rate(3002) + rate(3003));
    f << amount(34);
    f << amount(39) << amount(40) << amount(41) << amount(33);
    // The third value is the rate left after the state credit: 6.2 less 5.4 gives 0.062 - 0.054 =
    // 0.008.
    f << fig::FractionText(rate(3004)) << fig::FractionText(rate(3005))
      << fig::FractionText(rate(3004) - rate(3005));
    for (const QString& table : FITTables)
        f << fig::PlainTableText(table, fig::kFITRows);
    // Writes the third table before the second, the file order that Init expects.
    for (size_t k : {0u, 2u, 1u})
        f << fig::PlainTableText(EICTables[k], fig::kEICRows);
    QString text;
    // The backtick follows the last field too, which produces the empty 24th part when the text is
    // split.
    for (const QString& field : f)
        text += field + "`";

    // The figures file first, read back to be sure; only then the options, so that a
    // failed save leaves nothing marked saved.
    const QString fileText = text;
    // The file is read back just when the write reported success, and it must match character for
    // character; this also catches a write that ended short.
    const bool written =
        modFileIO::WriteTextFile(fileText, m_FilePath) && modFileIO::ReadTextFile(m_FilePath) == fileText;
    if (!written) {
        vb::MsgBox("The federal tax figures could not be saved.   " + CRLF + CRLF + "The file " + m_FilePath +
                       " could not be written." + CRLF + CRLF,
                   vb::vbExclamation);
        return false;
    }
    // The options could not be read at opening and none was chosen since: the stored choice stays.
    if (!qvopt[0]->Value() && !qvopt[1]->Value())
        return true;
    try {
        const auto& rs = modMain::grcsTaxSettings;
        if (rs && !(rs->IsBOF() && rs->IsEOF())) {
            rs->MoveFirst();
            // DAO takes new field values between Edit and Update; without Update they would be
            // dropped.
            rs->Edit();
            rs->Set("EICReduce", qvopt[0]->Value());
            rs->Set("EICPayInFull", qvopt[1]->Value());
            rs->Update();
        }
    } catch (const std::exception& e) {
        modFileIO::LogCaught();
        vb::MsgBox("The EIC payment options could not be saved.   " + CRLF + CRLF + QString::fromUtf8(e.what()) +
                       CRLF + CRLF,
                   vb::vbExclamation);
        // The figures file has been written by this point. False keeps the dialog open, so the
        // user can press OK again.
        return false;
    }
    return true;
}

// --- Closing and state -----------------------------------------------------------

void frmFederalTaxes::WriteState() {
    // Both closeEvent and done call this, and closing by the close box can pass through both, so
    // the flag lets the first call write and the later ones return.
    if (m_stateWritten)
        return;
    m_stateWritten = true;
    try {
        modFileIO::WriteTextFile(QString::number(ShownTab()) + "|", modMain::gstrDataPath + "/" + kStateFile);
    } catch (const std::exception& caught) {
        // A failure to remember the tab is logged and does not hold up the closing.
        modFileIO::LogCaught(caught);
    }
}

void frmFederalTaxes::done(int result) {
    WriteState();
    QDialog::done(result);
}

// Writes the state while the tab strip still stands on the tab the user left.
void frmFederalTaxes::closeEvent(QCloseEvent* event) {
    WriteState();
    QDialog::closeEvent(event);
}

void frmFederalTaxes::RestoreState() {
    const QStringList values = modUI::ReadStateFile(kStateFile);
    if (values.size() < 2 || values[0].isEmpty())
        return;
    bool ok = false;
    const int tab = values[0].toInt(&ok);
    // A value that is no number or lies outside the five tabs makes the file useless, so it is
    // deleted and the first tab stays. A missing or empty value just leaves things as they are.
    if (!ok || tab < 1 || tab > 5) {
        modUI::DeleteStateFile(kStateFile);
        return;
    }
    SelectTab(tab);
}

// --- Keys and number entry -----------------------------------------------------------

void frmFederalTaxes::FocusNextField(QWidget* from) {
    auto it = std::find(m_order.begin(), m_order.end(), from);
    if (it == m_order.end())
        return;
    // The steps stop at the size of the list, so the search ends even if nothing else can take the
    // focus; the last step comes back to the starting control.
    for (size_t step = 1; step <= m_order.size(); ++step) {
        const size_t next = (size_t(it - m_order.begin()) + step) % m_order.size();
        QWidget* w = m_order[next];
        const auto tab = m_tabOf.find(w);
        const bool shown = tab == m_tabOf.end() ? w->isVisible() : (fra[tab->second]->isVisible() && w->isVisible());
        if (shown && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

// Number entry: the plain number while the box has the focus, its display form after.
bool frmFederalTaxes::eventFilter(QObject* watched, QEvent* event) {
    // Handles two cases: focus events of the number boxes, and Enter on other watched inputs. The
    // box events return false, so the edit box still does its own focus work.
    if (const auto inner = m_boxOfInner.find(watched); inner != m_boxOfInner.end()) {
        QvText3* box = qvtxt[inner->second];
        if (event->type() == QEvent::FocusIn) {
            box->setAlignment(0);
            QString text = box->Text();
            // A blank box is given a zero on entry, so the user edits a number and not an empty
            // field.
            if (modValidation::IsBlank(text))
                text = "0.00";
            box->setText(fig::PlainBoxText(text));
        } else if (event->type() == QEvent::FocusOut) {
            // A figure that is no number is refused while the user moves on inside the
            // dialog; it keeps its text (OK refuses it again) when the dialog loses
            // the focus as a whole.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Nor is it refused on the way to Cancel or Help, which need no figures.
            QWidget* next = QApplication::focusWidget();
            const bool toCancelOrHelp =
                next && (cmd[1]->isAncestorOf(next) || next == cmd[1] || cmd[2]->isAncestorOf(next) || next == cmd[2]);
            if (!IsFigure(box->Text())) {
                // Switching to another window or opening a popup menu is no attempt to leave the
                // field, so no message comes then, nor while the dialog is being hidden.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible() &&
                    !toCancelOrHelp && !m_refusing) {
                    // The message box itself takes the focus and can cause another FocusOut for
                    // the same unreadable text. The flag keeps that from opening a second message
                    // on top of the first.
                    m_refusing = true;
                    modValidation::ShowInvalidValueMsg(this, FieldName(inner->second), box);
                    m_refusing = false;
                }
                // Leaves before the formatting below, so the user's text stays as typed and can be
                // corrected.
                return false;
            }
            box->setAlignment(1);
            // The box number decides between the percentage and the currency form, as the text
            // alone does not tell which it is.
            box->setText(fig::FormattedBoxText(box->Text(), fig::IsPercentBox(inner->second)));
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && KeyAscii(static_cast<QKeyEvent*>(event)) == modControls::vbKeyReturn) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && std::find(m_order.begin(), m_order.end(), w) != m_order.end()) {
            // Returning true ends the key here, so Enter does not go on to press the dialog's
            // default button.
            FocusNextField(w);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keys of the number boxes: digits, comma, period and backspace; Enter moves on, Esc cancels.
void frmFederalTaxes::BoxKeyPress(QvText3* box, int16_t& keyAscii) {
    if (keyAscii == modControls::vbKeyEscape) { // Esc is Cancel, as in the other controls of the dialog
        keyAscii = 0;
        // The method returns straight after reject or a move of the focus, so the code is not
        // examined any further for this box.
        reject();
        return;
    }
    if (keyAscii == modControls::vbKeyReturn) {
        keyAscii = 0;
        FocusNextField(box);
        return;
    }
    // A minus sign is not among the accepted keys, so a negative figure cannot be typed, and
    // neither can a percent sign, which the display form supplies.
    const bool accepted = keyAscii == modControls::vbKeyBack || keyAscii == ',' || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9');
    if (!accepted)
        keyAscii = 0;
}
