/*
 * Builds display texts from the current row of a person recordset. Each public function reads its
 * fields as text, joins those that are not blank and passes the result through Finish, which
 * settles the closing line break. The address and city functions share CityLine, and the three
 * telephone functions share PhoneLine, each with its own wording. Nothing is kept between calls.
 */
#include "core/formatters.h"
#include "core/validation.h"

using modValidation::IsBlank;

namespace modDataOps {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A field's text; a field without a value reads as empty.
QString FieldText(const dao::Recordset& rcs, const char* name) {
    return vb::TextOf(rcs.Get(QLatin1String(name)));
}

// A blank text gets no line break, so results can be appended one after another without leaving
// empty lines.
QString Finish(const QString& text, bool addLineBreak) {
    if (addLineBreak && !IsBlank(text))
        return text + kCrLf;
    return text;
}

// A blank or Null country does not count as the United States, so such a row gets the formatting
// for other countries.
bool IsUnitedStates(const dao::Recordset& rcs) {
    return FieldText(rcs, "country").compare(QLatin1String("United States"), Qt::CaseInsensitive) == 0;
}

// The city line; for other countries the country follows on a line of its own
// when withCountry is set.
QString CityLine(const dao::Recordset& rcs, bool withCountry) {
    const bool us = IsUnitedStates(rcs);
    const QString city = FieldText(rcs, "city");
    const QString state = FieldText(rcs, "state");
    const QString zip = FieldText(rcs, "zip");
    QString line;
    if (!IsBlank(city))
        line = city;
    // Each part adds its separator only when something stands before it: Austin, TX and 78701 give
    // "Austin, TX 78701", while for another country the comma is left out.
    if (!IsBlank(state))
        line = IsBlank(line) ? state : line + (us ? ", " : " ") + state;
    if (!IsBlank(zip))
        line = IsBlank(line) ? zip : line + " " + zip;
    if (!us && withCountry) {
        const QString country = FieldText(rcs, "country");
        if (!IsBlank(country))
            line = IsBlank(line) ? country : line + kCrLf + country;
    }
    return line;
}

// The callers fill this by position, so the order of the fields must not change.
struct PhoneStyle {
    const char* prefix;
    const char* firstSeparator;
    const char* secondSeparator;
    const char* fallback;
};

QString PhoneLine(const dao::Recordset& rcs, const char* kind, const PhoneStyle& us, const PhoneStyle& other,
                  bool addLineBreak) {
    const PhoneStyle& style = IsUnitedStates(rcs) ? us : other;
    const QString base = QLatin1String(kind) + "_phone_";
    const QString a = vb::TextOf(rcs.Get(base + "a"));
    QString line;
    // Part a alone decides between number and fallback. For the kind "day", the parts 512, 555 and
    // 0100 give "Day: (512) 555-0100" in the United States and "Day: 512 555 0100" elsewhere.
    if (IsBlank(a))
        line = QLatin1String(style.fallback);
    else
        line = QLatin1String(style.prefix) + a + QLatin1String(style.firstSeparator) + vb::TextOf(rcs.Get(base + "b")) +
               QLatin1String(style.secondSeparator) + vb::TextOf(rcs.Get(base + "c"));
    return Finish(line, addLineBreak);
}

} // namespace

QString FormatFullName(const dao::Recordset& rcs, bool addLineBreak) {
    const QString title = FieldText(rcs, "title");
    const QString first = FieldText(rcs, "first_name");
    const QString last = FieldText(rcs, "last_name");
    QString text;
    if (!IsBlank(title))
        text += title + " ";
    if (!IsBlank(first))
        text += first + " ";
    if (!IsBlank(last))
        text += last;
    return Finish(text, addLineBreak);
}

QString FormatLastFirstName(const dao::Recordset& rcs, bool addLineBreak) {
    const QString last = FieldText(rcs, "last_name");
    const QString first = FieldText(rcs, "first_name");
    const QString mi = FieldText(rcs, "mi");
    // A label marks a name that stands alone, as in "Last Name: Lee"; both names together give
    // "Lee, Ann".
    QString text;
    if (!IsBlank(last))
        text = IsBlank(first) ? "Last Name: " + last : last;
    if (!IsBlank(first))
        text = IsBlank(text) ? "First Name: " + first : text + ", " + first;
    // The comma shows that both names were joined, so the initial gives "Lee, Ann B" but does not
    // follow a labelled single name.
    if (text.contains(QLatin1Char(',')) && !IsBlank(mi))
        text += " " + mi;
    return Finish(text, addLineBreak);
}

QString FormatAddress(const dao::Recordset& rcs, bool addLineBreak) {
    const QString address1 = FieldText(rcs, "address1");
    const QString address2 = FieldText(rcs, "address2");
    QString street;
    if (!IsBlank(address1))
        street = address1;
    if (!IsBlank(address2))
        street = IsBlank(street) ? "Addr Line 2: " + address2 : street + kCrLf + address2;
    const QString city = CityLine(rcs, true);
    QString text;
    if (!IsBlank(street) && !IsBlank(city))
        text = street + kCrLf + city;
    else if (!IsBlank(street))
        text = street;
    else if (!IsBlank(city))
        text = city;
    return Finish(text, addLineBreak);
}

QString FormatCityStateZip(const dao::Recordset& rcs, bool addLineBreak) {
    // The country is left out here, whereas FormatAddress asks for it.
    return Finish(CityLine(rcs, false), addLineBreak);
}

QString FormatEmailLine(const dao::Recordset& rcs, bool addLineBreak) {
    const QString email = FieldText(rcs, "email");
    return Finish(IsBlank(email) ? QStringLiteral("Email: unknown") : "Email: " + email, addLineBreak);
}

QString FormatDayPhoneLine(const dao::Recordset& rcs, bool addLineBreak) {
    return PhoneLine(rcs, "day", {"Day: (", ") ", "-", "Day Phone: unknown"}, {"Day: ", " ", " ", "Day Phone: unknown"},
                     addLineBreak);
}

QString FormatNightPhoneLine(const dao::Recordset& rcs, bool addLineBreak) {
    return PhoneLine(rcs, "night", {"Night: (", ") ", "-", "Night Phone: unknown"},
                     {"Night: ", " ", " ", "Night Phone: unknown"}, addLineBreak);
}

QString FormatEmergencyPhoneLine(const dao::Recordset& rcs, bool addLineBreak) {
    return PhoneLine(rcs, "emergency", {"Emergency: (", ") ", "-", "Emergency Phone: unknown"},
                     {"emergency: ", " ", " ", "emergency Phone: unknown"}, addLineBreak);
}

} // namespace modDataOps
