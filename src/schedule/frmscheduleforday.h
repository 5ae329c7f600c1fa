#pragma once
// Day Schedule: one day's arrivals and departures per assistant under a date
// heading, or any text a caller prepared. It can be filled without being
// shown (the Day Instructions page takes its text).
#include <QDialog>
#include <QString>
#include <optional>

class QPushButton;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QvCmd3;
class clsLocIndepHotKeys;

class frmScheduleForDay : public QDialog {
    Q_OBJECT
public:
    explicit frmScheduleForDay(QWidget* parent = nullptr);

    // Atten: an assistant, or "All", "All Assistants" or "" for every one; the
    // date: any date text the platform reads. A date without a plan, or with
    // no group of the assistant, leaves the text empty under the heading. False
    // when the day could not be read, which is said: the pop-up is not shown then.
    bool DisplayScheduleForDate(const QString& Atten, const QString& date);
    void DisplayPreview(const QString& strPreviewText, const std::optional<QString>& strHeading = std::nullopt);
    QString Text() const;
    QString Heading() const;

    QFrame* pic = nullptr;
    QLabel* lbl = nullptr;
    QPlainTextEdit* txt = nullptr;
    QPushButton* cmd = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    QString m_text; // as given, line breaks and all
};
