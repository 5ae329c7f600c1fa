/*
 * Tests the User Settings entries one after the other and reports only the first that fails, as a
 * CheckFailure naming the tab, the box, the kind of message and the item word. CheckEntries goes
 * from the names through address, phones and email to the login and password, so the order of its
 * tests decides which box the user is sent to first. A default CheckFailure, whose kind is None,
 * means that the tests passed. Nothing is shown or stored here; the caller picks the message from
 * the kind.
 */
#include "core/usersettingschecks.h"

#include "core/validation.h"

#include <QRegularExpression>

namespace modUserChecks {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Matches(const QString& pattern, const QString& text) {
    return QRegularExpression(pattern).match(text).hasMatch();
}

CheckFailure Fail(CheckFailure::Kind kind, int tab, const QString& box, const QString& item) {
    CheckFailure f;
    f.kind = kind;
    f.tab = tab;
    f.box = box;
    f.item = item;
    return f;
}

// Blank passes; a single character does not.
bool TooShort(const QString& text) { return !modValidation::IsBlank(text) && text.size() < 2; }
} // namespace

bool IsValidLoginEntry(const QString& text) { return Matches(QStringLiteral("^[0-9A-Za-z]{4,14}$"), text); }

bool IsUnitedStates(const QString& country) { return country.compare("United States", Qt::CaseInsensitive) == 0; }

CheckFailure CheckEntries(const UserEntries& e) {
    using K = CheckFailure;
    if (modValidation::IsBlank(e.firstName))
        return Fail(K::Missing, 1, "qvtxt(100)", "First Name");
    // A blank name has already returned as Missing, so this catches a name of one character.
    if (e.firstName.size() < 2)
        return Fail(K::Invalid, 1, "qvtxt(100)", "First Name");
    if (!modValidation::IsBlank(e.mi) && e.mi.size() > 4)
        return Fail(K::Invalid, 1, "qvtxt(101)", "Middle Initial");
    if (modValidation::IsBlank(e.lastName))
        return Fail(K::Missing, 1, "qvtxt(102)", "Last Name");
    if (e.lastName.size() < 2)
        return Fail(K::Invalid, 1, "qvtxt(102)", "Last Name");
    if (TooShort(e.address1))
        return Fail(K::Invalid, 1, "qvtxt(103)", "Street Address");
    if (TooShort(e.address2))
        return Fail(K::Invalid, 1, "qvtxt(104)", "Second Address Line");
    if (TooShort(e.city))
        return Fail(K::Invalid, 1, "qvtxt(116)", "City Name");
    if (!e.unitedStates && TooShort(e.state))
        return Fail(K::Invalid, 1, "qvtxt(118)", "State/Region");
    if (e.unitedStates) {
        // Five digits, alone or with a hyphen and four more: "12345" and "12345-6789" pass,
        // "12345-67" does not.
        if (!modValidation::IsBlank(e.zip) && !Matches("^[0-9]{5}(-[0-9]{4}|)$", e.zip))
            return Fail(K::Invalid, 1, "qvtxt(105)", "Zip Code");
    } else if (TooShort(e.zip)) {
        return Fail(K::Invalid, 1, "qvtxt(105)", "Postal Code");
    }
    // Phones: the box limits make each part the whole run in the United States.
    auto phone = [&](const QString& a, const QString& b, const QString& c, int first, bool night) -> CheckFailure {
        // Three blank boxes mean that no phone was given and pass; once one of them holds
        // something, the rules below apply.
        if (modValidation::IsBlank(a) && modValidation::IsBlank(b) && modValidation::IsBlank(c))
            return {};
        // The group's boxes are numbered in a row from first: 106 for the day phone gives 106, 107
        // and 108, and 109 for the night phone gives 109, 110 and 111.
        const QString boxA = QString("qvtxt(%1)").arg(first), boxB = QString("qvtxt(%1)").arg(first + 1),
                      boxC = QString("qvtxt(%1)").arg(first + 2);
        if (e.unitedStates) {
            if (!Matches("^[0-9]{3}$", a))
                return Fail(K::Invalid, 1, boxA, night ? "Night Phone Area Code" : "Day Area Code");
            if (!Matches("^[0-9]{3}$", b))
                return Fail(K::Invalid, 1, boxB, night ? "Night Phone Number" : "Day Phone Number");
            if (!Matches("^[0-9]{4}$", c))
                return Fail(K::Invalid, 1, boxC, night ? "Night Phone Number" : "Day Phone Number");
            return {};
        }
        if (a.size() < 2)
            return Fail(K::Invalid, 1, boxA, night ? "Night Phone Prefix" : "Day Phone Prefix");
        if (night && b.size() < 2)
            return Fail(K::Invalid, 1, boxB, "Night Phone Number");
        return {};
    };
    if (auto f = phone(e.dayA, e.dayB, e.dayC, 106, false); f.failed())
        return f;
    if (auto f = phone(e.nightA, e.nightB, e.nightC, 109, true); f.failed())
        return f;
    // The email is optional, so a blank one skips the format test.
    if (!modValidation::IsBlank(e.email) && !modValidation::IsValidEmail(e.email))
        return Fail(K::Invalid, 1, "qvtxt(112)", "Email Address");
    // A login stored earlier that the login window takes is kept even when it
    // falls outside today's rule.
    if (!IsValidLoginEntry(e.login) && !(e.login == e.storedLogin && !e.storedLogin.isEmpty()))
        return Fail(K::Login, 3, "qvtxt(300)", "User Name");
    // The exception made for the login holds here too. An empty stored password excuses nothing,
    // so an empty entry is refused even when it equals the stored one.
    if (!IsValidLoginEntry(e.password) && !(e.password == e.storedPassword && !e.storedPassword.isEmpty()))
        return Fail(K::Password, 3, "qvtxt(301)", "Password");
    return {};
}

QString InvalidUserNameText() {
    return "Invalid user name." + kCrLf + kCrLf + "User names are between 4 and 14   " + kCrLf +
           "alpha numeric characters." + kCrLf + kCrLf;
}

QString InvalidPasswordText() {
    return "Invalid password." + kCrLf + kCrLf + "Passcodes are between 4 and 14   " + kCrLf +
           "alpha numeric characters." + kCrLf + kCrLf;
}

} // namespace modUserChecks
