#pragma once
// Select Assistant: one assistant picked by friendly name. The mode decides who
// is listed, what the label says and when the choice needs no dialog at all
// (AutoSelect): exactly one active assistant, or exactly one candidate left in
// modes "Instructions" and "Fill In".
#include "core/ui/responsedialog.h"

#include <QString>
#include <map>

class QPushButton;
class QGroupBox;
class QvCmd3;
class QvLabel3;
class QvList3;
class clsLocIndepHotKeys;

class frmAssistantSelector : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmAssistantSelector(QWidget* parent = nullptr);

    // m: "Search", "Checklist", "Worksheet", "Instructions" or "Fill In" (any
    // case); attn: an assistant's name, in mode "Instructions" the date whose
    // scheduled assistants are listed. frmCaller is accepted and not used.
    void InitForMode(const QString& m, const QString& attn, QWidget* frmCaller = nullptr);

    // Response: "OK" or "Cancel"; empty while shown; "Cancel" after the close box.
    QString Assistant; // the chosen friendly name; empty after Cancel
    QString Mode;
    bool AutoSelect = false;

    std::map<int, QvLabel3*> qvlbl;
    QvList3* listChange = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QGroupBox* fra = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QString GetSoleAssistantName(bool activeOnly);
    void OK() override;
    void Cancel() override;
    void Hide(const QString& response);
    void Help();
    bool IsMode(const char* word) const;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
