#pragma once
// The Memo Editor: writes one memo to another user of the program and sends it
// into that user's inbox (modProbDomainMail). Reached through SendMemo, which
// reads Response and the Save Copy box once the dialog has hidden.
#include "model/memos/maildomain.h"

#include <QDialog>
#include <QList>
#include <map>

class QGroupBox;
class QPushButton;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmWriteMemo : public QDialog {
    Q_OBJECT
public:
    explicit frmWriteMemo(QWidget* parent = nullptr);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();

    // "" while open (and after the close box), "OK" after a send, "Cancel" after Cancel.
    QString Response;
    bool SaveCopy() const;
    // 0 Send, 1 Cancel, 2 Help.
    void cmd_Click(int index);
    void PreviewMemo();

    // The To list's entries, in list order.
    const QList<modProbDomainMail::MemoRecipient>& Recipients() const { return m_recipients; }

    std::map<int, QvLabel3*> qvlbl;
    QvCboList3* qvcbol = nullptr;
    std::map<int, QvText3*> qvtxt;
    QvDT3* qvdt = nullptr;
    QvTextMultiline3* qvtxtm = nullptr;
    QvChk3* qvchk = nullptr;
    QvCmd3* qvcmd = nullptr;
    std::map<int, QPushButton*> cmd;
    QGroupBox* fra = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillRecipientList();
    bool ValidateMemo();
    // The memo as typed; none when no recipient is chosen.
    std::optional<modProbDomainMail::Memo> CurrentMemo() const;
    QString BuildMemoHtml() const;
    bool DeliverMemo();
    void Finish(const QString& response);

    QList<modProbDomainMail::MemoRecipient> m_recipients;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
