#pragma once
// The calculator and the four tax reference documents that the payroll
// windows open with one click, and the programs that open them.
//
// The references live in the settings "1PathToRef" to "4PathToRef". A PDF
// opens in the PDF reader of User Settings, an RTF, DOC or TXT file in the
// text editor, an HTML file in the preferred browser ("Browser") or, with none
// set, in the desktop's handler. Programs get the path as one argument, so
// paths with blanks need no short form; the short-name flags are kept.
#include <QString>

namespace modFileIO {

// The settings key of tax reference n (1 to 4).
QString TaxReferenceKey(int n);

// Linux keeps no short form of a path: the path itself.
QString GetShortPath(const QString& path);

// The calculator: the cached "PathToCalc" while it still names a program,
// else found again (and cached, also when nothing is found).
QString GetCalculatorPath();

// 1000 starts the calculator; 1001 to 1004 open tax reference 1 to 4.
void OpenTaxReference(int index);

// "Configure in Tax Settings" for a blank path, else the file's base name.
QString GetTaxReferenceToolTip(const QString& path);

} // namespace modFileIO
