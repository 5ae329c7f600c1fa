#pragma once
// Window-free checks of the User Settings entries and of the Master passcode
// dialog. The dialog tidies and puts back the texts; these answer only
// whether an entry is acceptable and, for a refused one, which message to show.
#include <QString>

namespace modUserChecks {

// A user name or passcode as its message describes it: 4 to 14 letters or
// digits, nothing else (surrounding white space already removed).
bool IsValidLoginEntry(const QString& text);

// The entries the User Settings field checks test, already trimmed.
struct UserEntries {
    bool unitedStates = true;
    QString firstName, mi, lastName, address1, address2, city, state, zip;
    QString dayA, dayB, dayC, nightA, nightB, nightC;
    QString email;
    QString login, password;
    QString storedLogin, storedPassword; // what the Master row holds now
};

// Where a check failed: the tab to bring forward (0 = none), the box (by the
// dialog's control name, e.g. "qvtxt(100)"), the kind of message and its item word.
struct CheckFailure {
    enum Kind { None, Missing, Invalid, Login, Password, Confirmation };
    Kind kind = None;
    int tab = 0;
    QString box;
    QString item;
    bool failed() const { return kind != None; }
};

// Steps 1 to 11 and 14 to 16 of the field checks, in their order; the friendly
// name and the program paths are checked by the dialog itself.
CheckFailure CheckEntries(const UserEntries& e);

// The message texts of the login and passcode refusals.
QString InvalidUserNameText();
QString InvalidPasswordText();

bool IsUnitedStates(const QString& country);

} // namespace modUserChecks
