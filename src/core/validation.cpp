#include "core/validation.h"
#include "platform/msgbox.h"
#include <QRegularExpression>

namespace modValidation {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Characters that a file or folder name may not hold: the separators of the
// encoded text fields, the apostrophe, the colon and both path separators.
bool IsFileNameChar(QChar c) {
    switch (c.unicode()) {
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
    while (end > start && IsWhiteSpace(text.at(end - 1)))
        --end;
    text = text.mid(start, end - start);
    return text;
}

bool StartsWithVowel(const QString& text) {
    if (IsBlank(text))
        return false;
    return QStringLiteral("aeiouAEIOU").contains(text.at(0));
}

QString StripNumberFormatting(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (c != ',' && c != '%' && c != '$')
            result.append(c);
    return result;
}

bool IsValidEmail(const QString& text) {
    // A local part of visible characters without "@", "@", then a domain of two
    // or more dot-separated labels of letters, digits, hyphens and underscores.
    static const QRegularExpression pattern(
        QStringLiteral("^[^@ \\t\\r\\n\\f\\v\\x{0}-\\x{1f}\\x{7f}]+@[\\p{L}\\p{N}_\\-]+(\\.[\\p{L}\\p{N}_\\-]+)+\\z"));
    return pattern.match(text).hasMatch();
}

bool HasNoBarOrQuote(const QString& text) {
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
    // "." and ".." name the folder itself and its parent.
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return false;
    return !IsBlank(text);
}

QString StripFileNameChars(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!IsFileNameChar(c))
            result.append(c);
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        return QString();
    return result;
}

int16_t FilterKeyPress(QObject* /*control*/, const QString& mode, int16_t& keyAscii) {
    bool refuse = false;
    if (mode == QLatin1String("Numeric")) {
        const bool digit = keyAscii >= '0' && keyAscii <= '9';
        refuse = !(digit || keyAscii == 44 || keyAscii == 46 || keyAscii == 8);
    } else if (mode == QLatin1String("Name")) {
        refuse = keyAscii == 34 || keyAscii == 124;
    }
    if (refuse) {
        vb::Beep();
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

QString TooLongText(const QString& fieldName) {
    const QString f = fieldName.toLower();
    return QStringLiteral("Invalid ") + f + "." + kCrLf + kCrLf + "The " + f + " is too long: at most " +
           QString::number(kMaxEntryLength - 1) + " characters are allowed.   " + kCrLf + "Type a shorter " + f +
           " and try again." + kCrLf + kCrLf;
}

} // namespace modValidation
