/*
 * Runs CheckEntries over sets of user entries and compares what it reports with a table. A case
 * starts from one acceptable set, changes the fields under test and passes the result to the
 * check. The first test expects a CheckFailure whose kind, tab, box and item name the entry at
 * fault; the second expects failed() to be false, and also tries IsUnitedStates.
 */
#include "core/usersettingschecks.h"

#include <gtest/gtest.h>

using modUserChecks::CheckEntries;
using modUserChecks::CheckFailure;
using modUserChecks::UserEntries;

namespace {
// The starting set must pass as it stands, or a refusal could come from a field the case did not
// touch. The first accepted case below, which changes nothing, proves that it does. Fields not set
// here keep their defaults.
UserEntries Valid() {
    UserEntries e;
    e.firstName = "Jo";
    e.lastName = "Smith";
    e.login = "master";
    e.password = "pass1";
    return e;
}
} // namespace

TEST(UserSettingsChecks, RefusesEachBadEntryWithItsItemAndBox) {
    // `what` labels a failed expectation, `change` edits the valid set, and the rest is the
    // expected failure.
    struct Case {
        const char* what;
        std::function<void(UserEntries&)> change;
        CheckFailure::Kind kind;
        int tab;
        QString box, item;
    };
    using K = CheckFailure;
    // A case touches one field unless the rule spans several, as with the country flag or the
    // three phone parts. A blank required name is Missing, while a name that is too short is
    // Invalid. The zip cases sit around the accepted forms 12345 and 12345-6789: one digit short,
    // one too many, and a three-digit extension.
    const std::vector<Case> cases{
        {"blank first name", [](auto& e) { e.firstName = ""; }, K::Missing, 1, "qvtxt(100)", "First Name"},
        {"one-letter first name", [](auto& e) { e.firstName = "J"; }, K::Invalid, 1, "qvtxt(100)", "First Name"},
        {"long middle initial", [](auto& e) { e.mi = "ABCDE"; }, K::Invalid, 1, "qvtxt(101)", "Middle Initial"},
        {"blank last name", [](auto& e) { e.lastName = ""; }, K::Missing, 1, "qvtxt(102)", "Last Name"},
        {"short last name", [](auto& e) { e.lastName = "S"; }, K::Invalid, 1, "qvtxt(102)", "Last Name"},
        {"short street", [](auto& e) { e.address1 = "1"; }, K::Invalid, 1, "qvtxt(103)", "Street Address"},
        {"short line 2", [](auto& e) { e.address2 = "B"; }, K::Invalid, 1, "qvtxt(104)", "Second Address Line"},
        {"short city", [](auto& e) { e.city = "X"; }, K::Invalid, 1, "qvtxt(116)", "City Name"},
        {"short state abroad",
         [](auto& e) {
             e.unitedStates = false;
             e.state = "Q";
         },
         K::Invalid, 1, "qvtxt(118)", "State/Region"},
        {"four-digit zip", [](auto& e) { e.zip = "1234"; }, K::Invalid, 1, "qvtxt(105)", "Zip Code"},
        {"six-digit zip", [](auto& e) { e.zip = "123456"; }, K::Invalid, 1, "qvtxt(105)", "Zip Code"},
        {"zip+3", [](auto& e) { e.zip = "12345-123"; }, K::Invalid, 1, "qvtxt(105)", "Zip Code"},
        {"short postal code",
         [](auto& e) {
             // Abroad the box stays qvtxt(105), but the item is expected as Postal Code instead of
             // Zip Code.
             e.unitedStates = false;
             e.zip = "1";
         },
         K::Invalid, 1, "qvtxt(105)", "Postal Code"},
        {"two-digit area code",
         [](auto& e) {
             // The other two parts are well formed, so the blame must fall on the area code box.
             e.dayA = "12";
             e.dayB = "555";
             e.dayC = "1234";
         },
         K::Invalid, 1, "qvtxt(106)", "Day Area Code"},
        {"short day number",
         [](auto& e) {
             e.dayA = "123";
             e.dayB = "55";
             e.dayC = "1234";
         },
         K::Invalid, 1, "qvtxt(107)", "Day Phone Number"},
        {"letters in night line",
         [](auto& e) {
             // "12a4" has the right length of four, so the letter alone must cause the refusal.
             e.nightA = "123";
             e.nightB = "555";
             e.nightC = "12a4";
         },
         K::Invalid, 1, "qvtxt(111)", "Night Phone Number"},
        {"night abroad, second part blank",
         [](auto& e) {
             // The day phone accepts the same entry abroad, as the second test shows; the night
             // phone must refuse it at its second box.
             e.unitedStates = false;
             e.nightA = "12";
         },
         K::Invalid, 1, "qvtxt(110)", "Night Phone Number"},
        {"bad email", [](auto& e) { e.email = "nobody-at-example"; }, K::Invalid, 1, "qvtxt(112)", "Email Address"},
        {"three-letter login", [](auto& e) { e.login = "abc"; }, K::Login, 3, "qvtxt(300)", "User Name"},
        {"login with a blank", [](auto& e) { e.login = "abcd efg"; }, K::Login, 3, "qvtxt(300)", "User Name"},
        {"login with punctuation", [](auto& e) { e.login = "abcd!"; }, K::Login, 3, "qvtxt(300)", "User Name"},
        {"fifteen-letter login", [](auto& e) { e.login = "abcdefghijklmno"; }, K::Login, 3, "qvtxt(300)",
         "User Name"},
        {"hyphenated passcode", [](auto& e) { e.password = "ab-cd"; }, K::Password, 3, "qvtxt(301)", "Password"},
    };
    for (const auto& c : cases) {
        // A fresh set for each case keeps one change from leaking into the next.
        UserEntries e = Valid();
        c.change(e);
        const CheckFailure f = CheckEntries(e);
        EXPECT_EQ(f.kind, c.kind) << c.what;
        EXPECT_EQ(f.tab, c.tab) << c.what;
        EXPECT_EQ(f.box, c.box) << c.what;
        EXPECT_EQ(f.item, c.item) << c.what;
    }
}

TEST(UserSettingsChecks, AcceptsGoodAndBlankOptionalEntries) {
    // Several cases sit on a limit whose other side is refused above: a middle initial of four
    // letters against five, and a login of fourteen against fifteen.
    const std::vector<std::function<void(UserEntries&)>> good{
        [](auto&) {},
        [](auto& e) { e.mi = "ABCD"; },
        [](auto& e) { e.address1 = "12"; },
        [](auto& e) { e.zip = "12345"; },
        [](auto& e) { e.zip = "12345-6789"; },
        [](auto& e) {
            e.dayA = "123";
            e.dayB = "456";
            e.dayC = "7890";
        },
        [](auto& e) {
            e.unitedStates = false;
            e.dayA = "12"; // day phone abroad: only the first part is tested
        },
        [](auto& e) { e.email = "jo.smith@example.org"; },
        [](auto& e) { e.login = "abcdefghijklmn"; },
        // A login stored before that today's rule would refuse is kept.
        [](auto& e) { e.login = e.storedLogin = "jo.smith"; },
        [](auto& e) { e.password = e.storedPassword = "p w"; },
    };
    // These cases have no label, so a failure gives the position in the list, counted from 0.
    for (size_t i = 0; i < good.size(); ++i) {
        UserEntries e = Valid();
        good[i](e);
        EXPECT_FALSE(CheckEntries(e).failed()) << "case " << i;
    }
    // The country name is compared without regard to case.
    EXPECT_TRUE(modUserChecks::IsUnitedStates("united STATES"));
    EXPECT_FALSE(modUserChecks::IsUnitedStates("Canada"));
}
