#pragma once
// The printable schedule pages: the Day Instructions and Checklist of one
// assistant (or all) for a day, and the Monthly Schedule built from the month
// grid. Every stored text is escaped.
#include <QString>

namespace modProbDomainScheduleRoutines {

inline const QString kDayInstructionsFile = QStringLiteral("DayInstructions.htm");

// The Day Instructions page, or the empty text when the date is no date or
// the assistant ("All Assistants" or a name) is blank.
QString BuildDayInstructionsHtml(const QString& code, const QString& date, const QString& assistant);

// The folder, relative to the data folder, that the current user's Day
// Instructions go to: "Schedule" for the Master, else the user's inbox; empty
// for a user name that could leave its folder.
QString DayInstructionsFolder(const QString& currentUser);

// Builds the page for gstrCurrentUser's folder, writes it as
// "DayInstructions.htm" (making the folder when missing) and shows it.
// Nothing is written or shown when there is no page or no folder; false then.
bool WriteDayInstructions(const QString& date, const QString& assistant);

// What the Monthly Schedule page shows of the window's assistant choice.
struct MonthlyScheduleChoice {
    int index = -1; // the selected position, -1 for none
    QString text;   // the selected entry's text
    QString email;  // its address (looked up for positions 1 and up)
};
// The assistant line of the title (HTML).
QString MonthlyScheduleAssistantLine(const MonthlyScheduleChoice& choice);
// The Monthly Schedule page: meta block of code, assistantText and date; the
// title of the month (month picker's value) and the choice; the grid's rows.
QString BuildMonthlyScheduleHtml(const QString& code, const QString& assistantText, const QString& date,
                                 const QString& gridRows, const MonthlyScheduleChoice& choice, const QString& month);

} // namespace modProbDomainScheduleRoutines
