/*
 * Tests the entries of an employee form and reports the first one that may not be stored.
 * CheckEntries builds an ordered list of checks, each pairing a test with the page, box and
 * message to show, then runs them until one fails. The tests are closures, run after the whole
 * list is built, and some of them query the Assistants table for values already taken. An
 * exception inside a test counts as a failure, so an entry that could not be tested is refused.
 */
#include "model/employees/employeechecks.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"

#include <QRegularExpression>
#include <functional>

namespace modEmployeeChecks {

namespace {
using Kind = CheckFailure::Kind;

// The pattern may match anywhere in the text; one that must cover all of it has to carry its own ^
// and $, as the zip code's does.
bool Matches(const QString& pattern, const QString& text) {
    return QRegularExpression(pattern).match(text).hasMatch();
}
bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// Rows other than the edited one (none in New mode) holding the value, case ignored.
int CountHolders(const QString& field, const QString& value, const EmployeeEntries& e) {
    // Throwing instead of returning 0 matters: CheckEntries takes an exception as a failed check,
    // while a 0 would pass the value as unused.
    if (!modMain::gdbMain)
        throw std::runtime_error("no data file");
    // A new entry has no row of its own yet, so every holder counts. When editing, the row under
    // the edited name is left out, or an unchanged login would clash with itself.
    if (e.newMode)
        return modMain::gdbMain
            ->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants] WHERE [%1] = ? COLLATE NOCASE").arg(field),
                     {value})
            .toLong();
    return modMain::gdbMain
        ->Scalar(QStringLiteral("SELECT Count(*) FROM [Assistants] WHERE [%1] = ? COLLATE NOCASE AND "
                                "[name] <> ? COLLATE NOCASE")
                     .arg(field),
                 {value, e.editedName})
        .toLong();
}
// True for a lone character such as "A". A blank text gives false, which is what lets these fields
// be left empty.
bool OneCharacter(const QString& text) {
    return text.size() < 2 && !modValidation::IsBlank(text);
}
// The name becomes folder names ("Private <name>") and enters "|" lists: path characters,
// and what the document folders cannot hold (an apostrophe, "|", a double quote), are refused.
bool HasPathCharacter(const QString& name) {
    for (QChar c : {'/', '\\', ':', '*', '?', '\'', '|', '"'})
        if (name.contains(c))
            return true;
    return name.startsWith('.');
}

// The position in the list is the order of testing, and page, box and item are handed unchanged to
// the CheckFailure.
struct Check {
    int page;
    QString box;
    Kind kind;
    QString item;
    std::function<bool()> fails; // an error while testing counts as failed
};
} // namespace

QString FriendlyNameBoxText() {
    return QStringLiteral("Invalid friendly name.\r\n\r\nType a friendly name for use by the program   \r\nand try "
                          "again.\r\n\r\n");
}
QString LoginBoxText() {
    return QStringLiteral("Invalid user name.\r\n\r\nSelect a user name between\r\n4 and 14 alpha numeric characters  "
                          " \r\nand try again.\r\n\r\n");
}
QString PasscodeBoxText() {
    return QStringLiteral("Invalid passcode.\r\n\r\nSelect a passcode between\r\n4 and 14 alpha numeric characters   "
                          "\r\nand try again.\r\n\r\n");
}

bool IsRate(const QString& text) {
    // Read as the save reads it, so that what passes is what is stored.
    const auto amount = modProbDomainFinancial::ParseAmount(text);
    // Text that does not parse gives no amount and fails; zero passes, since the bound is
    // inclusive.
    return amount && *amount >= vb::Currency();
}

QString HyphenateSsn(const QString& text) {
    if (modValidation::IsBlank(text))
        return text;
    QString s = text;
    // Eleven characters is the length of the fully hyphenated form. Dropping the hyphens lets
    // misplaced ones be set anew below.
    if (s.size() == 11)
        s.remove('-');
    if (Matches(QStringLiteral("[0-9]{3}-{0,1}[0-9]{2}-{0,1}[0-9]{4}"), s)) {
        // The first hyphen has to go in before the second is looked at, because it shifts the
        // rest: "123456789" becomes "123-456789", and position 6 is then right for "123-45-6789".
        // A hyphen already in place is kept, so "12345-6789" gains just the first.
        if (s.size() > 3 && s[3] != '-')
            s.insert(3, '-');
        if (s.size() > 6 && s[6] != '-')
            s.insert(6, '-');
    }
    return s;
}

CheckFailure CheckEntries(const EmployeeEntries& e) {
    using modValidation::IsBlank;
    const bool isNew = e.newMode;
    // Lengths 4 and 14 are both accepted; this looks at the length alone, not at the kind of
    // characters.
    const auto lengthOff = [](const QString& t) { return t.size() < 4 || t.size() > 14; };
    // When several entries are wrong the earliest in this list is the one reported, so reordering
    // changes what the user sees. These closures hold references to the entries and locals, which
    // is sound because they run before the function returns.
    QList<Check> checks = {
        {1, "qvtxt(118)", Kind::FriendlyNameBox, "", [&] { return IsBlank(e.friendlyName); }},
        {1, "qvtxt(118)", Kind::InvalidNameChars, "Friendly Name",
         [&] { return isNew && HasPathCharacter(e.friendlyName); }},
        {1, "qvtxt(121)", Kind::LoginBox, "", [&] { return lengthOff(e.login); }},
        {1, "qvtxt(121)", Kind::BarOrQuote, "User Name", [&] { return !modValidation::HasNoBarOrQuote(e.login); }},
        {1, "qvtxt(120)", Kind::PasscodeBox, "", [&] { return lengthOff(e.password); }},
        {1, "qvtxt(120)", Kind::BarOrQuote, "Passcode", [&] { return !modValidation::HasNoBarOrQuote(e.password); }},
        {1, "qvtxt(118)", Kind::ValueInUse, "friendly name",
         [&] {
             // An existing row keeps its name, so there is nothing to compare when editing.
             if (!isNew)
                 return false;
             // "Master" is reserved in any case. If the Master's row could not be read, no clash
             // with it can be ruled out, so the name counts as in use.
             if (Same(e.friendlyName, QStringLiteral("Master")) || e.failedMasterRead)
                 return true;
             return Same(e.friendlyName, e.masterName) || CountHolders("name", e.friendlyName, e) > 0;
         }},
        {1, "qvtxt(121)", Kind::ValueInUse, "user name",
         [&] { return e.failedMasterRead || Same(e.login, e.masterLogin) || CountHolders("login", e.login, e) > 0; }},
        {1, "qvtxt(120)", Kind::ValueInUse, "passcode",
         [&] {
             // Passcodes are compared without regard to case, both with the Master's and with the
             // table, so two that differ only in case count as the same.
             return e.failedMasterRead || Same(e.password, e.masterPassword) ||
                    CountHolders("password", e.password, e) > 0;
         }},
        {1, "qvdt(102)", Kind::InvalidSelection, "Deactivation Date",
         [&] { return e.inactive && e.releaseDate.datePart() < e.hireDate.datePart(); }},
        {1, "qvtxt(104)", Kind::InvalidValue, "Email Address",
         [&] { return !IsBlank(e.email) && !modValidation::IsValidEmail(e.email); }},
        {1, "qvtxt(101)", Kind::MissingValue, "First Name", [&] { return IsBlank(e.firstName); }},
        {1, "qvtxt(103)", Kind::MissingValue, "Last Name", [&] { return IsBlank(e.lastName); }},
        {1, "qvtxt(117)", Kind::InvalidValue, "Hourly Pay Rate",
         [&] { return !IsRate(e.regularRate) || !modValidation::HasNoBarOrQuote(e.regularRate); }},
        {1, "qvtxt(119)", Kind::InvalidValue, "Overtime Hourly Pay Rate",
         [&] { return !IsRate(e.overtimeRate) || !modValidation::HasNoBarOrQuote(e.overtimeRate); }},
        {2, "qvtxt(105)", Kind::InvalidValue, "Address", [&] { return OneCharacter(e.address1); }},
        {2, "qvtxt(115)", Kind::InvalidValue, "Second Address Line", [&] { return OneCharacter(e.address2); }},
        {2, "qvtxt(106)", Kind::InvalidValue, "City Name", [&] { return OneCharacter(e.city); }},
        {2, "qvtxt(122)", Kind::InvalidValue, "Region", [&] { return !e.unitedStates && OneCharacter(e.region); }},
        {2, "qvtxt(107)", Kind::InvalidValue, e.unitedStates ? "Zip Code" : "Postal Code",
         [&] {
             // Blank passes. Otherwise five digits are needed, alone or followed by a hyphen and
             // four more: "12345" and "12345-6789" pass, "12345-" does not.
             if (e.unitedStates)
                 return !IsBlank(e.zip) && !Matches(QStringLiteral("^[0-9]{5}(-[0-9]{4}|)$"), e.zip);
             return OneCharacter(e.zip);
         }},
    };
    // The telephone groups: day, night, emergency; boxes a, b, c in turn.
    struct Group {
        QString word;
        QString a, b, c;
        QString boxA, boxB, boxC;
    };
    const QList<Group> groups = {
        {"Day", e.dayA, e.dayB, e.dayC, "qvtxt(108)", "qvtxt(109)", "qvtxt(110)"},
        {"Night", e.nightA, e.nightB, e.nightC, "qvtxt(111)", "qvtxt(112)", "qvtxt(113)"},
        {"Emergency", e.emergencyA, e.emergencyB, e.emergencyC, "qvtxt(2)", "qvtxt(3)", "qvtxt(4)"},
    };
    for (const Group& g : groups) {
        // A group left wholly blank is optional. Once any box holds something its checks apply:
        // with "555" in the first box and the others blank, the second box is refused.
        const bool skip = IsBlank(g.a) && IsBlank(g.b) && IsBlank(g.c);
        if (e.unitedStates) {
            // These closures copy the group and the skip flag, as both end with this turn of the
            // loop, long before the checks run. Capturing by reference would leave them dangling.
            checks.append({2, g.boxA, Kind::InvalidValue, g.word + " Phone Area Code",
                           [=] { return !skip && !Matches("[0-9]{3}", g.a); }});
            checks.append({2, g.boxB, Kind::InvalidValue, g.word + " Phone Number",
                           [=] { return !skip && !Matches("[0-9]{3}", g.b); }});
            checks.append({2, g.boxC, Kind::InvalidValue, g.word + " Phone Number",
                           [=] { return !skip && !Matches("[0-9]{4}", g.c); }});
        } else {
            // Outside the United States no digit pattern is demanded, just something in the first
            // two boxes; the third is not checked.
            checks.append({2, g.boxA, Kind::MissingValue, g.word + " Phone Prefix",
                           [=] { return !skip && IsBlank(g.a); }});
            checks.append({2, g.boxB, Kind::MissingValue, "Second Field of the " + g.word + " Phone Number",
                           [=] { return !skip && IsBlank(g.b); }});
        }
    }
    // Tested for the United States alone, and a blank number passes. Each hyphen is optional on
    // its own.
    checks.append({3, "qvtxt(114)", Kind::InvalidValue, "Social Security Number", [&] {
                       return e.unitedStates && !IsBlank(e.ssn) &&
                              !Matches("[0-9]{3}-{0,1}[0-9]{2}-{0,1}[0-9]{4}", e.ssn);
                   }});
    // Days are compared without times, so a birth date of today still passes.
    checks.append({3, "qvdt(100)", Kind::InvalidSelection, "Date Of Birth",
                   [&] { return e.dob.datePart() > e.today.datePart(); }});
    // A raise on the day of hire passes; one dated earlier is refused.
    checks.append({3, "qvdt(103)", Kind::InvalidSelection, "Last Raise Date",
                   [&] { return e.lastRaise.datePart() < e.hireDate.datePart(); }});

    for (const Check& c : checks) {
        // Starting from true is what makes an exception count as a failure: the assignment is then
        // never reached and the entry is refused.
        bool fails = true;
        try {
            fails = c.fails();
        } catch (...) {
            modFileIO::LogCaught();
        }
        if (fails)
            return CheckFailure{c.kind, c.page, c.box, c.item};
    }
    // A default CheckFailure has the kind None, which tells the caller that all checks passed.
    return {};
}

} // namespace modEmployeeChecks
