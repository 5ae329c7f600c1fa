#pragma once
// The interview sheet control (aoInterview) and the preferences worksheet
// control (aoPreferences): a list of rows with column headers, a notes box and
// its label over the window-free sheet model. The controls turn keys, clicks and
// menu choices into model commands and show the model again; hosts call their
// members and read the model to build pages.
#include "controls/menukeys.h"
#include "controls/qvcontrol.h"
#include "model/recruiting/sheetmodel.h"

#include <map>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;

class QvSheetControl : public QvControl {
    Q_OBJECT
public:
    modSheets::SheetModel& Model() { return m_model; }
    const modSheets::SheetModel& Model() const { return m_model; }

    QString OutputHTMLTableRows() const { return m_model.OutputHTMLTableRows(); }
    bool EditMode() const { return m_editMode; }
    void setEditMode(bool mode);
    bool Modified() const { return m_model.Modified; }
    void setModified(bool on) { m_model.Modified = on; }
    void ClearUndoBuffer() { m_model.ClearUndoBuffer(); }
    // Opens the menu of the selected row, as a right-button release below it would.
    void ShowMenu();
    // Adds a heading with its spacers (at the end without a position) and opens it for editing.
    void AddHeading(const QString& heading, std::optional<int> position = std::nullopt);

    // The enabled flag: colours of the list, the notes box and the label, and input.
    bool Enabled() const { return m_enabled; }
    void setEnabledFlag(bool on);
    long ForeColor() const override { return m_listForeColor; }
    void setForeColor(long color) override;
    void Refresh() override;
    // Tab reaches the sheet at its list and goes on to the notes, then to the next control.
    QList<QWidget*> TabParts() const override;

    // Inner controls (tests and hosts that place focus).
    QTreeWidget* List() const { return m_list; }
    QPlainTextEdit* NotesBox() const { return m_notes; }
    QLabel* NotesLabel() const { return m_label; }
    // Ctrl+F or F2 released where it was pressed, in the notes box: the key
    // that puts the focus back on the list, and no key of the window's.
    bool IsNotesKeyToList(const QKeyEvent* release) const;
    // The popup menus' items by index (separators included, by their own indexes).
    QAction* MenuItem(modSheets::SheetMenu::Which menu, int index) const;
    QMenu* Menu(modSheets::SheetMenu::Which menu) const;
    // The menu a right click or the menu key opens on the current row now; none
    // while the sheet is read-only or the row offers no menu.
    QMenu* MenuOfCurrentRow() const;

    // The list is read-only while its text is gray.
    bool ReadOnly() const { return m_listForeColor == modControls::vbGrayText; }
    // Letters typed belong to the sheet while it can be edited: its in-place
    // editor, its notes box and the list's letter shortcuts take them.
    bool TakesTyping() const override { return m_enabled && !ReadOnly(); }
    // The menu key's last press opened the sheet's own menu (a row with a menu
    // chosen while it can be edited): the window opens none of its own for it.
    bool HasOwnMenuKeys() const override { return m_menuKeyOpened; }
    void FitColumns();
    int ListOverflows() const;

    // The list's handlers, with VB codes and points in twips of the list.
    void ListKeyDown(int16_t keyCode);
    void ListMouseDown(int16_t button, float x, float y);
    void ListMouseUp(int16_t button, int16_t shift, float x, float y);
    void ListMouseMove(float x, float y);
    void ListItemClick();

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    QvSheetControl(modSheets::SheetKind kind, const QString& typeName, int32_t objectID,
                   modSheets::SheetModel::Random random, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void ApplyFont(const QFont& f, const QString& reportName) override;

    // Shows the model again and runs what a command asked once it has returned.
    void Show(modSheets::EditStart edit = modSheets::EditStart::None);
    // What the two controls offer under their own names.
    void LoadRowsPart(const QString& rows);
    void SetSheetString(const QString& sheet);
    void ClearSheetRows();

    modSheets::SheetModel m_model;

private:
    bool Interview() const { return m_model.Kind() == modSheets::SheetKind::Interview; }
    void BuildMenus();
    void RunMenu(modSheets::SheetMenu::Which which, QAction* chosen);
    void StartEdit();
    void ApplyLayout();
    void ApplyCaret();
    // The notes box's caret at a position of the model's notes, scrolled into view.
    void PlaceNotesCaret(int caret);
    long EnabledTextColor() const;
    int ColumnEdge(int column) const; // twips from the list's left to the end of a column
    int RowAt(float y) const;         // 1-based, 0 for none
    void SetTextColor(QWidget* w, long vbColor);

    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_label = nullptr;
    QMenu* m_questionMenu = nullptr;
    QMenu* m_headingMenu = nullptr;
    std::map<int, QAction*> m_questionItems;
    std::map<int, QAction*> m_headingItems;
    bool m_editMode = false;
    bool m_enabled = false;
    modControls::AltAlone m_altKey;
    bool m_menuKeyOpened = false;
    long m_listForeColor = modControls::vbButtonText;
    bool m_filling = false;
    bool m_layingOut = false;
    int m_editing = 0; // the row being edited in place
};

// The interview sheet: questions answered Yes, No and Notes.
class aoInterview : public QvSheetControl {
    Q_OBJECT
public:
    explicit aoInterview(QWidget* parent = nullptr, modSheets::SheetModel::Random random = {});

    QString MakeRowKey(const QString& word) { return m_model.MakeRowKey(word); }
    void LoadRows(const QString& rows) { LoadRowsPart(rows); }
    void SetInterviewSheet(const QString& strTokenizedText) { SetSheetString(strTokenizedText); }
    QString GetInterviewSheet() const { return m_model.GetSheet(); }
    void ClearInterviewSheet() { ClearSheetRows(); }
    QString InterviewSheetName() const { return m_name; }
    void setInterviewSheetName(const QString& name) { m_name = name; }
    bool Completed() const { return m_completed; }
    void setCompleted(bool on) { m_completed = on; }
    // The "Interview of" line with the name and today's short date before the notes.
    void SetIntervieweeNameAndDate(const QString& name);

private:
    QString m_name;
    bool m_completed = false;
};

// The preferences worksheet: preferences rated Essential, Important or Nice.
class aoPreferences : public QvSheetControl {
    Q_OBJECT
public:
    explicit aoPreferences(QWidget* parent = nullptr, modSheets::SheetModel::Random random = {});

    QString GetUniqueKey(const QString& prefix) { return m_model.MakeRowKey(prefix); }
    void LoadRowsFromString(const QString& rows) { LoadRowsPart(rows); }
    void SetPreferenceSheet(const QString& strTokenizedText) { SetSheetString(strTokenizedText); }
    QString GetPreferenceSheet() const { return m_model.GetSheet(); }
    void ClearPreferencesSheet() { ClearSheetRows(); }
    void AddPreference(const QString& preference, std::optional<int> position = std::nullopt);
    QString WorksheetName() const { return m_name; }
    void setWorksheetName(const QString& name) { m_name = name; }

private:
    QString m_name;
};
