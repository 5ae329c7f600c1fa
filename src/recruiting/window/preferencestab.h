#pragma once
// The Employer Preferences Worksheets tab (fra(1)) of the Recruitment Manager:
// named worksheets in table Preferences, the read-only samples of Sample
// Preferences copied in when the table is empty or on Reload, shown one at a
// time in qvPreferences; list, show, new, edit and update with the save
// question, save, restore, delete and the worksheet's page.
#include <QString>

#include <optional>

class QvCboList3;

namespace modRecruiting {

class frmMDIRecruit;

// The default name of a new sheet: the text, today's date "m/d/yy" with every
// "/" a blank ("My Prefs 12 31 24"), made unique among the items ("-1", "-2").
QString DefaultSheetName(const QString& text, const QStringList& items);
// The proposed name of a filed document: the text and today's date, not made unique.
QString DatedName(const QString& text);
// Asks a name with the one-field name dialog; none unless answered "OK".
// table: where the dialog looks for the name in use ("" for its mode's own table).
std::optional<QString> AskSheetName(QWidget* window, const QString& mode, const QString& caption,
                                    const QString& label, const std::optional<QString>& initial,
                                    const QString& table = QString());

class RecruitPreferencesTab {
public:
    explicit RecruitPreferencesTab(frmMDIRecruit& window);

    void FillPreferencesWorksheetList(QvCboList3& list);
    void ShowSelectedPreferencesWorksheet();
    bool PromptSavePreferencesWorksheet();
    void NewPreferencesWorksheet();
    void TogglePreferencesWorksheetEdit();
    // Stores the shown worksheet; false when it could not be stored (the sheet stays in edit mode, Modified).
    bool SavePreferencesWorksheet();
    void RestorePreferencesWorksheet();
    void DeletePreferencesWorksheet();
    void OpenPreferencesWorksheetAsWebPage();
    QString BuildPreferencesWorksheetHtml(const QString& typeCode, const QString& assistant, const QString& date) const;
    void ReloadSamplePreferencesWorksheets();
    // Command 205: editing on, focus and the control's menu, the button's caption kept.
    void EditWithMenu();
    void UpdateButtons();

private:
    // Moves rcsPreferences to the named worksheet; false when there is none.
    bool Search(const QString& name);
    // The sheet shows the worksheet where rcsPreferences stands, with nothing to undo.
    void LoadShown();
    frmMDIRecruit& w;
};

} // namespace modRecruiting
