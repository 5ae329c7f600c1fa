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
#include <optional>

namespace modValidation {

// Texts of this many characters or more are refused by the length-limited tests.
inline constexpr int kMaxEntryLength = 256;

bool IsWhiteSpace(QChar c);
bool IsBlank(const QString& text);
// Removes leading and trailing white space from the caller's text; returns it.
QString TrimWhiteSpace(QString& text);
bool StartsWithVowel(const QString& text);
// Reads an amount or a rate as typed or stored: an optional "-" (or "+"), an
// optional "$", digits with "," only between groups of three before the decimal
// point, an optional "." and decimals, and an optional "%" at the end that divides
// by 100 ("6.2%" is 0.062); a plain number may end in an exponent ("1E-05", as
// small rates are written). Blanks around the parts are allowed. Returns the
// plain decimal text ("1234.50", "0.062", "-5"), an empty text for blank text,
// and nothing for any other text ("7.000,00", "12,5", "1.234,50", "abc").
std::optional<QString> ReadNumberText(const QString& text);
// As ReadNumberText for a figure that is itself a percentage (the percent column
// of a tax table, a percent box): a "%" at the end only names the unit, so "10%"
// and "10" both read as 10.
std::optional<QString> ReadPercentFigureText(const QString& text);
// The plain text of ReadNumberText; text that is no number comes back unchanged
// so that the caller can show it or refuse it.
QString StripNumberFormatting(const QString& text);
bool IsValidEmail(const QString& text);
bool HasNoBarOrQuote(const QString& text);
bool IsValidFileName(const QString& text);
QString StripFileNameChars(const QString& text);
// A file name proposed from a text (a contact's or a sheet's name): without the
// characters a file name may not hold (StripFileNameChars) and without periods,
// which the save dialog keeps for the extension; trimmed.
QString ProposedFileName(const QString& text);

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
