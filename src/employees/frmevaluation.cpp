/*
 * Walks the user through an assistant's evaluation one step at a time and turns the entries into a
 * Web page to open or save. The caller fills the step list through LoadFactors, which frames the
 * checked factors with a first and a last step. Every move, by list or by button, goes through
 * SelectStep, which checks the rating, stores the boxes of the step being left and shows the panel
 * of the new one. Ratings and Written are indexed by list row and m_step names the row on view, so
 * the three must change together. BuildEvaluationHtml gathers them for both report buttons, and
 * nothing else here keeps the entries once the wizard closes.
 */
#include "employees/frmevaluation.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/ui/listhelpers.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "employees/employeeforms.h"
#include "model/employees/evaluations.h"
#include "model/payroll/financial.h"
#include "platform/format.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "shell/controlfit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Captions of the rows that LoadFactors puts before and after the factors. Other code finds these
// steps by position, row 0 and the last row, not by text.
const QString kFirstStep = QStringLiteral("Assist. & Eval. Period");
const QString kLastStep = QStringLiteral("Generate Report");
} // namespace

// The search callback is only stored here; SaveEvaluationAsWebPage hands it to the save prompt.
frmEvaluation::frmEvaluation(QWidget* parent, std::function<void()> documentSearch)
    : QDialog(parent), m_documentSearch(std::move(documentSearch)) {
    setObjectName("frmEvaluation");
    setWindowTitle("Performance Evaluation Wizard");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(1003, true)));

    // Returns the new label so that it can go straight into a layout, while the map keeps it
    // reachable by index.
    auto label = [this](int index, const QString& caption, QWidget* parent) {
        qvlbl[index] = new QvLabel3(parent);
        qvlbl[index]->setObjectName(QString("qvlbl(%1)").arg(index));
        qvlbl[index]->setCaption(caption);
        return qvlbl[index];
    };
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(label(0, "&Evaluation Factors:", this));
    qvlst = new QvList3(this);
    qvlst->setObjectName("qvlst");
    // m_moving is set while code fills the list or moves its selection, so only a click by the
    // user changes the step from here.
    connect(qvlst, &QvControl::Click, this, [this] {
        if (!m_moving)
            SelectStep(qvlst->ListIndex());
    });
    qvlst->setFixedWidth(170);
    left->addWidget(qvlst, 1);
    body->addLayout(left);

    auto* panels = new QWidget(this);
    auto* stack = new QGridLayout(panels);
    // The three panels share one grid cell: 1 is the assistant and period, 2 a factor, 3 the
    // report. SelectStep keeps one of them visible.
    for (int i = 1; i <= 3; ++i) {
        fra[i] = new QWidget(panels);
        fra[i]->setObjectName(QString("fra(%1)").arg(i));
        stack->addWidget(fra[i], 0, 0);
        fra[i]->setVisible(i == 1);
    }
    {
        auto* v = new QVBoxLayout(fra[1]);
        v->addWidget(label(1, "Select the assistant to evaluate and the evaluation period.", fra[1]));
        auto* g = new QGridLayout;
        auto* dates = new QHBoxLayout;
        // Each label made right before its list: the tab order, and so the label's access key, follows.
        for (int i = 0; i < 2; ++i) {
            g->addWidget(label(2 + i, i == 0 ? "&Assistant:" : "Evaluation &Period:", fra[1]), i, 0);
            qvcbol[i] = new QvCboList3(fra[1]);
            qvcbol[i]->setObjectName(QString("qvcbol(%1)").arg(i));
            qvcbol[i]->setMinimumWidth(160);
            g->addWidget(qvcbol[i], i, 1);
        }
        // The two dates under the lists, made after them: Tab reads the step from the top.
        for (int i = 0; i < 2; ++i) {
            qvdt[i] = new QvDT3(fra[1]);
            qvdt[i]->setObjectName(QString("qvdt(%1)").arg(i));
            qvdt[i]->setToolTipText(i == 0 ? "Evaluation start period" : "Evaluation end period");
            qvdt[i]->setMinimumSize(110, 22);
            dates->addWidget(qvdt[i]);
            connect(qvdt[i], &QvControl::Change, this, [this] { UpdatePeriodSummary(); });
        }
        g->addLayout(dates, 2, 1);
        v->addLayout(g);
        v->addStretch(1);
        connect(qvcbol[0], &QvControl::Click, this, [this] { UpdatePeriodSummary(); });
        // Picking a named period fills both date boxes. If that fails, the error is logged and the
        // summary is still rebuilt from whatever dates the boxes hold.
        connect(qvcbol[1], &QvControl::Click, this, [this] {
            if (qvcbol[1]->ListIndex() < 0)
                return;
            try {
                modUI::SetDateRange(qvcbol[1]->List(qvcbol[1]->ListIndex()), *qvdt[0], *qvdt[1]);
            } catch (...) {
                modFileIO::LogCaught();
            }
            UpdatePeriodSummary();
        });
    }
    {
        auto* v = new QVBoxLayout(fra[2]);
        v->addWidget(label(4, "Evaluate the assistant for the current factor", fra[2]));
        v->addWidget(label(5, "&Guidelines:", fra[2]));
        qvtxtm[0] = new QvTextMultiline3(fra[2]);
        qvtxtm[0]->setObjectName("qvtxtm(0)");
        qvtxtm[0]->setLocked(true);
        qvtxtm[0]->setBorderStyle(0);
        v->addWidget(qvtxtm[0], 1);
        v->addWidget(label(6, "Numeric &Rating (1 to 5):", fra[2]));
        qvtxt = new QvText3(fra[2]);
        qvtxt->setObjectName("qvtxt");
        qvtxt->setAlignment(2);
        v->addWidget(qvtxt);
        v->addWidget(label(7, "&Written Evaluation:", fra[2]));
        qvtxtm[1] = new QvTextMultiline3(fra[2]);
        qvtxtm[1]->setObjectName("qvtxtm(1)");
        v->addWidget(qvtxtm[1], 1);
        connect(qvtxt, &QvControl::KeyPress, this, [this](int16_t& key) {
            // Return moves on to the written evaluation instead of being typed; zeroing the key
            // swallows it. The target must be visible and enabled, which it is not on a step that
            // is no factor.
            if (key == modControls::vbKeyReturn) {
                key = 0;
                if (qvtxtm[1]->isVisible() && qvtxtm[1]->InnerBox()->isEnabled())
                    qvtxtm[1]->setFocus();
                return;
            }
            modValidation::FilterKeyPress(qvtxt, "Numeric", key);
        });
        // Delete or Backspace empties the whole rating, not just one character: with 4.5 in the
        // box, one Backspace leaves it blank.
        connect(qvtxt, &QvControl::KeyUp, this, [this](int16_t& keyCode, int16_t&) {
            if (keyCode == modControls::vbKeyDelete || keyCode == modControls::vbKeyBack)
                qvtxt->setText("");
        });
    }
    {
        auto* v = new QVBoxLayout(fra[3]);
        // The caption is a placeholder that UpdatePeriodSummary replaces before the constructor
        // ends.
        v->addWidget(label(9, "Evaluation of x for period x/ss/ss to x/ss/ss", fra[3]));
        qvlbl[9]->setAlignment(2);
        const QStringList captions = {"&Open As Web Page", "Save &As Web Page..."};
        const QStringList tips = {"Open evaluation as Web page", "Save evaluation as Web page..."};
        const QStringList notes = {"Generate the evaluation report and open it in your preferred browser.",
                                   "Generate the evaluation report and save it in your personal records as..."};
        for (int i = 0; i < 2; ++i) {
            qvcmd[3 + i] = new QvCmd3(fra[3]);
            qvcmd[3 + i]->setObjectName(QString("qvcmd(%1)").arg(3 + i));
            qvcmd[3 + i]->setCaption(captions[i]);
            qvcmd[3 + i]->setToolTip(tips[i]);
            v->addWidget(qvcmd[3 + i]);
            // The notes take labels 8 and 10 because 9 is the report heading above them.
            v->addWidget(label(i == 0 ? 8 : 10, notes[i], fra[3]));
        }
        v->addStretch(1);
    }
    for (int i : {1, 4, 8, 9, 10})
        qvlbl[i]->setWordWrap(true);
    body->addWidget(panels, 1);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    const QStringList nav = {"<-&Back", "&Next->", "&Finish"};
    const QStringList navTips = {"Previous factor", "Next factor", "Move to finish"};
    for (int i = 0; i < 3; ++i) {
        qvcmd[i] = new QvCmd3(this);
        qvcmd[i]->setObjectName(QString("qvcmd(%1)").arg(i));
        qvcmd[i]->setCaption(nav[i]);
        qvcmd[i]->setToolTip(navTips[i]);
        buttons->addWidget(qvcmd[i]);
    }
    // Must come after both button loops: 0 to 2 are the navigation buttons, 3 and 4 were made on
    // the report panel. Indexing the map earlier would insert a null pointer.
    for (int i = 0; i < 5; ++i)
        connect(qvcmd[i], &QvControl::Click, this, [this, i] { qvcmd_Click(i); });
    buttons->addStretch(1);
    const QStringList closing = {"&Done", "&Help"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(closing[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        // Without this, Enter in one of the fields could press Done, as a dialog's push buttons
        // are auto-default.
        cmd[i]->setAutoDefault(false);
        buttons->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    outer->addLayout(buttons);

    // Help ids of the What's This pop-ups, and tab indexes in creation order for the rollovers.
    const std::vector<std::pair<QvControl*, long>> help = {
        {qvlst, 24500},     {qvlbl[0], 24500},   {qvcbol[0], 24501}, {qvlbl[2], 24501}, {qvcbol[1], 24502},
        {qvlbl[3], 24502},  {qvdt[0], 24503},    {qvdt[1], 24504},   {qvlbl[5], 24505}, {qvlbl[6], 24506},
        {qvlbl[7], 24507},  {qvcmd[0], 24508},   {qvcmd[1], 24509},  {qvcmd[2], 24510}, {qvcmd[3], 24511},
        {qvcmd[4], 24512}};
    // A label carries the same help id as the control it names, so What's This gives one answer
    // for both.
    for (const auto& [control, id] : help) {
        control->setWhatsThisHelpId(id);
        modControls::ShowHelpOnWhatsThis(control);
    }
    // Has to run after the last control is created, or that control would get no index.
    int tabIndex = 0;
    for (QWidget* w : modControls::WindowControls(this))
        modControls::SetControlTabIndex(w, tabIndex++);
    QList<QWidget*> rolloverEnds = {qvlst, qvcbol[0], qvcbol[1], qvdt[0], qvdt[1]};
    for (const auto& [index, w] : fra)
        rolloverEnds << w;
    for (const auto& [index, w] : qvlbl)
        rolloverEnds << w;
    for (const auto& [index, w] : qvcmd)
        rolloverEnds << w;
    modControls::EndRolloversOnMouseMove(this, rolloverEnds);

    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);

    // The two lists are filled in separate try blocks, so a failure in one is logged and the other
    // still gets its entries.
    try {
        modProbDomainEmployees::FillAssistantList(*qvcbol[0], "Active");
    } catch (...) {
        modFileIO::LogCaught();
    }
    try {
        modUI::FillDateRangeCombo(*qvcbol[1], 0);
        modUI::SelectListItemByText(*qvcbol[1], "Last Quarter");
    } catch (...) {
        modFileIO::LogCaught();
    }
    UpdatePeriodSummary();
    modShell::FitControlsToLayout(this);
    resize(490, 417); // 7350 by 6255 twips
}

// Empty when no assistant is selected. Headings then say "Unknown", and the report skips the
// e-mail lookup.
QString frmEvaluation::AssistantName() const {
    return qvcbol.at(0)->ListIndex() >= 0 ? qvcbol.at(0)->List(qvcbol.at(0)->ListIndex()) : QString();
}

// A date that can't be read or formatted is logged and gives an empty text, so a heading loses the
// date but the step still opens.
QString frmEvaluation::PeriodText(int picker) const {
    try {
        return vb::FormatDateTime(qvdt.at(picker)->Value().toDate(), vb::vbShortDate);
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
}

// Rebuilds the steps from the checked rows and drops all earlier entries. With three factors
// checked the list has five rows: 0 is the first step, 1 to 3 the factors, 4 the report. Both
// entry lists get five slots, so a row number serves as index everywhere.
void frmEvaluation::LoadFactors(const QvListCheck3& factors) {
    m_moving = true;
    qvlst->Clear();
    qvlst->AddItem(kFirstStep);
    for (int i = 0; i < factors.ListCount(); ++i)
        if (factors.Selected(i))
            qvlst->AddItem(factors.List(i));
    qvlst->AddItem(kLastStep);
    m_moving = false;
    Ratings = QStringList(qvlst->ListCount());
    Written = QStringList(qvlst->ListCount());
    // Must be reset before SelectStep, which stores the boxes under m_step. Row 0 has no entry in
    // the report, so text left over from an earlier run lands where it is not read.
    m_step = 0;
    SelectStep(0);
}

// Answers true where there is nothing to check: on the first and last steps, and while the rating
// box is disabled, as for the training plan.
bool frmEvaluation::RatingOnViewIsValid() {
    if (m_step <= 0 || m_step >= qvlst->ListCount() - 1 || !qvtxt->isEnabled())
        return true;
    const QString text = qvtxt->Text();
    if (modValidation::IsBlank(text))
        return true; // a factor may be left unrated
    // The scale the rating box names: 1 to 5, halves and the like allowed.
    const std::optional<double> rating = modProbDomainFinancial::ParseNumber(text);
    // Both ends count: 1, 3.5 and 5 pass, while 0.5, 5.5 and text that does not parse bring up the
    // message.
    if (rating && *rating >= 1 && *rating <= 5)
        return true;
    modValidation::ShowInvalidValueMsg(this, QStringLiteral("Numeric Rating"), qvtxt);
    return false;
}

// An index outside the list is ignored, so callers may pass m_step - 1 or m_step + 1 unchecked.
// Selecting the step already on view skips the rating check and simply stores and reloads it.
void frmEvaluation::SelectStep(int step) {
    if (step < 0 || step >= qvlst->ListCount())
        return;
    if (step != m_step && !RatingOnViewIsValid()) {
        // The list shows the step still on view.
        m_moving = true;
        qvlst->setListIndex(m_step);
        m_moving = false;
        return;
    }
    // Stores the boxes under the old step before ShowFactorStep overwrites them. Leaving the first
    // or last step writes to a slot that the report loop skips.
    if (m_step >= 0 && m_step < Ratings.size()) {
        Ratings[m_step] = qvtxt->Text();
        Written[m_step] = qvtxtm[1]->Text();
    }
    for (int i = 1; i <= 3; ++i)
        fra[i]->setVisible(false);
    if (step == 0) {
        fra[1]->setVisible(true);
    } else {
        // The last row opens the report panel, any row between it and the first the factor panel.
        // ShowFactorStep runs for the last row as well, where it fills the hidden factor panel.
        fra[step == qvlst->ListCount() - 1 ? 3 : 2]->setVisible(true);
        ShowFactorStep(step);
    }
    m_step = step;
    // After a move by button the list still marks the old row. m_moving keeps this correction from
    // calling SelectStep again.
    if (qvlst->ListIndex() != step) {
        m_moving = true;
        qvlst->setListIndex(step);
        m_moving = false;
    }
    UpdateNavigationButtons();
}

// Fills the factor panel in one of three ways: the name could not be read, it is a factor to
// evaluate, or it is an option that is merely included in the report.
void frmEvaluation::ShowFactorStep(int step) {
    const QString name = qvlst->List(step);
    bool read = true;
    const std::optional<QString> guidelines = modEvaluations::FactorGuidelines(name, &read);
    m_factor = guidelines.has_value();
    // The training plan is written text without a number, so its rating box stays disabled even
    // though it counts as a factor.
    const bool plan = name.compare("Training Plan", Qt::CaseInsensitive) == 0;
    qvlbl[7]->setCaption(plan ? "&Write the training plan:" : "&Written Evaluation:");
    qvtxt->setEnabledState(m_factor && !plan);
    qvtxtm[1]->setEnabledState(m_factor);
    qvlbl[7]->setEnabled(m_factor);
    qvlbl[6]->setEnabled(m_factor && !plan);
    if (!read) {
        // Neither a factor to rate nor an option: what it is could not be read.
        qvtxt->setText("");
        qvtxtm[0]->setText("");
        qvtxtm[1]->setText("");
        qvlbl[4]->setCaption("");
        modValidation::ShowUnableToRead(modEvaluations::FactorUnreadText(name));
    } else if (m_factor) {
        qvtxtm[0]->setText(modValidation::IsBlank(*guidelines) ? QStringLiteral("None given.") : *guidelines);
        const QString who = AssistantName().isEmpty() ? QStringLiteral("Unknown") : AssistantName();
        qvlbl[4]->setCaption("Evaluate " + who + "'s " + name + " for period " + PeriodText(0) + " to " +
                             PeriodText(1));
        // value() gives an empty text for a row without a slot, where plain indexing would be out
        // of range.
        qvtxt->setText(Ratings.value(step));
        qvtxtm[1]->setText(Written.value(step));
    } else {
        qvtxt->setText("");
        qvtxtm[0]->setText("This is not an evaluation factor.");
        qvtxtm[1]->setText("");
        qvlbl[4]->setCaption(name + " will be included in the evaluation.");
    }
    modShell::FitControlsToLayout(this); // the heading changed
}

// With five rows, Back works from step 1 on, and Next and Finish stop working at step 4.
void frmEvaluation::UpdateNavigationButtons() {
    const int last = qvlst->ListCount() - 1;
    qvcmd[0]->setEnabled(m_step > 0);
    qvcmd[1]->setEnabled(m_step < last);
    qvcmd[2]->setEnabled(m_step < last);
}

void frmEvaluation::UpdatePeriodSummary() {
    // The date and list handlers are connected before label 9 is made, so a signal during
    // construction may arrive here too early.
    if (!qvlbl.count(9))
        return;
    const QString who = AssistantName().isEmpty() ? QStringLiteral("Unknown") : AssistantName();
    qvlbl[9]->setCaption("Evaluation Of " + who + "\r\n" + vb::FormatDate(vb::Today(), "m/d/yy") +
                         "\r\nFor Period\r\n" + PeriodText(0) + " to " + PeriodText(1));
}

// A move that SelectStep refuses leaves m_step unchanged, so the refresh at the end gives the
// buttons the same state as before.
void frmEvaluation::qvcmd_Click(int index) {
    const int last = qvlst->ListCount() - 1;
    switch (index) {
    case 0:
        SelectStep(m_step - 1);
        break;
    case 1:
        SelectStep(m_step + 1);
        break;
    case 2:
        SelectStep(last);
        break;
    case 3:
        OpenEvaluationAsWebPage();
        break;
    case 4:
        SaveEvaluationAsWebPage();
        break;
    default:
        break;
    }
    UpdateNavigationButtons();
}

void frmEvaluation::cmd_Click(int index) {
    if (index == 1) {
        vb::ShowHelpTopic("Quorv.chm", "UsingOtherPerfEvalWiz.htm", this);
        return;
    }
    // Closes through done() and not reject(), which would ask the same question a second time.
    if (ConfirmDiscard()) {
        hide();
        done(QDialog::Accepted);
    }
}

bool frmEvaluation::ConfirmDiscard() {
    return vb::MsgBox(
               "Confirm discard evaluation.\r\n\r\nWarning! If you continue, the current written   \r\nevaluation "
               "will be permenantly discarded.\r\n\r\nContinue and discard the current\r\nevaluation?\r\n\r\n",
               vb::vbOKCancel | vb::vbQuestion) == vb::vbOK;
}

// Esc and the close box drop the entries as Done does, so they ask as Done asks;
// the wizard stays as it was on Cancel.
void frmEvaluation::reject() {
    if (ConfirmDiscard())
        QDialog::reject();
}

// Returns an empty text when the rating on view is invalid; both callers take a blank page as a
// sign to stop.
QString frmEvaluation::BuildEvaluationHtml(const QString& typeCode, const QString& assistant, const QString& date) {
    if (!RatingOnViewIsValid())
        return QString();
    // The entries of the step on view count as typed.
    if (m_step >= 0 && m_step < Ratings.size() && m_step != 0) {
        Ratings[m_step] = qvtxt->Text();
        Written[m_step] = qvtxtm[1]->Text();
    }
    modEvaluations::EvaluationEntries e;
    // Runs over the factor rows only, 1 to 3 in a list of five. The three lists grow together, so
    // entry k in each belongs to the same factor.
    for (int i = 1; i < qvlst->ListCount() - 1; ++i) {
        e.steps << qvlst->List(i);
        e.ratings << Ratings.value(i);
        e.written << Written.value(i);
    }
    e.assistant = AssistantName();
    if (!e.assistant.isEmpty())
        e.email = modUserMail::GetEmailForName(e.assistant);
    e.start = PeriodText(0);
    e.end = PeriodText(1);
    e.typeCode = typeCode;
    e.metaAssistant = assistant;
    e.metaDate = date;
    return modEvaluations::BuildEvaluationHtml(e);
}

void frmEvaluation::OpenEvaluationAsWebPage() {
    try {
        QString page = BuildEvaluationHtml("ev", AssistantName(), vb::FormatDateTime(vb::Now()));
        if (modValidation::IsBlank(page))
            return;
        // The folder is ensured before the write, which puts the page there as Evaluation.htm. A
        // failure anywhere in this block, building the page included, is logged and not passed on.
        modFileIO::EnsureDataFolder("Employee Documents");
        modFileIO::WriteAndShowDocument("Browser", "Employee Documents", page,
                                        modMain::gstrDataPath + "/Employee Documents/Evaluation.htm",
                                        "Evaluation.htm");
    } catch (...) {
        modFileIO::LogCaught();
    }
}

void frmEvaluation::SaveEvaluationAsWebPage() {
    // A slash can't stand in a file name, so 3/15/24 becomes "3 15 24" for the suggested name.
    const QString day = vb::FormatDate(vb::Today(), "m/d/yy").replace('/', ' ');
    const QString name = AssistantName();
    // The assistant value for the page joins the parts of the name with semicolons, "First Last"
    // becoming "First;Last". With nobody selected it says "All Assistants", and the suggested file
    // name starts with "Evaluation".
    const QString meta = name.isEmpty() ? QStringLiteral("All Assistants") : QString(name).replace(' ', ';');
    const QString suggested = name.isEmpty() ? "Evaluation " + day : name + " Evaluation " + day;
    QString page = BuildEvaluationHtml("ev", meta, vb::FormatDateTime(vb::Now()));
    if (modValidation::IsBlank(page))
        return;
    try {
        modFileIO::SaveDocumentAsPrompt(suggested, "Employee Documents", page, nullptr, true, m_documentSearch);
    } catch (...) {
        modFileIO::LogCaught();
    }
    update();
}
