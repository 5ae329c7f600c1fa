/*
 * Checks the functions that look up, change and delete assistants against a real data file holding
 * one Master and three assistants. Rows are written by plain SQL, the functions are called, and
 * the stored fields are read back. Two stored texts run through the tests: the withholding list,
 * with three fields to a tax, and the day's routines, with four fields to a group, where each
 * field ends in a bar. Dates and the split between past and coming routines depend on the fixed
 * clock, 3/10/26 at 9:30 AM.
 */
#include "model/employees/assistantrecords.h"

#include "core/dataschema.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "model/schedule/schedulestring.h"
#include "platform/vbdate.h"
#include "employeesdb.h"
#include "sessionguard.h"

#include <QDir>
#include <QRegularExpression>

using namespace modProbDomainEmployees;
using modUserMail::GetEmailForName;

class AssistantRecords : public EmployeesDb {
protected:
    void SetUp() override {
        EmployeesDb::SetUp();
        // The apostrophe in the Master's name is there on purpose: the lookup by name has to cope
        // with it.
        db().Execute("INSERT INTO [Master] ([name], [email]) VALUES (?, ?)", {"Pat O'Neil", "pat@example.org"});
        // Anne and ann differ by one letter and by case, which exposes a lookup that matches part
        // of a name. The blank address of ann and the inactive Bob supply the other edge cases.
        for (const auto& [name, email, active] : {std::tuple{"Anne", "anne@example.org", true},
                                                  std::tuple{"ann", "", true}, std::tuple{"Bob", "bob@x.org", false}})
            db().Execute("INSERT INTO [Assistants] ([name], [email], [active]) VALUES (?, ?, ?)",
                         {QString(name), QString(email), active});
        // The rows went in by SQL, past the session's recordsets, so those are read again.
        Requery();
    }
    static void AddPlan(vb::Date day, const QString& routines) {
        db().Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)", {day, routines});
        // The insert bypasses the session's open recordset, which would otherwise still hold the
        // rows from before it.
        quorvtest::SessionRecordset("Routine Schedule")->Requery();
    }
    static QString Plan(vb::Date day) {
        return vb::TextOf(db().Scalar("SELECT [Routines] FROM [Routine Schedule] WHERE [Date] = ?", {day}));
    }
};

TEST_F(AssistantRecords, NamesByFilterInNameOrderIgnoringCase) {
    // Ignoring case, ann sorts first as the start of anne; by character code the capital A would
    // put Anne first. The filter word is matched without case as well, and an unknown word gives
    // an empty list, not all names.
    EXPECT_EQ(AssistantNames("active"), QStringList({"ann", "Anne"}));
    EXPECT_EQ(AssistantNames("Inactive"), QStringList({"Bob"}));
    EXPECT_EQ(AssistantNames("ALL"), QStringList({"ann", "Anne", "Bob"}));
    EXPECT_TRUE(AssistantNames("Some").isEmpty());
}

TEST_F(AssistantRecords, EmailOfTheMasterOrAnAssistantByWholeName) {
    EXPECT_EQ(GetEmailForName("pat o'neil"), "pat@example.org");
    EXPECT_EQ(GetEmailForName("ANNE"), "anne@example.org");
    // This matches ann, whose address is blank, and must not run on to Anne. An empty result
    // therefore stands for a blank address as well as for an unknown name.
    EXPECT_EQ(GetEmailForName("Ann"), "");
    EXPECT_EQ(GetEmailForName("An"), "");
    EXPECT_EQ(GetEmailForName("Nobody"), "");
}

TEST_F(AssistantRecords, CountsAndLookUps) {
    EXPECT_EQ(CountActiveAssistants(), 2);
    EXPECT_TRUE(IsActiveAssistantName("ANNE"));
    EXPECT_FALSE(IsActiveAssistantName("Bob"));
    EXPECT_FALSE(IsActiveAssistantName("Nobody"));

    // The login is stored in capitals and asked in small letters, and the passcode the other way
    // round, so both counts depend on ignoring case.
    db().Execute("UPDATE [Assistants] SET [login] = 'BOB', [password] = 'Secret1' WHERE [name] = 'Bob'");
    EXPECT_EQ(CountAssistantsWithValue("login", "bob"), 1);
    EXPECT_EQ(CountAssistantsWithValue("password", "SECRET1"), 1);
    EXPECT_EQ(CountAssistantsWithValue("name", "anne"), 1);
    // Only the three login fields may be asked; anything else would reach the SQL text.
    EXPECT_EQ(CountAssistantsWithValue("email", "bob@x.org"), 0);
    EXPECT_EQ(CountAssistantsWithValue("name] = 'x' OR [name", "x"), 0);

    // A name holding a double quote finds only itself.
    db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {"Al \"Big\" Jones", true});
    EXPECT_EQ(CountAssistantsWithValue("name", "Al \"Big\" Jones"), 1);
    // The text up to the first quote is not a name of its own, so it must find nothing.
    EXPECT_EQ(CountAssistantsWithValue("name", "Al \""), 0);
    EXPECT_TRUE(IsActiveAssistantName("Al \"Big\" Jones"));

    db().Execute("DELETE FROM [Assistants]");
    // With no rows left the count is 0 and not an error.
    EXPECT_EQ(CountActiveAssistants(), 0);
}

TEST_F(AssistantRecords, FirstFreeAttendantNumberIgnoresCase) {
    EXPECT_EQ(FirstFreeAttendantNumber(), 1);
    db().Execute("INSERT INTO [Assistants] ([name]) VALUES ('myattendant1'), ('MyAttendant2'), ('MyAttendant4')");
    // Numbers 1, 2 and 4 are taken, so the gap at 3 is filled before 5 is used. The first name is
    // in small letters and still counts as taken.
    EXPECT_EQ(FirstFreeAttendantNumber(), 3);
    const QString a = DefaultPasscode(3), b = DefaultPasscode(3);
    // The passcode is eight small letters followed by the number passed in, here 3.
    EXPECT_TRUE(QRegularExpression("^[a-z]{8}3$").match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b); // a fixed word would open every kept proposal
}

TEST_F(AssistantRecords, WithholdingListKeepsCheckOrderAndOneEntryPerTax) {
    QString list = AddWithholding("", "FIT", "Married", "2");
    list = AddWithholding(list, "Medicare", "", "");
    // Each tax takes three fields, name, filing status and exemptions, each closed by a bar.
    // Medicare has no details, so its two empty fields leave three bars in a row.
    EXPECT_EQ(list, "FIT|Married|2|Medicare|||");
    list = RemoveWithholding(list, "fit");
    list = AddWithholding(list, "FIT", "Single", "1");
    // Removing FIT and adding it again moves it to the end, so the list follows the order of
    // adding. Removal ignores case: "fit" took out FIT.
    EXPECT_EQ(list, "Medicare|||FIT|Single|1|");
    EXPECT_EQ(WithholdingNames(list), QStringList({"Medicare", "FIT"}));
    // Taking out the last tax leaves an empty text with no stray bars, and removing from an empty
    // list is harmless.
    EXPECT_EQ(RemoveWithholding(RemoveWithholding(list, "FIT"), "Medicare"), "");
    EXPECT_EQ(RemoveWithholding("", "FIT"), "");

    EXPECT_EQ(WithholdingDetailsText("FIT", "Married", "2"), "Filing Status:  Married\r\nExemptions:  2");
    EXPECT_EQ(WithholdingDetailsText("Medicare", "", ""), "None required.");
    // For this tax the exemptions are left out even though 2 is passed, and the status line keeps
    // its line break.
    EXPECT_EQ(WithholdingDetailsText("eic", "Married with spouse filing EIC", "2"),
              "Filing Status:  Married with spouse filing EIC\r\n");
}

TEST_F(AssistantRecords, AssistantWithholdingReadsTheRowOnlyForTaxesWithPreferences) {
    db().Execute("UPDATE [Assistants] SET [Withholdings] = 'Medicare|||FIT|Married|2|' WHERE [name] = 'Anne'");
    // The pair is filing status, then exemptions. Both the tax and the name are matched without
    // case.
    EXPECT_EQ(GetAssistantWithholding("fit", "anne"), (std::array<QString, 2>{"Married", "2"}));
    // Medicare is in the stored list, yet the pair is empty, the same answer as for Bob without a
    // list and for a name without a row.
    EXPECT_EQ(GetAssistantWithholding("Medicare", "Anne"), (std::array<QString, 2>{}));
    EXPECT_EQ(GetAssistantWithholding("FIT", "Bob"), (std::array<QString, 2>{}));
    EXPECT_EQ(GetAssistantWithholding("FIT", "Nobody"), (std::array<QString, 2>{}));
}

TEST_F(AssistantRecords, PanelShowsPrivateLinesOnlyToTheMasterAndTheAssistant) {
    db().Execute("UPDATE [Assistants] SET [login] = 'annie', [password] = 'pw12', [first_name] = 'Anne', "
                 "[last_name] = 'Lee', [country] = 'United States', [social_security_number] = '', "
                 "[dob] = ?, [hire_date] = ?, [regular_hourly_rate] = ?, [overtime_hourly_rate] = ?, "
                 "[last_raise] = ?, [annotations] = 'Likes tea', [emergency_last_name] = 'Lee' "
                 "WHERE [name] = 'Anne'",
                 {vb::DateSerial(1990, 5, 4), vb::DateSerial(2024, 1, 2), vb::Currency::fromCents(1250),
                  vb::Currency::fromCents(1875), vb::DateSerial(2025, 6, 1)});
    // The arguments name the assistant shown and then the person looking. The names are given in
    // other cases than the stored ones, here and in the next call.
    const auto master = AssistantPanelTexts("anne", "master", true);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->legalName, "Lee, Anne");
    // A blank social security number shows as blank, while an official number that was not filled
    // in shows as unknown.
    EXPECT_EQ(master->identification, "Friendly Name: Anne\r\nUser Name: annie\r\nPasscode: pw12\r\n"
                                      "Social Security Number: \r\nD.O.B.: 5/4/1990\r\nOffical ID No.: unknown\r\n"
                                      "Hire Date: 1/2/2024\r\nStatus: ACTIVE");
    EXPECT_EQ(master->pay, "Reg. Rate/Hr.: $12.50\r\nO.T. Rate/Hr.: $18.75\r\nLast Raise: 6/1/2025\r\n");
    EXPECT_EQ(master->notes, "Likes tea");
    // Just the emergency last name is stored, and that alone is not enough for a contact name.
    EXPECT_TRUE(master->address.contains("Emergency Contact Name: unknown"));

    const auto self = AssistantPanelTexts("Anne", "ANNE", false);
    EXPECT_EQ(self->identification, master->identification);
    // The assistant sees the same identification as the Master and the same rates, but not the
    // last raise or the notes.
    EXPECT_EQ(self->pay, "Reg. Rate/Hr.: $12.50\r\nO.T. Rate/Hr.: $18.75\r\n");
    EXPECT_EQ(self->notes, "");

    // Bob gets the short form although the last argument is true, so that argument does not open
    // the private lines by itself.
    const auto other = AssistantPanelTexts("Anne", "Bob", true);
    EXPECT_EQ(other->identification, "Friendly Name: Anne\r\nUser Name: annie\r\nStatus: ACTIVE");
    EXPECT_EQ(other->pay, "");

    db().Execute("UPDATE [Assistants] SET [country] = 'Canada', [active] = 0, [release_date] = ? "
                 "WHERE [name] = 'Anne'",
                 {vb::DateSerial(2026, 2, 1)});
    const auto inactive = AssistantPanelTexts("Anne", "Master", true);
    // The label of the number depends on the country: it changes once United States is replaced by
    // Canada.
    EXPECT_TRUE(inactive->identification.contains("\r\nEmployee ID No.: unknown\r\n"));
    EXPECT_TRUE(inactive->identification.endsWith("\r\nStatus: INACTIVE as of 2/1/2026"));
    // An unknown name gives an empty optional, which callers must test before reading the texts.
    EXPECT_FALSE(AssistantPanelTexts("Nobody", "Master", true));
}

TEST_F(AssistantRecords, DeactivatingNotesTheDayAndTakesTheAssistantOffWhatIsToCome) {
    const vb::Date today = vb::DateSerial(2026, 3, 10);
    // The clock stands at 9:30 AM, so at 8:00 the bath is past and at 10:00 the lunch is still to
    // come.
    AddPlan(today, "8:00 AM|Bath||Anne|10:00 AM|Lunch||Anne|");
    AddPlan(today + 1, "8:00 AM|Bath||anne|9:00 AM|Walk||Bob|");
    db().Execute("UPDATE [Assistants] SET [annotations] = 'First line' WHERE [name] = 'Anne'");

    ASSERT_TRUE(SetAssistantActive("Anne", false));
    EXPECT_EQ(Field("Anne", "active"), "False");
    // The dated line is added below the existing notes after a blank line and does not replace
    // them.
    EXPECT_EQ(Field("Anne", "annotations"), "First line\r\n\r\nDeactivated 3/10/26");
    EXPECT_EQ(db().Scalar("SELECT [release_date] FROM [Assistants] WHERE [name] = 'Anne'").toDate(), today);
    // Past work stays on today's plan and the coming lunch goes. On the next day Anne's group goes
    // although it is written "anne", and Bob's stays.
    EXPECT_EQ(Plan(today), "8:00 AM|Bath||Anne|");
    EXPECT_EQ(Plan(today + 1), "9:00 AM|Walk||Bob|");

    ASSERT_TRUE(SetAssistantActive("Anne", true));
    EXPECT_EQ(Field("Anne", "active"), "True");
    EXPECT_EQ(Field("Anne", "annotations"), "First line\r\n\r\nDeactivated 3/10/26\r\n\r\nReactivated 3/10/26");
    // Reactivating does not put back the groups removed earlier; the plan still holds Bob's alone.
    EXPECT_EQ(Plan(today + 1), "9:00 AM|Walk||Bob|");

    // Blank notes take the dated line alone.
    ASSERT_TRUE(SetAssistantActive("ann", false));
    EXPECT_EQ(Field("ann", "annotations"), "Deactivated 3/10/26");
    EXPECT_FALSE(SetAssistantActive("Nobody", false));
}

TEST_F(AssistantRecords, StatusQuestionsNameTheAssistant) {
    // Compared in full because the line breaks and the spaces before them shape the box; the name
    // has to appear in both places.
    EXPECT_EQ(DeactivateQuestion("Anne"),
              "Confirm deactivate assistant.\r\n\r\nAnne will not be available for scheduling\r\nand will be "
              "deleted from your\r\nfuture routine schedule. \r\n\r\nAre you sure you want to deactivate   "
              "\r\nAnne?\r\n\r\n");
    EXPECT_TRUE(ReactivateQuestion("Anne").contains("\r\nNote: Anne will again be available\r\n"));
    EXPECT_TRUE(DeleteQuestion("Anne").contains("permenantly   \r\ndelete employee information on\r\nAnne?"));
}

TEST_F(AssistantRecords, AFailingScheduleWriteChangesNothing) {
    const vb::Date tomorrow = vb::DateSerial(2026, 3, 11);
    AddPlan(tomorrow, "8:00 AM|Bath||Anne|");
    // The trigger makes SQLite refuse any update of a schedule row, so the change fails partway.
    // The status, the notes and the plan must then all be as before, which holds only if they
    // succeed or fail together.
    db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Routine Schedule] BEGIN SELECT RAISE(ABORT, 'locked'); END");

    EXPECT_FALSE(SetAssistantActive("Anne", false));
    EXPECT_EQ(Field("Anne", "active"), "True");
    EXPECT_EQ(Field("Anne", "annotations"), "");
    EXPECT_FALSE(DeleteAssistant("Anne"));
    EXPECT_EQ(CountAssistantsWithValue("name", "Anne"), 1);
    EXPECT_EQ(Plan(tomorrow), "8:00 AM|Bath||Anne|");

    // With the trigger gone the same deletion succeeds, so the refusal above came from the
    // schedule write and from nothing else.
    db().Execute("DROP TRIGGER refuse");
    EXPECT_TRUE(DeleteAssistant("anne"));
    EXPECT_EQ(CountAssistantsWithValue("name", "Anne"), 0);
    EXPECT_EQ(Plan(tomorrow), "");
    // Work journal rows and other assistants stay.
    EXPECT_EQ(AssistantNames("All"), QStringList({"ann", "Bob"}));
}

// The editor refuses new names with an apostrophe because the document folders cannot
// hold one; a row that has such a name (from an older data file) still works everywhere else.
TEST_F(AssistantRecords, AnApostropheNameRoundTripsThroughTheStoredLists) {
    const QString name = "O'Brien";
    db().Execute("INSERT INTO [Assistants] ([name], [email], [active], [Withholdings]) VALUES (?, ?, ?, ?)",
                 {name, "ob@example.org", true, AddWithholding("", "FIT", "Single", "1")});
    EXPECT_EQ(CountAssistantsWithValue("name", "o'brien"), 1);
    EXPECT_TRUE(IsActiveAssistantName(name));
    EXPECT_EQ(GetEmailForName(name), "ob@example.org");
    EXPECT_EQ(GetAssistantWithholding("FIT", name), (std::array<QString, 2>{"Single", "1"}));

    // Schedule strings hold the name as it is.
    const QString plan = modProbDomainScheduleRoutines::WriteScheduleGroups(
        {{"8:00 AM", "Bath", "Warm water", name}, {"9:00 AM", "Walk", "", "Bob"}});
    const auto groups = modProbDomainScheduleRoutines::ReadScheduleGroups(plan);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].Assistant, name);
    EXPECT_TRUE(modProbDomainScheduleRoutines::IsAssistantInSchedule(plan, "o'brien"));
    const vb::Date tomorrow = vb::DateSerial(2026, 3, 11);
    AddPlan(tomorrow, plan);
    db().Execute("INSERT INTO [Work Journal] ([name], [Date], [Routines]) VALUES (?, ?, ?)", {name, tomorrow, plan});
    // Takes the name out of the coming plan but leaves the Work Journal row, which holds the same
    // routines, as a record of the work.
    ASSERT_TRUE(SetAssistantActive(name, false));
    EXPECT_EQ(Plan(tomorrow), "9:00 AM|Walk||Bob|");
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Work Journal] WHERE [name] = ?", {name}).toLong(), 1);

    // No document folder can be made for it.
    EXPECT_FALSE(modValidation::IsValidFileName(name));
    // Asking for the folder does no harm: the name is passed over and nothing is created on disk.
    modFileIO::CreateAssistantFolders({name});
    EXPECT_FALSE(QDir(dataFolder() + "/Employee Documents/Private O'Brien").exists());
    ASSERT_TRUE(DeleteAssistant(name));
    EXPECT_EQ(CountAssistantsWithValue("name", name), 0);
}
