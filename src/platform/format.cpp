/*
 * Turns dates, numbers, currency amounts, booleans and text into display strings by VB-style
 * patterns. Format takes a Variant and tries Null, an empty pattern, the yes/no words, a text
 * pattern, a date pattern and a number pattern in that order; the first that fits decides. A date
 * pattern is cut into tokens that are then written out one by one, while a number becomes a
 * Decimal that is rounded and written through one section of its pattern. The short date and the
 * two-decimal currency also have direct writers, which must keep giving the same text as the
 * pattern route. Patterns already taken apart are kept per thread, keyed by the pattern's text.
 */
#include "platform/format.h"
#include "platform/formatbypattern.h"

#include "platform/vbnumtext.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <optional>

namespace vb {

using namespace numtext;

namespace {

// ---------------------------------------------------------------------------------------------
// Dates

const QString kShortDate = QStringLiteral("m/d/yyyy");
const QString kLongDate = QStringLiteral("dddd, mmmm d, yyyy");
const QString kLongTime = QStringLiteral("h:mm:ss AM/PM");

// An empty result means the text is not one of these names, and callers then use it as a pattern
// itself. General Date is left out because its form depends on the value, so no single pattern can
// stand for it.
QString namedDatePattern(const QString& pattern) {
    const QString p = pattern.trimmed().toLower();
    if (p == "long date")
        return kLongDate;
    if (p == "medium date")
        return QStringLiteral("dd-mmm-yy");
    if (p == "short date")
        return kShortDate;
    if (p == "long time")
        return kLongTime;
    if (p == "medium time")
        return QStringLiteral("hh:mm AM/PM");
    if (p == "short time")
        return QStringLiteral("hh:mm");
    return QString();
}

bool isGeneralDate(const QString& pattern) {
    return pattern.trimmed().compare("General Date", Qt::CaseInsensitive) == 0;
}

QString generalDate(Date d) {
    const double serial = d.serial();
    const bool hasTime = d.timePart().serial() != 0.0;
    // Only serials from 0 up to, but not including, 1 lie on day zero. A negative serial counts as
    // having a date.
    const bool hasDate = !(serial >= 0.0 && serial < 1.0);
    // Day zero shows as a time only, as VB shows it ("12:00:00 AM").
    if (!hasDate)
        return FormatDate(d, kLongTime);
    if (!hasTime)
        return FormatDate(d, kShortDate);
    return FormatDate(d, kShortDate + " " + kLongTime);
}

// One piece of a date pattern. For a field, count is the length of the run of letters and picks
// the form; the letter may also be t (long time) or c (general date).
struct DateToken {
    enum Kind { Literal, Field, AmPm } kind;
    QChar letter; // d m y h n s w q for fields (lower case)
    int count = 0;
    QString text; // literal text, or for AmPm the "AM|PM" texts to use
    QString pmText;
};

// Works in two passes: the first cuts the pattern into tokens, the second settles which m fields
// are minutes. The second needs the whole list, because what follows an m can decide it.
QList<DateToken> tokeniseDate(const QString& pattern) {
    QList<DateToken> out;
    auto literal = [&](const QString& t) {
        if (!out.isEmpty() && out.last().kind == DateToken::Literal)
            out.last().text += t;
        else
            out.append({DateToken::Literal, QChar(), 0, t, QString()});
    };
    const int n = int(pattern.size());
    int i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == '"') {
            const int end = pattern.indexOf('"', i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            literal(pattern.mid(i + 1, (end < 0 ? n : end) - i - 1));
            i = end < 0 ? n : end + 1;
        } else if (c == '\\') {
            if (i + 1 < n)
                literal(QString(pattern[i + 1]));
            i += 2;
        } else if (pattern.mid(i, 5).compare("AM/PM", Qt::CaseInsensitive) == 0) {
            // The two texts are cut from the pattern itself, so their case is kept: "am/pm" writes
            // "am" or "pm". The form without a slash, below, writes capitals whatever its case.
            out.append({DateToken::AmPm, QChar(), 0, pattern.mid(i, 2), pattern.mid(i + 3, 2)});
            i += 5;
        } else if (pattern.mid(i, 4).compare("AMPM", Qt::CaseInsensitive) == 0) {
            out.append({DateToken::AmPm, QChar(), 0, QStringLiteral("AM"), QStringLiteral("PM")});
            i += 4;
        } else if (pattern.mid(i, 3).compare("A/P", Qt::CaseInsensitive) == 0) {
            out.append({DateToken::AmPm, QChar(), 0, pattern.mid(i, 1), pattern.mid(i + 2, 1)});
            i += 3;
        } else if (QStringLiteral("dmyhnswq").contains(lc)) {
            int j = i;
            // The run is counted without regard to case, so "Mm" is one field of length two.
            while (j < n && pattern[j].toLower() == lc)
                ++j;
            out.append({DateToken::Field, lc, j - i, QString(), QString()});
            i = j;
        } else if (lc == 't' && pattern.mid(i, 5).compare("ttttt", Qt::CaseInsensitive) == 0) {
            // Exactly five t's make the field. A shorter run falls through to the literals, and a
            // sixth t is written as a letter.
            out.append({DateToken::Field, QChar('t'), 5, QString(), QString()});
            i += 5;
        } else if (lc == 'c') {
            out.append({DateToken::Field, QChar('c'), 1, QString(), QString()});
            ++i;
        } else {
            literal(QString(c)); // "/" and ":" are the US separators themselves
            ++i;
        }
    }
    // "m" and "mm" right after an hour, or right before seconds, are minutes.
    for (int k = 0; k < out.size(); ++k) {
        DateToken& t = out[k];
        // Runs of three or more m's are month names and can't be minutes.
        if (t.kind != DateToken::Field || t.letter != 'm' || t.count > 2)
            continue;
        bool minute = false;
        // Only the nearest field on each side counts; literals and AM/PM tokens between are passed
        // over. In "m/d/yyyy h:mm" the first m has no field before it and d after it, so it stays
        // a month, while mm follows h and becomes minutes.
        for (int p = k - 1; p >= 0; --p) {
            if (out[p].kind == DateToken::Field) {
                minute = out[p].letter == 'h';
                break;
            }
        }
        for (int q = k + 1; !minute && q < out.size(); ++q) {
            if (out[q].kind == DateToken::Field) {
                minute = out[q].letter == 's';
                break;
            }
        }
        // The new letter is what later tokens see: in "h:mm m/d" the second m finds n before it,
        // not h, and stays a month.
        if (minute)
            t.letter = 'n';
    }
    return out;
}

QString two(int v) {
    return QString::number(v).rightJustified(2, '0');
}

QString formatDateTokens(Date d, const QList<DateToken>& tokens) {
    // An AM/PM mark usually stands after the hour, so the whole list is searched before the first
    // hour is written.
    bool twelveHour = false;
    for (const DateToken& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    const QDate date = d.toQDate();
    const int hour = Hour(d);
    QString out;
    for (const DateToken& t : tokens) {
        if (t.kind == DateToken::Literal) {
            out += t.text;
            continue;
        }
        if (t.kind == DateToken::AmPm) {
            out += hour < 12 ? t.text : t.pmText;
            continue;
        }
        const int c = t.count;
        switch (t.letter.unicode()) {
        case 'd':
            if (c == 1)
                out += QString::number(date.day());
            else if (c == 2)
                out += two(date.day());
            else if (c == 3)
                out += WeekdayName(Weekday(d), true);
            else if (c == 4)
                out += WeekdayName(Weekday(d), false);
            else if (c == 5)
                out += FormatDate(d, kShortDate);
            else
                out += FormatDate(d, kLongDate);
            break;
        // An m that still stands here is a month, since tokeniseDate has renamed the minutes to n.
        case 'm':
            if (c == 1)
                out += QString::number(date.month());
            else if (c == 2)
                out += two(date.month());
            else if (c == 3)
                out += MonthName(date.month(), true);
            else
                out += MonthName(date.month(), false);
            break;
        case 'y':
            // One y is the day of the year, not a year. Three are the two-digit year followed by
            // the day of the year: February 1, 2024 gives "2432".
            if (c == 1)
                out += QString::number(date.dayOfYear());
            else if (c == 2 || c == 3)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year()).rightJustified(4, '0');
            if (c == 3)
                out += QString::number(date.dayOfYear());
            break;
        case 'h': {
            int h = hour;
            if (twelveHour) {
                // On the twelve-hour clock 13 becomes 1, and both 0 and 12 come out of the
                // remainder as 0 and are shown as 12.
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            out += c == 1 ? QString::number(h) : two(h);
            break;
        }
        case 'n':
            out += c == 1 ? QString::number(Minute(d)) : two(Minute(d));
            break;
        case 's':
            out += c == 1 ? QString::number(Second(d)) : two(Second(d));
            break;
        case 'w':
            // One w is the number of the weekday; a longer run is the week of the year.
            out += QString::number(c == 1 ? Weekday(d) : DatePart("ww", d));
            break;
        case 'q':
            out += QString::number(DatePart("q", d));
            break;
        case 't':
            out += FormatDate(d, kLongTime);
            break;
        case 'c':
            out += generalDate(d);
            break;
        default:
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Numbers

QString namedNumberPattern(const QString& pattern) {
    const QString p = pattern.trimmed().toLower();
    // The second section carries its own parentheses for negative amounts, so formatNumber adds no
    // minus: -5 shows as "($5.00)".
    if (p == "currency")
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (p == "fixed")
        return QStringLiteral("0.00");
    if (p == "standard")
        return QStringLiteral("#,##0.00");
    if (p == "percent")
        return QStringLiteral("0.00%");
    if (p == "scientific")
        return QStringLiteral("0.00E+00");
    // Empty tells callers that this is no name listed here. General Number also ends up here,
    // because Format deals with it before it asks for a named pattern.
    return QString();
}

// Splits a pattern into its sections at ";" outside quotes and escapes.
QStringList sections(const QString& pattern) {
    // Quotes and backslashes stay in the pieces, because formatSection reads them again to tell
    // literals from placeholders.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        // The backslash and the character after it are copied as a pair, so an escaped ";" doesn't
        // split and an escaped quote doesn't open a quoted run on the next turn.
        if (c == '\\' && !quoted && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted) {
            out.append(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last piece is added even when empty, so the list has at least one entry and formatNumber
    // can read the first without a check. "0;" gives two sections, the second empty.
    out.append(cur);
    return out;
}

// Whether the pattern holds one of `chars` outside quotes and "\\" escapes.
bool hasUnquoted(const QString& pattern, const QString& chars) {
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\\')
            ++i;
        else if (chars.contains(c))
            return true;
    }
    return false;
}

// A live 0 or # settles that a pattern is for numbers: both isDatePattern and isTextPattern give
// way to it.
bool hasDigitPlaceholder(const QString& pattern) {
    return hasUnquoted(pattern, QStringLiteral("0#"));
}

bool isDatePattern(const QString& pattern) {
    if (!namedDatePattern(pattern).isEmpty() || isGeneralDate(pattern))
        return true;
    // Number names must be ruled out before the letters are looked at: "Standard" holds a d and
    // "Currency" a c, which tokeniseDate would take for date fields.
    if (!namedNumberPattern(pattern).isEmpty() || hasDigitPlaceholder(pattern) ||
        pattern.trimmed().compare("General Number", Qt::CaseInsensitive) == 0)
        return false;
    // One field or AM/PM mark is enough, so unquoted words with such a letter in them also make a
    // date pattern.
    for (const DateToken& t : tokeniseDate(pattern)) {
        if (t.kind != DateToken::Literal)
            return true;
    }
    return false;
}

// One piece of a number section. Commas leave no item, since they only set grouping or scaling,
// and a percent sign is kept as a literal that also sets a flag.
struct NumberItem {
    enum Kind { Literal, Zero, Hash, Point, Exponent } kind;
    QString text;      // literal text; for Exponent the "E+" / "e-" text
    int expDigits = 0; // zeros after E+
};

// Formats the absolute value of `value` by one section of a number pattern.
QString formatSection(Decimal value, const QString& section) {
    // The sign is dropped here. It is shown either by the text of a negative section or by the
    // minus formatNumber puts in front.
    value.negative = false;
    // The section is read in full before a digit is written: rounding needs the number of
    // decimals, and the first integer placeholder needs to know how many follow it.
    QList<NumberItem> items;
    bool grouping = false;
    int scaleThousands = 0;
    bool percent = false;
    auto literal = [&](const QString& t) {
        if (!items.isEmpty() && items.last().kind == NumberItem::Literal)
            items.last().text += t;
        else
            items.append({NumberItem::Literal, t, 0});
    };
    bool seenPoint = false;
    bool seenExponent = false;
    const int n = int(section.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == '"') {
            const int end = section.indexOf('"', i + 1);
            literal(section.mid(i + 1, (end < 0 ? n : end) - i - 1));
            // The index stops on the closing quote, not past it as in tokeniseDate, because the
            // for loop steps over it.
            i = end < 0 ? n : end;
        } else if (c == '\\') {
            if (i + 1 < n)
                literal(QString(section[++i]));
        } else if ((c == '0' || c == '#') && !seenExponent) {
            items.append({c == '0' ? NumberItem::Zero : NumberItem::Hash, QString(), 0});
        } else if (c == '.' && !seenPoint && !seenExponent) {
            seenPoint = true;
            items.append({NumberItem::Point, QString(), 0});
        } else if (c == ',' && !seenPoint && !seenExponent) {
            // Between digit placeholders: thousands separators; right before the point or the
            // end of the digits: the number is shown in thousands.
            int j = i + 1;
            while (j < n && section[j] == ',')
                ++j;
            const bool digitAfter = j < n && (section[j] == '0' || section[j] == '#');
            bool digitBefore = false;
            // A comma with no placeholder before it has no effect and isn't written. In "#,##0"
            // the comma has digits on both sides and groups; in "0,," the two commas end the
            // digits and scale by 1,000 twice, so 1234567 shows as "1".
            for (const NumberItem& it : items)
                digitBefore = digitBefore || it.kind == NumberItem::Zero || it.kind == NumberItem::Hash;
            if (digitBefore && digitAfter)
                grouping = true;
            else if (digitBefore)
                scaleThousands += j - i;
            i = j - 1;
        } else if ((c == 'E' || c == 'e') && i + 1 < n && (section[i + 1] == '+' || section[i + 1] == '-') &&
                   !seenExponent) {
            seenExponent = true;
            int j = i + 2;
            while (j < n && (section[j] == '0' || section[j] == '#'))
                ++j;
            // The digits straight after the sign belong to this item and only set the least width
            // of the exponent. Any 0 or # later in the section is literal text.
            items.append({NumberItem::Exponent, section.mid(i, 2), j - i - 2});
            i = j - 1;
        } else {
            if (c == '%')
                percent = true;
            literal(QString(c));
        }
    }

    // Placeholder counts on each side of the point.
    int intCount = 0, intMinDigits = 0, decCount = 0, decMin = 0;
    {
        bool afterPoint = false;
        int firstZero = -1;
        for (const NumberItem& it : items) {
            if (it.kind == NumberItem::Point) {
                afterPoint = true;
            } else if (it.kind == NumberItem::Zero || it.kind == NumberItem::Hash) {
                if (afterPoint) {
                    ++decCount;
                    // The last 0 after the point sets how many decimals must stay: "0.0#" has two
                    // decimals at most and one at least, so 1.5 shows as "1.5" and 2 as "2.0".
                    if (it.kind == NumberItem::Zero)
                        decMin = decCount;
                } else {
                    if (it.kind == NumberItem::Zero && firstZero < 0)
                        firstZero = intCount;
                    ++intCount;
                }
            }
        }
        // Each placeholder from the first 0 on must show a digit, even a #. "#0##" has four
        // placeholders with the first 0 second, so at least three digits: 5 shows as "005".
        intMinDigits = firstZero < 0 ? 0 : intCount - firstZero;
    }

    // Scaling only moves the point and must come before rounding: 0.12345 by "0.00%" becomes
    // 12.345 and then "12.35". Rounding first would lose the digits the percent still shows.
    if (percent && !value.isZero())
        value.pointPos += 2;
    if (scaleThousands > 0 && !value.isZero())
        value.pointPos -= 3 * scaleThousands;

    int exponent = 0;
    const NumberItem* expItem = nullptr;
    for (const NumberItem& it : items)
        if (it.kind == NumberItem::Exponent)
            expItem = &it;
    if (expItem && !value.isZero()) {
        // Scientific: as many integer digits as there are integer placeholders (at least one).
        const int lead = std::max(1, intCount);
        // With "0.00E+00", 12345 has its point after five digits and lead is 1, so the exponent is
        // 4 and the value becomes 1.2345, shown as "1.23E+04". A zero skips this branch and keeps
        // the exponent 0.
        exponent = value.pointPos - lead;
        value.pointPos = lead;
        roundTo(value, decCount, RoundMode::HalfAway);
        if (value.pointPos > lead) { // 9.99 rounded up to 10.0
            value.pointPos = lead;
            ++exponent;
        }
    } else {
        roundTo(value, decCount, RoundMode::HalfAway);
    }

    const std::string fixed = fixedDigits(value, decCount);
    const size_t dot = fixed.find('.');
    std::string intDigits = fixed.substr(0, dot);
    std::string fracDigits = dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
    // A lone zero before the point is taken away and comes back only if a 0 placeholder asks for
    // it: 0.5 shows as ".50" by "#.00" and as "0.50" by "0.00".
    if (intDigits == "0")
        intDigits.clear();
    if (int(intDigits.size()) < intMinDigits)
        intDigits.insert(0, size_t(intMinDigits - int(intDigits.size())), '0');
    // Trailing zeros only down to the last "0" placeholder.
    while (int(fracDigits.size()) > decMin && fracDigits.back() == '0')
        fracDigits.pop_back();

    QString out;
    int intPlaceholder = 0;
    size_t nextDigit = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    // Commas are placed by the digits still to come, not by the placeholders, so literals inside
    // the pattern don't shift the groups. In 1234567 six digits remain after the 1, so a comma
    // follows it.
    auto emitDigit = [&](size_t count) {
        for (size_t k = 0; k < count && nextDigit < intDigits.size(); ++k) {
            out += QChar(intDigits[nextDigit++]);
            const size_t remaining = intDigits.size() - nextDigit;
            if (grouping && remaining > 0 && remaining % 3 == 0)
                out += ',';
        }
    };
    for (const NumberItem& it : items) {
        switch (it.kind) {
        case NumberItem::Literal:
            out += it.text;
            break;
        case NumberItem::Zero:
        case NumberItem::Hash:
            if (afterPoint) {
                // A placeholder beyond the digits that were kept writes nothing, which is how #
                // hides trailing zeros.
                if (fracIndex < int(fracDigits.size()))
                    out += QChar(fracDigits[size_t(fracIndex)]);
                ++fracIndex;
            } else {
                // The first integer placeholder takes every digit the others cannot hold.
                const int placeholdersLeft = intCount - intPlaceholder;
                // By "0-00", 1234 has four digits for three places: the first takes two and the
                // result is "12-34". With too few digits the early places write nothing: 5 by
                // "##0" waits for the last place.
                const int digitsLeft = int(intDigits.size() - nextDigit);
                if (intPlaceholder == 0)
                    emitDigit(size_t(std::max(0, digitsLeft - (placeholdersLeft - 1))));
                else if (digitsLeft >= placeholdersLeft)
                    emitDigit(1);
                ++intPlaceholder;
            }
            break;
        case NumberItem::Point:
            // A pattern such as ".00" has no place for the integer digits, so they are all written
            // just before the point: 12.5 gives "12.50".
            if (intCount == 0)
                emitDigit(intDigits.size());
            afterPoint = true;
            // The point is written even when no decimals follow: 5 by "0.##" shows as "5.".
            out += '.';
            break;
        case NumberItem::Exponent: {
            if (intCount == 0 && !afterPoint)
                emitDigit(intDigits.size());
            // "E+" shows a sign for either direction, "E-" only the minus of a negative exponent.
            const bool plus = it.text.endsWith('+');
            out += it.text.left(1);
            if (exponent < 0)
                out += '-';
            else if (plus)
                out += '+';
            out += QString::number(std::abs(exponent)).rightJustified(std::max(1, it.expDigits), '0');
            break;
        }
        }
    }
    // A value that rounds to zero has no integer digits left at this stage, so "$" then shows with
    // no number after it.
    if (intCount == 0 && !afterPoint && !expItem && nextDigit < intDigits.size()) {
        // A pattern with no digit placeholders at all ("$"): the number goes at the end.
        QString rest = QString::fromStdString(intDigits.substr(nextDigit));
        out += rest;
    }
    return out;
}

// False means the value can't be read as a number; Format then shows its text unchanged. Empty
// counts as 0 and True as -1.
bool decimalOf(const Variant& v, Decimal& out) {
    switch (v.varType()) {
    case vbEmpty:
        out = Decimal{};
        return true;
    case vbBoolean:
        out = fromInt(v.toBool() ? -1 : 0);
        return true;
    case vbInteger:
    case vbLong:
        out = fromInt(v.toLong());
        return true;
    case vbSingle:
        // A single has its own conversion: widened to a double first, 0.1 would bring along digits
        // such as 0.10000000149.
        out = fromFloat(v.toSingle());
        return true;
    case vbDouble:
        out = fromDouble(v.toDouble());
        return true;
    case vbCurrency:
        // The raw value counts ten-thousandths, hence the 4: raw 125000 is 12.5. No floating point
        // is involved, so no digit is lost.
        out = fromInt(v.toCurrency().raw(), 4);
        return true;
    case vbDate:
        out = fromDouble(v.toDate().serial());
        return true;
    case vbString:
        if (auto n = parseNumber(v.toString())) {
            out = n->value;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// A text pattern: "@" a character or a blank, "&" a character or nothing, filled from the
// right ("!" fills from the left); "<" lower case, ">" upper case; other characters literal.
bool isTextPattern(const QString& pattern) {
    // A digit placeholder outweighs the text marks, and "!" alone doesn't make a text pattern.
    return hasUnquoted(pattern, QStringLiteral("@&<>")) && !hasDigitPlaceholder(pattern);
}

QString formatText(QString text, const QString& pattern) {
    struct Item {
        bool placeholder;
        QChar ch;
        QString literal;
    };
    QList<Item> items;
    bool fromLeft = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"') {
            const int end = pattern.indexOf('"', i + 1);
            items.append({false, QChar(), pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1)});
            i = end < 0 ? int(pattern.size()) : end;
        } else if (c == '\\') {
            if (i + 1 < pattern.size())
                items.append({false, QChar(), QString(pattern[++i])});
        } else if (c == '<') {
            // The case changes for the whole text wherever the mark stands, while literals keep
            // theirs. It has to happen before the characters are counted below, since a change of
            // case can alter the length ("ß" becomes "SS").
            text = text.toLower();
        } else if (c == '>') {
            text = text.toUpper();
        } else if (c == '!') {
            fromLeft = true;
        } else if (c == '@' || c == '&') {
            items.append({true, c, QString()});
        } else {
            items.append({false, QChar(), QString(c)});
        }
    }
    int places = 0;
    for (const Item& it : items)
        places += it.placeholder ? 1 : 0;
    // With case marks only, as in ">", the text is returned whole, without any literals of the
    // pattern.
    if (places == 0)
        return text;
    // Characters beyond the placeholders go with the first one (or the last, filling from the left).
    const int extra = std::max(0, int(text.size()) - places);
    // At most one of extra and missing is above zero. By "@@@-@@@@", "15551234" has one extra
    // character and gives "1555-1234"; "1234" lacks three, so three blanks stand before "-1234".
    const int missing = std::max(0, places - int(text.size()));
    QString out;
    int slot = 0;
    int pos = 0;
    for (const Item& it : items) {
        if (!it.placeholder) {
            out += it.literal;
            continue;
        }
        // Filling from the right leaves the first places empty, filling from the left the last
        // ones: "ab" by "!@@@" is "ab" and one blank.
        const bool empty = fromLeft ? slot >= int(text.size()) : slot < missing;
        if (empty) {
            if (it.ch == '@')
                out += ' ';
        } else {
            int take = 1;
            if (!fromLeft && slot == missing)
                take += extra;
            out += text.mid(pos, take);
            pos += take;
        }
        ++slot;
    }
    if (fromLeft)
        out += text.mid(pos);
    return out;
}

QString formatNumber(const Decimal& value, const QString& pattern) {
    // A list formats the same few patterns for every row: each is split once.
    thread_local QHash<QString, QStringList> split;
    auto it = split.constFind(pattern);
    if (it == split.constEnd()) {
        // The store is emptied whole at 256 patterns, which bounds its size when patterns are made
        // up at run time; a dropped pattern is simply split again.
        if (split.size() >= 256)
            split.clear();
        it = split.insert(pattern, sections(pattern));
    }
    const QStringList secs = *it;
    // An empty section counts as absent: by "0.00;;", -5 goes on to the first section and gets a
    // minus.
    if (value.negative && secs.size() >= 2 && !secs[1].isEmpty())
        return formatSection(value, secs[1]);
    // Zero is tested before rounding, so 0.001 by a pattern with a third section still uses the
    // first and can show as "0.00".
    if (value.isZero() && secs.size() >= 3 && !secs[2].isEmpty())
        return formatSection(value, secs[2]);
    const QString body = formatSection(value, secs[0]);
    if (!value.negative)
        return body;
    // A negative amount that shows as zero gets no sign.
    bool anyNonZero = false;
    for (QChar c : body)
        anyNonZero = anyNonZero || (c.isDigit() && c != '0');
    // The minus goes in front of the whole body, literals included: -5 by "$0.00" is "-$5.00".
    return anyNonZero ? "-" + body : body;
}

// The matched flag tells the caller whether the pattern was one of the three word pairs, so that
// other patterns go on to the later tests.
QString booleanWords(const Variant& value, const QString& pattern, bool& matched) {
    const QString p = pattern.trimmed().toLower();
    matched = true;
    bool truth = false;
    if (p == "yes/no" || p == "true/false" || p == "on/off") {
        Decimal d;
        // A number, or a text that reads as one, is true when it isn't zero, and Empty is false.
        // Only values that give no number are left to toBool.
        truth = decimalOf(value, d) ? !d.isZero() : value.toBool();
    }
    if (p == "yes/no")
        return truth ? "Yes" : "No";
    if (p == "true/false")
        return truth ? "True" : "False";
    if (p == "on/off")
        return truth ? "On" : "Off";
    matched = false;
    return QString();
}

// "m/d/yyyy" written directly: lists and pages show it on every row. Nothing
// when the year needs the general path's own padding (outside 0..9999).
std::optional<QString> shortDate(Date d) {
    const QDate date = d.toQDate();
    const int year = date.year(), month = date.month(), day = date.day();
    if (year < 0 || year > 9999)
        return std::nullopt;
    // Ten characters are just enough for the longest text, "12/31/9999"; the year check above
    // keeps it within that.
    QChar text[10];
    int n = 0;
    auto put = [&](int v) {
        if (v >= 10)
            text[n++] = QChar(u'0' + v / 10);
        text[n++] = QChar(u'0' + v % 10);
    };
    put(month);
    text[n++] = u'/';
    put(day);
    text[n++] = u'/';
    // The year is written with four digits, zeros in front, as the "yyyy" field does: 33 becomes
    // "0033".
    for (int scale = 1000; scale > 0; scale /= 10)
        text[n++] = QChar(u'0' + year / scale % 10);
    return QString(text, n);
}

// "$#,##0.00;($#,##0.00)" written directly, rounding half away from zero as the
// pattern does: the amounts of a list or a page.
QString standardCurrency(int64_t raw) {
    const bool negative = raw < 0;
    // The sign is turned in unsigned arithmetic, because the lowest int64_t has no positive
    // counterpart and negating it directly would overflow.
    const uint64_t magnitude = negative ? 0 - uint64_t(raw) : uint64_t(raw);
    // Raw 123456 is 12.3456: dividing by 100 gives 1234 cents, and the remaining 56 rounds it up
    // to 1235, shown as "$12.35".
    const uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    QChar digits[24];
    int count = 0;
    // The digits come out last first. The test on count makes an amount under a dollar still write
    // one 0.
    for (uint64_t dollars = cents / 100; count == 0 || dollars > 0; dollars /= 10)
        digits[count++] = QChar(u'0' + int(dollars % 10));
    // The largest amount has 15 dollar digits and four commas; with the parentheses, "$", the
    // point and two cents that is 25 characters.
    QChar text[48];
    int n = 0;
    // The sign is that of the unrounded amount, so raw -10 shows as "($0.00)", just as the
    // negative section of the pattern route does.
    if (negative)
        text[n++] = u'(';
    text[n++] = u'$';
    for (int i = count - 1; i >= 0; --i) {
        text[n++] = digits[i];
        if (i > 0 && i % 3 == 0)
            text[n++] = u',';
    }
    text[n++] = u'.';
    text[n++] = QChar(u'0' + int(cents % 100 / 10));
    text[n++] = QChar(u'0' + int(cents % 10));
    if (negative)
        text[n++] = u')';
    return QString(text, n);
}

} // namespace

namespace detail {

// The general route, without the direct short date writer that FormatDate tries first. An empty
// pattern means General Date.
QString FormatDateByPattern(Date d, const QString& pattern) {
    if (isGeneralDate(pattern) || pattern.isEmpty())
        return generalDate(d);
    const QString named = namedDatePattern(pattern);
    // A list or page formats the same few patterns for every row: each is
    // taken apart once.
    thread_local QHash<QString, QList<DateToken>> tokens;
    // The key is the pattern a name stands for, so "Long Date" in any case and its spelled-out
    // pattern share one entry.
    const QString& used = named.isEmpty() ? pattern : named;
    auto it = tokens.constFind(used);
    if (it == tokens.constEnd()) {
        if (tokens.size() >= 256)
            tokens.clear();
        it = tokens.insert(used, tokeniseDate(used));
    }
    return formatDateTokens(d, *it);
}

// The pattern is built for the wanted decimals, with a second section in parentheses: three give
// "$#,##0.000;($#,##0.000)", and zero or fewer leave out the point.
QString FormatCurrencyByPattern(Currency amount, int decimals) {
    const QString body = "$#,##0" + (decimals > 0 ? "." + QString(decimals, '0') : QString());
    return formatNumber(fromInt(amount.raw(), 4), body + ";(" + body + ")");
}

} // namespace detail

QString FormatDate(Date d, const QString& pattern) {
    // Only this exact text takes the direct writer. "Short Date" comes to the same result through
    // the tokens, as do years the writer declines.
    if (pattern == kShortDate)
        if (std::optional<QString> text = shortDate(d))
            return *text;
    return detail::FormatDateByPattern(d, pattern);
}

QString Format(const Variant& value, const QString& pattern) {
    // Null shows nothing unless the pattern has a fourth section, which is written with zero as
    // its value: a quoted "none" there shows as it stands.
    if (value.isNull()) {
        const QStringList secs = sections(pattern);
        return secs.size() >= 4 ? formatSection(Decimal{}, secs[3]) : QString();
    }
    if (pattern.isEmpty())
        return value.toDisplayString();
    // The word pairs must be tried before the date test, since the letters of "Yes/No" would read
    // as fields for the year, the seconds and the minutes.
    bool matched = false;
    const QString words = booleanWords(value, pattern, matched);
    if (matched)
        return words;
    // Text patterns also come before dates: letters beside an "@" stand for themselves here but
    // would otherwise make the pattern a date one.
    if (isTextPattern(pattern))
        return formatText(value.toString(), pattern);
    if (isDatePattern(pattern)) {
        if (value.varType() == vbString) {
            // A text is read as a date first, then as a number taken for a date serial; one that
            // is neither is shown unchanged.
            const QString text = value.toString();
            if (auto d = ParseDate(text))
                return FormatDate(*d, pattern);
            if (auto n = parseNumber(text))
                return FormatDate(Date(numtext::toDouble(n->value)), pattern);
            return text;
        }
        // Empty is formatted as serial 0, so General Date shows it as "12:00:00 AM".
        if (value.isEmpty())
            return FormatDate(Date(0.0), pattern);
        return FormatDate(value.toDate(), pattern);
    }
    const QString p = pattern.trimmed().toLower();
    if (p == "general number") {
        if (value.varType() == vbDate)
            return generalText(value.toDate().serial(), 15);
        if (value.varType() == vbString && !parseNumber(value.toString()))
            return value.toString();
        return value.isEmpty() ? QStringLiteral("0") : Variant(value.toDouble()).toString();
    }
    Decimal d;
    if (!decimalOf(value, d))
        return value.toString(); // text that is not a number shows as it is
    const QString named = namedNumberPattern(pattern);
    return formatNumber(d, named.isEmpty() ? pattern : named);
}

// Two decimals is the form with a direct writer; any other count goes through a pattern. Both work
// from the raw integer and round half away from zero.
QString FormatCurrency(Currency amount, int decimals) {
    return decimals == 2 ? standardCurrency(amount.raw()) : detail::FormatCurrencyByPattern(amount, decimals);
}

QString FormatCurrency(double amount, int decimals) {
    const QString body = "$#,##0" + (decimals > 0 ? "." + QString(decimals, '0') : QString());
    return formatNumber(fromDouble(amount), body + ";(" + body + ")");
}

// There is only one section, so a negative value gets a minus in front, and one that rounds to
// zero loses it: -0.001 with two decimals is "0.00".
QString FormatNumber(double value, int decimals, bool groupDigits) {
    const QString body = (groupDigits ? "#,##0" : "0") + (decimals > 0 ? "." + QString(decimals, '0') : QString());
    return formatNumber(fromDouble(value), body);
}

// The "%" in the pattern is also what multiplies by 100, so the value is passed as a fraction:
// 0.125 with one decimal is "12.5%".
QString FormatPercent(double value, int decimals) {
    const QString body = "#,##0" + (decimals > 0 ? "." + QString(decimals, '0') : QString()) + "%";
    return formatNumber(fromDouble(value), body);
}

QString FormatDateTime(Date d, int namedFormat) {
    switch (namedFormat) {
    case vbLongDate:
        return FormatDate(d, kLongDate);
    case vbShortDate:
        return FormatDate(d, kShortDate);
    case vbLongTime:
        return FormatDate(d, kLongTime);
    case vbShortTime:
        return FormatDate(d, QStringLiteral("hh:mm"));
    default:
        return generalDate(d);
    }
}

// Case carries meaning here, unlike in tokeniseDate: M is the month and m the minute, H the
// 24-hour and h the 12-hour clock. No look at neighbouring fields is needed, and h is on the
// twelve-hour clock even without a t.
QString FormatPickerDate(Date d, const QString& customFormat) {
    const QDate date = d.toQDate();
    const int hour = Hour(d);
    int hour12 = hour % 12;
    if (hour12 == 0)
        hour12 = 12;
    QString out;
    const int n = int(customFormat.size());
    int i = 0;
    while (i < n) {
        const QChar c = customFormat[i];
        // Literal text stands in single quotes; one left open runs to the end of the format.
        if (c == '\'') {
            const int end = customFormat.indexOf('\'', i + 1);
            out += customFormat.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (!QStringLiteral("dhHmMstyg").contains(c)) {
            out += c;
            ++i;
            continue;
        }
        int j = i;
        // A run ends where the letter or its case changes, so "Mm" is a month and then a minute.
        while (j < n && customFormat[j] == c)
            ++j;
        const int count = j - i;
        i = j;
        switch (c.unicode()) {
        case 'd':
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += two(date.day());
            else
                out += WeekdayName(Weekday(d), count == 3);
            break;
        case 'h':
            out += count == 1 ? QString::number(hour12) : two(hour12);
            break;
        case 'H':
            out += count == 1 ? QString::number(hour) : two(hour);
            break;
        case 'm':
            out += count == 1 ? QString::number(Minute(d)) : two(Minute(d));
            break;
        case 'M':
            if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += two(date.month());
            else
                out += MonthName(date.month(), count == 3);
            break;
        case 's':
            out += count == 1 ? QString::number(Second(d)) : two(Second(d));
            break;
        case 't':
            out += (hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM")).left(count == 1 ? 1 : 2);
            break;
        case 'y':
            // A single y is the last digit of the year, 4 for 2024, not the day of the year as in
            // formatDateTokens. Three or more give the year without padding.
            if (count == 1)
                out += QString::number(date.year() % 10);
            else if (count == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
            break;
        case 'g':
            out += QStringLiteral("A.D.");
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace vb
