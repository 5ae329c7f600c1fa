#pragma once
// The schedule string and the other "|"-terminated lists of the routine
// library, read and written as plain text. A schedule string is a run of
// groups "Time|Routine|Description|Assistant|"; the order of the groups means
// nothing, and two groups are the same scheduled item when Time, Routine and
// Assistant match without regard to case. Nothing here touches the data file.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace modProbDomainScheduleRoutines {

// The pseudo-routine whose Time is the moment the assistant leaves.
inline const QString kDeparture = QStringLiteral("Departure");
inline const QString kDepartureDescription = QStringLiteral("Time to leave.");
inline const QString kDescriptionNotFound = QStringLiteral("Description not found.");

struct ScheduleGroup {
    QString Time;
    QString Routine;
    QString Description;
    QString Assistant;
};

// Text equality without regard to case, as every name comparison here.
bool SameText(const QString& a, const QString& b);
// Removes leading and trailing blanks (spaces only).
QString TrimBlanks(const QString& text);

// Every group of a schedule string: split at "|", group k is pieces 4k..4k+3,
// taken while piece 4k+3 exists. A string without its final "|" still yields
// its last group; a remainder of one or two fields is ignored.
QList<ScheduleGroup> ReadScheduleGroups(const QString& schedule);
QString WriteScheduleGroup(const ScheduleGroup& group);
QString WriteScheduleGroups(const QList<ScheduleGroup>& groups);
// Same Time, Routine and Assistant, ignoring case; the Description never counts.
bool IsSameScheduledItem(const ScheduleGroup& a, const ScheduleGroup& b);

// The schedule without the groups whose field (&ScheduleGroup::Routine or
// &ScheduleGroup::Assistant) is the name, compared whole and without case.
// With a minute of the day, only such groups from that minute on go; a group
// whose Time is not a clock time stays. Kept groups are written anew, so a
// trailing remainder goes.
QString RemoveGroupsOf(const QString& schedule, QString ScheduleGroup::*field, const QString& name,
                       std::optional<int> fromMinute = std::nullopt);

// True when a group of the schedule is assigned to the assistant (the
// Assistant field, compared whole and without case; never a substring test).
bool IsAssistantInSchedule(const QString& schedule, const QString& assistant);
// The schedule without the assistant's groups; a blank name or schedule comes
// back unchanged. Kept groups are written anew, so a trailing remainder goes.
QString StripAssistantGroups(const QString& schedule, const QString& assistant);
// Today's rule for an assistant who leaves: the assistant's groups from the
// given minute of the day on go, earlier ones stay; a group whose Time is not
// a clock time stays.
QString StripAssistantGroupsFromMinute(const QString& schedule, const QString& assistant, int nowMinutes);

// Who sees a group in the day lists: the Master user everything, an assistant
// user everything while the Master lets assistants see one another, else only
// the own groups.
bool IsGroupVisibleTo(const ScheduleGroup& group, const QString& currentUser, bool seeOtherAssistants);

// A routine's category list "Bathing|Meals|": the names are the pieces before
// the last one, so a list without its final "|" loses its last name.
QStringList ReadCategoryList(const QString& list);
bool IsCategoryInList(const QString& list, const QString& category);
// The list with the category added at its end unless it holds it; "|", "" and
// blanks count as the empty list ("Morning|", never "|Morning|").
QString AddCategoryToList(const QString& list, const QString& category);
// The list without the category, its whole names compared without case
// (Bathing stays when Bath goes); the last one gone leaves "".
QString RemoveCategoryFromList(const QString& list, const QString& category);
// Display text: "Bathing, Meals"; the list "|" and the empty list give the
// empty text. Plain text, never HTML: a page writes its own blank cell.
QString FormatCategoryList(const QString& list);

// The seed's default routine pairs "routine|description|routine|description|".
QList<QPair<QString, QString>> ReadDefaultRoutinePairs(const QString& pairs);

// Minutes since midnight of a clock time text; nothing when the text is not a time.
std::optional<int> TimeTextMinutes(const QString& time);
// The time text the schedule writes for a minute of the day ("8:05 AM",
// "12:00 AM"); minutes outside one day wrap around midnight.
QString FormatMinutesAsTime(int minutes);

// Snap a time to the quarter-hour grid. Up: a blank text gives the empty text.
// Both throw VBError 13 for a text that is not a time (down also for a blank).
// Seconds are ignored; 11:50 PM rounds up to 12:00 AM.
QString RoundUpToQuarterHour(const QString& time);
QString RoundDownToQuarterHour(const QString& time);

// A needs-worksheet weekday ("text|key|text|key|...") turned into a schedule
// string: each visit's routines at equal steps from its start time (the step
// rounded half to even to whole minutes), then end|Departure||assistant|.
// describe gives a routine's description.
QString ExpandWorksheetDayWith(const QString& day, const std::function<QString(const QString&)>& describe);

} // namespace modProbDomainScheduleRoutines
