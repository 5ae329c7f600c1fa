#pragma once
// The schedule module's public header: what other module folders use of it.
// Its windows and dialogs register with the shell; the selectors, the category
// and day dialogs, the titled-item editor (frmTrainingTopic), the routine
// lists and the schedule hooks serve the other modules.
#include "schedule/frmassistantselector.h"
#include "schedule/frmcategory.h"
#include "schedule/frmscheduleforday.h"
#include "schedule/frmselector.h"
#include "schedule/frmtrainingtopic.h"
#include "schedule/schedulehooks.h"
#include "schedule/scheduleroutinesui.h"
#include <QRect>

#include <functional>
#include <map>

class QWidget;
class QvCmd3;

namespace modSchedule {

// Registers every window and dialog of the folder with the shell's form
// registry, the Schedule Manager as the Master's module window 0, and the
// dialogs other parts reach through their hooks.
void InstallForms();

// The main window when it is loaded, else the given window: the owner of the
// dialogs' help pages and modal showing.
QWidget* MainWindowOr(QWidget* fallback);

// A dialog's "&OK", "&Cancel" and "&Help" buttons cmd(0) to cmd(2), each at
// place(i) (twips), their Click running ok, cancel and help.
void AddOkCancelHelp(QWidget* dialog, std::map<int, QvCmd3*>& cmd, const std::function<QRect(int)>& place,
                     std::function<void()> ok, std::function<void()> cancel, std::function<void()> help);

} // namespace modSchedule
