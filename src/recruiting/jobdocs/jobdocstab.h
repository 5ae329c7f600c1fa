#pragma once
// The job-document tab of the Recruitment Manager in its two modes: job
// descriptions (mode 0, table `Job Description`) and job applications (mode 1,
// table `Job Application`). It keeps each mode's check marks and selections
// while the other is shown, orders, adds, edits and deletes items (the stored
// `Index` always equals the list position afterwards), loads the defaults and
// creates the pages. The window hands over the controls it owns.
#include "recruiting/jobdocs/jobpages.h"

#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QWidget;
class QvChk3;
class QvCmd3;
class QvLV3;
class QvLabel3;
class QvListCheck3;
class QvTextMultiline3;

namespace modJobDocs {

struct JobDocsTabControls {
    QWidget* window = nullptr;              // frmMDIRecruit
    QWidget* fra4 = nullptr;                // the tab page (its help id follows the mode)
    QvListCheck3* qvlstchk500 = nullptr;    // the items
    QvTextMultiline3* qvtxtm500 = nullptr;  // the selected item's text
    QvLabel3* qvlbl500 = nullptr;           // the list's label
    QWidget* fra500 = nullptr;              // the filed-documents frame (a QGroupBox shows the caption)
    QvLV3* qvlv500 = nullptr;               // the filed documents
    QvLabel3* qvlbl400 = nullptr;           // the count label the document search writes
    QvChk3* qvchk = nullptr;                // "Flyer"
    QvCmd3* qvcmd500 = nullptr;             // move up
    QvCmd3* qvcmd501 = nullptr;             // move down
    std::function<void()> updateFileButtonState;
    // The window's dynasets on the two tables, when it keeps them: requeried after changes.
    std::function<void()> requeryJobDescription;
    std::function<void()> requeryJobApplication;
    // The window's own Click handling of the list, when it has one (else the tab's).
    std::function<void()> listClick;
    // The window's members that keep the mode and each mode's memory, when it
    // keeps them (else the tab keeps its own): the mode, the items checked, the
    // remembered list and filed-list selections, and its seeding flag. The
    // memory names the items and rows as a state file does
    // (core/ui/statechoices.h), so that it finds them again in another listing;
    // a state file written before gives places, which stand as they were.
    int* mode = nullptr;
    QString* checkedDescriptions = nullptr;
    QString* checkedApplications = nullptr;
    QString* descriptionListIndex = nullptr;
    QString* descriptionFiledIndex = nullptr;
    QString* applicationListIndex = nullptr;
    QString* applicationFiledIndex = nullptr;
    // The mode whose items the list holds, -1 until it is first filled: a
    // mode the list has not shown keeps the memory it was given.
    int* listMode = nullptr;
    const bool* seeding = nullptr;
};

class JobDocsTab {
public:
    explicit JobDocsTab(JobDocsTabControls controls);
    JobDocsTab(const JobDocsTab&) = delete;
    JobDocsTab& operator=(const JobDocsTab&) = delete;

    // ---- Modes and memory ----
    int JobDocumentMode() const { return *m_mode; }
    void SetJobDocumentMode(int mode);
    void SaveCheckedItems(int mode);
    void RestoreCheckedItems(int mode);
    // The memory of a mode as the state file keeps it (the items checked by
    // name, "-1" for none remembered), and back.
    QString CheckedItemsText(int mode) const { return mode == 0 ? *m_checkedDescriptions : *m_checkedApplications; }
    void SetCheckedItemsText(int mode, const QString& text) { CheckedItems(mode) = text; }
    QString& CheckedItems(int mode) { return mode == 0 ? *m_checkedDescriptions : *m_checkedApplications; }
    QString& ListIndexMemory(int mode) { return mode == 0 ? *m_descriptionListIndex : *m_applicationListIndex; }
    QString& FiledIndexMemory(int mode) { return mode == 0 ? *m_descriptionFiledIndex : *m_applicationFiledIndex; }
    // Sets the mode without switching (the state restore).
    void setJobDocumentModeValue(int mode) { *m_mode = mode; }
    // True while the window's activation seeds empty tables: the loaders ask nothing.
    bool SeedingDefaults = false;

    // ---- The list ----
    // The Click handling of qvlstchk(500): the move buttons and the item's text.
    void ListClick();
    void FillJobDescriptionList();
    void FillJobApplicationList();
    void SaveItemOrder();
    void MoveItemUp();
    void MoveItemDown();
    // The list's entries and check marks.
    QList<JobItem> Items() const;

    // ---- Job descriptions ----
    void RestoreDefaultJobDescription();
    QString GetEmployerContactText() const;
    void NewJobDescriptionSection();
    void EditJobDescriptionSection();
    void DeleteJobDescriptionSection();
    void OpenJobDescriptionAsWebPage(bool flyer);
    QString BuildJobDescriptionHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                    const QString& title, bool flyer) const;

    // ---- Job applications ----
    void RestoreDefaultJobApplication();
    void NewJobApplicationQuestion();
    void EditJobApplicationQuestion();
    void DeleteJobApplicationQuestion();
    // kind 0: the job application, else the job description.
    bool HasCheckedItems(int kind);
    void OpenJobApplicationAsWebPage();
    // Asks about a misplaced certification first (moving it in the list on Yes).
    QString BuildJobApplicationHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                    const QString& title);

    // The rows of `Job Description` (mode 0) or `Job Application` (mode 1).
    static QList<JobRow> ReadRows(int mode);

    const JobDocsTabControls& Controls() const { return m_c; }

private:
    bool WindowVisible() const;
    void Requery();
    void UpdateButtons();
    void FillList(const QString& table, const QString& key);
    bool NoSelection(const QString& itemName);
    // Runs the titled-text item editor; the response and the title typed.
    std::pair<QString, QString> RunItemEditor(const QString& mode, int position, const std::optional<QString>& title,
                                              const std::optional<QString>& text);
    bool LoadDefaults(const QString& table, const QString& seed, const QString& key);
    // New section or question: the editor in its mode, the item inserted at the selection.
    void NewItem(const QString& editorMode);
    // After the editor's OK: the item's new title at its place, its check kept, its new text shown.
    void ReplaceEditedItem(int index, const QString& title, bool checked);
    // Delete section (mode 0) or question (mode 1) after the confirmation; itemName names a missing selection.
    void DeleteItem(int mode, const QString& itemName, const QString& confirm, const QString& routine,
                    const QString& what);

    bool Seeding() const { return SeedingDefaults || (m_c.seeding && *m_c.seeding); }

    JobDocsTabControls m_c;
    // The tab's own memory, used where the window keeps none.
    int m_ownMode = 0;
    QString m_ownDescriptions = QStringLiteral("-1");
    QString m_ownApplications = QStringLiteral("-1");
    QString m_ownPositions[4] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    int m_ownListMode = -1;
    int* m_mode;
    int* m_listMode;
    QString* m_checkedDescriptions;
    QString* m_checkedApplications;
    QString* m_descriptionListIndex;
    QString* m_descriptionFiledIndex;
    QString* m_applicationListIndex;
    QString* m_applicationFiledIndex;
};

} // namespace modJobDocs
