#pragma once
// frmInterview, the Telephone Interviewer: a modal dialog with a working copy
// of an interview sheet, the interviewee's name and today's date at the head of
// its notes; OK hands the filled-in sheet back, Cancel (after the discard
// question) hands nothing, Help (also Esc) opens its help topic. Its place and
// size are kept in "QuorvInterview.tmp".
#include <QDialog>
#include <QString>
#include <map>

class QGroupBox;
class QPushButton;
class aoInterview;
class clsLocIndepHotKeys;

namespace modRecruiting {

class frmInterview : public QDialog {
    Q_OBJECT
public:
    explicit frmInterview(QWidget* parent = nullptr);
    // The caller's unload: the place is written without a question.
    ~frmInterview() override;

    QString Response;
    void SetInterview(const QString& sheet, const QString& name);
    QString GetInterview() const;
    // Applies the saved place and size (kept on the screen); false when none was applied.
    bool RestoreState();
    // The layout rule of the dialog for its outer size in twips (at least 2880 x 2880).
    void Form_Resize();

    QGroupBox* fra = nullptr;
    aoInterview* qvInterview = nullptr;
    std::map<int, QPushButton*> cmd;

    // The outer bounds as the state file writes them.
    QString StateLine() const;
    void WriteState() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Click(int index);
    bool ConfirmDiscard();
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    // Set by the program's own closes (OK, Cancel) so that they ask nothing; cleared at every showing.
    bool m_closingByCode = false;
};

} // namespace modRecruiting
