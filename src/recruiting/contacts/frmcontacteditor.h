#pragma once
// The Recruitment Contact Editor: adds or edits one row of `Contacts` on two
// pages (name, e-mail and address; telephones and notes), with the address
// layout of the chosen country, the entry checks, the duplicate-name question
// and the edit confirmation. OK and Cancel only hide it: the caller reads
// Response, GetNameAsListItem and the name boxes, then destroys it.
#include "core/ui/responsedialog.h"

#include <QList>
#include <QString>
#include <map>
#include <optional>

class QPushButton;
class QWidget;
class QvCboList3;
class QvLabel3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmContactEditor : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmContactEditor(QWidget* parent = nullptr);

    // mode "New" (no ID) or "Edit" with the contact's ID. False when the contact
    // could not be read (said): the editor is not to be shown.
    bool InitForm(const QString& strMode, std::optional<long> ContID = std::nullopt);
    // The name as the contacts list shows it, from the boxes as they stand.
    QString GetNameAsListItem() const;
    long GetRecordID() const { return m_recordID; }
    // 0 OK, 1 Cancel, 2 Back, 3 Next, 4 Help.
    void cmd_Click(int index);
    // The page shown: 0 or 1.
    int CurrentPage() const;
    bool UnitedStates() const { return m_us; }

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QPushButton*> cmd;
    std::map<int, QWidget*> fra;

protected:
    void OK() override;
    void Cancel() override;

private:
    void BuildWindow();
    void PlaceSeparators();
    void ShowPage(int page);
    void CountryChosen();
    void FilterKey(int index, int16_t& keyAscii);
    void ClearBoxes();
    // False when the data file refused the row.
    bool LoadContact();
    bool ValidateContact();
    bool IsDuplicateName() const;
    bool AddContact();
    // 1 stored, 0 the row has gone, -1 failed.
    int UpdateContact();
    // Shows the page and the warning of a failed check; false.
    bool Refuse(int page, bool missing, const QString& field, QWidget* box);

    QString m_mode;
    long m_recordID = 0;
    bool m_us = false;
    bool m_unread = false;
    QString m_loadedFirst, m_loadedLast;
    QString m_loadedCountry;
    QList<QvText3*> m_bound;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
