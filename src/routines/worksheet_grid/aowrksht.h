#pragma once
// aoWrkSht: the needs-assessment worksheet grid. Seven day columns (Sunday to
// Saturday) show a WorksheetGridModel; in-place choosers, a time picker and a
// "..." button edit the row under edit; keys, clicks and the pop-up menu are
// routed to the model. The Routine Manager's worksheets tab holds one instance.
#include "controls/menukeys.h"
#include "controls/qvcontrol.h"
#include "model/routines/worksheetgrid.h"

#include <QList>
#include <array>
#include <map>

class QAction;
class QDateTimeEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class aoWrkShtCbo;

class aoWrkSht : public QvControl {
    Q_OBJECT
public:
    explicit aoWrkSht(QWidget* parent = nullptr);

    // ---- The public interface ----
    void SetItemText(const QString& sDay, int16_t index, const QString& sText, const QString& sKey);
    QString OutputHTMLTableRows() const { return m_model.OutputHTMLTableRows(); }
    QString OutputBarDelimitedString(const QString& sDay) const { return m_model.OutputBarDelimitedString(sDay); }
    void InitializeWithBarDelimitedString(const QString& sDay, const QString& sBarDelimitedSchedule);
    QFont Font() const override { return font(); }
    // The day columns open the grid's menu on the menu key and Alt alone.
    bool HasOwnMenuKeys() const override { return true; }
    void setFontObject(const QFont& f);
    void SetAttendant(int16_t dayIndex, int16_t itemIndex, const QString& Attendant);
    void SetRoutine(int16_t dayIndex, int16_t itemIndex, const QString& routine);
    bool ValidateWorksheet();
    bool HasChanged() const { return m_model.HasChanged(); }
    void SetChanged(bool change) { m_model.SetChanged(change); }
    float FontSize() const;
    void setFontSize(float size);
    void AddAttendant(const QString& atten);
    void ClearAttendants();
    void AddRoutine(const QString& routine);
    void ClearRoutines();
    void NewWorkSheet();
    bool IsWorksheetValid() const { return m_model.IsWorksheetValid(); }
    void SetLeftRightNavHistory(const QList<int16_t>& hist) { m_model.SetLeftRightNavHistory(hist); }
    QList<int16_t> GetLeftRightNavHistory() const;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on) { setEnabled(on); }
    // Persisted: "Font" (the ambient font), "FontSize" (6), "ShowWhatsThisMenu"
    // (True), "ToolTipTextID" (0), "ObjectID" (16).
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // ---- For the host and tests ----
    const modWorksheetGrid::WorksheetGridModel& Model() const { return m_model; }
    QTreeWidget* lv(int day) const { return m_lv.at(size_t(day)); }
    aoWrkShtCbo* cbo(int index) const { return m_cbo.at(size_t(index)); }
    QDateTimeEdit* dt() const { return m_dt; }
    QPushButton* cmd() const { return m_cmd; }
    QMenu* mnuPopup() const { return m_menu; }
    QAction* mnu(int index) const;
    bool Editing() const { return m_editing; }
    int EditRow() const; // 1-based row under edit, 0 when none
    int CurrentDay() const { return m_model.CurrentDay(); }
    int16_t ScrollBarAllowance(int day) const;
    double ColumnWidth() const { return m_colWidth; } // twips
    void SelectRow(int day, int row);                 // as a user's click would leave it, without ItemClick
    // The event routines, callable as the user's actions.
    void ItemClick(int day, int row);
    void DblClick(int day);
    void DayKeyDown(int day, int16_t keyCode);
    void HandleEditorKey(int16_t keyCode);
    void CmdClick();
    void PopupAt(int day, float xTwips, float yTwips); // the right button released in a column
    void MenuClick(int index);

signals:
    void AttendantClick(int16_t& dayIndex, int16_t& itemIndex);
    void RoutineClick(int16_t& dayIndex, int16_t& itemIndex);
    void PrintSend();
    void Save();
    void SaveAs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Focus entering or leaving the control (itself or any child).
    void FocusMoved(QWidget* widget, QFocusEvent* event);
    void ApplyChildTabOrder();
    void Layout();
    void Refresh(int day);
    void RefreshAll();
    void BeginEdit(int day);
    void CommitEdit(int day);
    void HideEditors();
    void HideEditor(QWidget* editor);
    void FocusColumn(int day);
    void MoveToColumn(int from, int to);
    bool ValidateDay(int day, bool showMessages);
    void PrepareMenu(int day);
    int RowTopTwips(int day, int row) const;
    int DayOf(QObject* watched) const;

    modWorksheetGrid::WorksheetGridModel m_model;
    std::array<QTreeWidget*, 7> m_lv{};
    std::array<aoWrkShtCbo*, 2> m_cbo{};
    QDateTimeEdit* m_dt = nullptr;
    QPushButton* m_cmd = nullptr;
    QMenu* m_menu = nullptr;
    std::map<int, QAction*> m_mnu;
    double m_colWidth = 1440, m_colHeight = 0;
    bool m_editing = false;
    bool m_parkingFocus = false; // the focus moves from an editor to its column
    int m_editDay = -1;
    QString m_editKey;
    int m_focusReturnDay = 0;
    bool m_focusWithin = false;
    QList<QWidget*> m_tabOrder;
    bool m_refreshing = false;
    modControls::AltAlone m_altKey;
};
