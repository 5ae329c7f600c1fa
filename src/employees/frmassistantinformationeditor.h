#pragma once
// Employee Editor: a four-page wizard that adds or edits one assistant's row (login
// and pay, contact, identification with the taxes that apply, notes). The Master
// edits anyone; an assistant user edits the own row on the first two pages.
//
// Use: construct, InitForm("New") or InitForm("Edit", name), optionally
// InitFromContactRecord, show modally, read Response ("OK" after a stored row,
// "Cancel", "" after the close box) and the friendly name box qvtxt(118).
#include "employees/employeeforms.h"
#include "platform/variant.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <map>

class QPushButton;
class QvCboList3;
class QvChk3;
class QvDT3;
class QvLabel3;
class QvListCheck3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmAssistantInformationEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmAssistantInformationEditor(QWidget* parent = nullptr);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();

    QString Response;
    bool FocusOnPayrollItemList = false;

    // False when the assistant's row could not be read or has gone (said): the
    // editor is not to be shown, and its OK stores nothing.
    bool InitForm(const QString& mode, const QString& attendant = QString());
    void InitFromContactRecord(const ContactValues& contact);
    // 0 Help, 1 Back, 2 Next, 3 OK, 4 Cancel.
    void cmd_Click(int index);

    int CurrentPage() const { return m_page; } // 0 to 3
    QString WithholdingList() const { return m_withholdings; }
    bool UnitedStates() const { return m_us; }

    std::map<int, QvText3*> qvtxt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QWidget*> fra;
    std::map<int, QPushButton*> cmd;
    QvChk3* qvchk = nullptr;
    std::map<int, QvListCheck3*> qvlstchk;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void ShowPage(int page);
    bool LoadRow(const QString& name);
    void ClearBoxes();
    bool Validate();
    bool AddRow();
    bool UpdateRow();
    void CountryChanged();
    void ShowPreferences();
    void TaxCheckChanged(int item);
    void RateLostFocus(int index);
    void SsnLostFocus();
    void FilterKey(int index, int16_t& keyAscii);
    bool StillUnread(QWidget* box) const;
    bool InUse(QWidget* box) const;

    // The bound controls in the window's order, each with its field name as Tag.
    QList<QWidget*> m_bound;
    // The boxes whose stored value was of the wrong type, by name: left empty.
    QList<std::pair<QWidget*, QString>> m_unread;
    QString m_mode;
    int m_page = 0;
    QString m_withholdings;
    bool m_us = true;
    QString m_masterCountry;
    bool m_suppress = false;
    bool m_busy = false;
    bool m_rowUnread = false;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
