/*
 * Edits one user tax as text fields and hands the result back in Withholdings, without saving it
 * anywhere itself. After construction the caller runs InitForm, which sets the mode and the
 * starting form; the option and check box handlers then decide which boxes are open. OK runs
 * CheckEntries, which trims the boxes in place, then GetWithholdingDefinition, which reads those
 * same boxes, so the check has to come first. The list changes only after the checks pass, and
 * Response tells the caller whether to take it.
 */
#include "payroll/taxsettings/frmwithholding.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/taxreferences.h"
#include "model/payroll/statetaxchecks.h"
#include "model/payroll/withholdingdefs.h"
#include "core/ui/dialogkit.h"
#include "payroll/frmallowances.h"
#include "payroll/taxsettings/taxsettingskit.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "shell/preferredprograms.h"
#include <QPushButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace modDialogKit;
using modWithholdings::WithholdingDefinition;

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString ReservedNameText() {
    const QStringList lines{"Invalid adjustment name.",
                            "",
                            "The adjustment name you entered is",
                            "is reserved by the program for internal use.   ",
                            "",
                            "The following adjustment names are reserved:",
                            "Federal Taxes, Other Taxes, Supplemental Payments,",
                            "SIT, SDI, and SUI.",
                            "",
                            "Type a different adjustment name and ",
                            "try again.",
                            ""};
    QString text;
    for (const QString& l : lines)
        text += l + CRLF;
    return text;
}

} // namespace

// Build comes first because the later steps work on the controls it makes. The tool button
// colours, already set while the buttons were made, are set again after StyleDialog, and
// FitToLayout comes last so that it measures the styled controls.
frmWithholding::frmWithholding(QWidget* parent) : AnsweringDialog(parent) {
    setObjectName("frmWithholding");
    setWindowTitle("Tax Editor");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(106, true)));
    Build();
    m_hotKeys = StyleDialog(this);
    taxsettingskit::ColourToolButtons(qvcmd);
    modFileIO::SetTaxReferenceToolTips(this);
    taxsettingskit::FitToLayout(this, qvcmd);
}

frmWithholding::~frmWithholding() = default;

void frmWithholding::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    layout->addLayout(g);
    QList<QWidget*> tabOrder, labels;
    auto label = [&](int index, const QString& caption) {
        auto* l = new QvLabel3(this);
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        qvlbl[index] = l;
        labels << l;
        return l;
    };
    // Makes a box and its typing filter together. The name box refuses the bar and the double
    // quote; the others take only digits, commas and points.
    auto box = [&](int index, bool name) {
        auto* b = MakeBox(this, QString("qvtxt(%1)").arg(index), !name);
        taxsettingskit::FilterBox(b, name ? taxsettingskit::BoxKind::Name : taxsettingskit::BoxKind::Numeric);
        qvtxt[index] = b;
        return b;
    };
    // Name.
    g->addWidget(label(42, "User Tax &Name:"), 0, 0);
    g->addWidget(box(19, true), 0, 1, 1, 3);
    // The two forms.
    for (int i = 0; i < 2; ++i) {
        qvopt[i] = new QvOpt3(this);
        qvopt[i]->setObjectName(QString("qvopt(%1)").arg(i));
        qvopt[i]->setCaption(i == 0 ? "&Flat Withholding" : "&Graduated Tax");
        g->addWidget(qvopt[i], 1 + i, 0);
    }
    g->addWidget(label(58, "$"), 1, 2);
    g->addWidget(box(20, false), 1, 3);
    // Rate form.
    const struct {
        int box, lbl;
        const char* caption;
        int unitLabel;
        const char* unit;
    } rates[] = {{15, 23, "W&ithhold on income up to:", 57, "$"},
                 {16, 24, "Withhold at the &rate of:", 51, "%"},
                 {17, 25, "Comp&ute employer liability portion at rate:", 52, "%"},
                 {18, 26, "Com&pute employee liability portion at rate:", 53, "%"}};
    int row = 3;
    for (const auto& r : rates) {
        g->addWidget(label(r.lbl, r.caption), row, 0, 1, 2);
        if (QString(r.unit) == "$") {
            g->addWidget(label(r.unitLabel, r.unit), row, 2);
            g->addWidget(box(r.box, false), row, 3);
        } else {
            g->addWidget(box(r.box, false), row, 3);
            g->addWidget(label(r.unitLabel, r.unit), row, 4);
        }
        ++row;
    }
    // Box 18 is not for typing: it repeats the rate in box 16 through the Change handler connected
    // below.
    qvtxt[18]->setEnabledState(false);
    qvtxt[18]->setLocked(true);
    qvchk = new QvChk3(this);
    qvchk->setObjectName("qvchk");
    qvchk->setCaption("Adjust with e&xemptions");
    g->addWidget(qvchk, row++, 0, 1, 2);
    const struct {
        int box, lbl;
        const char* caption;
        int dollar;
    } exemptions[] = {{9, 0, "&Married:", 54}, {10, 43, "&Single:", 55}, {8, 1, "&Head of Household:", 56}};
    auto* exemptionRow = new QHBoxLayout;
    for (const auto& e : exemptions) {
        auto* column = new QGridLayout;
        column->addWidget(label(e.lbl, e.caption), 0, 0, 1, 2);
        column->addWidget(label(e.dollar, "$"), 1, 0);
        column->addWidget(box(e.box, false), 1, 1);
        exemptionRow->addLayout(column);
    }
    layout->addLayout(exemptionRow);

    // Tool bar and buttons.
    QFrame* toolbar = taxsettingskit::AddBottomRow(this, layout, qvcmd, cmd);

    // The tool and command buttons exist only once AddBottomRow has filled the maps. Reading an
    // index with [] before that would insert a null pointer and pass it on in the list.
    tabOrder << qvlbl[42] << qvtxt[19] << qvopt[0] << qvopt[1] << qvlbl[58] << qvtxt[20];
    for (const auto& r : rates)
        tabOrder << qvlbl[r.lbl] << qvtxt[r.box];
    tabOrder << qvchk;
    for (const auto& e : exemptions)
        tabOrder << qvlbl[e.lbl] << qvtxt[e.box];
    for (int i = 1000; i <= 1004; ++i)
        tabOrder << qvcmd[i];
    tabOrder << cmd[0] << cmd[1] << cmd[2];
    NumberTabIndexes(tabOrder);
    modControls::ApplyTabOrder(this);

    QList<QWidget*> moves = labels;
    moves << qvopt[0] << qvopt[1] << toolbar;
    modControls::EndRolloversOnMouseMove(this, moves);
    QList<QWidget*> focus{qvopt[0], qvopt[1], qvchk};
    for (auto& [i, b] : cmd)
        focus << b;
    for (auto& [i, b] : qvcmd)
        focus << b;
    EndRolloversOnFocus(this, focus);

    for (int i = 0; i < 2; ++i)
        connect(qvopt[i], &QvControl::Click, this, [this, i] { OptionClick(i); });
    connect(qvchk, &QvControl::Click, this, [this] { CheckClick(); });
    connect(qvtxt[16], &QvControl::Change, this, [this] { qvtxt[18]->setText(qvtxt[16]->Text()); });
    connect(cmd[0], &QPushButton::clicked, this, [this] { OK(); });
    // Calls QDialog::reject directly, having set the answer itself. Escape goes through
    // AnsweringDialog::reject instead and gives the same "Cancel".
    connect(cmd[1], &QPushButton::clicked, this, [this] {
        Response = "Cancel";
        QDialog::reject();
    });
    connect(cmd[2], &QPushButton::clicked, this,
            [] { vb::ShowHelpTopic("Quorv.chm", "GettingStartedConfiguringOther.htm"); });
}

// In "Edit" the name is closed because ReplaceDefinition gets only the list and the new
// definition, so a changed name would leave nothing to find the old entry by. In "New" the dialog
// starts in the graduated form. With another mode the fields stay as built, and OK leaves the list
// as it was handed in.
void frmWithholding::InitForm(const QString& strMode, const QString& strWithholdings, const QString& strName) {
    m_mode = strMode;
    Withholdings = strWithholdings;
    if (strMode.compare("Edit", Qt::CaseInsensitive) == 0) {
        qvtxt[19]->setEnabledState(false);
        qvtxt[19]->setFocusPolicy(Qt::NoFocus);
        ShowWithholdingForName(strName);
    } else if (strMode.compare("New", Qt::CaseInsensitive) == 0) {
        qvtxt[19]->setEnabledState(true);
        qvtxt[19]->setFocusPolicy(Qt::StrongFocus);
        qvopt[1]->setValue(true);
    }
}

// The boxes are filled before an option is chosen, since OptionClick ticks the exemption check box
// from the text it finds in them. A name that is not in the list leaves the boxes unchanged.
void frmWithholding::ShowWithholdingForName(const QString& name) {
    if (const auto d = modWithholdings::FindDefinition(Withholdings, name)) {
        const QStringList fields = d->Fields();
        // Boxes in the order of the definition's fields, so kDefinitionFields must not exceed
        // these nine entries. Box 18 follows box 16, so the stored employee rate replaces the copy
        // made when box 16 changed.
        const int boxes[] = {19, 20, 15, 16, 17, 18, 9, 10, 8};
        for (int i = 0; i < modWithholdings::kDefinitionFields; ++i)
            qvtxt[boxes[i]]->setText(fields[i]);
    }
    // The form is not stored as such but told from the flat amount: "25" there selects option 0,
    // an empty field option 1. It is read before OptionClick can clear box 20.
    const bool flat = !modValidation::IsBlank(qvtxt[20]->Text());
    // Choosing again runs the rules even when the option was already chosen.
    if (qvopt[flat ? 0 : 1]->Value())
        OptionClick(flat ? 0 : 1);
    else
        qvopt[flat ? 0 : 1]->setValue(true);
}

// Opens the boxes of the chosen form and closes the others. Going to the graduated form clears the
// flat amount, while going to flat only disables the rate boxes; their text stays for a change
// back and is left out of the definition meanwhile.
void frmWithholding::OptionClick(int index) {
    const bool flat = index == 0;
    qvopt[flat ? 1 : 0]->setValue(false);
    qvtxt[20]->setEnabledState(flat);
    qvtxt[20]->setFocusPolicy(flat ? Qt::StrongFocus : Qt::NoFocus);
    if (!flat)
        qvtxt[20]->setText(QString());
    for (int i : {15, 16, 17})
        qvtxt[i]->setEnabledState(!flat);
    qvchk->setEnabledState(!flat);
    for (int i : {23, 24, 25, 26, 0, 1, 43, 54, 55, 56})
        qvlbl[i]->setEnabledState(!flat);
    // The tick follows the exemption boxes: "2" for married alone is enough to set it, and three
    // blank boxes clear it. When the tick is already right no change would occur, so CheckClick is
    // called directly to bring the boxes into line with the new form.
    bool anyExemption = false;
    for (int i : {9, 10, 8})
        anyExemption = anyExemption || !modValidation::IsBlank(qvtxt[i]->Text());
    if (qvchk->Value() != anyExemption)
        qvchk->setValue(anyExemption); // raises the check box rule
    else
        CheckClick();
}

// Disabling and clearing have different conditions. With the tick set and "2" for married,
// choosing the flat form closes the boxes but keeps the "2", so it is back when the graduated form
// is chosen again. Only removing the tick empties them.
void frmWithholding::CheckClick() {
    const bool on = qvchk->Value() && qvchk->Enabled();
    for (int i : {9, 10, 8}) {
        qvtxt[i]->setEnabledState(on);
        if (!qvchk->Value())
            qvtxt[i]->setText(QString());
    }
}

// Puts the trimmed text back into the box as well as returning it, so what was checked is also
// what GetWithholdingDefinition stores.
QString frmWithholding::TrimmedField(int index) {
    QString text = qvtxt[index]->Text();
    modValidation::TrimWhiteSpace(text);
    qvtxt[index]->setText(text);
    return text;
}

// Fills only the fields of the chosen form. The flat amount must stay empty in the rate form,
// because ShowWithholdingForName would otherwise reopen the tax as flat. Exemptions are taken only
// while the check box is ticked.
QString frmWithholding::GetWithholdingDefinition() const {
    WithholdingDefinition d;
    d.name = qvtxt.at(19)->Text();
    if (qvopt.at(0)->Value()) {
        d.flatAmount = qvtxt.at(20)->Text();
        return d.Text();
    }
    d.wageBase = qvtxt.at(15)->Text();
    d.rate = qvtxt.at(16)->Text();
    d.employerRate = qvtxt.at(17)->Text();
    d.employeeRate = qvtxt.at(18)->Text();
    if (qvchk->Value()) {
        d.married = qvtxt.at(9)->Text();
        d.single = qvtxt.at(10)->Text();
        d.household = qvtxt.at(8)->Text();
    }
    return d.Text();
}

// Stops at the first fault, so the user gets one message at a time. Only the boxes of the chosen
// form are checked; leftover text in the other form cannot block OK.
bool frmWithholding::CheckEntries() {
    using namespace modValidation;
    const QString name = TrimmedField(19);
    if (IsBlank(name)) {
        ShowMissingValueMsg(this, "Withholding Name", qvtxt[19]);
        return false;
    }
    // A bar inside the name would split it into two fields when OK cuts the definition at "|",
    // moving every later value by one place.
    if (!ValidateNoBarOrQuote(name, true, this, "Withholding Name", qvtxt[19]))
        return false;
    if (modWithholdings::IsReservedName(name)) {
        vb::MsgBox(ReservedNameText(), vb::vbExclamation);
        // The name box is closed in "Edit", so focus is moved only when the box can take it.
        if (qvtxt[19]->isVisible() && qvtxt[19]->isEnabled())
            qvtxt[19]->setFocus();
        return false;
    }
    if (qvopt[0]->Value()) {
        if (!modTaxSettings::IsNumberText(TrimmedField(20))) {
            ShowInvalidValueMsg(this, "Flat Withholding Amount", qvtxt[20]);
            return false;
        }
    } else {
        // The wage base may stay blank; only text that is present has to pass IsWageBase.
        const QString base = TrimmedField(15);
        if (!IsBlank(base) && !modTaxSettings::IsWageBase(base)) {
            ShowInvalidValueMsg(this, "Wage Base", qvtxt[15]);
            return false;
        }
        if (!modTaxSettings::IsRateBelowHundred(TrimmedField(16))) {
            ShowInvalidValueMsg(this, "Withholding Rate", qvtxt[16]);
            return false;
        }
        if (!modTaxSettings::IsRateBelowHundred(TrimmedField(17))) {
            ShowInvalidValueMsg(this, "Liability Rate", qvtxt[17]);
            return false;
        }
        if (qvchk->Value()) {
            // The || chain ends at the first allowance refused, so the boxes after it are not
            // checked in that round.
            if (!modProbDomainFinancial::ValidateAllowance(qvtxt[9], "married filers") ||
                !modProbDomainFinancial::ValidateAllowance(qvtxt[10], "single filers") ||
                !modProbDomainFinancial::ValidateAllowance(qvtxt[8], "head of household filers"))
                return false;
        }
    }
    // A new name must be free in the list as it will be stored, unsaved additions included.
    if (m_mode.compare("New", Qt::CaseInsensitive) == 0 && modWithholdings::HasDefinition(Withholdings, name)) {
        ShowValueInUseMsg(this, "withholding name", qvtxt[19]);
        return false;
    }
    return true;
}

// OK is the default button: Enter anywhere else presses it.
void frmWithholding::keyPressEvent(QKeyEvent* event) {
    // The key is not passed on to the base class, where QDialog would handle Enter for its default
    // button itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd[0]->click();
        return;
    }
    AnsweringDialog::keyPressEvent(event);
}

// Failed checks leave the dialog open with the list untouched. Response is set before accept, so
// it is already right for whoever is told that the dialog finished.
void frmWithholding::OK() {
    if (!CheckEntries())
        return;
    // Each field ends with a bar, so the split yields one empty piece more than there are fields:
    // "a|b|" gives "a", "b" and "".
    const auto definition = WithholdingDefinition::FromFields(GetWithholdingDefinition().split('|'));
    if (m_mode.compare("Edit", Qt::CaseInsensitive) == 0)
        Withholdings = modWithholdings::ReplaceDefinition(Withholdings, definition);
    else if (m_mode.compare("New", Qt::CaseInsensitive) == 0)
        Withholdings = modWithholdings::AddDefinition(Withholdings, definition);
    Response = "OK";
    accept();
}
