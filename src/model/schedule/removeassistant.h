#pragma once
// Taking an assistant off what is still to come on the schedule, after the
// assistant was deleted or made inactive; the past stays as it was.
#include <QString>

namespace modProbDomainScheduleRoutines {

// On today's plan (the clock's date) the assistant's groups from the current
// minute on go; on every later plan all of the assistant's groups go. Earlier
// plans, the Work Journal and preferred schedules are not touched. A plan
// left without groups stays with an empty Routines. All rows change in one
// transaction: false (and nothing changed) when a write fails. A blank name
// changes nothing and gives true.
bool RemoveAssistantFromSchedule(const QString& assistant);

} // namespace modProbDomainScheduleRoutines
