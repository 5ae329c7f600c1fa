#pragma once
// The texts of the interview sheet and preferences worksheet controls, by
// number, as the controls' captions, tool tips and undo captions read them.
#include <QString>

namespace modSheets {

// The text of a number (0 to 35 and 200 to 209); "" for any other number.
QString SheetText(int id);
// The text with every "&" removed (menu captions become undo captions).
QString WithoutAmpersands(const QString& text);

} // namespace modSheets
