#pragma once
// Performance Evaluation Wizard: the assistant and period, then one step per ticked
// factor or option, then the step that writes the evaluation page. Nothing is stored
// in the data file; the entries live until the window closes.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <map>

class QPushButton;
class QvCboList3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvList3;
class QvListCheck3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmEvaluation : public QDialog {
    Q_OBJECT
public:
    // documentSearch: the caller's repeat of its last document search, run after Save As.
    explicit frmEvaluation(QWidget* parent = nullptr, std::function<void()> documentSearch = {});

    // Builds the steps from the ticked items of the factor list and shows the first.
    void LoadFactors(const QvListCheck3& factors);
    // Goes to a step, keeping the entries of the step it leaves (the step list's Click).
    void SelectStep(int step);
    // 0 Back, 1 Next, 2 Finish, 3 Open As Web Page, 4 Save As Web Page.
    void qvcmd_Click(int index);
    // 0 Done, 1 Help.
    void cmd_Click(int index);
    int CurrentStep() const { return m_step; }

    QString BuildEvaluationHtml(const QString& typeCode, const QString& assistant, const QString& date);
    void OpenEvaluationAsWebPage();
    void SaveEvaluationAsWebPage();
    // Esc and the close box.
    void reject() override;

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QWidget*> fra;
    std::map<int, QPushButton*> cmd;
    QvText3* qvtxt = nullptr;
    QvList3* qvlst = nullptr;
    QStringList Ratings, Written;

private:
    // The question Done asks before the entries are dropped; true on OK.
    bool ConfirmDiscard();
    void ShowFactorStep(int step);
    // False, after the invalid-value warning, when the factor on view has a
    // rating outside the box's scale of 1 to 5 (a blank rating is allowed).
    bool RatingOnViewIsValid();
    void UpdateNavigationButtons();
    void UpdatePeriodSummary();
    QString AssistantName() const;
    QString PeriodText(int picker) const;

    int m_step = 0;
    bool m_factor = false;
    bool m_moving = false;
    std::function<void()> m_documentSearch;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
