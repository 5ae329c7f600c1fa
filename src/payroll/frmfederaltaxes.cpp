#include "payroll/frmfederaltaxes.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/globals.h"
#include "core/statefiles.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "model/payroll/fedtaxfigures.h"
#include "model/payroll/financial.h"
#include "payroll/dialogkit.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/vbdate.h"
#include <QCloseEvent>
#include <algorithm>
#include <QDate>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>
#include <exception>

using namespace payrolldialogs;
namespace fig = modFedTaxFigures;

namespace {

const QString kStateFile = QStringLiteral("QuorvFedTaxes.tmp");
const QString CRLF = QStringLiteral("\r\n");
const char* kFITStatus[] = {"Single", "Married", "Head of Household"};
const char* kEICStatus[] = {"Single/Head of Household", "Married No Spouse Filing Certificate",
                            "Married Spouse Filing Certificate"};
const char* kEICLabel[] = {"single filers.", "persons married without spouse filing.",
                           "persons married with spouse filing."};

// What's This texts by subject; a label shares the text of the figure it names.
enum HelpId : long {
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

double Num(const QvText3* box) { return fig::BoxNumber(box->Text()).value_or(0.0); }

// Year, figures and tables of a file that could not be read at all: zeros for the user to fill.
QStringList BlankFields() {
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

frmFederalTaxes::frmFederalTaxes(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFederalTaxes");
    setWindowTitle("Federal Tax Editor");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Build();
    m_hotKeys = StyleDialog(this);
    for (const char* s : kFITStatus)
        qvcbol[100]->AddItem(s);
    for (const char* s : kEICStatus)
        qvcbol[200]->AddItem(s);
    Init();
}

frmFederalTaxes::~frmFederalTaxes() = default;

QvText3* frmFederalTaxes::AddBox(QWidget* parent, int index, const QString& tag) {
    auto* box = MakeBox(parent, QString("qvtxt(%1)").arg(index), true);
    box->setTag(tag);
    box->InnerBox()->installEventFilter(this);
    m_boxOfInner[box->InnerBox()] = index;
    qvtxt[index] = box;
    return box;
}

QvLabel3* frmFederalTaxes::AddLabel(QWidget* parent, const QString& caption, long helpId) {
    auto* l = new QvLabel3(parent);
    l->setCaption(caption);
    AnswerWhatsThis(l, helpId);
    m_labels.append(l);
    m_tabSequence.append(l);
    return l;
}

void frmFederalTaxes::AddInput(QWidget* control) {
    m_order.push_back(control);
    m_tabSequence.append(control);
}

void frmFederalTaxes::Build() {
    auto* layout = new QVBoxLayout(this);
    ts = new QTabBar(this);
    ts->setObjectName("ts");
    for (const char* c : {"&FIT Exemption Amounts", "F&IT Tables", "FIC&A", "F&UTA", "&EIC"})
        ts->addTab(c);
    ts->installEventFilter(this);
    layout->addWidget(ts);

    qvcmd[0] = MakeButton(this, "qvcmd(0)", QString());
    qvcmd[1] = MakeButton(this, "qvcmd(1)", QString());
    qvcmd[0]->setToolTip("Copy table");
    qvcmd[1]->setToolTip("Paste table");
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(qvcmd[0]);
    pictureRow->addWidget(qvcmd[1]);
    pictureRow->addStretch();
    layout->addLayout(pictureRow);

    auto* area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(area);
    for (int n = 1; n <= 5; ++n) {
        fra[n] = new QFrame(area);
        fra[n]->setObjectName(QString("fra(%1)").arg(n));
        areaLayout->addWidget(fra[n]);
    }
    layout->addWidget(area);
    AddInput(ts);
    struct FigureRow {
        int index;
        const char *label, *tag;
        long helpId;
    };
    // Label and box per figure, from grid line 1 on; a group heading goes before the boxes named in it.
    auto addFigures = [this](QGridLayout* g, QFrame* frame, std::initializer_list<FigureRow> rows,
                             std::map<int, const char*> headings = {}) {
        int line = 1;
        for (const auto& row : rows) {
            if (headings.count(row.index))
                g->addWidget(AddLabel(frame, headings[row.index], row.helpId), line++, 0);
            g->addWidget(AddLabel(frame, row.label, row.helpId), line, 0);
            g->addWidget(AddBox(frame, row.index, row.tag), line++, 1);
            AddInput(qvtxt[row.index]);
        }
        return line;
    };

    // Tab 1: year and exemption allowance.
    {
        auto* g = new QGridLayout(fra[1]);
        g->addWidget(AddLabel(fra[1], "TAX YEAR:", kHelpYear), 0, 0);
        qvdt[0] = new QvDT3(fra[1]);
        qvdt[0]->setObjectName("qvdt(0)");
        qvdt[0]->setCustomFormat("yyyy");
        g->addWidget(qvdt[0], 0, 1);
        AddInput(qvdt[0]);
        g->addWidget(AddLabel(fra[1], "ANNUAL FEDERAL INCOME TAX EXEMEMPTION ALLOWANCE AMOUNTS", kHelpExemption), 1, 0, 1, 2);
        g->addWidget(AddLabel(fra[1], "Amount For One Withholding Allowance", kHelpExemption), 2, 0, 1, 2);
        g->addWidget(AddLabel(fra[1], "Annua&lly:", kHelpExemption), 3, 0);
        g->addWidget(AddBox(fra[1], 1006, "exemption_annually"), 3, 1);
        AddInput(qvtxt[1006]);
    }
    // Tab 2: FIT tables.
    {
        auto* g = new QGridLayout(fra[2]);
        g->addWidget(AddLabel(fra[2], "ANNUAL FEDERAL TAX TABLE", kHelpFITTable), 0, 0, 1, 4);
        g->addWidget(AddLabel(fra[2], "Filing Status:", kHelpFITStatus), 1, 0);
        qvcbol[100] = new QvCboList3(fra[2]);
        qvcbol[100]->setObjectName("qvcbol(100)");
        g->addWidget(qvcbol[100], 1, 1, 1, 3);
        AddInput(qvcbol[100]);
        // Each column heading just before the first box of its column: its hot key goes there.
        const std::pair<const char*, long> headings[] = {{"Ra&nge Minimum", kHelpFITColumn1},
                                                          {"&Withhold", kHelpFITColumn2},
                                                          {"P&lus % Over Range  Minimum", kHelpFITColumn3}};
        for (int r = 1; r <= fig::kFITRows; ++r) {
            g->addWidget(AddLabel(fra[2], QString("%1.").arg(r), kHelpFITTable), r + 2, 0);
            for (int c = 1; c <= 3; ++c) {
                if (r == 1)
                    g->addWidget(AddLabel(fra[2], headings[c - 1].first, headings[c - 1].second), 2, c);
                const int i = 100 + 10 * (r - 1) + (c - 1);
                g->addWidget(AddBox(fra[2], i, QString()), r + 2, c);
                AddInput(qvtxt[i]);
            }
        }
    }
    // Tab 3: FICA.
    {
        auto* g = new QGridLayout(fra[3]);
        g->addWidget(AddLabel(fra[3], "FEDERAL INSURANCE CONTRIBUTIONS ACT", kHelpFICA), 0, 0, 1, 2);
        addFigures(g, fra[3], {{30, "&Social Security Wage Base:", "ss_base", kHelpSSBase},
                    {3000, "E&mployer Tax Rate:", "ss_employer_rate", kHelpSSEmployerRate},
                    {3001, "Em&ployee Tax Rate:", "ss_employee_rate", kHelpSSEmployeeRate},
                    {34, "Medica&re Wage Base:", "medicare_base", kHelpMedicareBase},
                    {3002, "Employer &Tax Rate:", "medicare_employer_rate", kHelpMedicareEmployerRate},
                    {3003, "Employee Ta&x Rate:", "medicare_employee_rate", kHelpMedicareEmployeeRate}},
                   {{30, "Social Security"}, {34, "Medicare"}});
    }
    // Tab 4: FUTA.
    {
        auto* g = new QGridLayout(fra[4]);
        g->addWidget(AddLabel(fra[4], "FEDERAL UNEMPLOYMENT TAX ACT", kHelpFUTA), 0, 0, 1, 2);
        addFigures(g, fra[4], {{33, "FU&TA Wage Base:", "futa_base", kHelpFUTABase},
                    {3004, "Ta&x Rate:", "futa_tax_rate", kHelpFUTARate},
                    {3005, "State C&redit:", "futa_state_credit", kHelpFUTACredit}});
    }
    // Tab 5: EIC.
    {
        auto* g = new QGridLayout(fra[5]);
        g->addWidget(AddLabel(fra[5], "ADVANCED EARNED INCOME CREDIT PAYMENTS", kHelpEIC), 0, 0, 1, 4);
        int line = addFigures(g, fra[5], {{41, "A&nnual Pay Limit:", "eic_pay_limit", kHelpEICPayLimit},
                    {39, "&Wage Limit:", "eic_wage_limit", kHelpEICWageLimit},
                    {40, "Married Joint Filer Limit:", "eic_wage_limit_joint_filers", kHelpEICJointLimit}});
        const char* options[] = {"Limit To Ta&xes Due", "Pa&y In Full"};
        const char* tags[] = {"eic_limit_to_taxes_due", "eic_pay_in_full"};
        for (int i = 0; i < 2; ++i) {
            // Two independent flags: each in its own group so choosing one never clears the other.
            auto* holder = new QWidget(fra[5]);
            auto* hl = new QHBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            qvopt[i] = new QvOpt3(holder);
            qvopt[i]->setObjectName(QString("qvopt(%1)").arg(i));
            qvopt[i]->setCaption(options[i]);
            qvopt[i]->setTag(tags[i]);
            AnswerWhatsThis(qvopt[i], i == 0 ? kHelpEICLimitToTaxes : kHelpEICPayInFull);
            hl->addWidget(qvopt[i]);
            g->addWidget(holder, line++, 0, 1, 2);
            AddInput(qvopt[i]);
        }
        g->addWidget(AddLabel(fra[5], "Filing Status:", kHelpEICStatus), line, 0);
        qvcbol[200] = new QvCboList3(fra[5]);
        qvcbol[200]->setObjectName("qvcbol(200)");
        g->addWidget(qvcbol[200], line++, 1, 1, 3);
        AddInput(qvcbol[200]);
        const std::pair<const char*, long> headings[] = {{"Range Minimum:", kHelpEICColumn1},
                                                          {"Pay A&mount Or Wage %", kHelpEICColumn2},
                                                          {"&Less % Of Range Minimum", kHelpEICColumn3}};
        const int headingLine = line++;
        for (int r = 1; r <= fig::kEICRows; ++r) {
            for (int c = 1; c <= 3; ++c) {
                if (r == 1)
                    g->addWidget(AddLabel(fra[5], headings[c - 1].first, headings[c - 1].second), headingLine, c);
                const int i = 200 + 10 * (r - 1) + (c - 1);
                g->addWidget(AddBox(fra[5], i, QString()), line, c);
                AddInput(qvtxt[i]);
            }
            ++line;
        }
        qvtxt[202]->setEnabledState(false);
    }
    for (auto& [n, frame] : fra)
        for (QWidget* w : frame->findChildren<QWidget*>())
            m_tabOf[w] = n;

    cmd[0] = MakeButton(this, "cmd(0)", "&OK");
    cmd[1] = MakeButton(this, "cmd(1)", "&Cancel");
    cmd[2] = MakeButton(this, "cmd(2)", "&Help");
    auto* buttons = new QHBoxLayout;
    for (auto& [i, b] : cmd)
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // Enter in a list, an option or the year picker moves on like Enter in a box.
    for (QWidget* w : m_order) {
        if (auto* box = qobject_cast<QvText3*>(w))
            connect(box, &QvControl::KeyPress, this, [this, box](int16_t& keyAscii) { BoxKeyPress(box, keyAscii); });
        else if (auto* control = qobject_cast<QvControl*>(w))
            connect(control, &QvControl::KeyPress, this, [this, control](int16_t& keyAscii) {
                if (keyAscii == 13) {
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
    connect(ts, &QTabBar::currentChanged, this, [this](int) { SelectTab(ShownTab()); });
    connect(qvcbol[100], &QvControl::Click, this, [this] { FITStatusClick(); });
    connect(qvcbol[200], &QvControl::Click, this, [this] { EICStatusClick(); });
    connect(qvcmd[0], &QvControl::Click, this, [this] { CopyTable(); });
    connect(qvcmd[1], &QvControl::Click, this, [this] { PasteTable(); });
    connect(cmd[0], &QvControl::Click, this, [this] { OK(); });
    connect(cmd[1], &QvControl::Click, this, [this] { reject(); });
    connect(cmd[2], &QvControl::Click, this,
            [] { vb::ShowHelpTopic("Quorv.chm", "GettingStartedWithTaxSettings.htm"); });
    SelectTab(1);
}

int frmFederalTaxes::ShownTab() const { return ts->currentIndex() + 1; }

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
    qvcmd[0]->raise();
    qvcmd[1]->raise();
}

void frmFederalTaxes::Init() {
    m_FilePath = modMain::gstrDataPath + "/" + modProbDomainFinancial::kFederalTaxFileName;
    const bool present = QFile::exists(m_FilePath);
    QString text = present ? modFileIO::ReadTextFile(m_FilePath) : modProbDomainFinancial::RevertFederalTaxFile();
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
    const int year = f[0].trimmed().toInt(&yearOk);
    qvdt[0]->setValue(vb::Variant(
        vb::Date::fromQDate(QDate(yearOk && year > 0 ? year : QDate::currentDate().year(), 1, 1))));
    auto currency = [&](int box, int field) {
        qvtxt[box]->setText(fig::CurrencyText(fig::BoxNumber(f[field]).value_or(0.0)));
    };
    auto percent = [&](int box, int field) {
        qvtxt[box]->setText(fig::PercentText(fig::BoxNumber(f[field]).value_or(0.0)));
    };
    currency(1006, 1);
    FITTables = {f[17], f[18], f[19]};
    currency(30, 2);
    currency(34, 9);
    currency(33, 13);
    currency(39, 10);
    currency(40, 11);
    currency(41, 12);
    percent(3000, 4);
    percent(3001, 3);
    percent(3002, 7);
    percent(3003, 6);
    percent(3004, 14);
    percent(3005, 15);
    bool reduce = false, inFull = false;
    try {
        const auto& rs = modMain::grcsTaxSettings;
        if (rs && !(rs->IsBOF() && rs->IsEOF())) {
            rs->MoveFirst();
            const vb::Variant r = rs->Get("EICReduce"), p = rs->Get("EICPayInFull");
            reduce = !r.isNull() && r.toBool();
            inFull = !p.isNull() && p.toBool();
        }
    } catch (const std::exception&) {
    }
    qvopt[0]->setValue(reduce || !inFull);
    qvopt[1]->setValue(inFull);
    EICTables = {f[20], f[22], f[21]};
    CurrentFITIndex = 0;
    ShowFITTable(0);
    qvcbol[100]->setListIndex(0);
    CurrentEICIndex = 0;
    ShowEICTable(0);
    qvcbol[200]->setListIndex(0);
}

void frmFederalTaxes::ShowTable(const QString& table, int firstBox, int rows, bool eic) {
    const auto cells = fig::TableRows(table, rows);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 3; ++c) {
            const int index = firstBox + 10 * r + c;
            const bool percent = c == 2 || (eic && r == 0 && c == 1);
            const double v = fig::BoxNumber(cells[r][size_t(c)]).value_or(0.0);
            qvtxt[index]->setText(percent ? fig::PercentText(v / 100.0) : fig::CurrencyText(v));
        }
}

void frmFederalTaxes::ShowFITTable(int index) {
    if (modValidation::IsBlank(FITTables[size_t(index)]))
        FITTables[size_t(index)] = fig::ZeroTable(fig::kFITRows);
    ShowTable(FITTables[size_t(index)], 100, fig::kFITRows, false);
}

void frmFederalTaxes::ShowEICTable(int index) {
    if (modValidation::IsBlank(EICTables[size_t(index)]))
        EICTables[size_t(index)] = fig::ZeroTable(fig::kEICRows);
    ShowTable(EICTables[size_t(index)], 200, fig::kEICRows, true);
}

QString frmFederalTaxes::TableFromGrid(int firstBox, int rows) const {
    QString out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c)
            out += qvtxt.at(firstBox + 10 * r + c)->Text() + "|";
    return out;
}

QString frmFederalTaxes::GetFITTableFromGrid() const { return TableFromGrid(100, fig::kFITRows); }
QString frmFederalTaxes::GetEICTableFromGrid() const { return TableFromGrid(200, fig::kEICRows); }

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
    EICTables[size_t(CurrentEICIndex)] = GetEICTableFromGrid();
    ShowEICTable(k);
    CurrentEICIndex = int16_t(k);
}

// --- Checks ------------------------------------------------------------------------

bool frmFederalTaxes::Irregular(const QString& question, int tab, QWidget* box) {
    if (vb::MsgBox(question, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) == vb::vbYes)
        return false;
    SelectTab(tab);
    if (box && box->isVisible())
        box->setFocus();
    return true;
}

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

std::vector<std::optional<double>> Column(const std::map<int, QvText3*>& boxes, int firstBox, int rows, int col) {
    std::vector<std::optional<double>> values;
    for (int r = 0; r < rows; ++r)
        values.push_back(fig::BoxNumber(boxes.at(firstBox + 10 * r + col)->Text()));
    return values;
}

} // namespace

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
            for (int r : fig::IrregularRows(Column(qvtxt, 100, fig::kFITRows, c), 2))
                if (Irregular(fig::IrregularQuestion(middle, last), 2, qvtxt[100 + 10 * (r - 1) + c]))
                    return false;
        }
    }
    qvcbol[100]->setListIndex(remembered);
    return true;
}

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
        FITTables[size_t(CurrentFITIndex)] = copied;
        ShowFITTable(qvcbol[100]->ListIndex());
    } else {
        EICTables[size_t(CurrentEICIndex)] = copied;
        ShowEICTable(qvcbol[200]->ListIndex());
    }
}

// --- Saving ---------------------------------------------------------------------

void frmFederalTaxes::OK() {
    if (!ValidateFederalTaxes())
        return;
    if (vb::MsgBox("Confirm update federal tax" + CRLF + "figures." + CRLF + CRLF +
                       "Are you sure you want to update the   " + CRLF + "federal tax figures?" + CRLF + CRLF,
                   vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return;
    if (!SaveFederalTaxes())
        return;
    Response = "OK";
    QDialog::done(QDialog::Accepted);
}

bool frmFederalTaxes::SaveFederalTaxes() {
    FITTables[size_t(CurrentFITIndex)] = GetFITTableFromGrid();
    EICTables[size_t(CurrentEICIndex)] = GetEICTableFromGrid();
    auto rate = [&](int box) { return Num(qvtxt[box]) / 100.0; };
    // Amounts and tables go to the file as plain numbers, never as the boxes' display text.
    auto amount = [&](int box) { return fig::FractionText(Num(qvtxt[box])); };
    const vb::Variant picked = qvdt[0]->Value();
    const QDate date = picked.isNull() ? QDate() : picked.toDate().toQDate();
    QStringList f;
    f << QString::number(date.isValid() ? date.year() : QDate::currentDate().year());
    f << amount(1006) << amount(30);
    f << fig::FractionText(rate(3001)) << fig::FractionText(rate(3000))
      << fig::FractionText(rate(3000) + rate(3001));
    f << fig::FractionText(rate(3003)) << fig::FractionText(rate(3002))
      << fig::FractionText(rate(3002) + rate(3003));
    f << amount(34);
    f << amount(39) << amount(40) << amount(41) << amount(33);
    f << fig::FractionText(rate(3004)) << fig::FractionText(rate(3005))
      << fig::FractionText(rate(3004) - rate(3005));
    for (const QString& table : FITTables)
        f << fig::PlainTableText(table, fig::kFITRows);
    for (size_t k : {0u, 2u, 1u})
        f << fig::PlainTableText(EICTables[k], fig::kEICRows);
    QString text;
    for (const QString& field : f)
        text += field + "`";

    // The figures file first, read back to be sure; only then the options, so that a
    // failed save leaves nothing marked saved.
    const QString fileText = text;
    const bool written =
        modFileIO::WriteTextFile(fileText, m_FilePath) && modFileIO::ReadTextFile(m_FilePath) == fileText;
    if (!written) {
        vb::MsgBox("The federal tax figures could not be saved.   " + CRLF + CRLF + "The file " + m_FilePath +
                       " could not be written." + CRLF + CRLF,
                   vb::vbExclamation);
        return false;
    }
    try {
        const auto& rs = modMain::grcsTaxSettings;
        if (rs && !(rs->IsBOF() && rs->IsEOF())) {
            rs->MoveFirst();
            rs->Edit();
            rs->Set("EICReduce", qvopt[0]->Value());
            rs->Set("EICPayInFull", qvopt[1]->Value());
            rs->Update();
        }
    } catch (const std::exception& e) {
        vb::MsgBox("The EIC payment options could not be saved.   " + CRLF + CRLF + QString::fromUtf8(e.what()) +
                       CRLF + CRLF,
                   vb::vbExclamation);
        return false;
    }
    return true;
}

// --- Closing and state -----------------------------------------------------------

void frmFederalTaxes::WriteState() {
    if (m_stateWritten)
        return;
    m_stateWritten = true;
    try {
        modFileIO::WriteTextFile(QString::number(ShownTab()) + "|", modMain::gstrDataPath + "/" + kStateFile);
    } catch (const std::exception&) {
    }
}

void frmFederalTaxes::done(int result) {
    WriteState();
    QDialog::done(result);
}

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
    if (const auto inner = m_boxOfInner.find(watched); inner != m_boxOfInner.end()) {
        QvText3* box = qvtxt[inner->second];
        if (event->type() == QEvent::FocusIn) {
            box->setAlignment(0);
            QString text = box->Text();
            if (modValidation::IsBlank(text))
                text = "0.00";
            box->setText(modValidation::StripNumberFormatting(text));
        } else if (event->type() == QEvent::FocusOut) {
            box->setAlignment(1);
            box->setText(fig::FormattedBoxText(box->Text(), fig::IsPercentBox(inner->second)));
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && KeyAscii(static_cast<QKeyEvent*>(event)) == 13) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && std::find(m_order.begin(), m_order.end(), w) != m_order.end()) {
            FocusNextField(w);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keys of the number boxes: digits, comma, period and backspace; Enter moves on.
void frmFederalTaxes::BoxKeyPress(QvText3* box, int16_t& keyAscii) {
    if (keyAscii == 13) {
        keyAscii = 0;
        FocusNextField(box);
        return;
    }
    const bool accepted = keyAscii == 8 || keyAscii == ',' || keyAscii == '.' || (keyAscii >= '0' && keyAscii <= '9');
    if (!accepted)
        keyAscii = 0;
}
