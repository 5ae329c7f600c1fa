// The time sheet entry without its windows: hours of a span, the proposal at
// log-off, both check sequences, and the rows they write.
#include "model/payroll/timesheetentry.h"

#include "core/rounding.h"
#include "model/payroll/timesheetfixture.h"
#include "platform/format.h"
#include "sessionguard.h"

using namespace modTimeSheetEntry;

namespace {
const QString kCrLf = "\r\n";

// Builds editor values from text such as "5/3/04 9:00 AM", split at spaces into date, time and
// AM/PM. Log in and log out copy the time in and time out, and the entry date is the time in date,
// so a test that needs them to differ changes the field afterwards. Text with fewer parts gives
// empty strings, since value() tolerates a missing index.
EntryValues Values(const QString& in, const QString& out, const QString& total, const QString& regular,
                   const QString& overtime) {
    EntryValues v;
    const QStringList i = in.split(' ', Qt::SkipEmptyParts), o = out.split(' ', Qt::SkipEmptyParts);
    v.date = v.loginDate = v.timeInDate = i.value(0);
    v.timeInTime = v.loginTime = i.value(1) + " " + i.value(2);
    v.timeOutDate = v.logoutDate = o.value(0);
    v.timeOutTime = v.logoutTime = o.value(1) + " " + o.value(2);
    v.total = total;
    v.regular = regular;
    v.overtime = overtime;
    return v;
}
} // namespace

class TimeSheetEntryTest : public TimeSheetFixture {};

TEST(TimeSheetHours, MinutesToHoursQuarterThresholds) {
    // The first quarter starts at 7 minutes past the hour, the next ones at 23, 38 and 53. So 6
    // gives 0 and 7 gives 0.25, and likewise 66 gives 1 and 67 gives 1.25. Negative minutes count
    // as none.
    const std::pair<int, double> cases[] = {{0, 0},   {6, 0},    {-5, 0},  {7, 0.25}, {22, 0.25}, {23, 0.5},
                                            {37, 0.5}, {38, 0.75}, {52, 0.75}, {53, 1}, {60, 1},     {66, 1},
                                            {67, 1.25}, {83, 1.5}, {120, 2},  {480, 8}};
    for (const auto& [minutes, hours] : cases)
        EXPECT_EQ(modDataOps::MinutesToHours(minutes), hours) << minutes;
}

TEST_F(TimeSheetEntryTest, DateTextToHoursTextSpans) {
    // The spans go through the same quarter-hour thresholds: 9:00 to 9:07 gives "0.25" and 9:06
    // gives "0". The date is part of the span, so 11 PM to 1 AM the next day is 2 hours. The text
    // carries no padding zeros, and a start that is no date gives empty text.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"5/3/04 9:00 AM", "5/3/04 5:00 PM", "8"},   {"5/3/04 9:00 AM", "5/3/04 9:07 AM", "0.25"},
        {"5/3/04 9:00 AM", "5/3/04 9:06 AM", "0"},   {"5/3/04 11:00 PM", "5/4/04 1:00 AM", "2"},
        {"5/3/04 9:00 AM", "5/3/04 10:30 AM", "1.5"}, {"not a date", "5/3/04 9:00 AM", ""},
    };
    for (const auto& [start, finish, hours] : cases)
        EXPECT_EQ(DateTextToHoursText(start, finish), hours) << start << " " << finish;
    // None of the spans above may warn, not even the unreadable date, so the count of one below
    // belongs to the reversed span alone.
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(beeps, 0);

    // A finish before the start is reported to the user and still returns "0", unlike the empty
    // text for an unreadable date.
    EXPECT_EQ(DateTextToHoursText("5/3/04 5:00 PM", "5/3/04 9:00 AM"), "0");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Error cumulating hours.\r\n\r\nThe hours could not be cumulated\r\nbecause the start "
                                  "time is after the\r\nfinish time.\r\n\r\nCheck your start and end times   \r\nand try "
                                  "again.   \r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(beeps, 1);
}

TEST_F(TimeSheetEntryTest, ProposalRoundsTheVisitToQuarterHours) {
    const auto at = [](const char* text) { return *vb::ParseDate(text); };
    // The start goes down to its quarter hour and the end goes up: 9:14 becomes 9:00 and 9:16
    // becomes 9:30, so a two-minute visit is proposed as half an hour. All of it is proposed as
    // regular time.
    EntryValues v = ProposeNewEntry(at("5/3/04 9:14 AM"), at("5/3/04 9:16 AM"));
    EXPECT_EQ(v.date, "5/3/2004");  // four-digit years: no century window on the way back
    EXPECT_EQ(v.timeInTime, "9:00 AM");
    EXPECT_EQ(v.timeOutDate, "5/3/2004");
    EXPECT_EQ(v.timeOutTime, "9:30 AM");
    EXPECT_EQ(v.total, "0.50");
    EXPECT_EQ(v.regular, "0.50");
    EXPECT_EQ(v.overtime, "0.00");

    // Same minute on a quarter hour: nothing to pay, and OK refuses it.
    v = ProposeNewEntry(at("5/3/04 9:15 AM"), at("5/3/04 9:15 AM"));
    EXPECT_EQ(v.total, "0.00");
    EXPECT_FALSE(ValidateNewEntry(v).ok);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid total hours.\r\n\r\nThe minimum hours total is .25\r\n"));

    // A log-off after 11:45 PM runs to midnight of the next day.
    v = ProposeNewEntry(at("5/3/04 10:05 PM"), at("5/3/04 11:50 PM"));
    EXPECT_EQ(v.timeOutDate, "5/4/2004");
    EXPECT_EQ(v.timeOutTime, "12:00 AM");
    EXPECT_EQ(v.total, "2.00");
    // The one box is still the refusal from the step above, as the list hasn't been cleared since.
    EXPECT_EQ(msgBoxes.size(), 1u); // no cumulating warning
    // Exactly 11:45 PM stays on the day.
    v = ProposeNewEntry(at("5/3/04 10:00 PM"), at("5/3/04 11:45 PM"));
    EXPECT_EQ(v.timeOutDate, "5/3/2004");
    EXPECT_EQ(v.timeOutTime, "11:45 PM");
}

TEST_F(TimeSheetEntryTest, NewEntryChecks) {
    // The expected outcome for one set of values. The invalidField text names a box whose content
    // can't be used, in which case no message is shown. Despite its name, messageStart is compared
    // with the whole prompt.
    struct Case {
        EntryValues values;
        bool ok;
        EntryField focus;
        QString invalidField;
        QString messageStart;
    };
    const QString span = "Invalid total hours.\r\n\r\n";
    const Case cases[] = {
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "2.00", "1.50", "0.50"), true, EntryField::None, "", ""},
        {Values("5/3/04 11:00 AM", "5/3/04 9:00 AM", "2.00", "2.00", "0.00"), false, EntryField::None, "",
         "Invalid start and end time.\r\n\r\nThe start time is after the end time.\r\n\r\nSelect valid start and end "
         "times,   \r\ncumulate hours, and try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "x", "2.00", "0.00"), false, EntryField::Total, "Hours Total", ""},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "2.00", "", "0.00"), false, EntryField::Regular, "Regular Hours",
         ""},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "2.00", "2.00", "-"), false, EntryField::Overtime,
         "Overtime Hours", ""},
        // Each of regular and overtime is 0 or more, though their sum is right.
        {Values("5/3/04 9:00 AM", "5/3/04 10:30 AM", "1.50", "2.00", "-0.50"), false, EntryField::Overtime,
         "Overtime Hours", ""},
        {Values("5/3/04 9:00 AM", "5/3/04 10:30 AM", "1.50", "-1.00", "2.50"), false, EntryField::Regular,
         "Regular Hours", ""},
        {Values("5/3/04 9:00 AM", "5/3/04 9:06 AM", "0.00", "0.00", "0.00"), false, EntryField::Total, "",
         span + "The minimum hours total is .25\r\nhours.\r\n\r\nSelect appropriate times, cumulate your hours,  "
                "\r\nand try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "1.50", "1.00", "0.50"), false, EntryField::Total, "",
         span + "The total hours is incorrect.  The\r\ntotal should be 2.00.\r\n\r\nEnter the correct total hours   "
                "\r\nand try again.   \r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "2.00", "1.00", "0.50"), false, EntryField::Regular, "",
         span + "The regular and overtime hours do\r\nnot equal the total hours.\r\n\r\nEnter the correct total hours "
                "and  \r\ntry again.\r\n\r\n"},
    };
    // The rows run from a good entry through the refusals: reversed times, unreadable or negative
    // boxes, then hours that don't agree. For 9:00 to 11:00, a total of 1.50 is refused for the
    // span of 2.00, and 1.00 plus 0.50 is refused for not making the total of 2.00.
    for (const Case& c : cases) {
        // The list is shared by all rows and has to be emptied, or the box counts below would
        // include earlier rows.
        msgBoxes.clear();
        const EntryCheck check = ValidateNewEntry(c.values);
        // Puts the three hour texts into each failure message, since the rows carry no name.
        SCOPED_TRACE((c.values.total + "/" + c.values.regular + "/" + c.values.overtime).toStdString());
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.invalidValueField, c.invalidField);
        if (c.messageStart.isEmpty()) {
            EXPECT_TRUE(msgBoxes.empty()); // no confirmation; a bad box is left to the caller's box
        } else {
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_EQ(msgBoxes[0].prompt, c.messageStart);
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
        }
    }
}

TEST_F(TimeSheetEntryTest, ExistingEntryChecks) {
    // Accepted only after Yes to the confirmation.
    const EntryValues good = Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "", "1.50", "0.50");
    // The answer has to be queued before the call, because the box is answered while the check is
    // running.
    msgBoxes.answer(vb::vbNo);
    EXPECT_FALSE(ValidateExistingEntry(good).ok);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm update.\r\n\r\nAre you sure you want to update   \r\nthis time sheet entry?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    EXPECT_TRUE(ValidateExistingEntry(good).ok);

    // Six minutes or less with blank-free zero hours passes.
    msgBoxes.clear();
    msgBoxes.answer(vb::vbYes);
    // The span of six minutes rounds to 0, which matches 0.00 + 0.00. A new entry with the same
    // times is refused for the .25 minimum, so the two checks differ here.
    EXPECT_TRUE(ValidateExistingEntry(Values("5/3/04 9:00 AM", "5/3/04 9:06 AM", "", "0.00", "0.00")).ok);

    // Dated before the time in: the question icon; No focuses the Date.
    EntryValues early = good;
    // Only the entry date moves, to one day before the time in, so the hours and times stay valid
    // and the date question is the first box.
    early.date = "5/2/04";
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    EntryCheck check = ValidateExistingEntry(early);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.focus, EntryField::Date);
    EXPECT_EQ(msgBoxes[0].prompt,
              "Warning!\r\n\r\nTime sheet entry date is before the  \r\ntime in date.\r\n\r\nContinue with this date?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion);

    // Dated after the time out: the warning icon; No resets the Date to the time in date.
    EntryValues late = good;
    late.date = "5/4/04";
    msgBoxes.clear();
    msgBoxes.answer(vb::vbNo);
    check = ValidateExistingEntry(late);
    EXPECT_FALSE(check.ok);
    // The date comes back as the text held in the time in date, and the caller is left to put it
    // in the editor.
    EXPECT_EQ(check.resetDate, "5/3/04");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbExclamation);
    // Yes goes on to the next tests and the confirmation.
    msgBoxes.clear();
    // Answers are used in order: the first accepts the late date, the second confirms the update.
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    EXPECT_TRUE(ValidateExistingEntry(late).ok);

    struct Case {
        EntryValues values;
        EntryField focus;
        QString message;
    };
    EntryValues badLog = good;
    // The log out date goes one day before the log in, while the time in and time out stay in
    // order, so the refusal must come from the log times.
    badLog.logoutDate = "5/2/04";
    // Each row should stop at one message. A lone space counts as blank, so with both boxes blank
    // the message is about total hours, while a letter is blamed on its own box. Blank overtime
    // beside a number counts as zero: 1.75 is then compared with the span of 2.00 and refused. The
    // negative rows add up to the right 1.5 hours and are refused all the same.
    const Case refusals[] = {
        {Values("5/3/04 11:00 AM", "5/3/04 9:00 AM", "", "2.00", "0.00"), EntryField::TimeInDate,
         "Warning!\r\n\r\nStart time after end time.\r\n\r\nSelect an appropriate date and time and try again.   \r\n\r\n"},
        {badLog, EntryField::LoginDate,
         "Warning!\r\n\r\nLog in time after logout time.\r\n\r\nSelect an appropriate date and time and try again.   "
         "\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "", " ", ""), EntryField::Regular,
         "Invalid total hours.\r\n\r\nCumulate the hours correctly and try again.   \r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "", "a", ""), EntryField::Regular,
         "Invalid regular hours.\r\n\r\nCumulate the hours to the nearest quarter   \r\nhour and try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "", "2", "b"), EntryField::Overtime,
         "Invalid overtime hours.\r\n\r\nCumulate the hours to the nearest quarter   \r\nhour and try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 10:30 AM", "", "2", "-0.5"), EntryField::Overtime,
         "Invalid overtime hours.\r\n\r\nCumulate the hours to the nearest quarter   \r\nhour and try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 10:30 AM", "", "-0.5", "2"), EntryField::Regular,
         "Invalid regular hours.\r\n\r\nCumulate the hours to the nearest quarter   \r\nhour and try again.\r\n\r\n"},
        {Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "", "1.75", ""), EntryField::Regular,
         "Invalid total hours.\r\n\r\nThe start time and end time hours differ   \r\nfrom the total hours.\r\n\r\n"
         "Cumulate the hours correctly and\r\ntry again.\r\n\r\n"},
    };
    for (const Case& c : refusals) {
        msgBoxes.clear();
        check = ValidateExistingEntry(c.values);
        EXPECT_FALSE(check.ok) << c.message.toStdString();
        EXPECT_EQ(check.focus, c.focus) << c.message.toStdString();
        // Exactly one box also shows that a refused entry never gets as far as the update
        // confirmation.
        ASSERT_EQ(msgBoxes.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(msgBoxes[0].prompt, c.message);
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
    }
}

// Times no visit has: a Time In or Time Out more than 7 days from the entry's
// Date is refused before any other check (a mistyped year once stored 52,584
// hours); a span over 24 hours is asked about, naming both times, and No keeps
// the editor open. Both checks run for a new entry and for an existing one.
TEST_F(TimeSheetEntryTest, TimesFarFromTheDateAreRefusedAndLongVisitsConfirmed) {
    // Fixes the entry date at 12/12/2026, in place of the time in date that Values would take, so
    // the distance to each time can be chosen. The hours go in as both total and regular, with no
    // overtime.
    const auto entry = [](const QString& in, const QString& out, const QString& hours) {
        EntryValues v = Values(in, out, hours, hours, "0.00");
        v.date = "12/12/2026";
        return v;
    };
    const QString tail = "\r\n\r\nSelect an appropriate date and time and try again.   \r\n\r\n";
    struct Far {
        EntryValues values;
        EntryField focus;
        QString message;
    };
    // The limit works in both directions: 12/20 is 8 days after the entry date and 12/4 is 8 days
    // before it. The second row also lasts 192 hours, but must be refused for its distance and not
    // asked about as a long visit. In the third row both times are too far away, and the time in
    // is the one named.
    const Far far[] = {
        {entry("12/13/1220 9:00 AM", "12/13/2026 11:00 AM", "52584.30"), EntryField::TimeInDate,
         "Invalid time in.\r\n\r\nThe time in, 12/13/1220 9:00 AM, is more\r\nthan 7 days from the entry date, "
         "12/12/2026." + tail},
        {entry("12/12/2026 9:00 AM", "12/20/2026 9:00 AM", "192.00"), EntryField::TimeOutDate,
         "Invalid time out.\r\n\r\nThe time out, 12/20/2026 9:00 AM, is more\r\nthan 7 days from the entry date, "
         "12/12/2026." + tail},
        {entry("12/4/2026 9:00 AM", "12/4/2026 11:00 AM", "2.00"), EntryField::TimeInDate,
         "Invalid time in.\r\n\r\nThe time in, 12/4/2026 9:00 AM, is more\r\nthan 7 days from the entry date, "
         "12/12/2026." + tail},
    };
    for (const bool existing : {false, true})
        for (const Far& c : far) {
            SCOPED_TRACE(c.message.toStdString());
            msgBoxes.clear();
            // Both checks share this rule, so each row must give the same focus, text and buttons
            // whichever one runs.
            const EntryCheck check = existing ? ValidateExistingEntry(c.values) : ValidateNewEntry(c.values);
            EXPECT_FALSE(check.ok);
            EXPECT_EQ(check.focus, c.focus);
            ASSERT_EQ(msgBoxes.size(), 1u);
            EXPECT_EQ(msgBoxes[0].prompt, c.message);
            EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
        }
    // Exactly 7 days away is near enough.
    msgBoxes.clear();
    // 12/5 is 7 days before 12/12, so the limit is met and not passed. The entry is then accepted
    // without a box.
    EXPECT_TRUE(ValidateNewEntry(entry("12/5/2026 9:00 AM", "12/5/2026 11:00 AM", "2.00")).ok);
    EXPECT_TRUE(msgBoxes.empty());

    // A live-in weekend: 62 hours, asked about with both times; No by default.
    const EntryValues weekend = entry("12/11/2026 6:00 PM", "12/14/2026 8:00 AM", "62.00");
    const QString question = "Confirm hours.\r\n\r\nThe visit from 12/11/2026 6:00 PM\r\nto 12/14/2026 8:00 AM lasts "
                             "62.00 hours.\r\n\r\nAre these times correct?\r\n\r\n";
    msgBoxes.clear();
    // No answer is queued for this call, and the entry must still come back as refused, with the
    // focus on the time in date.
    EntryCheck check = ValidateNewEntry(weekend);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.focus, EntryField::TimeInDate);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, question);
    // The second button of a Yes/No box is No, so pressing Enter without reading doesn't accept
    // the long visit.
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    msgBoxes.clear();
    // One Yes is enough for a new entry, which has no confirmation of its own after the hours
    // question.
    msgBoxes.answer(vb::vbYes);
    EXPECT_TRUE(ValidateNewEntry(weekend).ok);
    // An existing entry: the question, then the update's own confirmation.
    msgBoxes.clear();
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    EXPECT_TRUE(ValidateExistingEntry(weekend).ok);
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(msgBoxes[0].prompt, question);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Confirm update."));
    // A day exactly is no question.
    msgBoxes.clear();
    // The question starts above 24 hours, so a visit of 24.00 passes in silence.
    EXPECT_TRUE(ValidateNewEntry(entry("12/12/2026 8:00 AM", "12/13/2026 8:00 AM", "24.00")).ok);
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(TimeSheetEntryTest, AddWritesEveryColumnFromTheSessionAndTheEditor) {
    // The clock is fixed at 1:07 AM, eight minutes before the time out in the editor, so the
    // stored log out can be told apart from the time out.
    vb::SetClockForTests(QDateTime(QDate(2004, 5, 4), QTime(1, 7)));
    // From 10:00 PM to 1:15 AM is 3.25 hours, split into 3.00 regular and 0.25 overtime. The visit
    // crosses midnight, so the time in and time out dates differ as well.
    EntryValues v = Values("5/3/04 10:00 PM", "5/4/04 1:15 AM", "3.25", "3.00", "0.25");
    v.date = "5/1/04"; // the Date picker changed: the session start decides
    // The log in comes from the session start passed here, 10:02 PM, and the log out from the time
    // passed last. The editor's own log fields hold 10:00 PM and 1:15 AM and must not be what is
    // stored.
    ASSERT_EQ(AddEntry(v, "Zazi Vev", "5/3/04 10:02 PM", "9:00 PM|Bath|Evening bath|Zazi Vev|", vb::Now()),
              WriteResult::Written);
    EXPECT_TRUE(msgBoxes.empty());
    // The newest row has the highest ID, which finds the entry just added, as AddEntry returns a
    // result and no ID.
    const int32_t id = db->Scalar("SELECT MAX([ID]) FROM [Work Journal]").toLong();
    EXPECT_EQ(vb::TextOf(Column(id, "name")), "Zazi Vev");
    // The session start gives 5/3; the picker's 5/1 must not reach the row.
    EXPECT_EQ(Text(id, "Date", "m/d/yy"), "5/3/04");
    EXPECT_EQ(vb::CCur(Column(id, "Hours")), Cents(325));
    EXPECT_EQ(vb::CCur(Column(id, "RegHours")), Cents(300));
    EXPECT_EQ(vb::CCur(Column(id, "OTHours")), Cents(25));
    EXPECT_FALSE(Column(id, "PaidFor").toBool());
    EXPECT_EQ(Text(id, "PaymentDate", "m/d/yy"), "5/4/04");
    // The rates are copied into the row when it is made: 12.50 for regular time and 18.75, one and
    // a half times that, for overtime.
    EXPECT_EQ(vb::CCur(Column(id, "regrate")), Cents(1250));
    EXPECT_EQ(vb::CCur(Column(id, "otrate")), Cents(1875));
    // The amount is 3.00 x 12.50 = 37.50 plus 0.25 x 18.75 = 4.6875, so 42.1875. It is stored to
    // four decimals and not rounded to cents.
    EXPECT_EQ(vb::CCur(Column(id, "Amount")), vb::Currency::fromDouble(37.5 + 4.6875));
    EXPECT_EQ(Text(id, "TimeInDate", "m/d/yy"), "5/3/04");
    EXPECT_EQ(Text(id, "TimeInTime", "h:Nn AMPM"), "10:00 PM");
    EXPECT_EQ(Text(id, "loginTime", "h:Nn AMPM"), "10:02 PM");
    EXPECT_EQ(Text(id, "loginDate", "m/d/yy"), "5/3/04");
    EXPECT_EQ(Text(id, "TimeOutDate", "m/d/yy"), "5/4/04");
    EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), "1:15 AM");
    EXPECT_EQ(Text(id, "LogoutTime", "h:Nn AMPM"), "1:07 AM");
    EXPECT_EQ(Text(id, "LogoutDate", "m/d/yy"), "5/4/04");
    EXPECT_EQ(vb::TextOf(Column(id, "Routines")), "9:00 PM|Bath|Evening bath|Zazi Vev|");
    // Dates and times compare as such in the readers' queries.
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM [Work Journal] WHERE [TimeInDate] = ?", {vb::DateValue("5/3/04")}).toLong(), 1);
    // The shared recordset sees the row.
    EXPECT_EQ(quorvtest::SessionRecordset("Work Journal")->RecordCount(), 1);

    // A second visit of the day is a second row.
    ASSERT_EQ(AddEntry(v, "Zazi Vev", "5/3/04 10:02 PM", "", vb::Now()), WriteResult::Written);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM [Work Journal] WHERE [name] = 'Zazi Vev'").toLong(), 2);
}

TEST_F(TimeSheetEntryTest, AddRefusesAnUnknownAssistantAndReportsAFailedWrite) {
    const EntryValues v = Values("5/3/04 9:00 AM", "5/3/04 11:00 AM", "2.00", "2.00", "0.00");
    // The values are good, so the name is the only reason to refuse. The result tells the caller
    // why, and the user has already been told by the box.
    EXPECT_EQ(AddEntry(v, "Nobody", "5/3/04 9:00 AM", "", vb::Now()), WriteResult::NoAssistant);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to add time sheet\r\nentry.\r\n\r\nYou were not recognized as a valid   \r\n"
                                  "assistant.\r\n\r\nSee the client/employer to validate  \r\nyou and try again.\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbCritical);

    // The shared recordset is gone (the data file closed under it): not saved, said so.
    msgBoxes.clear();
    quorvtest::SessionRecordset("Work Journal")->Close();
    EXPECT_EQ(AddEntry(v, "Zazi Vev", "5/3/04 9:00 AM", "", vb::Now()), WriteResult::Failed);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("not saved"));
    // The table is read through the database itself, which is still open. Zero rows covers both
    // attempts, the unknown name and the failed write.
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM [Work Journal]").toLong(), 0);
}

TEST_F(TimeSheetEntryTest, UpdateKeepsCreationValuesAndNullColumns) {
    const int32_t id = AddEntryRow("Zazi Vev", "5/3/04", 8.5, 0);
    // Two columns are emptied directly, to see whether an update keeps a null as a null.
    db->Execute("UPDATE [Work Journal] SET [loginTime] = NULL, [LogoutDate] = NULL WHERE [ID] = ?", {id});
    const std::optional<StoredEntry> stored = ReadEntry(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Zazi Vev");
    EXPECT_EQ(stored->values.timeInTime, "9:00 AM");
    EXPECT_EQ(stored->values.regular, "8.50");
    // A null time reads back as empty text and not as midnight.
    EXPECT_TRUE(stored->values.loginTime.isEmpty());

    // The edit starts from the stored values, as an editor would, so untouched fields pass through
    // reading and writing too. The new time out makes the day 9 hours, 8.00 regular plus 1.00
    // overtime.
    EntryValues v = stored->values;
    v.timeOutTime = "6:00 PM";
    v.regular = "8.00";
    v.overtime = "1.00";
    v.loginTime = "12:00 AM"; // what the empty picker shows
    v.logoutDate = "12:00 AM";
    ASSERT_EQ(UpdateEntry(id, v), WriteResult::Written);
    EXPECT_EQ(Text(id, "TimeOutTime", "h:Nn AMPM"), "6:00 PM");
    EXPECT_EQ(vb::CCur(Column(id, "RegHours")), Cents(800));
    EXPECT_EQ(vb::CCur(Column(id, "OTHours")), Cents(100));
    // The picker's "12:00 AM" must not turn a column that was null into a real midnight.
    EXPECT_TRUE(Column(id, "loginTime").isNull());
    EXPECT_TRUE(Column(id, "LogoutDate").isNull());
    // Hours and rates as created; Amount at the assistant's current rates.
    EXPECT_EQ(vb::CCur(Column(id, "Hours")), Cents(850));
    EXPECT_EQ(vb::CCur(Column(id, "regrate")), Cents(1000));
    EXPECT_EQ(vb::CCur(Column(id, "otrate")), Cents(1500));
    // With the current rates of 12.50 and 18.75 this is 8 x 12.50 + 1 x 18.75 = 118.75. At the
    // row's own rates of 10.00 and 15.00 it would have been 95.00.
    EXPECT_EQ(vb::CCur(Column(id, "Amount")), Cents(8 * 1250 + 1875));
    EXPECT_TRUE(msgBoxes.empty());

    // An entry of an assistant no longer on the list is left alone.
    const int32_t other = AddEntryRow("Gone", "5/3/04", 2, 0);
    EXPECT_EQ(UpdateEntry(other, v), WriteResult::NoAssistant);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Unable to update time sheet\r\nentry.\r\n\r\nThe assistant's user name was not found "
                                  "on the   \r\nlist of attendant users.\r\n\r\n");
    // Still the 2.00 it was created with, where the edit carried 8.00, so the refusal came before
    // anything was written.
    EXPECT_EQ(vb::CCur(Column(other, "RegHours")), Cents(200));
    // A deleted entry is not written.
    msgBoxes.clear();
    EXPECT_EQ(UpdateEntry(99999, v), WriteResult::NotFound);
}

TEST_F(TimeSheetEntryTest, DetailsTextLines) {
    const int32_t id = AddEntryRow("Zazi Vev", "5/3/04", 7.5, 1.25);
    // The time out moves to 1:15 PM while the log out stays at 5:31 PM, so the text can't show one
    // in place of the other.
    db->Execute("UPDATE [Work Journal] SET [TimeOutTime] = ? WHERE [ID] = ?", {vb::TimeValue("1:15 PM"), id});
    const std::optional<QString> text = EntryDetailsText(QString::number(id));
    ASSERT_TRUE(text);
    const QStringList lines = text->split(kCrLf);
    ASSERT_EQ(lines.size(), 17); // sixteen lines, each ending with a line break
    EXPECT_EQ(lines[0], "Entry for Zazi Vev");
    // This line and the time in use the short date helper, so the test calls it as well. The time
    // out and both log lines are expected as plain 5/3/04.
    EXPECT_EQ(lines[1], "on " + modProbDomainFinancial::ShortDateText(vb::DateValue("5/3/04")));
    EXPECT_EQ(lines[3], "TIMES");
    EXPECT_EQ(lines[5], "Time In: " + modProbDomainFinancial::ShortDateText(vb::DateValue("5/3/04")) + " 9:00 AM");
    EXPECT_EQ(lines[6], "Time Out: 5/3/04 1:15 PM");
    EXPECT_EQ(lines[8], "Log In: 5/3/04 9:03 AM");
    EXPECT_EQ(lines[9], "Log Out: 5/3/04 5:31 PM");
    EXPECT_EQ(lines[11], "HOURS");
    EXPECT_EQ(lines[13], "Regular: 7.50");
    EXPECT_EQ(lines[14], "Overtime: 1.25");
    // The total is the stored 7.50 + 1.25. The times shown span just 4.25 hours, so the details
    // don't work the hours out again from the times.
    EXPECT_EQ(lines[15], "Total: 8.75");
    EXPECT_EQ(lines[16], "");
    // Empty text, text that is no whole number, a lone space and an ID with no row all give no
    // text, so a caller has one result to test for.
    for (const QString id : {"", "12a", " ", "424242"})
        EXPECT_FALSE(EntryDetailsText(id)) << id.toStdString();
}
