#pragma once
// Field checks every window uses: blank test, trimming, e-mail and file-name
// tests, the bar-and-quote test, clean-ups, the key filter and the texts of the
// standard warning boxes. Window-free; the boxes themselves are shown by
// core/ui/validationmsg.h.
//
// "White space" is blank, tab, carriage return, line feed, form feed and
// vertical tab, nothing else: a no-break space is an ordinary character.
#include <QObject>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace modValidation {

// Texts of this many characters or more are refused by the length-limited tests.
inline constexpr int kMaxEntryLength = 256;

bool IsWhiteSpace(QChar c);
bool IsBlank(const QString& text);
// Removes leading and trailing white space from the caller's text; returns it.
QString TrimWhiteSpace(QString& text);
bool StartsWithVowel(const QString& text);
QString StripNumberFormatting(const QString& text);
bool IsValidEmail(const QString& text);
bool HasNoBarOrQuote(const QString& text);
bool IsValidFileName(const QString& text);
QString StripFileNameChars(const QString& text);

// Key filter for text boxes. Mode "Numeric" lets digits, comma, period and
// backspace through; "Name" stops the bar and the double quote; any other mode
// (compared with case) lets everything through. A refused key beeps and becomes 0.
int16_t FilterKeyPress(QObject* control, const QString& mode, int16_t& keyAscii);

// The texts of the standard warning boxes, for the field name as the user knows it.
QString InvalidNameCharsText(const QString& fieldName);
QString InvalidValueText(const QString& fieldName);
QString MissingValueText(const QString& fieldName);
QString InvalidSelectionText(const QString& itemName);
QString BarOrQuoteText(const QString& fieldName);
QString ValueInUseText(const QString& fieldName);
QString NoBarOrQuoteText(const QString& fieldName); // the box of ValidateNoBarOrQuote
QString TooLongText(const QString& fieldName);
// A message of several lines, each followed by CR LF ("" for an empty line).
QString MessageLines(std::initializer_list<QString> lines);

} // namespace modValidation
