/*
 * Tests and cleans the texts that users type and builds the wording of the standard messages. The
 * tests answer yes or no, the clean-ups return a new text, and only TrimWhiteSpace and
 * FilterKeyPress also change what the caller passed in. One list of refused characters serves both
 * the file-name test and the file-name clean-up, so the two agree on it. Both number readers go
 * through readNumber, which differs between them only in what a "%" at the end does. The message
 * builders share Closing, which breaks the line after a long field name.
 */
#include "core/validation.h"
#include "core/unreadtext.h"
#include "platform/msgbox.h"
#include <QRegularExpression>

namespace modValidation {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Characters that a file or folder name may not hold: the separators of the
// encoded text fields, the apostrophe, the colon, both path separators and the
// wildcards, which a folder listing would read as a pattern.
bool IsFileNameChar(QChar c) {
    // True means that the character is refused: IsValidFileName fails on it and StripFileNameChars
    // drops it.
    switch (c.unicode()) {
    case '*':
    case '?':
    case '|':
    case '"':
    case '\'':
    case '\\':
    case '/':
    case ':':
    case 0:
        return true;
    default:
        return false;
    }
}

// The closing piece of a message: one line for short field names, its own
// line for long ones.
QString Closing(const QString& fieldName, const QString& longTail = QStringLiteral("and try again.")) {
    // Measures the field name alone: "Last Name" with 9 characters keeps the ending on its line, a
    // name of 21 or more moves it to the next one.
    if (fieldName.length() <= 20)
        return QStringLiteral(" and try again.     ");
    return QStringLiteral("   ") + kCrLf + longTail;
}

} // namespace

bool IsWhiteSpace(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\f':
    case '\v':
        return true;
    default:
        return false;
    }
}

bool IsBlank(const QString& text) {
    // An empty text never enters the loop and so counts as blank.
    for (QChar c : text)
        if (!IsWhiteSpace(c))
            return false;
    return true;
}

QString TrimWhiteSpace(QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsWhiteSpace(text.at(start)))
        ++start;
    // For a text of white space only, start has already reached the end, so this loop does not run
    // and the result is empty.
    while (end > start && IsWhiteSpace(text.at(end - 1)))
        --end;
    text = text.mid(start, end - start);
    return text;
}

bool StartsWithVowel(const QString& text) {
    if (IsBlank(text))
        return false;
    // A text that is not blank has a first character, so at(0) is in range. Leading white space is
    // not skipped: " apple" answers false.
    return QStringLiteral("aeiouAEIOU").contains(text.at(0));
}

namespace {

// Moves the decimal point of a plain unsigned decimal text two places left.
QString dividedByHundred(const QString& digits) {
    const qsizetype point = digits.indexOf('.');
    QString whole = point < 0 ? digits : digits.left(point);
    const QString decimals = point < 0 ? QString() : digits.mid(point + 1);
    // Three digits leave one in front of the point after two are split off: for "6.2" the whole
    // part "6" becomes "006", splits into "0" and "06", and the result is "0.062".
    while (whole.size() < 3)
        whole.prepend('0');
    QString result = whole.left(whole.size() - 2);
    // Drops leading zeros but keeps the last digit: "0650" splits into "06" and "50" and gives
    // "6.50".
    while (result.size() > 1 && result.startsWith('0'))
        result.remove(0, 1);
    return result + "." + whole.right(2) + decimals;
}

// Works on the characters throughout and converts nothing to a floating type, so the decimals come
// back digit for digit. No value means that the text is not a number; an empty text means that the
// input was blank.
std::optional<QString> readNumber(const QString& text, bool percentIsUnit) {
    // sign, "$", whole part (plain digits or groups of three), decimals, exponent, "%".
    static const QRegularExpression pattern(QStringLiteral(
        "^[ \\t\\r\\n\\f\\v]*([-+]?)[ \\t]*(\\$?)[ \\t]*([-+]?)[ \\t]*([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)"
        "(?:\\.([0-9]*))?([eE][-+]?[0-9]+)?[ \\t]*(%?)[ \\t\\r\\n\\f\\v]*\\z"));
    if (IsBlank(text))
        return QString();
    // "($5.00)" is how amounts below zero are written.
    QString body = text;
    TrimWhiteSpace(body);
    // The parentheses count as a minus sign, so a sign inside them is a second one and is refused
    // below: "(5)" gives "-5", "(-5)" gives nothing.
    const bool enclosed = body.startsWith('(') && body.endsWith(')');
    if (enclosed)
        body = body.mid(1, body.size() - 2);
    const auto m = pattern.match(body);
    if (!m.hasMatch())
        return std::nullopt;
    const QString sign = enclosed ? QStringLiteral("-") + m.captured(1) + m.captured(3) : m.captured(1) + m.captured(3);
    QString whole = m.captured(4);
    const QString decimals = m.captured(5);
    // The pattern takes a sign on either side of the "$", so "-$5" and "$-5" both give "-5", but
    // "-$-5" collects two signs and is refused. It also matches texts without a digit, such as "$"
    // or ".", which the second test stops.
    if (sign.size() > 1 || (whole.isEmpty() && decimals.isEmpty()))
        return std::nullopt;
    const QString exponent = m.captured(6);
    const bool percent = !m.captured(7).isEmpty();
    if (!m.captured(2).isEmpty() && percent)
        return std::nullopt;  // an amount or a percentage, not both
    // A very small rate is written "1E-05": the exponent goes with a plain number only.
    if (!exponent.isEmpty() && (!m.captured(2).isEmpty() || percent || whole.contains(',')))
        return std::nullopt;
    whole.remove(',');
    // A missing whole part becomes 0 and a point without decimals is dropped: ".5" gives "0.5" and
    // "5." gives "5".
    QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + (decimals.isEmpty() ? QString() : "." + decimals);
    // "6.2%" gives "0.062" through ReadNumberText and "6.2" through ReadPercentFigureText.
    if (percent && !percentIsUnit)
        plain = dividedByHundred(plain);
    // The exponent is carried over, not worked out: "1e-05" gives "1E-05".
    plain += exponent.toUpper();
    return (sign == QLatin1String("-") ? QStringLiteral("-") : QString()) + plain;
}

} // namespace

std::optional<QString> ReadNumberText(const QString& text) { return readNumber(text, false); }

std::optional<QString> ReadPercentFigureText(const QString& text) { return readNumber(text, true); }

// Blank text comes back empty, not unchanged, because ReadNumberText has a value for it.
QString StripNumberFormatting(const QString& text) { return ReadNumberText(text).value_or(text); }

bool IsValidEmail(const QString& text) {
    // A local part of visible characters without "@", "@", then a domain of two
    // or more dot-separated labels of letters, digits, hyphens and underscores.
    static const QRegularExpression pattern(
        QStringLiteral("^[^@ \\t\\r\\n\\f\\v\\x{0}-\\x{1f}\\x{7f}]+@[\\p{L}\\p{N}_\\-]+(\\.[\\p{L}\\p{N}_\\-]+)+\\z"));
    return pattern.match(text).hasMatch();
}

bool HasNoBarOrQuote(const QString& text) {
    // The limit itself is refused: 255 characters pass, 256 do not.
    if (text.length() >= kMaxEntryLength)
        return false;
    return !text.contains('|') && !text.contains('"');
}

bool IsValidFileName(const QString& text) {
    if (text.length() >= kMaxEntryLength)
        return false;
    for (QChar c : text)
        if (IsFileNameChar(c))
            return false;
    // "." and ".." name the folder itself and its parent; any other leading "."
    // makes a hidden file or folder that the folder lists and the push skip.
    QString name = text;
    // Trims a copy, so that " .x" is refused like ".x" while the text itself stays as typed.
    if (TrimWhiteSpace(name).startsWith('.'))
        return false;
    return !IsBlank(text);
}

QString StripFileNameChars(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!IsFileNameChar(c))
            result.append(c);
    // Runs after the refused characters are gone, because dropping them can bring a period to the
    // front: ":.a" becomes ".a" and then "a".
    while (result.startsWith('.'))
        result.remove(0, 1);
    return result;
}

QString ProposedFileName(const QString& text) {
    // Periods are removed wherever they stand: "J. Smith: notes" becomes "J Smith notes". The
    // result is empty when no usable character is left.
    return StripFileNameChars(QString(text).remove(QLatin1Char('.'))).trimmed();
}

int16_t FilterKeyPress(QObject* /*control*/, const QString& mode, int16_t& keyAscii) {
    // Tab, Enter and Esc type nothing: they do in a filtered box what they do in any other.
    if (keyAscii == 9 || keyAscii == 13 || keyAscii == 27)
        return keyAscii;
    bool refuse = false;
    if (mode == QLatin1String("Numeric")) {
        const bool digit = keyAscii >= '0' && keyAscii <= '9';
        refuse = !(digit || keyAscii == 44 || keyAscii == 46 || keyAscii == 8);
    } else if (mode == QLatin1String("Name")) {
        refuse = keyAscii == 34 || keyAscii == 124;
    }
    if (refuse) {
        vb::Beep();
        // Clears the caller's variable through the reference; the return value carries the same 0.
        keyAscii = 0;
    }
    return keyAscii;
}

QString InvalidNameCharsText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf + "Enter a valid " + f + Closing(fieldName) + kCrLf +
           kCrLf + "Note: The following characters are not" + kCrLf + "permitted: ', \", \\, /, :, and |." + kCrLf +
           kCrLf;
}

QString InvalidValueText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf + "Type a valid " + f +
           Closing(fieldName, QStringLiteral("and try again.   ")) + kCrLf + kCrLf;
}

QString MissingValueText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Missing ") + f + "." + kCrLf + kCrLf + "The " + f + " is required. " + kCrLf +
           "Type a valid " + f + Closing(fieldName) + kCrLf + kCrLf;
}

QString InvalidSelectionText(const QString& itemName) {
    const QString f = itemName.toLower();
    // The article follows the first letter: "Employee" gives "an employee", "Folder" gives "a
    // folder".
    const QString article = StartsWithVowel(itemName) ? QStringLiteral("an ") : QStringLiteral("a ");
    return QStringLiteral("Invalid ") + f + " selection." + kCrLf + kCrLf + "Select " + article + f +
           Closing(itemName) + kCrLf + kCrLf;
}

QString BarOrQuoteText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf +
           "The bar and double quotation characters are not allowed.   " + kCrLf + "Type a valid " + f +
           Closing(fieldName) + kCrLf + kCrLf;
}

QString ValueInUseText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf + "The " + fieldName + " is already in use.   " +
           kCrLf + "Type a different " + f + Closing(fieldName) + kCrLf + kCrLf;
}

QString NoBarOrQuoteText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf +
           "The bar and double quote characters are not allowed.   " + kCrLf + "Type a valid " + f + " and try again." +
           kCrLf + kCrLf;
}

QString MessageLines(std::initializer_list<QString> lines) {
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

QString UnableToReadText(const QString& what, std::initializer_list<QString> lines) {
    QString text = QStringLiteral("Unable to read ") + what + "." + kCrLf + kCrLf;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text + kCrLf;
}

QString UnreadValuesText(const QString& what, const QStringList& names) {
    QStringList lines{QStringLiteral("These values could not be read   "), QStringLiteral("from your records:"),
                      QString()};
    for (const QString& name : names)
        lines << QStringLiteral("    ") + name;
    lines << QString() << QStringLiteral("They are shown empty.");
    // Joined into one entry because an initializer_list has a fixed length while the number of
    // names varies; UnableToReadText adds the CR LF after it.
    return UnableToReadText(what, {lines.join(kCrLf)});
}

QString TooLongText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf + "The " + f + " is too long: at most " +
           QString::number(kMaxEntryLength - 1) + " characters are allowed.   " + kCrLf + "Type a shorter " + f +
           " and try again." + kCrLf + kCrLf;
}

} // namespace modValidation
