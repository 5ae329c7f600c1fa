#pragma once
// The program's help: topics of the help files in the program folder, and the
// What's This pop-up that the windows show for their controls. Neither shows a
// message; a missing topic or text simply shows nothing.
#include <QObject>
#include <QString>

namespace modHTMLHelp {

// Opens the topic page ("FirstRun.htm") of the help file ("Quorv.chm") that
// lies in the program folder (gstrProgramPath), whatever the current folder.
// The owner is the window the help is opened for (the main window or the
// caller's own); it may be null.
void ShowHelpTopic(QObject* windowHandle, const QString& helpFile, const QString& topic);

// Shows the What's This text of the help id at the screen point (x, y) that a
// control's WhatsThis event delivers: nothing for the id 0 or a blank text.
// The point is rounded to whole pixels (halves to even); the pop-up takes the
// colour scheme's colours (glngPopupForeColor, glngPopupBackColor), the font
// "Verdana," + gsngFontSize and margins of 10, 8, 10 and 8 pixels.
void ShowWhatsThisPopup(QObject* windowHandle, long helpId, float x, float y);

// The pop-up's font text: the font name, "," and the current font size
// written as a number ("Verdana,7", "Verdana,8.5").
QString PopupFont();

} // namespace modHTMLHelp
