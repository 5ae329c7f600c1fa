#pragma once
// The Routine Journal tab of the Routine Manager: the Work Journal listed by
// assistant and period, an entry shown in the viewer, corrected in the editor
// or deleted, and the journal page. It works on the window's controls, which
// the window hands it.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

class QvCboList3;
class QvDT3;
class QvLV3;

class RoutineJournalTab : public QObject {
    Q_OBJECT
public:
    // window: whose visibility decides whether messages are shown; list: qvlv(600);
    // assistant: qvcbol(600); start, end: qvdt(600), qvdt(601). The list's
    // double click, Space and Enter and header clicks are connected here, and
    // its Delete key unless the window routes it itself.
    RoutineJournalTab(QWidget* window, QvLV3* list, QvCboList3* assistant, QvDT3* start, QvDT3* end,
                      bool routeDeleteKey = true, QObject* parent = nullptr);

    std::function<void()> updateFileButtonState;

    // Window load: the list's columns.
    void AddHeadings();
    void FillJournalList(const QString& assistant, const QString& start, const QString& end);
    void ShowJournalEntryDetails();
    void EditJournalEntry();
    void DeleteJournalEntry();
    void ColumnClick(int column);
    QString BuildRoutineJournalHtml(const QString& typeCode, const QString& date, const QString& assistant,
                                    const QString& start, const QString& end) const;
    void OpenJournalAsWebPage(const QString& assistant, const QString& start, const QString& end);
    // Command 601: the page under a name the user chooses.
    void SaveJournalAsWebPage();

    QString SelectedAssistant() const;
    QString StartText() const;
    QString EndText() const;

private:
    bool Visible() const;
    // A warning box while the window shows; the list takes the focus again.
    void Warn(const QString& text);
    QWidget* Owner() const;
    // The selected row's key; shows the no-selection message when there is none.
    std::optional<QString> SelectedKey();
    struct SelectedEntry {
        QString key;
        int32_t id;
    };
    // The selected row's key and entry id. No selection: the no-selection
    // message; a blank key: notFound; a key naming no entry: invalidData.
    std::optional<SelectedEntry> SelectedEntryOrWarn(const QString& notFound, const QString& invalidData,
                                                     bool dropAlways);

    QPointer<QWidget> m_window;
    QvLV3* m_list;
    QvCboList3* m_assistant;
    QvDT3* m_start;
    QvDT3* m_end;
};
