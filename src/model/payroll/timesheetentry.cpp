/*
 * Turns the date, time and hours texts of a time sheet entry into rows of the Work Journal table,
 * and stored rows back into texts. A new entry is proposed from the session's start and the
 * current time, validated, then added; a stored one is read, validated and updated. The validators
 * ask their own questions and return the field to focus; the writers do not repeat the checks, so
 * they must run first. AddEntry writes through the shared recordset modMain::grcsWorkJournal,
 * while reads and updates open their own on modMain::gdbMain. After a write the shared one is
 * requeried.
 */
#include "model/payroll/timesheetentry.h"

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/rounding.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/schedule/schedulestring.h"
#include "platform/dao/damaged.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/variant.h"

#include <cstdlib>
#include <map>

namespace modTimeSheetEntry {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Dates pass between the editor, this module and the table with four-digit
// years: a two-digit one reads back through the 1930-2029 window.
const QString kDate = QStringLiteral("m/d/yyyy");
// The Viewer's text keeps the short form.
const QString kShortDate = QStringLiteral("m/d/yy");
// In these patterns n is the minute, since m is the month. The text has no seconds, so a time that
// passes through TimeText loses them.
const QString kTime = QStringLiteral("h:Nn AMPM");

// The lines joined by line breaks, then two more.
QString Message(std::initializer_list<QString> lines) {
    return modValidation::MessageLines(lines) + kCrLf;
}

// Returns the button pressed, so the yes/no warnings in ValidateExistingEntry can pass their own
// buttons and test the answer.
int Warn(const QString& text, int buttons = vb::vbOKOnly | vb::vbExclamation) {
    return vb::MsgBox(text, buttons);
}

// Parses the two texts as one moment: "3/5/2024" and "9:15 AM" are read as "3/5/2024 9:15 AM". The
// result is empty when the joined text is not a date.
std::optional<vb::Date> Moment(const QString& date, const QString& time) {
    return vb::ParseDate(date.trimmed() + QLatin1Char(' ') + time.trimmed());
}

// Minutes from a to b; nothing when either is not a date.
std::optional<long long> MinutesBetween(const std::optional<vb::Date>& a, const std::optional<vb::Date>& b) {
    if (!a || !b)
        return std::nullopt;
    // Negative when b lies before a; the validators test the sign to find times in the wrong
    // order.
    return vb::DateDiff(QStringLiteral("n"), *a, *b);
}

// Blank is ruled out first, so an empty box is not a number whatever IsNumeric makes of it.
bool IsNumber(const QString& text) {
    return !modValidation::IsBlank(text) && vb::IsNumeric(vb::Variant(text));
}

// Hours are held as Currency, a decimal type, so that sums and comparisons carry no binary
// remainder: 7.75 + 0.25 equals 8. The result is empty for a blank or non-numeric text, so code
// that dereferences it must have tested the text first.
std::optional<vb::Currency> Money(const QString& text) {
    if (!IsNumber(text))
        return std::nullopt;
    return vb::CCur(vb::Variant(text));
}

QString TwoDecimals(double value) {
    return vb::FormatNumber(value, 2);
}

QString DateText(vb::Date d) {
    return vb::FormatDate(d, kDate);
}
QString TimeText(vb::Date d) {
    return vb::FormatDate(d, kTime);
}

// Leaves ok as a new EntryCheck has it; the validators set it to true themselves once the last
// check has passed.
EntryCheck Refuse(EntryField focus) {
    EntryCheck check;
    check.focus = focus;
    return check;
}

QString MomentText(vb::Date d) {
    return vb::FormatDate(d, kDate + QStringLiteral(" ") + kTime);
}

// No visit has a time more than a week from its entry's day: a mistyped year is
// refused before it becomes hours.
constexpr int kFarDays = 7;
// A live-in weekend shift runs past a day, but such a span is confirmed.
constexpr long long kLongSpanMinutes = 24 * 60;

// Compares whole days with the times dropped, so exactly 7 days either way still passes: for an
// entry of March 10, March 17 at 11 PM is near and March 18 is far. A missing moment or day counts
// as not far, so texts that do not parse are not reported by this test.
bool FarFromDay(const std::optional<vb::Date>& moment, const std::optional<vb::Date>& day) {
    return moment && day && std::llabs(vb::DateDiff(QStringLiteral("d"), day->datePart(), moment->datePart())) > kFarDays;
}

// Refuses a Time In or Time Out more than a week from the entry's Date; nothing when both are near it.
std::optional<EntryCheck> RefuseFarTimes(const EntryValues& v) {
    const auto day = vb::ParseDate(v.date);
    const std::tuple<const char*, std::optional<vb::Date>, EntryField> times[] = {
        {"time in", Moment(v.timeInDate, v.timeInTime), EntryField::TimeInDate},
        {"time out", Moment(v.timeOutDate, v.timeOutTime), EntryField::TimeOutDate},
    };
    // The first far time ends the check: when both are far, the Time In is reported and gets the
    // focus. FarFromDay is true only when both of its values are present, which is why moment and
    // day can be dereferenced below.
    for (const auto& [name, moment, field] : times) {
        if (!FarFromDay(moment, day))
            continue;
        const QString what = QString::fromLatin1(name);
        Warn(Message({"Invalid " + what + ".", "", "The " + what + ", " + MomentText(*moment) + ", is more",
                      "than " + QString::number(kFarDays) + " days from the entry date, " + vb::FormatDate(*day, kDate) + ".",
                      "", "Select an appropriate date and time and try again.   "}));
        return Refuse(field);
    }
    return std::nullopt;
}

// Asks the user to confirm the times of a visit longer than a day.
bool ConfirmLongVisit(vb::Date in, vb::Date out) {
    const long long minutes = vb::DateDiff(QStringLiteral("n"), in, out);
    // The second button, No, is the default, so pressing Enter out of habit does not accept an
    // unusual span.
    return vb::MsgBox(Message({"Confirm hours.", "", "The visit from " + MomentText(in),
                               "to " + MomentText(out) + " lasts " +
                                   TwoDecimals(modDataOps::MinutesToHours(int32_t(minutes))) + " hours.",
                               "", "Are these times correct?"}),
                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

// The span of the entry's times, confirmed when longer than a day.
bool LongSpanConfirmed(const EntryValues& v) {
    const auto in = Moment(v.timeInDate, v.timeInTime), out = Moment(v.timeOutDate, v.timeOutTime);
    const auto span = MinutesBetween(in, out);
    // The order of the tests matters: with no span, or one of up to 1440 minutes, the result is
    // true without a question, and in and out are dereferenced just when both exist. A visit of
    // exactly 24 hours passes silently; one minute more asks.
    return !span || *span <= kLongSpanMinutes || ConfirmLongVisit(*in, *out);
}

QString TotalsMessage() {
    return Message({"Invalid total hours.", "", "The minimum hours total is .25", "hours.", "",
                    "Select appropriate times, cumulate your hours,  ", "and try again."});
}

// A Null rate or hours column counts as zero, so Amount can still be computed when one of them is
// empty.
vb::Currency CurrencyOrZero(const vb::Variant& v) {
    return v.isNull() ? vb::Currency() : vb::CCur(v);
}

// The assistant's regular and overtime rates; nothing when there is no such assistant.
std::optional<std::pair<vb::Currency, vb::Currency>> Rates(const QString& name) {
    // Throws instead of returning nothing, because nothing is reserved for an unknown name, which
    // the writers report with another message and another result.
    if (!modMain::gdbMain)
        throw std::runtime_error("the data file is not open");
    // NOCASE folds the ASCII letters, so "ANN" finds "Ann", while accented letters must match in
    // case. When several rows match, the first one read is used.
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [regular_hourly_rate], [overtime_hourly_rate] FROM [Assistants] "
                       "WHERE [name] = ? COLLATE NOCASE"),
        dao::dbOpenForwardOnly, {name});
    if (rs->IsEOF())
        return std::nullopt;
    return std::pair{CurrencyOrZero(rs->Get(QStringLiteral("regular_hourly_rate"))),
                     CurrencyOrZero(rs->Get(QStringLiteral("overtime_hourly_rate")))};
}

// Brings the shared recordset up to date and puts it on its first row, so its current record moves
// for other users of it too. Errors are logged and go no further: the entry is already stored by
// then, and a failure here must not make the write look failed.
void RequeryWorkJournal() {
    try {
        if (modMain::grcsWorkJournal && modMain::grcsWorkJournal->IsOpen()) {
            modMain::grcsWorkJournal->Requery();
            if (modMain::grcsWorkJournal->RecordCount() > 0)
                modMain::grcsWorkJournal->MoveFirst();
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// Common end of both writers for a caught exception. The cause goes to the log with "add" or
// "update" as the verb, while the user sees a fixed text without it.
WriteResult Failed(const QString& what, const std::exception& e) {
    modFileIO::LogError(QStringLiteral("Unable to %1 time sheet entry: %2").arg(what, QString::fromUtf8(e.what())));
    Warn(Message({"Unable to save time sheet entry.", "", "The time sheet entry was not saved", "to your records."}),
         vb::vbOKOnly | vb::vbCritical);
    return WriteResult::Failed;
}

// The columns the editor's pickers and hours boxes show.
struct Bound {
    const char* column;
    // A pointer to a member of EntryValues, so the same table row serves to read the entry's text
    // when saving and to fill it when loading.
    QString EntryValues::*value;
};
// ReadEntry and UpdateEntry both walk this table, so a row added here is loaded and saved alike.
// The end of the column name picks the conversion: "Hours" is an amount, "Time" a time of day, and
// anything else is taken as a date. A new column has to fit that naming.
const Bound kBound[] = {
    {"Date", &EntryValues::date},
    {"TimeInDate", &EntryValues::timeInDate},
    {"TimeInTime", &EntryValues::timeInTime},
    {"TimeOutDate", &EntryValues::timeOutDate},
    {"TimeOutTime", &EntryValues::timeOutTime},
    {"loginDate", &EntryValues::loginDate},
    {"loginTime", &EntryValues::loginTime},
    {"LogoutDate", &EntryValues::logoutDate},
    {"LogoutTime", &EntryValues::logoutTime},
    {"RegHours", &EntryValues::regular},
    {"OTHours", &EntryValues::overtime},
};
// The ending decides, not the mere presence of the word: TimeInDate holds a date, TimeInTime a
// time of day.
bool IsTimeColumn(const QString& column) {
    return column.endsWith(QLatin1String("Time"), Qt::CaseInsensitive);
}
} // namespace

// Has three outcomes: an empty text when either side is not a date, "0" after a warning when the
// finish lies before the start, and otherwise the hours of the span. From 9:00 AM to 5:30 PM of
// one day, 510 minutes are converted.
QString DateTextToHoursText(const QString& start, const QString& finish) {
    const auto s = vb::ParseDate(start);
    const auto f = vb::ParseDate(finish);
    if (!s || !f)
        return QString();
    const long long minutes = vb::DateDiff(QStringLiteral("n"), *s, *f);
    if (minutes < 0) {
        Warn(Message({"Error cumulating hours.", "", "The hours could not be cumulated", "because the start time is after the",
                      "finish time.", "", "Check your start and end times   ", "and try again.   "}));
        vb::Beep();
        return QStringLiteral("0");
    }
    return QString::number(modDataOps::MinutesToHours(int32_t(minutes)));
}

// Puts the whole span under regular hours and zero under overtime. Moving hours to overtime is
// left to the user; the validators then check that the two still add up to the span.
HoursSplit TotalHours(const EntryValues& v) {
    const QString h = DateTextToHoursText(v.timeInDate + QLatin1Char(' ') + v.timeInTime,
                                          v.timeOutDate + QLatin1Char(' ') + v.timeOutTime);
    HoursSplit split;
    // An empty span text leaves the total blank, as the number format of nothing.
    split.total = h.isEmpty() ? QString() : TwoDecimals(h.toDouble());
    split.regular = split.total;
    split.overtime = TwoDecimals(0);
    return split;
}

// Fills the date and time fields from the session start and now, then derives the hours from them.
// The login and logout fields stay empty, as AddEntry takes those from the session start and its
// own time.
EntryValues ProposeNewEntry(vb::Date sessionStart, vb::Date now) {
    EntryValues v;
    v.date = DateText(sessionStart);
    v.timeInDate = DateText(sessionStart);
    v.timeInTime = modProbDomainScheduleRoutines::RoundDownToQuarterHour(TimeText(sessionStart));
    v.timeOutTime = modProbDomainScheduleRoutines::RoundUpToQuarterHour(TimeText(now));
    // Rounding up past 11:45 PM reaches midnight, which starts the next day.
    const bool passedMidnight = vb::Hour(now) == 23 && vb::Minute(now) > 45;
    // At 11:46 PM on March 5 the time becomes 12:00 AM and the date must become March 6. Without
    // the extra day, a visit begun that same morning would finish before it started and get 0
    // hours. At 11:45 PM exactly the day stays.
    v.timeOutDate = DateText(passedMidnight ? now.datePart() + 1 : now);
    // Has to follow the four time fields, because the hours are computed from their texts.
    const HoursSplit split = TotalHours(v);
    v.total = split.total;
    v.regular = split.regular;
    v.overtime = split.overtime;
    return v;
}

// The first failure ends the check. The question about a long visit comes last, so the user is
// asked to confirm just those times that have passed the other tests.
EntryCheck ValidateNewEntry(const EntryValues& v) {
    if (const auto far = RefuseFarTimes(v))
        return *far;
    const auto in = Moment(v.timeInDate, v.timeInTime);
    const auto out = Moment(v.timeOutDate, v.timeOutTime);
    const auto span = MinutesBetween(in, out);
    // A missing span means that one of the moments did not parse; it is refused with the same
    // message as a finish before the start.
    if (!span || *span < 0) {
        Warn(Message({"Invalid start and end time.", "", "The start time is after the end time.", "",
                      "Select valid start and end times,   ", "cumulate hours, and try again."}));
        return Refuse(EntryField::None);
    }
    const std::pair<const QString*, std::pair<const char*, EntryField>> boxes[] = {
        {&v.total, {"Hours Total", EntryField::Total}},
        {&v.regular, {"Regular Hours", EntryField::Regular}},
        {&v.overtime, {"Overtime Hours", EntryField::Overtime}},
    };
    // The number test stands first in the condition because Money gives nothing for other texts.
    // Once the loop is through, the three amounts can be dereferenced below.
    for (const auto& [text, field] : boxes) {
        // Regular and overtime hours are each 0 or more: only their sum is checked below.
        if (!IsNumber(*text) || (field.second != EntryField::Total && *Money(*text) < vb::Currency())) {
            // No message is shown for this refusal; the box's name goes back in invalidValueField
            // so the caller can name it.
            EntryCheck check = Refuse(field.second);
            check.invalidValueField = QString::fromLatin1(field.first);
            return check;
        }
    }
    // The span is known not to be negative here, so this call does not raise its own warning. "0"
    // therefore means times that give no hours, such as an equal start and finish.
    const QString h = DateTextToHoursText(v.timeInDate + QLatin1Char(' ') + v.timeInTime,
                                          v.timeOutDate + QLatin1Char(' ') + v.timeOutTime);
    if (h.isEmpty() || h == QLatin1String("0")) {
        Warn(TotalsMessage());
        return Refuse(EntryField::Total);
    }
    const vb::Currency hours = vb::CCur(vb::Variant(h));
    // The total is compared with hours computed afresh from the times, so a total left over from
    // before the times were changed is refused. Both sides are amounts, not texts, so "8" and
    // "8.00" are equal.
    if (*Money(v.total) != hours) {
        Warn(Message({"Invalid total hours.", "", "The total hours is incorrect.  The",
                      "total should be " + TwoDecimals(hours.toDouble()) + ".", "", "Enter the correct total hours   ",
                      "and try again.   "}));
        return Refuse(EntryField::Total);
    }
    // For a visit of 10 hours, 8 regular and 2 overtime pass, while 8 and 1.5 make 9.5 and are
    // refused.
    if (*Money(v.regular) + *Money(v.overtime) != hours) {
        Warn(Message({"Invalid total hours.", "", "The regular and overtime hours do", "not equal the total hours.", "",
                      "Enter the correct total hours and  ", "try again."}));
        return Refuse(EntryField::Regular);
    }
    if (!LongSpanConfirmed(v))
        return Refuse(EntryField::TimeInDate);
    EntryCheck check;
    check.ok = true;
    return check;
}

// Unlike the check of a new entry, this one compares the entry's Date with the times, tests the
// login span, lets one of the two hours boxes be blank and ends with a request to confirm. It does
// not look at the total box: the sum of regular and overtime is held against the span instead.
EntryCheck ValidateExistingEntry(const EntryValues& v) {
    if (const auto far = RefuseFarTimes(v))
        return *far;
    const auto day = vb::ParseDate(v.date);
    const auto inDay = vb::ParseDate(v.timeInDate);
    const auto outDay = vb::ParseDate(v.timeOutDate);
    // Values that cannot be compared count as a failed test.
    if (!day || !inDay || vb::DateDiff(QStringLiteral("d"), *inDay, *day) < 0) {
        // An entry of March 4 with a Time In of March 5 differs by -1 day and is asked about. Yes
        // does not accept the entry, it just goes on to the next check.
        if (Warn(Message({"Warning!", "", "Time sheet entry date is before the  ", "time in date.", "",
                          "Continue with this date?"}),
                 vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return Refuse(EntryField::Date);
    }
    if (!day || !outDay || vb::DateDiff(QStringLiteral("d"), *outDay, *day) > 0) {
        if (Warn(Message({"Warning!", "", "Time sheet entry date is after the   ", "time out date.", "",
                          "Continue with this date?"}),
                 vb::vbYesNo | vb::vbExclamation) != vb::vbYes) {
            EntryCheck check = Refuse(EntryField::Date);
            // Hands back the Time In date as the replacement for the refused Date. The question
            // before this one gives none.
            check.resetDate = v.timeInDate;
            return check;
        }
    }
    // Past this check the span is present and not negative, which the comparison with the hours
    // further down relies on.
    const auto span = MinutesBetween(Moment(v.timeInDate, v.timeInTime), Moment(v.timeOutDate, v.timeOutTime));
    if (!span || *span < 0) {
        Warn(Message({"Warning!", "", "Start time after end time.", "",
                      "Select an appropriate date and time and try again.   "}));
        return Refuse(EntryField::TimeInDate);
    }
    // A login or logout that does not parse gives no span and is refused with the same message as
    // a wrong order.
    const auto logged = MinutesBetween(Moment(v.loginDate, v.loginTime), Moment(v.logoutDate, v.logoutTime));
    if (!logged || *logged < 0) {
        Warn(Message({"Warning!", "", "Log in time after logout time.", "",
                      "Select an appropriate date and time and try again.   "}));
        return Refuse(EntryField::LoginDate);
    }
    // One blank box is allowed and adds nothing to the sum; with both blank there are no hours to
    // hold against the times.
    const bool regularBlank = modValidation::IsBlank(v.regular);
    const bool overtimeBlank = modValidation::IsBlank(v.overtime);
    if (regularBlank && overtimeBlank) {
        Warn(Message({"Invalid total hours.", "", "Cumulate the hours correctly and try again.   "}));
        return Refuse(EntryField::Regular);
    }
    // Dereferences Money, so it may be called just after IsNumber has passed; the || in the two
    // tests below keeps that order.
    const auto negative = [](const QString& text) { return *Money(text) < vb::Currency(); };
    if (!regularBlank && (!IsNumber(v.regular) || negative(v.regular))) {
        Warn(Message({"Invalid regular hours.", "", "Cumulate the hours to the nearest quarter   ", "hour and try again."}));
        return Refuse(EntryField::Regular);
    }
    if (!overtimeBlank && (!IsNumber(v.overtime) || negative(v.overtime))) {
        Warn(Message({"Invalid overtime hours.", "", "Cumulate the hours to the nearest quarter   ", "hour and try again."}));
        return Refuse(EntryField::Overtime);
    }
    vb::Currency sum;
    if (!regularBlank)
        sum = sum + *Money(v.regular);
    if (!overtimeBlank)
        sum = sum + *Money(v.overtime);
    // Compared in single precision, so a tiny remainder from converting minutes to a fraction of
    // an hour does not count as a difference; agreement to about seven digits is enough.
    if (float(modDataOps::MinutesToHours(int32_t(*span))) != float(sum.toDouble())) {
        Warn(Message({"Invalid total hours.", "", "The start time and end time hours differ   ", "from the total hours.", "",
                      "Cumulate the hours correctly and", "try again."}));
        return Refuse(EntryField::Regular);
    }
    if (!LongSpanConfirmed(v))
        return Refuse(EntryField::TimeInDate);
    // Asked after the other checks, so a Yes leads straight to acceptance. A No names no field to
    // focus, since nothing is wrong with the values.
    if (vb::MsgBox(Message({"Confirm update.", "", "Are you sure you want to update   ", "this time sheet entry?"}),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return Refuse(EntryField::None);
    EntryCheck check;
    check.ok = true;
    return check;
}

// Expects values that ValidateNewEntry has passed. The entry's Date and login come from
// sessionStart and the logout from now; the same fields in v are not used. The rates are fetched
// before the row is begun, so an unknown assistant leaves the recordset untouched.
WriteResult AddEntry(const EntryValues& v, const QString& user, const QString& sessionStart, const QString& routines,
                     vb::Date now) {
    std::optional<std::pair<vb::Currency, vb::Currency>> rates;
    try {
        rates = Rates(user);
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("add"), e);
    }
    if (!rates) {
        Warn(Message({"Unable to add time sheet", "entry.", "", "You were not recognized as a valid   ", "assistant.", "",
                      "See the client/employer to validate  ", "you and try again."}),
             vb::vbOKOnly | vb::vbCritical);
        return WriteResult::NoAssistant;
    }
    const auto [regRate, otRate] = *rates;
    try {
        // The session start, the hours and the recordset are settled before AddNew, so a failure
        // in them leaves no new row to cancel.
        const auto start = vb::ParseDate(sessionStart);
        if (!start)
            throw std::runtime_error("the session start is not a date");
        const vb::Currency regular = *Money(v.regular);
        const vb::Currency overtime = *Money(v.overtime);
        if (!modMain::grcsWorkJournal)
            throw std::runtime_error("the work journal is not open");
        dao::Recordset& rs = *modMain::grcsWorkJournal;
        rs.AddNew();
        try {
            rs.Set(QStringLiteral("name"), user);
            rs.Set(QStringLiteral("Date"), DateText(*start));
            rs.Set(QStringLiteral("Hours"), *Money(v.total));
            rs.Set(QStringLiteral("RegHours"), regular);
            rs.Set(QStringLiteral("OTHours"), overtime);
            rs.Set(QStringLiteral("PaidFor"), false);
            rs.Set(QStringLiteral("PaymentDate"), DateText(now));
            rs.Set(QStringLiteral("regrate"), regRate);
            rs.Set(QStringLiteral("otrate"), otRate);
            // 8 regular hours at 15.00 and 2 overtime hours at 22.50 give 120 + 45 = 165. The two
            // rates are stored beside the amount they produced.
            rs.Set(QStringLiteral("Amount"), otRate * overtime.toDouble() + regRate * regular.toDouble());
            rs.Set(QStringLiteral("TimeInDate"), v.timeInDate);
            rs.Set(QStringLiteral("TimeInTime"), v.timeInTime);
            rs.Set(QStringLiteral("loginTime"), TimeText(*start));
            rs.Set(QStringLiteral("loginDate"), DateText(*start));
            rs.Set(QStringLiteral("TimeOutDate"), v.timeOutDate);
            rs.Set(QStringLiteral("TimeOutTime"), v.timeOutTime);
            rs.Set(QStringLiteral("LogoutTime"), TimeText(now));
            rs.Set(QStringLiteral("LogoutDate"), DateText(now));
            rs.Set(QStringLiteral("Routines"), routines);
            rs.Update();
        } catch (...) {
            // The recordset is shared, so a half-filled new row must not stay pending on it. The
            // exception then goes on to the outer handler, which logs it and tells the user.
            if (rs.EditMode() != 0)
                rs.CancelUpdate();
            throw;
        }
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("add"), e);
    }
    RequeryWorkJournal();
    return WriteResult::Written;
}

// A visitKey that is not empty replaces id in the search, and id then has no effect. Expects
// values that ValidateExistingEntry has passed.
WriteResult UpdateEntry(int32_t id, const EntryValues& v, const QString& visitKey) {
    try {
        if (!modMain::gdbMain)
            throw std::runtime_error("the data file is not open");
        const dao::RecordsetPtr rs =
            // An entry paid since it was listed is no longer the time sheet's to change.
            modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Work Journal] WHERE ") +
                                                (visitKey.isEmpty() ? QStringLiteral("[ID] = ?")
                                                                    : QStringLiteral("[VisitKey] = ?")) +
                                                " AND " + modDataSchema::kUnpaidCondition,
                                            dao::dbOpenDynaset,
                                            {visitKey.isEmpty() ? vb::Variant(id) : vb::Variant(visitKey)});
        // No row can mean that the entry was deleted or that it has been paid since; both get the
        // same message and result.
        if (rs->IsEOF()) {
            rs->Close();
            Warn(InvalidEntryMessage());
            return WriteResult::NotFound;
        }
        // The rates are looked up by the name in the row itself, so the amount follows the
        // assistant the entry belongs to, whoever is editing it.
        const QString name = vb::TextOf(rs->Get(QStringLiteral("name")));
        const auto rates = Rates(name);
        if (!rates) {
            rs->Close();
            Warn(Message({"Unable to update time sheet", "entry.", "", "The assistant's user name was not found on the   ",
                          "list of attendant users."}),
                 vb::vbOKOnly | vb::vbCritical);
            return WriteResult::NoAssistant;
        }
        rs->Edit();
        try {
            for (const Bound& b : kBound) {
                const QString column = QString::fromLatin1(b.column);
                if (rs->Get(column).isNull())
                    continue; // an empty column stays empty
                const QString& text = v.*(b.value);
                if (column.endsWith(QLatin1String("Hours"))) {
                    // A blank hours box leaves its column as it was.
                    if (const auto money = Money(text))
                        rs->Set(column, *money);
                } else {
                    // A text that is not a date leaves its column as it was instead of failing the
                    // whole update.
                    const auto d = vb::ParseDate(text);
                    if (!d)
                        continue;
                    rs->Set(column, IsTimeColumn(column) ? d->timePart() : d->datePart());
                }
            }
            const auto [regRate, otRate] = *rates;
            // Takes the hours from the row after the loop has set them, not from the boxes, so a
            // blank box counts with the hours its column has kept.
            rs->Set(QStringLiteral("Amount"), regRate * CurrencyOrZero(rs->Get(QStringLiteral("RegHours"))).toDouble() +
                                                  otRate * CurrencyOrZero(rs->Get(QStringLiteral("OTHours"))).toDouble());
            rs->Update();
        } catch (...) {
            if (rs->EditMode() != 0)
                rs->CancelUpdate();
            throw;
        }
        rs->Close();
    } catch (const std::exception& e) {
        return Failed(QStringLiteral("update"), e);
    }
    RequeryWorkJournal();
    return WriteResult::Written;
}

// Nothing returned has two meanings, told apart by read: true when there is no such row or no open
// data file, false when reading failed, which has then been logged. The pointer may be null.
std::optional<StoredEntry> ReadEntry(int32_t id, bool* read) {
    if (read)
        *read = true;
    if (!modMain::gdbMain)
        return std::nullopt;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM [Work Journal] WHERE [ID] = ?"), dao::dbOpenForwardOnly, {id});
        if (rs->IsEOF())
            return std::nullopt;
        StoredEntry entry;
        entry.name = vb::TextOf(rs->Get(QStringLiteral("name")));
        // Trimmed so that a key of blanks counts as none; UpdateEntry searches by ID when the key
        // is empty.
        entry.visitKey = vb::TextOf(rs->Get(QStringLiteral("VisitKey"))).trimmed();
        for (const Bound& b : kBound) {
            const QString column = QString::fromLatin1(b.column);
            // A damaged column is listed and skipped before its value is converted, so the rest of
            // the entry still loads and that field stays empty.
            if (dao::IsDamaged(*rs, column)) {
                entry.damaged << column;
                continue;
            }
            const vb::Variant value = rs->Get(column);
            if (value.isNull())
                continue;
            if (column.endsWith(QLatin1String("Hours")))
                entry.values.*(b.value) = TwoDecimals(vb::CCur(value).toDouble());
            else
                entry.values.*(b.value) = IsTimeColumn(column) ? TimeText(vb::CDate(value)) : DateText(vb::CDate(value));
        }
        return entry;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return std::nullopt;
    }
}

// Gives nothing for a blank or non-numeric id, a missing row or a closed data file, with read left
// true; read turns false when the query itself fails. Later trouble with single fields leaves gaps
// in the text instead. Both pointers may be null.
std::optional<QString> EntryDetailsText(const QString& id, bool* read, QStringList* unread) {
    if (read)
        *read = true;
    if (unread)
        unread->clear();
    if (modValidation::IsBlank(id))
        return std::nullopt;
    bool ok = false;
    // toInt also fails on a number too large for an int, so such an id is treated like one that is
    // not a number.
    const int32_t number = id.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Declared outside the try block because the row is still read by the lambdas below.
    dao::RecordsetPtr rs;
    if (!modMain::gdbMain)
        return std::nullopt;
    try {
        rs = modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Work Journal] WHERE [ID] = ?"),
                                             dao::dbOpenForwardOnly, {number});
        if (rs->IsEOF())
            return std::nullopt;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        return std::nullopt;
    }
    // The parts left empty for a value stored as a word, by the names the viewer shows.
    QStringList damaged;
    // Two columns can feed one part, so the name is added once: damage in both TimeInDate and
    // TimeInTime lists a single "Time In".
    const auto isDamaged = [&](const char* column, const char* part) {
        if (!dao::IsDamaged(*rs, QString::fromLatin1(column)))
            return false;
        if (!damaged.contains(QLatin1String(part)))
            damaged << QString::fromLatin1(part);
        return true;
    };
    // A field that cannot be read leaves its part of the line empty.
    const auto field = [&](const char* name, const std::function<QString(const vb::Variant&)>& form) {
        try {
            // Built on the first call and kept for later ones. A column not listed here, such as
            // name, is read without the damage test.
            static const std::map<QString, const char*> parts = {
                {"Date", "Date"},          {"TimeInDate", "Time In"}, {"TimeInTime", "Time In"},
                {"TimeOutDate", "Time Out"}, {"TimeOutTime", "Time Out"}, {"loginDate", "Log In"},
                {"loginTime", "Log In"},   {"LogoutDate", "Log Out"}, {"LogoutTime", "Log Out"}};
            if (const auto it = parts.find(QString::fromLatin1(name)); it != parts.end() && isDamaged(name, it->second))
                return QString();
            const vb::Variant v = rs->Get(QString::fromLatin1(name));
            return v.isNull() ? QString() : form(v);
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            return QString();
        }
    };
    const auto shortDate = [](const vb::Variant& v) { return modProbDomainFinancial::ShortDateText(vb::CDate(v)); };
    const auto date = [](const vb::Variant& v) { return vb::FormatDate(vb::CDate(v), kShortDate); };
    const auto time = [](const vb::Variant& v) { return TimeText(vb::CDate(v)); };
    const auto text = [](const vb::Variant& v) { return vb::TextOf(v); };
    vb::Currency regular, overtime;
    // These flags keep a damaged column apart from one that holds zero: the first shows as blank,
    // the second as 0.00.
    bool regularRead = false, overtimeRead = false;
    try {
        regularRead = !isDamaged("RegHours", "Regular");
        overtimeRead = !isDamaged("OTHours", "Overtime");
        regular = CurrencyOrZero(rs->Get(QStringLiteral("RegHours")));
        overtime = CurrencyOrZero(rs->Get(QStringLiteral("OTHours")));
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    const auto hours = [](bool shown, vb::Currency value) { return shown ? TwoDecimals(value.toDouble()) : QString(); };
    // Building the lines also fills damaged, through the calls to field, so the list for unread
    // can be made only after this.
    const QStringList lines = {
        "Entry for " + field("name", text),
        "on " + field("Date", shortDate),
        "",
        "TIMES",
        "",
        "Time In: " + field("TimeInDate", shortDate) + " " + field("TimeInTime", time),
        "Time Out: " + field("TimeOutDate", date) + " " + field("TimeOutTime", time),
        "",
        "Log In: " + field("loginDate", date) + " " + field("loginTime", time),
        "Log Out: " + field("LogoutDate", date) + " " + field("LogoutTime", time),
        "",
        "HOURS",
        "",
        "Regular: " + hours(regularRead, regular),
        "Overtime: " + hours(overtimeRead, overtime),
        // No total without both parts.
        "Total: " + hours(regularRead && overtimeRead, regular + overtime),
    };
    // Walks a fixed list so that the parts come out in the order of the text; in damaged the hours
    // stand first, because they are tested before the times.
    if (unread)
        for (const char* part : {"Date", "Time In", "Time Out", "Log In", "Log Out", "Regular", "Overtime"})
            if (damaged.contains(QLatin1String(part)))
                *unread << QString::fromLatin1(part);
    return lines.join(kCrLf) + kCrLf;
}

// Asks about stored entries with times more than a week from their date or a span of more than a
// day, and stops with false at the first No. Entries that are missing, cannot be read or lack a
// time are passed over, so true means that no question was refused, not that each entry was
// examined.
bool ConfirmUnlikelyEntries(const std::vector<int32_t>& ids) {
    if (!modMain::gdbMain)
        return true;
    for (const int32_t id : ids) {
        std::optional<vb::Date> day, in, out;
        try {
            const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
                QStringLiteral("SELECT [Date], [TimeInDate], [TimeInTime], [TimeOutDate], [TimeOutTime] "
                               "FROM [Work Journal] WHERE [ID] = ?"),
                dao::dbOpenForwardOnly, {id});
            if (rs->IsEOF())
                continue;
            const auto at = [&](const char* dateColumn, const char* timeColumn) -> std::optional<vb::Date> {
                const vb::Variant d = rs->Get(QString::fromLatin1(dateColumn));
                const vb::Variant t = rs->Get(QString::fromLatin1(timeColumn));
                if (d.isNull() || t.isNull())
                    return std::nullopt;
                // Date and time of day sit in separate columns, so both go through their texts to
                // be joined by Moment, the same way as the editor's values.
                return Moment(DateText(vb::CDate(d)), TimeText(vb::CDate(t)));
            };
            const vb::Variant date = rs->Get(QStringLiteral("Date"));
            if (!date.isNull())
                day = vb::CDate(date);
            in = at("TimeInDate", "TimeInTime");
            out = at("TimeOutDate", "TimeOutTime");
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            continue;
        }
        if (!in || !out)
            continue;
        // The absolute value also catches a finish far before the start: two days back gives -2880
        // minutes, beyond the limit of 1440.
        const bool unlikely = FarFromDay(in, day) || FarFromDay(out, day) ||
                              std::llabs(vb::DateDiff(QStringLiteral("n"), *in, *out)) > kLongSpanMinutes;
        if (unlikely && !ConfirmLongVisit(*in, *out))
            return false;
    }
    return true;
}

// Returns the text without showing it; UpdateEntry shows it when its search finds no unpaid row.
QString InvalidEntryMessage() {
    return Message({"Invalid time sheet entry.", "", "The time sheet entry could not be", "displayed because it was not found.   ",
                    "", "The time sheet entry may have been", "deleted."});
}

} // namespace modTimeSheetEntry
