#include "platform/datetyping.h"

#include "platform/vbdate.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <utility>

namespace vb {

namespace {

bool Separator(QChar c) { return !c.isLetterOrNumber(); }

// The words and numbers of a text, each with where it begins.
QList<std::pair<int, QString>> Words(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+|[0-9]+"));
    QList<std::pair<int, QString>> words;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({int(m.capturedStart()), m.captured()});
    }
    return words;
}

int MonthOfName(const QString& word) {
    if (word.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m)
        if (QLocale::c().monthName(m).startsWith(word, Qt::CaseInsensitive))
            return m;
    return 0;
}

// The text in the words the box's format reads, where its words and numbers
// stand one for one in the box's parts: a month's number where the box shows
// the month's name, a two-digit year (where the box shows a month) read in
// the window of typed years.
QString InFormat(const QString& text, const DateBox& box) {
    const QList<std::pair<int, QString>> words = Words(text);
    if (words.size() != box.parts.size())
        return text;
    const bool monthByName = box.format.contains(QStringLiteral("MMM"));
    const bool monthShown = box.Shows(DateBoxPart::Month);
    QString out = text;
    for (int i = int(words.size()) - 1; i >= 0; --i) {
        const auto& [at, w] = words[i];
        if (!w.at(0).isDigit())
            continue;
        QString with;
        const DateBoxPart part = box.parts[i];
        if (part == DateBoxPart::Month && monthByName && w.toInt() >= 1 && w.toInt() <= 12)
            with = QLocale::c().monthName(w.toInt(), box.format.contains(QStringLiteral("MMMM")) ? QLocale::LongFormat
                                                                                                  : QLocale::ShortFormat);
        else if (part == DateBoxPart::Year && monthShown && w.size() <= 2)
            with = QString::number(TypedYear(w.toInt()));
        if (!with.isEmpty())
            out.replace(at, int(w.size()), with);
    }
    return out;
}

// A month's name and one number ("April 30") in a date box without a time:
// the number is the day where the box shows one, else the year. Invalid for
// a day the month lacks; none for another text or box.
std::optional<QDateTime> NamedMonth(const QString& typed, const DateBox& box) {
    if (!box.ShowsDate() || box.ShowsTime())
        return std::nullopt;
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]{3,})\\.?,?\\s*([0-9]{1,4})$"));
    const QRegularExpressionMatch m = re.match(typed.simplified());
    if (!m.hasMatch())
        return std::nullopt;
    const int month = MonthOfName(m.captured(1));
    if (month == 0)
        return std::nullopt;
    const QDateTime current = box.value;
    const QString number = m.captured(2);
    if (box.Shows(DateBoxPart::Day)) {
        const int year = current.date().year();
        const int day = number.toInt();
        if (number.size() > 2 || day < 1 || day > QDate(year, month, 1).daysInMonth())
            return QDateTime();
        return QDateTime(QDate(year, month, day), current.time());
    }
    if (box.Shows(DateBoxPart::Year)) {
        if (number.size() == 3)
            return QDateTime();
        const int year = number.size() <= 2 ? TypedYear(number.toInt()) : number.toInt();
        if (year < 100)
            return QDateTime();
        const QDate first(year, month, 1);
        return QDateTime(QDate(year, month, std::min(current.date().day(), first.daysInMonth())), current.time());
    }
    return std::nullopt;
}

// The value the text names in the parts the box shows, the other parts kept
// from the box's value; invalid when it names none, or a day its month lacks.
QDateTime Typed(const QString& typed, const DateBox& box) {
    const QString text = typed.simplified();
    if (text.isEmpty())
        return {};
    if (const std::optional<QDateTime> named = NamedMonth(text, box))
        return *named;
    QDateTime parsed = QLocale::c().toDateTime(InFormat(text, box), box.format);
    if (!parsed.isValid() || parsed.date().year() < 100) {
        // The program's other ways of writing one ("4/2/90", "April 2, 1990", "9:30 pm"),
        // as long as the text names the kind of value the box shows.
        parsed = QDateTime();
        static const QRegularExpression monthName(QStringLiteral("[A-Za-z]{3}"));
        static const QRegularExpression timeMark(QStringLiteral(":|\\d\\s*[ap]m?$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        const bool namesDate = text.contains('/') || text.contains('-') || text.contains(monthName);
        const bool namesTime = text.contains(timeMark);
        if ((box.ShowsDate() && namesDate) || (!box.ShowsDate() && box.ShowsTime() && namesTime))
            if (const auto d = ParseTypedDate(text))
                parsed = d->toQDateTime();
    }
    if (!parsed.isValid())
        return {};
    const QDateTime current = box.value;
    const auto part = [&box](DateBoxPart shown, int typedPart, int kept) { return box.Shows(shown) ? typedPart : kept; };
    const int year = part(DateBoxPart::Year, parsed.date().year(), current.date().year());
    const int month = part(DateBoxPart::Month, parsed.date().month(), current.date().month());
    const int day = part(DateBoxPart::Day, parsed.date().day(), current.date().day());
    const int days = QDate(year, month, 1).daysInMonth();
    // A day typed that the kept month or year lacks is refused; a day kept
    // from the value (a month box) becomes the month's last.
    if (box.Shows(DateBoxPart::Day) && day > days)
        return {};
    const QDate date(year, month, std::min(day, days));
    const bool hours = box.Shows(DateBoxPart::Hour) || box.Shows(DateBoxPart::AmPm);
    const QTime time(hours ? parsed.time().hour() : current.time().hour(),
                     part(DateBoxPart::Minute, parsed.time().minute(), current.time().minute()),
                     part(DateBoxPart::Second, parsed.time().second(), current.time().second()));
    return QDateTime(date, time);
}

} // namespace

bool DateBox::ShowsDate() const {
    return Shows(DateBoxPart::Day) || Shows(DateBoxPart::Month) || Shows(DateBoxPart::Year);
}

bool DateBox::ShowsTime() const {
    return Shows(DateBoxPart::Hour) || Shows(DateBoxPart::Minute) || Shows(DateBoxPart::Second) || Shows(DateBoxPart::MSec) ||
           Shows(DateBoxPart::AmPm);
}

QString DateBox::KindName() const {
    if (Shows(DateBoxPart::Day))
        return QStringLiteral("Date");
    if (Shows(DateBoxPart::Month))
        return QStringLiteral("Month");
    if (Shows(DateBoxPart::Year))
        return QStringLiteral("Year");
    return QStringLiteral("Time");
}

int DateTextPartAt(const QString& text, int at) {
    int part = 0;
    for (int i = 1; i < std::min(at, int(text.size())); ++i)
        if (Separator(text.at(i)) && !Separator(text.at(i - 1)))
            ++part;
    return part;
}

void DateTyping::Begin(const QString& shown, int anchor, int caret) {
    m_text = shown;
    m_anchor = anchor;
    m_caret = caret;
    m_whole = std::min(anchor, caret) == 0 && std::max(anchor, caret) == shown.size();
    m_shownAtStart = shown;
    m_startAnchor = std::min(anchor, caret);
    m_owed = 0;
    m_skipped = false;
    m_keys.clear();
    m_keysWhole = true;
}

void DateTyping::Type(QChar c) {
    m_keys += c;
    const bool skipped = std::exchange(m_skipped, false);
    const int e = std::max(m_anchor, m_caret);
    const bool separatorAtEnd = e < m_text.size() && Separator(m_text.at(e));
    if (Separator(c) && m_owed > 0) {
        // A separator of the parts typed over.
        --m_owed;
    } else if (Separator(c) && skipped) {
        return;  // the second character of a separator such as ", "
    } else if (Separator(c) && separatorAtEnd) {
        // The part ends here: the next one is selected.
        SelectPartAfter(e);
        m_skipped = true;
        return;
    } else if (!Separator(c) && m_anchor == m_caret && separatorAtEnd && e > 0 && !Separator(m_text.at(e - 1)) &&
               m_text.at(e - 1).isDigit() != c.isDigit()) {
        // A letter after digits (or a digit after letters) where the text goes on
        // with a part of that kind: "6:45P" reaches the AM/PM part.
        int next = e;
        while (next < m_text.size() && Separator(m_text.at(next)))
            ++next;
        if (next < m_text.size() && m_text.at(next).isDigit() == c.isDigit())
            SelectPartAfter(e);
    }
    Replace(QString(c));
}

void DateTyping::EraseBack() {
    Replace(QString(), -1);
    m_keys.chop(1);
}

void DateTyping::EraseForward() {
    Replace(QString(), 1);
    m_keysWhole = false;
}

void DateTyping::SelectAll() {
    m_anchor = 0;
    m_caret = int(m_text.size());
    m_keysWhole = false;
}

// What is selected, or the character before (back) or after the caret, gives way to text.
void DateTyping::Replace(const QString& text, int widen) {
    int s = std::min(m_anchor, m_caret), e = std::max(m_anchor, m_caret);
    if (s == e && widen < 0)
        s = std::max(0, s + widen);
    else if (s == e && widen > 0)
        e = std::min(int(m_text.size()), e + widen);
    // The separators typed over are owed: the next ones typed stand in their place
    // ("12/13" selected, "1/5" typed, is 1/5).
    for (int i = s; i < e; ++i)
        if (Separator(m_text.at(i)) && (i == s || !Separator(m_text.at(i - 1))))
            ++m_owed;
    m_text.replace(s, e - s, text);
    m_anchor = m_caret = s + int(text.size());
    m_skipped = false;
}

// The part that begins after the separators at position at, selected.
void DateTyping::SelectPartAfter(int at) {
    int begin = at;
    while (begin < m_text.size() && Separator(m_text.at(begin)))
        ++begin;
    int end = begin;
    while (end < m_text.size() && !Separator(m_text.at(end)))
        ++end;
    m_anchor = begin;
    m_caret = end;
}

void DateTyping::SelectPartAround(int at) {
    int begin = std::clamp(at, 0, int(m_text.size()));
    while (begin > 0 && !Separator(m_text.at(begin - 1)))
        --begin;
    SelectPartAfter(begin);
}

// A move ends the run of keys: what follows is no longer one value typed whole.
void DateTyping::Moved() {
    m_owed = 0;
    m_skipped = false;
    m_keysWhole = false;
}

void DateTyping::MoveTo(int at) {
    m_anchor = m_caret = std::clamp(at, 0, int(m_text.size()));
    Moved();
}

void DateTyping::Home() { MoveTo(0); }

void DateTyping::End() { MoveTo(int(m_text.size())); }

void DateTyping::PartAfter() {
    const int at = std::max(m_anchor, m_caret);
    int end = std::clamp(at, 0, int(m_text.size()));
    while (end < m_text.size() && !Separator(m_text.at(end)))
        ++end;
    int next = end;
    while (next < m_text.size() && Separator(m_text.at(next)))
        ++next;
    if (next < m_text.size())
        SelectPartAfter(end);
    else
        SelectPartAround(at);
    Moved();
}

void DateTyping::PartBefore() {
    const int at = std::min(m_anchor, m_caret);
    int begin = std::clamp(at, 0, int(m_text.size()));
    while (begin > 0 && !Separator(m_text.at(begin - 1)))
        --begin;
    int end = begin;
    while (end > 0 && Separator(m_text.at(end - 1)))
        --end;
    if (end > 0) {
        int start = end;
        while (start > 0 && !Separator(m_text.at(start - 1)))
            --start;
        m_anchor = start;
        m_caret = end;
    } else {
        SelectPartAround(at);
    }
    Moved();
}

QDateTime DateTyping::Value(const DateBox& box) const {
    // A month's name and one number typed from any part is that month and
    // number: spliced into the part clicked ("March 4" over the day of
    // 3/3/2009) it read as another date (3/3/2004).
    const std::optional<QDateTime> named = m_keysWhole ? NamedMonth(m_keys, box) : std::nullopt;
    QDateTime typed = named ? *named : Typed(m_text, box);
    // A whole value typed into a part other than the first is that value.
    if (!named && !typed.isValid() && m_keysWhole && Words(m_keys).size() == box.parts.size())
        typed = Typed(m_keys, box);
    if (typed.isValid() && typed >= box.least && typed <= box.most)
        return typed;
    return {};
}

} // namespace vb
