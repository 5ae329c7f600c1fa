/*
 * Computes an assistant's evaluation over a period and writes it as topic and value rows into a
 * list sink. The queries go through ForEachRow, which turns a failure into false; the build
 * gathers those results in one flag, carries on to the end and then empties the list if the flag
 * is down, so the caller gets either the report or no row at all. Hours and routine groups are
 * totalled first. Four punctuality blocks then turn visits into differences in minutes, which are
 * sorted into bands and averaged. Pay facts come last and reuse the visit query for the span since
 * the last raise.
 */
#include "model/employees/autoevaluation.h"

#include "core/datafile.h"
#include "core/errorlog.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"

#include <cmath>
#include <functional>

namespace modEvaluations {

namespace {

using Row = std::function<vb::Variant(const QString&)>;

// Every row of a query, handed to the reader; false when the query could not be read.
// A value of the wrong type reads as missing, as a Null does, never as a 0.
bool ForEachRow(const QString& sql, const dao::Params& params, const std::function<void(const Row&)>& read) {
    if (!modMain::gdbMain)
        return false;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(sql, dao::dbOpenForwardOnly, params);
        // The function handed to the reader looks at the recordset's current row, so it is good
        // only during that call; a reader that wants to keep a value must copy it out, as
        // AssistantVisits does.
        for (; !rs->IsEOF(); rs->MoveNext())
            read([&](const QString& field) { return dao::ShownValue(*rs, field); });
        return true;
    } catch (...) {
        // An exception thrown by the reader ends up here too, not just one from the query. Rows
        // handed over before it stay counted in the caller's totals, which is why a false result
        // must make the caller drop them.
        modFileIO::LogCaught();
        return false;
    }
}

// Null and Empty both count as missing; a stored 0 does not.
bool Missing(const vb::Variant& v) {
    return v.isNull() || v.isEmpty();
}

// A group is four fields, each closed by a bar, so "8:00 AM|x|y|Ann|" has 4 bars and gives 1. The
// integer division drops an unfinished group: 7 bars still give 1.
int GroupCount(const QString& schedule) {
    const int fields = int(schedule.count('|'));
    return fields / 4;
}

// A date field and a time field joined to the whole minute; nothing when either is missing.
std::optional<vb::Date> Joined(const vb::Variant& day, const vb::Variant& time) {
    if (Missing(day) || Missing(time))
        return std::nullopt;
    try {
        const vb::Date t = time.toDate().timePart();
        // The time is cut down to its whole minute, so 8:30:45 counts as 8:30. A time is a
        // fraction of a day and 8:30 may come out as 509.9999999 minutes; the small addition keeps
        // the floor from making that 509.
        const double minutes = std::floor(t.serial() * 1440.0 + 1e-6);
        return vb::Date(day.toDate().datePart().serial() + minutes / 1440.0);
    } catch (...) {
        modFileIO::LogCaught();
        return std::nullopt;
    }
}

// Positive when the second moment is the later one. The serials are fractions of a day, so the
// product can miss a whole number by a hair; rounding, not truncating, gives the exact minute.
long long MinutesBetween(vb::Date from, vb::Date to) {
    return std::llround((to.serial() - from.serial()) * 1440.0);
}

// A zero on either side is shown as zero percent, which also keeps an empty period from dividing
// by zero.
QString Percent(double numerator, double denominator) {
    if (numerator == 0 || denominator == 0)
        return vb::FormatPercent(0, 0);
    return vb::FormatPercent(numerator / denominator, 0);
}

// Fifteen significant digits without padding: a count held as 3.0 prints as "3" and an average of
// 2.5 as "2.5".
QString PlainNumber(double v) {
    return QString::number(v, 'g', 15);
}

// The upper bound is the day after the last one wanted, so rows of the last day that carry a time
// of day are still inside.
struct Period {
    vb::Variant from, to; // whole days: from <= [Date] < to
};

// The values stay as variants so that each punctuality block can decide for itself which missing
// fields rule a visit out.
struct Visit {
    vb::Variant date, regHours, otHours, timeInDate, timeInTime, timeOutDate, timeOutTime, loginDate, loginTime,
        logoutDate, logoutTime, routines;
};

// Whether the counts and sums can be made: a visit or a day whose date is a word
// may be of the period, and a visit's hours stored as a word would be summed as
// none (in the period, or since the last raise).
bool NoDamagedCounts() {
    if (!modMain::gdbMain)
        return false;
    try {
        // The tables are tested as a whole, not just for the period, since a date that cannot be
        // read cannot be placed inside or outside it. Routine Schedule is tested for its date
        // alone because no hours are taken from it.
        dao::Database& db = *modMain::gdbMain;
        for (const auto& [table, column] :
             {std::pair{"Work Journal", "Date"}, std::pair{"Routine Schedule", "Date"},
              std::pair{"Work Journal", "RegHours"}, std::pair{"Work Journal", "OTHours"}})
            if (dao::AnyDamaged(db, QString::fromLatin1(table), QString::fromLatin1(column)))
                return false;
        return true;
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
}

// The flag reports whether the query ran to its end. When it is false the list may hold the visits
// read up to the failure, so callers must look at the flag before using the figures.
QList<Visit> AssistantVisits(const QString& assistant, const Period& p, bool& read) {
    QList<Visit> visits;
    read = ForEachRow(QStringLiteral("SELECT * FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE AND [Date] >= ? AND "
                                     "[Date] < ? ORDER BY [Date], [ID]"),
                      {assistant, p.from, p.to}, [&](const Row& r) {
                          visits.append({r("Date"), r("RegHours"), r("OTHours"), r("TimeInDate"), r("TimeInTime"),
                                         r("TimeOutDate"), r("TimeOutTime"), r("loginDate"), r("loginTime"),
                                         r("LogoutDate"), r("LogoutTime"), r("Routines")});
                      });
    return visits;
}

// A missing value adds nothing to a sum. One that cannot be converted is logged and adds nothing
// either.
double Hours(const vb::Variant& v) {
    if (Missing(v))
        return 0;
    try {
        return v.toCurrency().toDouble();
    } catch (...) {
        modFileIO::LogCaught();
        return 0;
    }
}

double HoursOf(const QList<Visit>& visits) {
    double sum = 0;
    for (const Visit& v : visits)
        sum += Hours(v.regHours) + Hours(v.otHours);
    return sum;
}

// A value that does not convert to a date is shown as its own text instead of losing the row.
QString DateText(const vb::Variant& v) {
    try {
        return vb::FormatDateTime(v.toDate(), vb::vbShortDate);
    } catch (...) {
        modFileIO::LogCaught();
        return vb::TextOf(v);
    }
}

// The captions stand in the order of the figures, index for index, so a change to the bands must
// be made in both lists. The last figure is an average and gets the unit; the others are counts.
void AddStatsRows(modProbDomainScheduleRoutines::ScheduleRowSink& rows, const PunctualityStats& s, bool arrival) {
    static const QStringList a = {"On Time/Early",   "1-10 Mins. Late", "11-20 Mins. Late",  "20-30 Mins. Late",
                                  "30-60 Mins. Late", "1-2 Hrs. Late",   "Excluded Outliers", "Average Tardiness"};
    static const QStringList b = {"-15 to 0",    "1-10 Mins.",    "11-20 Mins.",       "20-30 Mins.",
                                  "30-60 Mins.", "1-2 Hrs.",      "Excluded Outliers", "Average Difference"};
    for (int i = 0; i < 8; ++i)
        rows.AddRow({(arrival ? a : b)[i], PlainNumber(s[i]) + (i == 7 ? QStringLiteral(" mins.") : QString())});
}

} // namespace

// The tests run from the highest limit down, so each needs just its lower bound: 45 fails the
// tests for 120 and 60 and stops at 30, giving band 4. A limit belongs to the band below it: 10 is
// band 1, 11 is band 2.
int PunctualityBand(long long d, bool arrivalBlock) {
    if (d > 120)
        return 6;
    if (d > 60)
        return 5;
    if (d > 30)
        return 4;
    if (d > 20)
        return 3;
    if (d > 10)
        return 2;
    if (d > 0)
        return 1;
    // Differences are whole minutes, so "above -10" reaches down to -9 and "above -16" to -15.
    // Anything earlier falls through to the outliers: -12 is an outlier on arrival but on time in
    // the other blocks.
    if (d > (arrivalBlock ? -10 : -16))
        return 0;
    return 6;
}

PunctualityStats PunctualityStatistics(const QList<long long>& minutes, bool arrivalBlock) {
    PunctualityStats s{};
    double count = 0, sum = 0;
    for (long long d : minutes) {
        const int band = PunctualityBand(d, arrivalBlock);
        s[band] += 1;
        // Outliers are counted in their own band but stay out of both the sum and the divisor of
        // the average.
        if (band == 6)
            continue;
        count += 1;
        // Being early on arrival does not make up for being late elsewhere. For -5, 10 and 150 the
        // arrival block averages (0 + 10) / 2 = 5, while another block gets (-5 + 10) / 2 = 2.5;
        // the 150 is left out of both.
        sum += (arrivalBlock && band == 0) ? 0.0 : double(d);
    }
    double average = (count != 0 && sum != 0) ? sum / count : 0.0;
    if (!arrivalBlock)
        average = std::round(average * 10.0) / 10.0;
    s[7] = average;
    return s;
}

std::optional<vb::Date> EarliestRoutineTime(const QString& schedule) {
    vb::Date earliest = vb::TimeSerial(23, 59, 59);
    const QStringList fields = schedule.split('|');
    // Splitting "8:00 AM|x|y|z|" gives five fields, the last one empty after the closing bar. The
    // condition asks for that fifth field, so a group without its closing bar is not read, in step
    // with GroupCount.
    for (int k = 0; k + 4 <= fields.size() - 1; k += 4) {
        const std::optional<vb::Date> t = vb::ParseDate(fields[k]);
        if (!t)
            return std::nullopt;
        // The comparison is by minute, so a time replaces the current earliest only when it lies
        // in an earlier minute.
        if (vb::DateDiff(QStringLiteral("n"), earliest, t->timePart()) < 0)
            earliest = t->timePart();
    }
    return earliest;
}

QString WorkWeeksText(double weeks) {
    // Two fixed decimals guarantee a point in the text, and the loop below stops there at the
    // latest: 2.50 becomes "2.5" and 10.00 becomes "10.", with the zero of the 10 untouched.
    QString s = QString::number(std::round(weeks * 100.0) / 100.0, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    return s;
}

bool BuildAutoEvaluationReport(modProbDomainScheduleRoutines::ScheduleRowSink& rows, const QString& assistant,
                               const QString& start, const QString& end) {
    rows.Reset();
    Period p;
    const auto from = vb::ParseDate(start), to = vb::ParseDate(end);
    // One day is added to the end because the queries use it as an exclusive bound; without it the
    // last chosen day would be left out.
    if (from && to)
        p = {vb::Variant(from->datePart()), vb::Variant(to->datePart() + 1)};
    else
        p = {vb::Variant(vb::Date(1)), vb::Variant(vb::Date(0))}; // selects nothing

    // A failure from here on does not stop the work; it lowers this flag, which decides at the end
    // whether the rows are kept.
    bool read = NoDamagedCounts();
    bool visitsRead = false;
    const QList<Visit> visits = AssistantVisits(assistant, p, visitsRead);
    read = read && visitsRead;
    // Totals over the visits of all assistants in the period, the divisors of the "Percent Of All"
    // rows under work quantity.
    double allHours = 0;
    int allVisits = 0, allCompleted = 0;
    if (!ForEachRow(QStringLiteral("SELECT * FROM [Work Journal] WHERE [Date] >= ? AND [Date] < ?"), {p.from, p.to},
                    [&](const Row& r) {
                        allHours += Hours(r("RegHours")) + Hours(r("OTHours"));
                        ++allVisits;
                        const vb::Variant routines = r("Routines");
                        if (!Missing(routines))
                            allCompleted += GroupCount(vb::TextOf(routines));
                    }))
        read = false;
    int scheduled = 0, allScheduled = 0;
    if (!ForEachRow(QStringLiteral("SELECT * FROM [Routine Schedule] WHERE [Date] >= ? AND [Date] < ?"), {p.from, p.to},
                    [&](const Row& r) {
                        const vb::Variant routines = r("Routines");
                        if (Missing(routines))
                            return;
                        const QStringList fields = vb::TextOf(routines).split('|');
                        // The fourth field of a group names the assistant. With "8:00
                        // AM|x|y|Ann|9:00 AM|x|y|Bob|" and the assistant "ann", all scheduled
                        // rises by 2 and her own by 1.
                        for (int k = 0; k + 4 <= fields.size() - 1; k += 4) {
                            ++allScheduled;
                            if (fields[k + 3].compare(assistant, Qt::CaseInsensitive) == 0)
                                ++scheduled;
                        }
                    }))
        read = false;

    double regular = 0, overtime = 0;
    int completed = 0;
    for (const Visit& v : visits) {
        regular += Hours(v.regHours);
        overtime += Hours(v.otHours);
        if (!Missing(v.routines))
            completed += GroupCount(vb::TextOf(v.routines));
    }
    const int visitCount = int(visits.size());
    auto hours = [](double h) { return vb::FormatNumber(h, 2, true); };
    auto add = [&](const QString& topic, const QString& value) { rows.AddRow({topic, value}); };
    const QString blank = QStringLiteral(" ");

    add("WORK QUANTITY", blank);
    add("", blank);
    add("Total Hours", hours(regular + overtime));
    add("Reg. Hrs.", hours(regular));
    add("Overtime Hrs.", hours(overtime));
    add("Number of Visits", QString::number(visitCount));
    add("Completed Routines", QString::number(completed));
    add("", blank);
    add("Percent Of All Hours", Percent(regular + overtime, allHours));
    add("Percent Of All Visits", Percent(visitCount, allVisits));
    add("Percent Of All Completed Routines", Percent(completed, allCompleted));
    add("", blank);

    // The two counts have different sources: scheduled groups come from the Routine Schedule,
    // completed ones from the assistant's own visits.
    const int incomplete = scheduled - completed;
    add("WORK QUALITY", blank);
    add("", blank);
    add("Total Scheduled", QString::number(scheduled));
    add("Complete Routines", QString::number(completed));
    add("Incomplete Routines", QString::number(incomplete));
    add("", blank);
    // The casts keep the division from being done in integers, where 3 of 4 would give 0. The
    // quotient is passed over 1, so Percent just formats it.
    add("Percent Complete", scheduled >= 1 ? Percent(float(completed) / float(scheduled), 1) : Percent(0, 1));
    add("Percent Incomplete", scheduled >= 1 ? Percent(incomplete, scheduled) : Percent(0, 1));
    add("Percent Of All Incomplete", Percent(incomplete, allScheduled));
    add("", blank);

    add("PUNCTUALITY", blank);
    add("", blank);
    // Block A: time sheet arrival against the earliest routine done on the visit.
    add("Log in times after", blank);
    add("scheduled times", blank);
    {
        // One entry per visit with all its times: an arrival at 8:12 for routines starting at 8:00
        // gives 12, band 2. Visits lacking a time are passed over.
        QList<long long> diffs;
        bool failed = false;
        for (const Visit& v : visits) {
            if (Missing(v.routines) || Missing(v.date))
                continue;
            const auto arrival = Joined(v.timeInDate, v.timeInTime);
            if (!arrival)
                continue;
            const auto earliest = EarliestRoutineTime(vb::TextOf(v.routines));
            if (!earliest) {
                // One unreadable group time costs the whole block its figures, since the earliest
                // time of that visit is unknown. The captions stay and the report goes on.
                failed = true;
                break;
            }
            const auto scheduledStart = Joined(v.date, vb::Variant(*earliest));
            if (!scheduledStart)
                continue;
            diffs << MinutesBetween(*scheduledStart, *arrival);
        }
        if (!failed)
            AddStatsRows(rows, PunctualityStatistics(diffs, true), true);
    }
    // The remaining blocks differ just in their caption lines and in how a visit gives its
    // minutes. A difference of nothing leaves the visit out of the statistics, so it is not taken
    // for a zero.
    struct Block {
        QStringList captions;
        std::function<std::optional<long long>(const Visit&)> difference;
    };
    const QList<Block> blocks = {
        {{"Time sheet arrival", "times earlier than", "log in times"},
         [](const Visit& v) -> std::optional<long long> {
             const auto in = Joined(v.timeInDate, v.timeInTime), login = Joined(v.loginDate, v.loginTime);
             if (!in || !login)
                 return std::nullopt;
             // Positive when the time sheet claims an earlier arrival than the log in: 8:00 on the
             // sheet and 8:07 logged give 7.
             return MinutesBetween(*in, *login);
         }},
        {{"Time sheet departure", "times after logout", "times"},
         [](const Visit& v) -> std::optional<long long> {
             const auto logout = Joined(v.logoutDate, v.logoutTime), out = Joined(v.timeOutDate, v.timeOutTime);
             if (!logout || !out)
                 return std::nullopt;
             // Positive when the sheet's departure is later than the logout.
             return MinutesBetween(*logout, *out);
         }},
        {{"Time sheet hours in", "excess of logged", "time"},
         [](const Visit& v) -> std::optional<long long> {
             const auto login = Joined(v.loginDate, v.loginTime), logout = Joined(v.logoutDate, v.logoutTime);
             // Missing hours rule the visit out here, whereas the sums above take them as zero.
             if (!login || !logout || Missing(v.regHours) || Missing(v.otHours))
                 return std::nullopt;
             const vb::Currency sheet = v.regHours.toCurrency() + v.otHours.toCurrency();
             const double sheetMinutes = sheet.toDouble() * 60.0;
             // Sheet hours of 8.5 are 510 minutes; logged from 8:00 to 16:20 are 500, so the
             // excess is 10, band 1.
             return std::llround(sheetMinutes - double(MinutesBetween(*login, *logout)));
         }},
    };
    for (const Block& b : blocks) {
        add("", blank);
        for (const QString& caption : b.captions)
            add(caption, blank);
        QList<long long> diffs;
        // The try sits inside the loop, so hours that fail to convert cost that one visit and not
        // the block.
        for (const Visit& v : visits)
            try {
                if (const auto d = b.difference(v))
                    diffs << *d;
            } catch (...) {
                modFileIO::LogCaught();
            }
        AddStatsRows(rows, PunctualityStatistics(diffs, false), false);
    }

    // PAY INFO.
    if (!ForEachRow(QStringLiteral("SELECT * FROM [Assistants] WHERE [name] = ? COLLATE NOCASE"), {assistant},
                    [&](const Row& r) {
                        const vb::Variant reg = r("regular_hourly_rate"), ot = r("overtime_hourly_rate"),
                                          raise = r("last_raise"), hired = r("hire_date");
                        // With none of the four facts recorded the section is left out, heading
                        // included.
                        if (Missing(reg) && Missing(ot) && Missing(raise) && Missing(hired))
                            return;
                        add("", blank);
                        add("PAY INFO.", blank);
                        add("", blank);
                        try {
                            if (!Missing(reg))
                                add("Current Reg. Rate/Hr.", vb::FormatCurrency(reg.toCurrency()));
                            if (!Missing(ot))
                                add("Current Overtime. Rate/Hr.", vb::FormatCurrency(ot.toCurrency()));
                        } catch (...) {
                            modFileIO::LogCaught();
                        }
                        if (!Missing(raise))
                            add("Last Raise", DateText(raise));
                        if (!Missing(hired))
                            add("Hire Date", DateText(hired));
                        if (!Missing(raise)) {
                            try {
                                // This span runs from the day of the raise through today and has
                                // nothing to do with the report's period.
                                const Period since{vb::Variant(raise.toDate().datePart()),
                                                   vb::Variant(vb::Today().datePart() + 1)};
                                bool sinceRead = false;
                                const double h = HoursOf(AssistantVisits(assistant, since, sinceRead));
                                // A failure here must lower the common flag as well, or the work
                                // weeks would rest on part of the visits.
                                read = read && sinceRead;
                                add("40 hr. work weeks", blank);
                                // 100 hours make 2.5 weeks and show as "2.5"; 80 hours show as
                                // "2.".
                                add("since last raise", WorkWeeksText(h == 0 ? 0.0 : h / 40.0));
                            } catch (...) {
                                modFileIO::LogCaught();
                            }
                        }
                    }))
        read = false;
    if (!read) {
        // Never figures made from part of the records.
        rows.Reset();
        return false;
    }
    // A row is selected only when the list has one.
    if (rows.RowCount() >= 1)
        rows.SelectRow(1);
    return true;
}

} // namespace modEvaluations
