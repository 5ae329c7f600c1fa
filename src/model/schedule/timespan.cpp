/*
 * Converts a time span to text and back, checks its dates, and keeps the editor's controls as one
 * line of backtick-ended fields. Elements and FromElements form one pair, ToLine and
 * ReadTimeSpanState the other; both go by position, so a change of order on the writing side needs
 * the same change on the reading side. ReadTimeSpanState takes the line already split at its
 * backticks. Day lists inside a field put "|" after each item, which BarList writes and BarItems
 * takes apart.
 */
#include "model/schedule/timespan.h"

#include "platform/format.h"

namespace modProbDomainScheduleRoutines {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString BarList(const QStringList& items) {
    QString out;
    for (const QString& item : items)
        out += item + QLatin1Char('|');
    return out;
}

// The pieces of a "|"-terminated list, without the piece after the last "|".
QStringList BarItems(const QString& text) {
    // "Monday|Friday|" splits into "Monday", "Friday" and "", and the last piece is dropped. Empty
    // text still splits into one empty piece, so removeLast has something to remove and the result
    // is an empty list.
    QStringList items = text.split(QLatin1Char('|'));
    items.removeLast();
    return items;
}

// Gives nothing for a word that is neither True nor False, so that a damaged field is not taken
// for False.
std::optional<bool> ReadBool(const QString& text) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString BoolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

const QStringList& WeekdaysMondayFirst() {
    static const QStringList days = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return days;
}

QStringList TimeSpanValue::Elements() const {
    // With All Days every weekday counts, whatever the day lists were left holding.
    const QStringList counted = allDays ? WeekdaysMondayFirst() : days;
    return {vb::FormatDate(start, QStringLiteral("m/d/yyyy")), vb::FormatDate(end, QStringLiteral("m/d/yyyy")),
            allDays ? QStringLiteral("All") : QStringLiteral("some"),
            every ? QStringLiteral("every") : QStringLiteral("other"), BarList(counted), DisplayText()};
}

QString TimeSpanValue::DisplayText() const {
    QString text = vb::FormatDate(start, QStringLiteral("m/d/yyyy")) + QStringLiteral(" - ") +
                   vb::FormatDate(end, QStringLiteral("m/d/yyyy")) +
                   (every ? QStringLiteral("  Every ") : QStringLiteral("  Every Other "));
    if (allDays)
        return text + QStringLiteral("Day");
    // A single day is written as the list holds it. Several are abbreviated in Monday-first order,
    // whatever the order of the list: Friday and Monday give "MF".
    if (days.size() == 1)
        return text + days.first();
    static const QStringList abbreviations = {"M", "Tu", "W", "Th", "F", "Sa", "Sun"};
    for (int i = 0; i < 7; ++i)
        if (days.contains(WeekdaysMondayFirst()[i], Qt::CaseInsensitive))
            text += abbreviations[i];
    return text;
}

std::optional<TimeSpanValue> TimeSpanValue::FromElements(const QStringList& elements) {
    // Five texts are enough: the sixth is the display text, which DisplayText makes again from the
    // others.
    if (elements.size() < 5)
        return std::nullopt;
    const std::optional<vb::Date> start = vb::ParseDate(elements[0]);
    const std::optional<vb::Date> end = vb::ParseDate(elements[1]);
    if (!start || !end)
        return std::nullopt;
    TimeSpanValue v;
    v.start = *start;
    v.end = *end;
    v.allDays = elements[2].compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    v.every = elements[3].compare(QLatin1String("every"), Qt::CaseInsensitive) == 0;
    v.days = BarItems(elements[4]);
    return v;
}

long long DayDifference(vb::Date a, vb::Date b) { return a.toQDate().daysTo(b.toQDate()); }

long long MonthDifference(vb::Date a, vb::Date b) {
    // Counts calendar months and ignores the day: 31 January to 1 February is 1.
    return (vb::Year(b) - vb::Year(a)) * 12LL + (vb::Month(b) - vb::Month(a));
}

std::optional<char> CheckTimeSpanDates(vb::Date start, vb::Date end, vb::Date today) {
    // A start of today gives a difference of 0 and fails, so tomorrow is the first day accepted.
    if (DayDifference(today, start) <= 0)
        return 'A';
    if (DayDifference(start, end) < 0)
        return 'B';
    // With today on 15 January, 31 July is 6 months ahead and passes, while 1 August is 7 and
    // fails.
    if (MonthDifference(today, start) > 6)
        return 'C';
    if (MonthDifference(start, end) > 12)
        return 'D';
    return std::nullopt;
}

QString TimeSpanDateMessage(char check) {
    const QString head = QStringLiteral("Invalid date selection.") + kCrLf + kCrLf;
    switch (check) {
    case 'A':
        return head + QStringLiteral("The start date can be no earlier than  ") + kCrLf + QStringLiteral("tomorrow.");
    case 'B':
        return head + QStringLiteral("The start date is after the end date.   ");
    case 'C':
        return head + QStringLiteral("Select a start date within 6 months   ") + kCrLf + QStringLiteral("of today.");
    case 'D':
        return head + QStringLiteral("Select a time span of one year or less.  ");
    default:
        return QString();
    }
}

QString TimeSpanState::ToLine() const {
    const QStringList fields = {QString::number(quickRange), start,          end,
                                BoolText(allDays),           BoolText(someDays), BoolText(every),
                                BoolText(everyOther),        BarList(excluded), BarList(included),
                                BoolText(fromWorksheet),     worksheet,          BoolText(replace),
                                BoolText(add)};
    QString line;
    for (const QString& field : fields)
        line += field + QLatin1Char('`');
    return line;
}

TimeSpanStateRead ReadTimeSpanState(const QStringList& fields) {
    TimeSpanStateRead out;
    // ToLine ends each of its 13 fields with a backtick, so a split line has 14 pieces, the last
    // one empty.
    if (fields.size() != 14)
        return out;
    // Set before the fields are read, so that each early return below reports damage; the state
    // may then be only partly filled.
    out.kind = TimeSpanStateRead::Damaged;
    TimeSpanState& s = out.state;
    bool ok = false;
    s.quickRange = fields[0].trimmed().toInt(&ok);
    if (!ok || !vb::ParseDate(fields[1]) || !vb::ParseDate(fields[2]))
        return out;
    s.start = fields[1];
    s.end = fields[2];
    // Field numbers and targets pair up by position. The numbers left out are the two day lists
    // (7, 8) and the worksheet (10), read after the loop.
    const int bools[] = {3, 4, 5, 6, 9, 11, 12};
    bool* targets[] = {&s.allDays, &s.someDays, &s.every, &s.everyOther, &s.fromWorksheet, &s.replace, &s.add};
    for (int i = 0; i < 7; ++i) {
        const std::optional<bool> b = ReadBool(fields[bools[i]]);
        if (!b)
            return out;
        *targets[i] = *b;
    }
    s.excluded = BarItems(fields[7]);
    s.included = BarItems(fields[8]);
    s.worksheet = fields[10].trimmed();
    out.kind = TimeSpanStateRead::Read;
    return out;
}

} // namespace modProbDomainScheduleRoutines
