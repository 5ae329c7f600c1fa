#pragma once
// VB Format for the patterns the program uses, always in US conventions:
// dates "m/d/yy", "mm/dd/yyyy", "h:Nn AMPM", "h:mm AM/PM", "dddd", "mmmm yyyy",
// "Short Date", "Long Date", "Medium Time", numbers "0.00", "#,##0.00", "Currency",
// "Percent", "Standard", "Fixed", "General Number", "$#,##0.00;($#,##0.00)" sections.
#include "platform/variant.h"

namespace vb {

QString Format(const Variant& value, const QString& pattern = QString());
QString FormatDate(Date d, const QString& pattern);
// FormatCurrency / FormatNumber / FormatPercent with VB's defaults (two decimals,
// leading zero, negative amounts in parentheses for currency).
QString FormatCurrency(Currency amount, int decimals = 2);
QString FormatCurrency(double amount, int decimals = 2);
QString FormatNumber(double value, int decimals = 2, bool groupDigits = true);
QString FormatPercent(double value, int decimals = 2);
enum : int { vbGeneralDate = 0, vbLongDate = 1, vbShortDate = 2, vbLongTime = 3, vbShortTime = 4 };
QString FormatDateTime(Date d, int namedFormat = vbGeneralDate);
// The custom display format of a date picker, which differs from Format's: case matters
// ("M" month, "m" minute, "h"/"hh" 12-hour, "H"/"HH" 24-hour, "t"/"tt" AM/PM), 'quoted' literals.
// For example "MMMM yyyy", "MMM yy", "MMMM dd", "h:mm tt", "yyyy".
QString FormatPickerDate(Date d, const QString& customFormat);

} // namespace vb
