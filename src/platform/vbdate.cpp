/*
 * Does VB's date arithmetic and reads dates from text. A Date is a serial number of days, and
 * nearly all the work goes through split, which gives a whole day and the seconds into it, and
 * join, which puts them together again. Calendar steps use QDate on the day part; steps of days or
 * less use one running count of seconds. Text is cut into a date part and a time part, which are
 * read apart and joined. Today and the year windows for typed text depend on Now, whose clock can
 * be fixed for tests.
 */
#include "platform/vbdate.h"

#include "platform/vberror.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <mutex>

namespace vb {

namespace {

// Serial 0. 31 December 1899 is 1 and 1 January 1900 is 2.
const QDate kEpoch(1899, 12, 30);
constexpr int64_t kSecondsPerDay = 86400;

// The order of both lists matters: months are found by number less one, and the weekdays start on
// Sunday because the day numbers count from vbSunday.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

[[noreturn]] void invalidCall() {
    throw VBError(errInvalidProcedureCall, "Invalid procedure call or argument");
}
[[noreturn]] void typeMismatch() {
    throw VBError(errTypeMismatch, "Type mismatch");
}

// Division that rounds down, where C++ rounds toward zero. floorDiv(-1, 12) is -1, so one month
// before month 0 falls in the year before.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A date as whole calendar days since the epoch and seconds into that day. Negative
// serials keep the time as a positive fraction (-1.25 is 29 Dec 1899, 6:00).
struct Parts {
    int64_t day = 0;
    int64_t second = 0;
};

// The inverse of join. For -1.25 the whole part is -1 and the size of the fraction, 0.25, gives
// 21600 seconds. Serials that are not finite or lie more than 3,000,000 days from the epoch are
// refused, which bounds the numbers for all that follows.
Parts split(Date d) {
    const double s = d.serial();
    if (!std::isfinite(s) || std::fabs(s) > 3.0e6)
        invalidCall();
    double whole = std::trunc(s);
    int64_t day = int64_t(whole);
    // Most times have no exact binary fraction, so the seconds are rounded to the nearest; cutting
    // off could show a time one second early.
    int64_t sec = std::llround(std::fabs(s - whole) * kSecondsPerDay);
    if (sec >= kSecondsPerDay) {
        sec -= kSecondsPerDay;
        day += (s < 0 ? -1 : 1);
    }
    return {day, sec};
}

// Before day 0 the time is subtracted, as the serial wants it: day -1 with 21600 seconds is -1.25.
// Expects second to be from 0 to 86399.
Date join(int64_t day, int64_t second) {
    if (day >= 0)
        return Date(double(day) + double(second) / kSecondsPerDay);
    return Date(double(day) - double(second) / kSecondsPerDay);
}

// Serials before day 0 do not grow evenly with time, so adding to them directly would go wrong.
// Here -1.25 becomes -86400 + 21600 = -64800, and one hour later is simply 3600 more.
int64_t linearSeconds(Date d) {
    Parts p = split(d);
    return p.day * kSecondsPerDay + p.second;
}

// Rounding down leaves the remainder between 0 and 86399, as join needs: -61200 gives day -1 and
// 25200 seconds, which is 7:00.
Date fromLinearSeconds(int64_t ls) {
    int64_t day = floorDiv(ls, kSecondsPerDay);
    return join(day, ls - day * kSecondsPerDay);
}

QDate calendarDate(Date d) {
    return kEpoch.addDays(split(d).day);
}

// VB dates run from the year 100 to 9999; an invalid QDate is refused too.
void checkYear(const QDate& date) {
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        invalidCall();
}

int64_t dayNumber(const QDate& date) {
    return kEpoch.daysTo(date);
}

// A fixed window: 29 is 2029 and 30 is 1930. DateSerial uses it; dates read from text use
// windowedYear instead.
int twoDigitYear(int year) {
    if (year >= 0 && year < 30)
        return 2000 + year;
    if (year >= 30 && year < 100)
        return 1900 + year;
    return year;
}

// Guards fixedClock, which Now reads and SetClockForTests writes.
std::mutex clockMutex;
std::optional<QDateTime> fixedClock;

int normaliseFirstDay(int firstDayOfWeek) {
    if (firstDayOfWeek == 0)
        return vbSunday; // vbUseSystem: US weeks start on Sunday
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        invalidCall();
    return firstDayOfWeek;
}

// Counts months from year 0 with January as 0, so that dividing by 12 gives back the year and the
// remainder the month.
int64_t monthsOf(const QDate& d) {
    return int64_t(d.year()) * 12 + (d.month() - 1);
}

// Keeps the time, and shortens the day if the new month lacks it. 31 January 2026 plus one month:
// 24312 + 1 = 24313, which is year 2026 with remainder 1, so February, and the day becomes 28.
Date addMonths(Date d, int64_t months) {
    Parts p = split(d);
    QDate date = kEpoch.addDays(p.day);
    int64_t total = monthsOf(date) + months;
    int year = int(floorDiv(total, 12));
    int month = int(total - int64_t(year) * 12) + 1;
    if (year < 100 || year > 9999)
        invalidCall();
    QDate first(year, month, 1);
    QDate result(year, month, std::min(date.day(), first.daysInMonth()));
    return join(dayNumber(result), p.second);
}

int64_t roundNumber(double number) {
    // DateAdd takes whole numbers; a fraction is rounded as CLng rounds it.
    double r = std::nearbyint(number); // default rounding mode: half to even
    // The limit keeps later products within 64 bits: 1.0e12 weeks are about 6.05e17 seconds. A day
    // count still too large for a date is refused by split.
    if (!std::isfinite(r) || std::fabs(r) > 1.0e12)
        invalidCall();
    return int64_t(r);
}

} // namespace

Date Date::fromQDate(const QDate& d) {
    return Date(double(dayNumber(d)));
}

// Milliseconds are dropped, not rounded.
Date Date::fromQDateTime(const QDateTime& dt) {
    const QTime t = dt.time();
    return join(dayNumber(dt.date()), t.hour() * 3600 + t.minute() * 60 + t.second());
}

QDate Date::toQDate() const {
    return calendarDate(*this);
}

QTime Date::toQTime() const {
    const int64_t s = split(*this).second;
    return QTime(int(s / 3600), int(s / 60 % 60), int(s % 60));
}

QDateTime Date::toQDateTime() const {
    return QDateTime(toQDate(), toQTime());
}

Date Date::datePart() const {
    return Date(double(split(*this).day));
}

// The time is a positive fraction for negative serials too: -1.25 gives 0.25.
Date Date::timePart() const {
    return Date(double(split(*this).second) / kSecondsPerDay);
}

Date Now() {
    std::lock_guard lock(clockMutex);
    return Date::fromQDateTime(fixedClock ? *fixedClock : QDateTime::currentDateTime());
}

// Today and Time each read the clock anew. Code that needs date and time of the same moment should
// take one Now and split it, or midnight may fall between the two calls.
Date Today() {
    return Now().datePart();
}

Date Time() {
    return Now().timePart();
}

// An empty optional returns Now to the system clock.
void SetClockForTests(std::optional<QDateTime> fixedNow) {
    std::lock_guard lock(clockMutex);
    fixedClock = fixedNow;
}

// Month and day may lie outside their usual ranges and carry over. DateSerial(2026, 14, 0) counts
// to February 2027, and day 0 steps back to 31 January 2027.
Date DateSerial(int year, int month, int day) {
    year = twoDigitYear(year);
    int64_t total = int64_t(year) * 12 + (month - 1);
    int y = int(floorDiv(total, 12));
    int m = int(total - int64_t(y) * 12) + 1;
    if (y < 100 || y > 9999)
        invalidCall();
    QDate result = QDate(y, m, 1).addDays(int64_t(day) - 1);
    // The days added can leave the range of years even though the month was inside it, hence a
    // second check.
    checkYear(result);
    return Date(double(dayNumber(result)));
}

// Parts carry over too: 25 hours give day 1 at 1:00.
Date TimeSerial(int hour, int minute, int second) {
    const int64_t total = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return fromLinearSeconds(total);
}

int Year(Date d) {
    return calendarDate(d).year();
}
int Month(Date d) {
    return calendarDate(d).month();
}
int Day(Date d) {
    return calendarDate(d).day();
}
int Hour(Date d) {
    return int(split(d).second / 3600);
}
int Minute(Date d) {
    return int(split(d).second / 60 % 60);
}
int Second(Date d) {
    return int(split(d).second % 60);
}

int Weekday(Date d, int firstDayOfWeek) {
    firstDayOfWeek = normaliseFirstDay(firstDayOfWeek);
    // Day 0 (30 Dec 1899) was a Saturday.
    const int64_t day = split(d).day;
    // Adding 7 makes the remainder positive for days before the epoch, and 6 moves day 0 to
    // Saturday: (0 + 7 + 6) % 7 + 1 = 7. With Monday (2) as the first day, the next line turns 7
    // into 6.
    const int sundayBased = int(((day % 7) + 7 + 6) % 7) + 1;
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
    firstDayOfWeek = normaliseFirstDay(firstDayOfWeek);
    if (weekday < 1 || weekday > 7)
        invalidCall();
    // Counts from the chosen first day: weekday 1 with Monday (2) first gives index 1, Monday.
    const QString name = QString::fromLatin1(kDayNames[(weekday - 1 + firstDayOfWeek - 1) % 7]);
    return abbreviate ? name.left(3) : name;
}

QString MonthName(int month, bool abbreviate) {
    if (month < 1 || month > 12)
        invalidCall();
    const QString name = QString::fromLatin1(kMonthNames[month - 1]);
    return abbreviate ? name.left(3) : name;
}

// Months, quarters and years move by the calendar and may shorten the day; the smaller units are
// added as seconds. As in VB "m" is months and "n" minutes, and "y", "d" and "w" all add single
// days.
Date DateAdd(const QString& interval, double number, Date d) {
    const QString i = interval.toLower();
    const int64_t n = roundNumber(number);
    Date result;
    if (i == "yyyy")
        result = addMonths(d, n * 12);
    else if (i == "q")
        result = addMonths(d, n * 3);
    else if (i == "m")
        result = addMonths(d, n);
    else if (i == "y" || i == "d" || i == "w")
        result = fromLinearSeconds(linearSeconds(d) + n * kSecondsPerDay);
    else if (i == "ww")
        result = fromLinearSeconds(linearSeconds(d) + n * 7 * kSecondsPerDay);
    else if (i == "h")
        result = fromLinearSeconds(linearSeconds(d) + n * 3600);
    else if (i == "n")
        result = fromLinearSeconds(linearSeconds(d) + n * 60);
    else if (i == "s")
        result = fromLinearSeconds(linearSeconds(d) + n);
    else
        invalidCall();
    // The month path checks its own years; the path through seconds is checked here.
    checkYear(calendarDate(result));
    return result;
}

// Counts the boundaries crossed, not the time elapsed: from 31 December to 1 January is one year,
// and from 10:59 to 11:00 one hour. The exception is "w", which counts full spans of seven days.
// The result is negative when d2 is earlier.
long long DateDiff(const QString& interval, Date d1, Date d2, int firstDayOfWeek) {
    const QString i = interval.toLower();
    const QDate a = calendarDate(d1);
    const QDate b = calendarDate(d2);
    if (i == "yyyy")
        return b.year() - a.year();
    if (i == "q")
        return (int64_t(b.year()) * 4 + (b.month() - 1) / 3) - (int64_t(a.year()) * 4 + (a.month() - 1) / 3);
    if (i == "m")
        return monthsOf(b) - monthsOf(a);
    if (i == "y" || i == "d")
        return split(d2).day - split(d1).day;
    if (i == "w")
        return (split(d2).day - split(d1).day) / 7; // whole weeks, toward zero
    if (i == "ww") {
        // Week starts (on the first day of the week) crossed between the two dates.
        auto weekStart = [&](Date d) { return split(d).day - (Weekday(d, firstDayOfWeek) - 1); };
        // Both starts fall on the same weekday, so the division is exact. From Saturday 12
        // December 2026 to the Sunday after, the starts are 6 and 13 December, which is one week.
        return (weekStart(d2) - weekStart(d1)) / 7;
    }
    // Rounding down keeps hours before the epoch apart: the last second before it is in hour -1,
    // where plain division would put it in hour 0.
    if (i == "h")
        return floorDiv(linearSeconds(d2), 3600) - floorDiv(linearSeconds(d1), 3600);
    if (i == "n")
        return floorDiv(linearSeconds(d2), 60) - floorDiv(linearSeconds(d1), 60);
    if (i == "s")
        return linearSeconds(d2) - linearSeconds(d1);
    invalidCall();
}

int DatePart(const QString& interval, Date d, int firstDayOfWeek) {
    const QString i = interval.toLower();
    const QDate date = calendarDate(d);
    if (i == "yyyy")
        return date.year();
    if (i == "q")
        return (date.month() - 1) / 3 + 1;
    if (i == "m")
        return date.month();
    if (i == "y")
        return date.dayOfYear();
    if (i == "d")
        return date.day();
    if (i == "w")
        return Weekday(d, firstDayOfWeek);
    if (i == "ww") {
        // Week 1 is the week of 1 January.
        const Date jan1 = Date::fromQDate(QDate(date.year(), 1, 1));
        const int offset = Weekday(jan1, firstDayOfWeek) - 1;
        // The offset is the number of days of the first week that belong to the old year. 1
        // January 2026 is a Thursday, so with Sunday first it is 4: 3 January gives (2 + 4) / 7 +
        // 1 = 1 and 4 January gives 2.
        return (date.dayOfYear() - 1 + offset) / 7 + 1;
    }
    if (i == "h")
        return Hour(d);
    if (i == "n")
        return Minute(d);
    if (i == "s")
        return Second(d);
    invalidCall();
}

// ---------------------------------------------------------------------------------------------
// Reading dates from text.

namespace {

// A month or weekday name, or any beginning of one of at least three letters ("Dec", "Sept", "Thurs").
int nameIndex(const char* const* names, int count, const QString& word) {
    // Three letters are enough to tell all names in either list apart; fewer could match several,
    // and an empty word would match the first.
    if (word.size() < 3)
        return -1;
    for (int k = 0; k < count; ++k) {
        if (QString::fromLatin1(names[k]).startsWith(word, Qt::CaseInsensitive))
            return k;
    }
    return -1;
}

// Gives 1 to 12, or 0 when the word is no month, because nameIndex answers -1.
int monthFromName(const QString& word) {
    return nameIndex(kMonthNames, 12, word) + 1;
}

bool isWeekdayName(const QString& word) {
    return nameIndex(kDayNames, 7, word) >= 0;
}

struct Token {
    enum Kind { Number, Word, Sep } kind;
    QString text;
    int digits = 0; // for numbers: how many digits were written
    QChar sep;      // for separators
};

// The first year of the hundred that a two-digit year names: 1930 for stored
// and program texts; for what a person types, the window that moves with the clock.
int windowedYear(int year, int firstYear) {
    if (year < 0 || year >= 100)
        return year;
    // With 1930 as the first year, 30 gives 1930, while 29 gives 1929, which lies before the
    // window and so becomes 2029.
    const int y = firstYear - firstYear % 100 + year;
    return y < firstYear ? y + 100 : y;
}

std::optional<int> makeYear(const Token& t, int firstYear) {
    if (t.kind != Token::Number)
        return std::nullopt;
    int y = t.text.toInt();
    // The digits as written decide, not the value: "26" goes through the window, while "0026" has
    // four digits, counts as the year 26 and is refused.
    if (t.digits <= 2)
        return windowedYear(y, firstYear);
    if (y < 100 || y > 9999)
        return std::nullopt;
    return y;
}

// Refuses a day the month does not have, where DateSerial would carry it into the next month.
std::optional<int64_t> makeDay(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    QDate d(year, month, 1);
    if (!d.isValid() || day > d.daysInMonth())
        return std::nullopt;
    return dayNumber(QDate(year, month, day));
}

// Reads the time part: "h:mm", "h:mm:ss", "h AM", each with an optional AM/PM marker.
std::optional<int64_t> parseTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*(?:(a|p|am|pm|a\\.m\\.|p\\.m\\.))?$"),
        QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString marker = m.captured(4).toLower();
    if (m.captured(2).isEmpty() && marker.isEmpty())
        return std::nullopt; // a bare number is not a time
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (mi > 59 || s > 59)
        return std::nullopt;
    if (!marker.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        const bool pm = marker.startsWith('p');
        // 12 AM is hour 0 and 12 PM is hour 12, so 12 becomes 0 before the afternoon's 12 hours
        // are added.
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
    } else if (h > 23) {
        return std::nullopt;
    }
    return int64_t(h) * 3600 + mi * 60 + s;
}

// Cuts the text into numbers, words and separators, then decides by how many of each there are.
// With a month name the order of day and month is free; without one the text must be month/day,
// month/year, month/day/year or year/month/day.
std::optional<int64_t> parseDateOnly(const QString& text, int firstYear) {
    QList<Token> tokens;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit()) {
            int j = i;
            while (j < n && text[j].isDigit())
                ++j;
            // More than four digits in a row is no part of a date, so "20261212" is refused.
            if (j - i > 4)
                return std::nullopt;
            tokens.append({Token::Number, text.mid(i, j - i), j - i, QChar()});
            i = j;
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && text[j].isLetter())
                ++j;
            tokens.append({Token::Word, text.mid(i, j - i), 0, QChar()});
            i = j;
            if (i < n && text[i] == '.')
                ++i; // "Dec. 12"
        } else if (c == '/' || c == '-' || c == '.') {
            tokens.append({Token::Sep, QString(c), 0, c});
            ++i;
        } else if (c == ',' || c.isSpace()) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // A weekday name in front ("Saturday, December 12, 2026") is only decoration.
    if (!tokens.isEmpty() && tokens.first().kind == Token::Word && isWeekdayName(tokens.first().text))
        tokens.removeFirst();
    if (tokens.isEmpty())
        return std::nullopt;

    QList<Token> words;
    QList<Token> numbers;
    QChar sep;
    for (const Token& t : tokens) {
        if (t.kind == Token::Word)
            words.append(t);
        else if (t.kind == Token::Number)
            numbers.append(t);
        else {
            // One text may use one kind of separator: "12/12-2026" is refused.
            if (!sep.isNull() && sep != t.sep)
                return std::nullopt;
            sep = t.sep;
        }
    }
    const int currentYear = Year(Today());
    if (words.size() > 1)
        return std::nullopt;
    if (words.size() == 1) {
        const int month = monthFromName(words.first().text);
        if (month == 0)
            return std::nullopt;
        const bool monthFirst = tokens.first().kind == Token::Word;
        if (numbers.size() == 1) {
            // "December 12" (this year), "December 2026" and "Dec 26" (day when it fits), "12 December".
            const Token& t = numbers.first();
            const int v = t.text.toInt();
            if (monthFirst && t.digits > 2) {
                auto y = makeYear(t, firstYear);
                return y ? makeDay(*y, month, 1) : std::nullopt;
            }
            // The number is tried as a day first. "Feb 30" has no such day, so with the 1930
            // window it becomes 1 February 1930; "2026 December" likewise ends up as 1 December
            // 2026.
            auto day = makeDay(currentYear, month, v);
            if (day)
                return day;
            auto y = makeYear(t, firstYear);
            return y ? makeDay(*y, month, 1) : std::nullopt;
        }
        if (numbers.size() == 2) {
            // "December 12, 2026", "12 December 2026", "Dec 12 26".
            auto y = makeYear(numbers[1], firstYear);
            if (!y || numbers[0].digits > 2)
                return std::nullopt;
            return makeDay(*y, month, numbers[0].text.toInt());
        }
        return std::nullopt;
    }
    // Numbers without a separator, such as "12 25", are not a date.
    if (sep.isNull() || numbers.size() < 2 || numbers.size() > 3)
        return std::nullopt;
    if (numbers.size() == 2) {
        // "12/25" is this year's; "12/2026" is the first of the month. "1.5" stays a number.
        if (sep == '.')
            return std::nullopt;
        // More than two digits can only be a year, so the first number is the month.
        if (numbers[1].digits > 2) {
            auto y = makeYear(numbers[1], firstYear);
            return y ? makeDay(*y, numbers[0].text.toInt(), 1) : std::nullopt;
        }
        return makeDay(currentYear, numbers[0].text.toInt(), numbers[1].text.toInt());
    }
    if (numbers[0].digits > 2) {
        // "2026-12-12", "2026/12/12".
        auto y = makeYear(numbers[0], firstYear);
        if (!y || numbers[2].digits > 2)
            return std::nullopt;
        return makeDay(*y, numbers[1].text.toInt(), numbers[2].text.toInt());
    }
    if (numbers[1].digits > 2)
        return std::nullopt;
    // Month, day, year: "3/4/26" is 4 March 2026. The order is never swapped to make a date fit,
    // so "25/12/2026" is refused.
    auto y = makeYear(numbers[2], firstYear);
    if (!y)
        return std::nullopt;
    return makeDay(*y, numbers[0].text.toInt(), numbers[1].text.toInt());
}

} // namespace

// Takes the time off the end, reads the rest as a date and joins the two. firstYear is the start
// of the window for two-digit years. Text that cannot be read gives an empty optional, not an
// error.
static std::optional<Date> parseDate(const QString& input, int firstYear) {
    QString text = input.simplified();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith('#') && text.endsWith('#') && text.size() > 2)
        text = text.mid(1, text.size() - 2).trimmed();
    // The time, when there is one, is at the end: digits with ":" or an AM/PM marker.
    static const QRegularExpression timeTail(
        QStringLiteral("(?:^|\\s)(\\d{1,2}(?::\\d{1,2}(?::\\d{1,2})?)?\\s*(?:a|p|am|pm|a\\.m\\.|p\\.m\\.)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    std::optional<int64_t> seconds;
    QString datePartText = text;
    auto m = timeTail.match(text);
    if (m.hasMatch()) {
        // The pattern also catches a bare number at the end, such as the 12 of "December 12".
        // parseTime refuses that, and the whole text stays the date part.
        if (auto t = parseTime(m.captured(1).trimmed())) {
            seconds = t;
            datePartText = text.left(m.capturedStart(1)).trimmed();
        }
    }
    // A time alone belongs to day 0, so "6:00" gives 0.25.
    if (datePartText.isEmpty())
        return seconds ? std::optional<Date>(join(0, *seconds)) : std::nullopt;
    auto day = parseDateOnly(datePartText, firstYear);
    if (!day)
        return std::nullopt;
    return join(*day, seconds.value_or(0));
}

// The window is fixed from 1930 to 2029, so a stored two-digit year reads the same whatever the
// clock says.
std::optional<Date> ParseDate(const QString& text) {
    return parseDate(text, 1930);
}

// The window starts 96 years back: in 2026 it runs from 1930 to 2029, and in 2027 from 1931 to
// 2030, where 30 then means 2030. ParseTypedDate uses the same start, and the two must stay alike.
int TypedYear(int year) {
    return windowedYear(year, Year(Today()) - 96);
}

std::optional<Date> ParseTypedDate(const QString& text) {
    return parseDate(text, Year(Today()) - 96);
}

bool IsDate(const QString& text) {
    return ParseDate(text).has_value();
}

// Text that holds just a time is accepted and gives day 0.
Date DateValue(const QString& text) {
    auto d = ParseDate(text);
    if (!d)
        typeMismatch();
    return d->datePart();
}

// Text that holds just a date is accepted and gives midnight, 0.
Date TimeValue(const QString& text) {
    auto d = ParseDate(text);
    if (!d)
        typeMismatch();
    return d->timePart();
}

} // namespace vb
