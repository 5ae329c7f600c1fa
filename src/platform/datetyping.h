#pragma once
// What a person types into a date, time or month box, and the value it names.
//
// The keys edit the box's shown text as a line: what is typed replaces the
// selection (one part, several, all of it) or goes in at the caret; a
// separator typed where the text has one ends the part and selects the next,
// so "11/2/2026" typed from the month is that date, and "6:45PM" from the hour
// is 6:45 PM. Left and Right select the part before and after. The text is
// read when the typing ends: the parts the box shows come from it, the others
// from the box's value. A month's name with one number typed from any part is
// that month with the number as the day (a day the month lacks is refused), or
// as the year in a month box; a two-digit year is read in the window of typed
// years (TypedYear). No windows: the box hands its format, parts and value.
#include <QDateTime>
#include <QList>
#include <QString>

namespace vb {

// The parts of a box's text, in the order it shows them (a weekday's name is a Day).
enum class DateBoxPart { Day, Month, Year, Hour, Minute, Second, MSec, AmPm };

// A box as the typing sees it.
struct DateBox {
    QString format;          // its display format, in Qt's letters ("M/d/yyyy", "h:mm AP")
    QList<DateBoxPart> parts;   // the parts it shows, in order
    QDateTime value;         // the parts it does not show are kept from it
    QDateTime least = QDateTime(QDate(100, 1, 1), QTime(0, 0));
    QDateTime most = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));

    bool Shows(DateBoxPart part) const { return parts.contains(part); }
    bool ShowsDate() const;
    bool ShowsTime() const;
    // The value in the user's words, as a refusal names it: "Date", "Month", "Year" or "Time".
    QString KindName() const;
};

// The part (0 the first) of a box's text that position at lies in.
int DateTextPartAt(const QString& text, int at);

// The text typed so far, its selection and what the keys were.
class DateTyping {
public:
    // Typing begins on the shown text with what lies between anchor and caret selected.
    void Begin(const QString& shown, int anchor, int caret);

    void Type(QChar c);
    void EraseBack();     // Backspace: the selection, or the character before the caret
    void EraseForward();  // Delete: the selection, or the character after the caret
    void SelectAll();
    void PartBefore();    // Left: the part before the one the selection begins in (the first stays)
    void PartAfter();     // Right: the part after the one the selection ends in (the last stays)
    void Home();
    void End();

    const QString& Text() const { return m_text; }
    int Anchor() const { return m_anchor; }
    int Caret() const { return m_caret; }
    // The part the caret is in: shown selected once the value is taken.
    int PartTypedIn() const { return DateTextPartAt(m_text, m_caret); }
    // Where the selection was as the typing began, for a refused value: the
    // part, or the whole text.
    int PartAtStart() const { return DateTextPartAt(m_shownAtStart, m_startAnchor); }
    bool BeganOverAll() const { return m_whole; }

    // The value typed, invalid when the box refuses it (it names none, a day
    // its month lacks, or lies outside the box's range).
    QDateTime Value(const DateBox& box) const;

private:
    void Replace(const QString& text, int widen = 0);
    void SelectPartAfter(int at);
    void SelectPartAround(int at);
    void MoveTo(int at);
    void Moved();

    QString m_text;
    int m_anchor = 0, m_caret = 0;
    bool m_whole = false;     // the typing began over the whole text
    QString m_shownAtStart;   // the text when the typing began, and where its selection began
    int m_startAnchor = 0;
    int m_owed = 0;           // separators typed over that the next ones typed stand for
    QString m_keys;           // the characters typed, as typed
    bool m_keysWhole = true;  // ... with nothing typed over or moved in between
    bool m_skipped = false;   // the last key typed was a separator that selected the next part
};

} // namespace vb
