#pragma once
// The Routine Manager's pages as its tabs show them: written into the
// "Routines" folder under their fixed names and shown in the browser.
#include <QString>

namespace modRoutines {

// Writes the page into the "Routines" folder as fileName ("MasterList.htm") and shows it.
void ShowRoutinesPage(QString page, const QString& fileName);

// Whether the page was built; an empty one gets a warning box: the heading
// ("Unable to open journal."), and that the page ("routine journal") could not be built.
bool RoutinesPageBuilt(const QString& page, const char* heading, const char* pageName);

} // namespace modRoutines
