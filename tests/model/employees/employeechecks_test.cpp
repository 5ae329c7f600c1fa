/*
 * Tests the validation of an employee's entries: CheckEntries returns the first refusal as a kind,
 * a page, a box and an item, or kind None with page 0 when nothing is wrong. A table of cases
 * alters a valid set of entries and compares these four parts. Names, logins and passcodes are
 * matched against the two rows that SetUp inserts and against the Master's values carried in the
 * entries. Further tests cover the editing of an existing row and the helpers for social security
 * numbers and pay rates.
 */
#include "model/employees/employeechecks.h"

#include "core/dataschema.h"
#include "employeesdb.h"

#include <functional>

using namespace modEmployeeChecks;
using Kind = CheckFailure::Kind;

class EmployeeChecks : public EmployeesDb {
protected:
    void SetUp() override {
        EmployeesDb::SetUp();
        // Anne and Bob are the rows the uniqueness cases collide with. The base SetUp must have
        // run by now, because it opens the database that db() returns.
        db().Execute("INSERT INTO [Assistants] ([name], [login], [password]) VALUES "
                     "('Anne', 'annelogin', 'annepass'), ('Bob', 'boblogin', 'bobpass')");
    }
    // Entries that pass every check: a new United States assistant.
    static EmployeeEntries Valid() {
        EmployeeEntries e;
        e.friendlyName = "Carl";
        e.login = "carllogin";
        e.password = "carlpass";
        e.firstName = "Carl";
        e.lastName = "Moss";
        // Zero with a dollar sign and a plain decimal without one both have to pass as rates.
        e.regularRate = "$0.00";
        e.overtimeRate = "15.37";
        e.today = vb::DateSerial(2026, 3, 10);
        // Equal dates are within the rules, so a raise moved back by a single day is enough to be
        // refused.
        e.hireDate = e.releaseDate = e.lastRaise = e.today;
        e.dob = vb::DateSerial(1990, 1, 1);
        // The cases "pat" and "patlogin" clash with these values, so the comparison ignores case.
        // With failedMasterRead set, even the free name Carl is refused as in use.
        e.masterName = "Pat";
        e.masterLogin = "PatLogin";
        e.masterPassword = "PatPass";
        return e;
    }
};

TEST_F(EmployeeChecks, FirstRefusalNamesPageBoxAndMessage) {
    struct Case {
        const char* what;
        std::function<void(EmployeeEntries&)> change;
        Kind kind;
        int page;
        // The item stays empty for a pass and for the FriendlyNameBox, LoginBox and PasscodeBox
        // kinds.
        QString box, item;
    };
    // Must be the same day as in Valid(), since cases work with offsets from it. As a birth date,
    // today + 0.5 passes and today + 1 is refused, so only the day counts.
    const vb::Date today = vb::DateSerial(2026, 3, 10);
    // The login cases fix the length limits: 3 characters are refused, 4 and 14 pass. Fifteen are
    // too many for a passcode. A zip passes as 5 digits, a hyphen and 4 more, but not as 6 digits
    // or as 5 and 3.
    const QList<Case> cases = {
        {"valid", [](EmployeeEntries&) {}, Kind::None, 0, "", ""},
        {"blank friendly name", [](EmployeeEntries& e) { e.friendlyName = ""; }, Kind::FriendlyNameBox, 1,
         "qvtxt(118)", ""},
        {"path character", [](EmployeeEntries& e) { e.friendlyName = "a/b"; }, Kind::InvalidNameChars, 1,
         "qvtxt(118)", "Friendly Name"},
        {"leading dot", [](EmployeeEntries& e) { e.friendlyName = ".hidden"; }, Kind::InvalidNameChars, 1,
         "qvtxt(118)", "Friendly Name"},
        // The document folders cannot hold an apostrophe.
        {"apostrophe", [](EmployeeEntries& e) { e.friendlyName = "O'Brien"; }, Kind::InvalidNameChars, 1,
         "qvtxt(118)", "Friendly Name"},
        {"bar", [](EmployeeEntries& e) { e.friendlyName = "A|B"; }, Kind::InvalidNameChars, 1, "qvtxt(118)",
         "Friendly Name"},
        {"hyphen and blank", [](EmployeeEntries& e) { e.friendlyName = "Mary-Jo Ann"; }, Kind::None, 0, "", ""},
        {"Master reserved", [](EmployeeEntries& e) { e.friendlyName = "MASTER"; }, Kind::ValueInUse, 1,
         "qvtxt(118)", "friendly name"},
        {"Master's own name", [](EmployeeEntries& e) { e.friendlyName = "pat"; }, Kind::ValueInUse, 1,
         "qvtxt(118)", "friendly name"},
        {"taken name", [](EmployeeEntries& e) { e.friendlyName = "ANNE"; }, Kind::ValueInUse, 1, "qvtxt(118)",
         "friendly name"},
        {"login of 3", [](EmployeeEntries& e) { e.login = "abc"; }, Kind::LoginBox, 1, "qvtxt(121)", ""},
        {"login of 4", [](EmployeeEntries& e) { e.login = "abcd"; }, Kind::None, 0, "", ""},
        {"login of 14", [](EmployeeEntries& e) { e.login = "abcdefghijklmn"; }, Kind::None, 0, "", ""},
        {"login with bar", [](EmployeeEntries& e) { e.login = "ab|cd"; }, Kind::BarOrQuote, 1, "qvtxt(121)",
         "User Name"},
        {"passcode of 15", [](EmployeeEntries& e) { e.password = "abcdefghijklmno"; }, Kind::PasscodeBox, 1,
         "qvtxt(120)", ""},
        {"passcode with quote", [](EmployeeEntries& e) { e.password = "ab\"cd"; }, Kind::BarOrQuote, 1,
         "qvtxt(120)", "Passcode"},
        {"Master's login", [](EmployeeEntries& e) { e.login = "patlogin"; }, Kind::ValueInUse, 1, "qvtxt(121)",
         "user name"},
        {"taken login", [](EmployeeEntries& e) { e.login = "BOBLOGIN"; }, Kind::ValueInUse, 1, "qvtxt(121)",
         "user name"},
        {"taken passcode", [](EmployeeEntries& e) { e.password = "AnnePass"; }, Kind::ValueInUse, 1, "qvtxt(120)",
         "passcode"},
        {"Master row unreadable", [](EmployeeEntries& e) { e.failedMasterRead = true; }, Kind::ValueInUse, 1,
         "qvtxt(118)", "friendly name"},
        {"release before hire, not inactive",
         [&](EmployeeEntries& e) { e.releaseDate = today - 5; }, Kind::None, 0, "", ""},
        {"release before hire, inactive",
         [&](EmployeeEntries& e) {
             // The same release date passes in the case before, because it is held against the
             // hire date only for an inactive employee.
             e.inactive = true;
             e.releaseDate = today - 5;
         },
         Kind::InvalidSelection, 1, "qvdt(102)", "Deactivation Date"},
        {"bad e-mail", [](EmployeeEntries& e) { e.email = "nobody"; }, Kind::InvalidValue, 1, "qvtxt(104)",
         "Email Address"},
        {"no first name", [](EmployeeEntries& e) { e.firstName = ""; }, Kind::MissingValue, 1, "qvtxt(101)",
         "First Name"},
        {"no last name", [](EmployeeEntries& e) { e.lastName = ""; }, Kind::MissingValue, 1, "qvtxt(103)",
         "Last Name"},
        {"blank rate", [](EmployeeEntries& e) { e.regularRate = ""; }, Kind::InvalidValue, 1, "qvtxt(117)",
         "Hourly Pay Rate"},
        {"two points", [](EmployeeEntries& e) { e.overtimeRate = "12.5.0"; }, Kind::InvalidValue, 1, "qvtxt(119)",
         "Overtime Hourly Pay Rate"},
        {"one-letter address", [](EmployeeEntries& e) { e.address1 = "A"; }, Kind::InvalidValue, 2, "qvtxt(105)",
         "Address"},
        {"two-letter city", [](EmployeeEntries& e) { e.city = "Ab"; }, Kind::None, 0, "", ""},
        {"one-letter city", [](EmployeeEntries& e) { e.city = "A"; }, Kind::InvalidValue, 2, "qvtxt(106)",
         "City Name"},
        {"zip of 5+4", [](EmployeeEntries& e) { e.zip = "12345-6789"; }, Kind::None, 0, "", ""},
        {"zip of 6", [](EmployeeEntries& e) { e.zip = "123456"; }, Kind::InvalidValue, 2, "qvtxt(107)",
         "Zip Code"},
        {"zip of 5+3", [](EmployeeEntries& e) { e.zip = "12345-678"; }, Kind::InvalidValue, 2, "qvtxt(107)",
         "Zip Code"},
        {"postal code of one",
         [](EmployeeEntries& e) {
             // Outside the United States the zip box is reported as Postal Code, and one character
             // is too short for it.
             e.unitedStates = false;
             e.zip = "K";
         },
         Kind::InvalidValue, 2, "qvtxt(107)", "Postal Code"},
        {"region of one",
         [](EmployeeEntries& e) {
             // A region of one letter is refused like a city of one letter, but under its own box.
             e.unitedStates = false;
             e.region = "Q";
         },
         Kind::InvalidValue, 2, "qvtxt(122)", "Region"},
        {"day phone 3-2-4",
         [](EmployeeEntries& e) {
             // The first and last parts have the right length, so the two-digit middle part alone
             // causes the refusal, reported at box 109 and not at the area code's 108.
             e.dayA = "555";
             e.dayB = "12";
             e.dayC = "3456";
         },
         Kind::InvalidValue, 2, "qvtxt(109)", "Day Phone Number"},
        {"day area with letter",
         [](EmployeeEntries& e) {
             // Three characters is the right length, so it is the letter that fails; the area code
             // has its own box and item name.
             e.dayA = "5a5";
             e.dayB = "123";
             e.dayC = "3456";
         },
         Kind::InvalidValue, 2, "qvtxt(108)", "Day Phone Area Code"},
        {"foreign day phone, only c",
         [](EmployeeEntries& e) {
             // With only the last part filled in, the refusal points to the empty first box, not
             // to the one that holds the digits.
             e.unitedStates = false;
             e.dayC = "12";
         },
         Kind::MissingValue, 2, "qvtxt(108)", "Day Phone Prefix"},
        {"foreign day phone a and b",
         [](EmployeeEntries& e) {
             // The 3-3-4 grouping is not asked for outside the United States: single digits pass,
             // and the last part may stay blank.
             e.unitedStates = false;
             e.dayA = "1";
             e.dayB = "2";
         },
         Kind::None, 0, "", ""},
        {"emergency phone",
         [](EmployeeEntries& e) {
             // The number 555-123-12 is two digits short in its last part, and the refusal carries
             // the emergency phone's own box and name.
             e.emergencyA = "555";
             e.emergencyB = "123";
             e.emergencyC = "12";
         },
         Kind::InvalidValue, 2, "qvtxt(4)", "Emergency Phone Number"},
        {"ssn with hyphens", [](EmployeeEntries& e) { e.ssn = "123-45-6789"; }, Kind::None, 0, "", ""},
        {"ssn 3-2-3", [](EmployeeEntries& e) { e.ssn = "123-45-678"; }, Kind::InvalidValue, 3, "qvtxt(114)",
         "Social Security Number"},
        {"foreign ssn untested",
         [](EmployeeEntries& e) {
             // A lone x could not pass the 3-2-4 digit form, so None shows that the form is not
             // applied to foreign entries.
             e.unitedStates = false;
             e.ssn = "x";
         },
         Kind::None, 0, "", ""},
        {"born tomorrow", [&](EmployeeEntries& e) { e.dob = today + 1; }, Kind::InvalidSelection, 3, "qvdt(100)",
         "Date Of Birth"},
        {"born today", [&](EmployeeEntries& e) { e.dob = today + 0.5; }, Kind::None, 0, "", ""},
        {"raise before hire", [&](EmployeeEntries& e) { e.lastRaise = today - 1; }, Kind::InvalidSelection, 3,
         "qvdt(103)", "Last Raise Date"},
    };
    for (const Case& c : cases) {
        // A fresh set per case keeps one change from leaking into the next, so the refusal can be
        // traced to that case alone.
        EmployeeEntries e = Valid();
        c.change(e);
        const CheckFailure f = CheckEntries(e);
        // The loop goes on after a mismatch, so the case name in the message is what tells which
        // entry failed.
        EXPECT_EQ(f.kind, c.kind) << c.what;
        EXPECT_EQ(f.page, c.page) << c.what;
        EXPECT_EQ(f.box, c.box) << c.what;
        EXPECT_EQ(f.item, c.item) << c.what;
    }
}

TEST_F(EmployeeChecks, EditModeSparesTheEditedRowOnly) {
    EmployeeEntries e = Valid();
    e.newMode = false;
    // Picks the row that the uniqueness checks leave out, so Anne's own login and passcode do not
    // clash with themselves, even when typed in another case.
    e.editedName = "Anne";
    e.friendlyName = "Anne";
    e.login = "ANNELOGIN";
    e.password = "annepass";
    EXPECT_FALSE(CheckEntries(e).failed());
    // Edit mode has no uniqueness check for the friendly name, nor the path test.
    e.login = "BobLogin";
    // Bob's row is not the edited one and still counts as taken, whatever the capitals.
    EXPECT_EQ(CheckEntries(e).item, "user name");
    // Putting Anne's login back leaves the passcode as the one clash.
    e.login = "annelogin";
    e.password = "BOBPASS";
    EXPECT_EQ(CheckEntries(e).item, "passcode");
}

TEST_F(EmployeeChecks, SocialSecurityNumberGetsItsHyphens) {
    EXPECT_EQ(HyphenateSsn("123456789"), "123-45-6789");
    EXPECT_EQ(HyphenateSsn("123-45-6789"), "123-45-6789");
    // Old hyphens are dropped before the nine digits are grouped 3-2-4, so misplaced ones move.
    EXPECT_EQ(HyphenateSsn("12-345-6789"), "123-45-6789");
    // Text that does not hold nine digits comes back unchanged.
    EXPECT_EQ(HyphenateSsn("12ab"), "12ab");
    EXPECT_EQ(HyphenateSsn(""), "");
    EXPECT_TRUE(IsRate("$1,250.00"));
    EXPECT_TRUE(IsRate("0"));
    EXPECT_FALSE(IsRate("1.2.3"));
    // What the row cannot hold, and rates below zero.
    EXPECT_FALSE(IsRate("999999999999999"));
    EXPECT_FALSE(IsRate("-0.01"));
    // Parentheses mark a negative amount, so this is minus five dollars and falls under the same
    // rule as -0.01.
    EXPECT_FALSE(IsRate("($5.00)"));
}
