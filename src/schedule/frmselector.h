#pragma once
// The Routine Scheduler: a schedule composed as rows of time, routine and
// assistant, for a day ("Schedule"), a time span ("Time Span"), an
// assistant's preferred schedule ("Defaults"), a journal entry ("Journal
// Edit") or an assistant's own day ("Assistant"). The caller sets the mode,
// may fill the list, shows the dialog modally, and after "OK" takes the
// schedule string from GetRoutineStringFromSelector.
#include <QDialog>
#include <QString>
#include <initializer_list>
#include <map>
#include <optional>

class QPushButton;
class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QvCboList3;
class QvCmd3;
class QvControl;
class QvLabel3;
class QvList3;
class QvLV3;
class QvOpt3;
class QvTextMultiline3;
class clsLocIndepHotKeys;
class frmGetAssistantAndTime;

class frmSelector : public QDialog {
    Q_OBJECT
public:
    explicit frmSelector(QWidget* parent = nullptr);
    ~frmSelector() override;

    void initializeForm(const QString& strMode, const QString& Atten, const QString& strParam1,
                        const std::optional<QString>& strParam2 = std::nullopt,
                        const std::optional<QString>& strParam3 = std::nullopt);
    // Appends the groups of the assistant's preferred schedule not yet listed.
    void LoadDefaultRoutines(const QString& Atten);
    QString GetRoutineStringFromSelector();
    // Asks the user to confirm the composed schedule; false on No.
    bool ConfirmSchedule();
    // Appends every complete group of the schedule string, duplicates included.
    void SetWithValidRoutineString(const QString& strRoutines);
    void HasTimeSpanModificationOptions(bool bVisible);
    void HasRoutineEditOptions(bool bVisible);
    void HasWorksheetOptions(bool bVisible);
    void HasPreferredScheduleOptions(bool bVisible);
    void HasArrivalDepartureOption(bool bVisible);
    void EditSelection();
    void UpdateButtonState();
    void UpdateFont() {}
    bool PromptForNewAssistants();
    // Same Time, Routine and Assistant as a listed row, ignoring case, not trimming.
    bool IsDuplicateEntry(const QString& time, const QString& routine, const QString& assistant);
    // The command of button qvcmd(index); the pop-up items run through it too.
    void qvcmd_click(int index);
    // Prepares and pops up the menu for a right click at a point of the
    // dialog (twips); other buttons do nothing.
    void ShowSelectorMenu(int button, QPoint twips);
    void SetWhatsThisTarget(QvControl* control);
    QvControl* WhatsThisTarget() const;

    QString Response; // "OK", "Cancel" or "Back"; empty while shown and after the close box
    QString Mode() const { return m_mode; }

    QGroupBox* fra = nullptr;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvList3*> qvlst;
    QvTextMultiline3* txt = nullptr;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QvOpt3*> opt;
    QvLV3* qvlv = nullptr;
    std::map<int, QPushButton*> cmd;
    QListWidget* lstSort = nullptr;
    QMenu* mnuSelectRoutines = nullptr;
    std::map<int, QAction*> mnuS;
    // The assistant-and-time dialog, loaded by the first Add or Edit and kept
    // (with its choices) until this dialog goes.
    frmGetAssistantAndTime* TimeDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void LayoutControls();
    // The controls and pop-up items of an option group shown or hidden together.
    void ShowOptions(std::initializer_list<QWidget*> controls, std::initializer_list<int> menuItems, bool bVisible);
    bool IsMode(const char* word) const;
    bool FixedAssistant() const;
    void Sort(bool descending = false);
    void AppendRow(const QString& time, const QString& routine, const QString& assistant);
    void SelectRow(const QString& time, const QString& routine);
    void CategoryClick();
    // Says that the routine, category or worksheet lists could not be read.
    void ShowListsUnread();
    void RoutineClick();
    void ColumnClick(int column);
    void OK();
    void Hide(const QString& response);
    void Help();
    void Activate();
    void AddSelection();
    void Depart();
    void DeleteSelection();
    void ClearSchedule();
    void AddPreferredSchedule();
    void AddFromWorksheet();
    void ShowArrivalDepartureTimes();
    void CreateRoutine();
    void EditSelectedRoutine();
    void ShowRoutineInList(const QString& routine);
    void PresetAssistantAndTime(const QString& mode);
    bool AskTime(bool fixedAssistant, const QString& presetMode);
    bool OnDialogDate() const;
    bool EarlierThanNow(const QString& time) const;
    void RefuseEarlierThanNow();
    void RefuseDuplicate(const QString& time, bool fixedAssistant);
    void ContextMenuKey();

    QString m_mode, m_atten, m_param1;
    QString m_rememberedTime;
    bool m_routineEditShown = true;
    bool m_preferredHidden = false;
    bool m_worksheetHidden = false;
    bool m_libraryFailed = false;     // the starting library could not be built: said once
    bool m_listsFilling = false;      // the lists' fill says once what could not be read
    bool m_categoryUnread = false;    // a category's routines failed during that fill
    int m_sortOrder = 0;              // 0 ascending, 1 descending: flipped by each heading click
    QvControl* m_whatsThis = nullptr; // a control of this dialog, or none
    frmGetAssistantAndTime* m_timeDialog = nullptr;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};

namespace modSchedule {

// The Day Schedule pop-up for a composed schedule (the Routine Scheduler's
// Arrival/Departure Times), shown modally over the owner.
void ShowSchedulePreview(QWidget* owner, const QString& text);

} // namespace modSchedule
