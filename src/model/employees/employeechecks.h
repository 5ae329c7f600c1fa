#pragma once
// Window-free checks of the Employee Editor's entries. The editor trims the texts
// and puts them back; these answer whether the entries may be stored and, for the
// first refused one, which page, box and message to show.
#include "platform/vbdate.h"

#include <QString>

namespace modEmployeeChecks {

// The editor's entries, already trimmed.
struct EmployeeEntries {
    bool newMode = true;
    QString editedName; // Edit: the row being edited (its name cannot change)
    bool unitedStates = true;
    QString friendlyName, login, password, email, firstName, lastName, regularRate, overtimeRate;
    bool inactive = false;
    vb::Date releaseDate, hireDate, dob, lastRaise, today;
    QString address1, address2, city, region, zip;
    QString dayA, dayB, dayC, nightA, nightB, nightC, emergencyA, emergencyB, emergencyC;
    QString ssn;
    // The Master's row; a failed read leaves failedMasterRead set and refuses what needs it.
    QString masterName, masterLogin, masterPassword;
    bool failedMasterRead = false;
};

// Where a check failed: page 1 to 4, the box by its control name ("qvtxt(118)"), the
// kind of message and its item words.
struct CheckFailure {
    enum Kind {
        None,
        FriendlyNameBox, // the editor's own box A
        LoginBox,        // own box B
        PasscodeBox,     // own box C
        BarOrQuote,
        ValueInUse,
        InvalidNameChars,
        InvalidSelection,
        InvalidValue,
        MissingValue
    };
    Kind kind = None;
    int page = 0;
    QString box;
    QString item;
    bool failed() const { return kind != None; }
};

// The checks in their order; the first refusal ends them. A new friendly name may hold
// no path character, apostrophe, bar or double quote, may not start with "." and may
// not be "Master" in any case.
CheckFailure CheckEntries(const EmployeeEntries& e);

// Texts of the editor's own boxes A, B and C.
QString FriendlyNameBoxText();
QString LoginBoxText();
QString PasscodeBoxText();

// A pay rate reads as an amount the row can hold, not below zero ("$0.00" does;
// "12,5", "-1", a blank and an amount beyond the money range do not).
bool IsRate(const QString& text);
// The social security box on leaving it: eleven characters lose their hyphens, then a
// number of the form ddd-dd-dddd (hyphens optional) gets them after the third and sixth.
QString HyphenateSsn(const QString& text);

} // namespace modEmployeeChecks
