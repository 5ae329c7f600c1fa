#pragma once
// Time Sheet Editor: a new time sheet entry at an assistant's log-off ("-1"),
// or an existing entry opened from a time sheet list. OK runs the entry checks
// and writes the row; Response is "OK" only once the row is stored, "Cancel"
// after Cancel, and empty after the close box.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <map>

class QGroupBox;
class QPushButton;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;
namespace modTimeSheetEntry {
struct EntryValues;
}

class frmTimeSheetEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmTimeSheetEntry(QWidget* parent = nullptr);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();

    void InitForm(const QString& rid);
    QString Response;

    static QString DateTextToHoursText(const QString& start, const QString& finish);
    static double MinutesToHours(int32_t minutes);

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvDT3*> qvdt;   // 0 Date, 1/2 Time In, 3/4 Time Out, 5/6 Log In, 7/8 Log Out
    std::map<int, QvText3*> qvtxt; // 0 total, 1 regular, 2 overtime
    QvCmd3* qvcmd = nullptr;       // Total
    std::map<int, QPushButton*> cmd;
    QGroupBox* fraTimes = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    modTimeSheetEntry::EntryValues Values() const;
    void SetValues(const modTimeSheetEntry::EntryValues& values);
    void TotalClick();
    void FormatBox(int index);
    bool ValidateEntry();
    void OK();
    void Finish(const QString& response);

    // No entry's caption or values: a window used before shows nothing of its last entry.
    void ShowNoEntry();
    // Marks the boxes of stored values that could not be read and says them once.
    void ShowUnread(const QStringList& columns);

    int32_t m_id = 0;
    // The key of the visit shown: OK writes to that visit wherever the file numbers it then.
    QString m_visitKey;
    // The boxes left empty for stored values that could not be read, with their names.
    QList<std::pair<QWidget*, QString>> m_unread;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
