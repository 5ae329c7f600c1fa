/*
 * Works out, without any window, how list rows are ordered, which entries the document-type filter
 * shows and which dates a named range covers. The date and amount orders exist in two forms that
 * have to agree: a comparison of two texts, and a place found once per text for long sorts. The
 * filter's entries and the test that refuses its headings read the same group table. A preset name
 * becomes two date texts, with pay-period dates asked of the calendar the caller passes in.
 */
#include "core/dataops.h"

#include "core/errorlog.h"
#include "core/validation.h"
#include "platform/currency.h"
#include "platform/format.h"
#include "platform/vberror.h"

using vb::Date;

namespace modDataOps {

namespace {

Date ToDateTime(const QString& text) {
    const std::optional<Date> d = vb::ParseDate(text.trimmed());
    if (!d)
        throw vb::VBError(13, "Type mismatch");
    return *d;
}

// The difference is b minus a, so a positive one puts a first: 9:00 against 9:05 gives 5, hence
// -1.
int16_t CompareMinutes(Date a, Date b) {
    const long long diff = vb::DateDiff(QStringLiteral("n"), a, b);
    return diff > 0 ? int16_t(-1) : diff < 0 ? int16_t(1) : int16_t(0);
}

} // namespace

// A blank text (an undated document's date) is no date: it comes before every date
// and equals another blank.
int16_t CompareDateTexts(const QString& a, const QString& b) {
    const bool noA = modValidation::IsBlank(a), noB = modValidation::IsBlank(b);
    if (noA || noB)
        return noA == noB ? int16_t(0) : noA ? int16_t(-1) : int16_t(1);
    return CompareMinutes(ToDateTime(a), ToDateTime(b));
}

// Ties do not carry over: "5" ties with "n/a" and "n/a" with "3", yet "5" comes after "3". A sort
// that needs consistent ties, such as std::sort, cannot use this directly.
int16_t CompareNumberTexts(const QString& a, const QString& b) {
    if (modValidation::IsBlank(a) || modValidation::IsBlank(b))
        return 0;
    const std::optional<vb::Currency> x = vb::Currency::parse(a), y = vb::Currency::parse(b);
    if (!x || !y)
        return 0;
    return *x < *y ? int16_t(-1) : *y < *x ? int16_t(1) : int16_t(0);
}

SortPlace DateTextPlace(const QString& text) {
    if (modValidation::IsBlank(text))
        return {SortPlace::Least, 0};
    // A text that is no date (a day list's "n/a") is a row of the list, not a
    // failure: it takes the place the comparison's failure gave it, silently.
    const std::optional<Date> d = vb::ParseDate(text.trimmed());
    if (!d)
        return {};
    // Every key counts from the same default date, so comparing two keys gives the order
    // CompareMinutes gives for the dates themselves.
    return {SortPlace::Keyed, vb::DateDiff(QStringLiteral("n"), Date(), *d)};
}

// A blank is unordered here, not least as among dates, because CompareNumberTexts ties it with
// everything. The amount "12.50" gets the key 125000.
SortPlace NumberTextPlace(const QString& text) {
    if (modValidation::IsBlank(text))
        return {};
    const std::optional<vb::Currency> x = vb::Currency::parse(text);
    return x ? SortPlace{SortPlace::Keyed, x->raw()} : SortPlace{};
}

QString LeadingTimeHead(const QString& item) {
    const qsizetype first = item.indexOf(QLatin1Char(' '));
    if (first < 0)
        return QString();
    const qsizetype second = item.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0)
        return QString();
    // In "1:30 PM: Bath" the second blank is at index 8, so the first seven characters are kept
    // and the colon goes: "1:30 PM".
    return item.left(qMax<qsizetype>(0, second - 1)).trimmed();
}

// An item without a readable time ties with every other instead of throwing. InsertSorted places a
// tie before the entry it meets, so such an item goes to the top of the list as it then stands.
int16_t CompareLeadingTimes(const QString& a, const QString& b) {
    try {
        if (modValidation::IsBlank(a) || modValidation::IsBlank(b))
            return 0;
        const std::optional<Date> x = vb::ParseDate(LeadingTimeHead(a));
        const std::optional<Date> y = vb::ParseDate(LeadingTimeHead(b));
        if (!x || !y)
            return 0;
        return CompareMinutes(*x, *y);
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

int16_t CompareTextsNoCase(const QString& a, const QString& b) {
    // Both sides are lowered first, since the locale's order may tell case apart; only the sign of
    // the result is then kept.
    const int r = a.toLower().localeAwareCompare(b.toLower());
    return r < 0 ? int16_t(-1) : r > 0 ? int16_t(1) : int16_t(0);
}

} // namespace modDataOps

namespace modUI {

// The order matters beyond display: DocumentTypeEntries finds a module's group by position, so a
// group moved or added here needs the same change in its list of modules. The table is built on
// the first call and the reference stays valid afterwards.
const QList<DocumentGroup>& DocumentGroups() {
    static const QList<DocumentGroup> groups{
        {QStringLiteral("Schedule Documents"),
         {QStringLiteral("Monthly Schedules"), QStringLiteral("Schedule Reports")}},
        {QStringLiteral("Routine Documents"),
         {QStringLiteral("Routine Journals"), QStringLiteral("Master Lists"), QStringLiteral("Category Lists"),
          QStringLiteral("Preferred Schedules"), QStringLiteral("Worksheets")}},
        {QStringLiteral("Payroll Documents"),
         {QStringLiteral("Time Sheets"), QStringLiteral("Check Stubs"), QStringLiteral("Transaction Journals"),
          QStringLiteral("Financial Statements")}},
        {QStringLiteral("Employee Documents"),
         {QStringLiteral("Employee Card Files"), QStringLiteral("Training Manuals"), QStringLiteral("Evaluations"),
          QStringLiteral("Employee Lists")}},
        {QStringLiteral("Recruitment Documents"),
         {QStringLiteral("Contact Cards"), QStringLiteral("Preferences Worksheets"), QStringLiteral("Job Descriptions"),
          QStringLiteral("Job Applications"), QStringLiteral("Interview Sheets"),
          QStringLiteral("Completed Interviews")}},
        {QStringLiteral("Memoranda"), {QStringLiteral("Memos")}},
    };
    return groups;
}

QStringList DocumentTypeEntries(const QString& module) {
    static const QStringList modules{QStringLiteral("Schedule"),    QStringLiteral("Routines"),
                                     QStringLiteral("Payroll"),     QStringLiteral("Employees"),
                                     QStringLiteral("Recruitment"), QStringLiteral("Memos")};
    QStringList out{QStringLiteral("All Types")};
    int first = -1;
    for (int i = 0; i < modules.size(); ++i)
        if (modules[i].compare(module, Qt::CaseInsensitive) == 0)
            first = i;
    if (first < 0)
        return out;
    const auto& groups = DocumentGroups();
    auto addGroup = [&](const DocumentGroup& g) {
        out << kDocumentTypeSeparator << g.heading << kDocumentTypeSeparator << g.types;
    };
    // "Payroll" is module 2, so Payroll Documents comes first and groups 0, 1, 3, 4 and 5 follow
    // in table order.
    addGroup(groups[first]);
    for (int i = 0; i < groups.size(); ++i)
        if (i != first)
            addGroup(groups[i]);
    return out;
}

// A text that is not in the filter at all also passes, as does "All Types". "Memoranda" is a
// heading and fails, while "Memos" is a type and passes.
bool IsDocumentTypeEntry(const QString& entryText) {
    if (entryText.compare(kDocumentTypeSeparator, Qt::CaseInsensitive) == 0)
        return false;
    for (const DocumentGroup& g : DocumentGroups())
        if (g.heading.compare(entryText, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// These names are matched again, as whole texts, in DateRangeOfPreset; one added or reworded here
// without a branch there comes back as unknown.
QStringList DateRangePresets(int16_t mode) {
    switch (mode) {
    case 0:
        return {"Today",           "Yesterday",       "Last 7 Days", "Last 14 Days", "Last 30 Days",
                "This Pay Period", "Last Pay Period", "This Month",  "Last Month",   "This Quarter",
                "Last Quarter",    "Year To Date",    "Last Year"};
    case 1:
        return {"Next 7 Days",  "Next 14 Days",    "Next 30 Days",    "This Month", "Next Month", "This Quarter",
                "Next Quarter", "This Pay Period", "Next Pay Period", "This Year",  "Next Year"};
    case 2:
        return {"Today",        "Yesterday",    "Next 7 Days",     "Last 7 Days",     "Next 14 Days",    "Last 14 Days",
                "Next 30 Days", "Last 30 Days", "This Pay Period", "Last Pay Period", "Next Pay Period", "This Month",
                "Last Month",   "Next Month",   "This Quarter",    "Last Quarter",    "Next Quarter",    "This Year",
                "Year To Date", "Last Year",    "Next Year"};
    default:
        return {};
    }
}

namespace {

// As the payroll stores its dates: four digits, so that the text reads back
// through no two-digit year window.
QString Text(Date d) {
    return vb::FormatDate(d, QStringLiteral("m/d/yyyy"));
}

Date FirstOfQuarter(Date d) {
    // Integer division finds the quarter: August gives (8 - 1) / 3 = 2, then 2 * 3 + 1 = 7, so
    // July 1.
    return vb::DateSerial(vb::Year(d), ((vb::Month(d) - 1) / 3) * 3 + 1, 1);
}

} // namespace

DateRange DateRangeOfPreset(const QString& name, Date today, const PayCalendar& calendar) {
    today = today.datePart();
    const int y = vb::Year(today), m = vb::Month(today);
    auto is = [&](const char* preset) { return name.compare(QLatin1String(preset), Qt::CaseInsensitive) == 0; };
    DateRange r;
    // Assumed until the last branch clears it, so a preset that returns early with empty texts
    // still counts as known.
    r.known = true;
    // Both offsets count from today and both ends belong to the range: on March 10, -7 and 0 give
    // March 3 to March 10, and 0 and 6 give March 10 to March 16.
    auto days = [&](double fromOffset, double toOffset) {
        r.from = Text(today + fromOffset);
        r.to = Text(today + toOffset);
    };
    if (is("Today"))
        days(0, 0);
    else if (is("Yesterday"))
        days(-1, -1);
    else if (is("Last 7 Days"))
        days(-7, 0);
    else if (is("Last 14 Days"))
        days(-14, 0);
    else if (is("Last 30 Days"))
        days(-30, 0);
    else if (is("Next 7 Days"))
        days(0, 6);
    else if (is("Next 14 Days"))
        days(0, 13);
    else if (is("Next 30 Days"))
        days(0, 30);
    else if (is("Last Pay Period")) {
        // A missing end falls back to today, but a missing start stays empty and so leaves its
        // picker alone.
        r.to = calendar.lastEnd();
        if (r.to.isEmpty())
            r.to = Text(today);
        r.from = calendar.lastStart();
    } else if (is("This Pay Period")) {
        // A failing calendar is treated like one without an answer: today becomes the end, and the
        // start is still asked for.
        try {
            r.to = calendar.thisEnd(Text(today));
        } catch (...) {
            modFileIO::LogCaught();
            r.to.clear();
        }
        if (r.to.isEmpty())
            r.to = Text(today);
        r.from = calendar.thisStart();
    } else if (is("Next Pay Period")) {
        // Without the end of the current period no date can be formed: both pickers stay.
        try {
            const QString end = calendar.thisEnd(Text(today));
            const std::optional<Date> endDate = vb::ParseDate(end);
            if (!endDate)
                return r;
            // The next period starts the day after the current one ends, and its own first day is
            // then used to ask for its end. With an end of March 15, the start is March 16.
            r.from = Text(endDate->datePart() + 1);
            r.to = calendar.thisEnd(r.from);
        } catch (...) {
            modFileIO::LogCaught();
            // The failure may come after the start was set; a fresh result drops that start, so
            // neither picker moves.
            return DateRange{true, QString(), QString()};
        }
    } else if (is("This Month")) {
        r.from = Text(vb::DateSerial(y, m, 1));
        // Day 0 is the day before the first, so the last day of month m needs no table of lengths.
        // Months out of range roll over: in December, month 13 day 0 is December 31.
        r.to = Text(vb::DateSerial(y, m + 1, 0));
    } else if (is("Last Month")) {
        r.from = Text(vb::DateSerial(y, m - 1, 1));
        r.to = Text(vb::DateSerial(y, m, 0));
    } else if (is("Next Month")) {
        const Date from = vb::DateSerial(y, m + 1, 1);
        r.from = Text(from);
        r.to = Text(vb::DateAdd(QStringLiteral("m"), 1, from) - 1);
    } else if (is("This Quarter")) {
        const Date start = FirstOfQuarter(today);
        r.from = Text(start);
        r.to = Text(vb::DateAdd(QStringLiteral("q"), 1, start) - 1);
    } else if (is("Last Quarter")) {
        // Stepping back from the quarter's first day crosses the year by itself: in February,
        // January 1 becomes October 1 of the year before, and the range ends on December 31.
        const Date start = vb::DateAdd(QStringLiteral("q"), -1, FirstOfQuarter(today));
        r.from = Text(start);
        r.to = Text(FirstOfQuarter(today) - 1);
    } else if (is("Next Quarter")) {
        const Date from = vb::DateAdd(QStringLiteral("q"), 1, FirstOfQuarter(today));
        r.from = Text(from);
        r.to = Text(vb::DateAdd(QStringLiteral("q"), 1, from) - 1);
    } else if (is("This Year")) {
        r.from = Text(vb::DateSerial(y, 1, 1));
        r.to = Text(vb::DateSerial(y, 12, 31));
    } else if (is("Last Year")) {
        r.from = Text(vb::DateSerial(y - 1, 1, 1));
        r.to = Text(vb::DateSerial(y - 1, 12, 31));
    } else if (is("Next Year")) {
        r.from = Text(vb::DateSerial(y + 1, 1, 1));
        r.to = Text(vb::DateSerial(y + 1, 12, 31));
    } else if (is("Year To Date")) {
        r.from = Text(vb::DateSerial(y, 1, 1));
        r.to = Text(today);
    } else {
        r.known = false;
    }
    return r;
}

} // namespace modUI
