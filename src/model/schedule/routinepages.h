#pragma once
// The Routine Manager's three pages: the Master Routines List, the Routine
// Category List and an assistant's Preferred Routine Schedule. Each is one
// whole HTML text; names are escaped, instructions converted as text. The
// routines are read from the session's data file; none comes back when they
// cannot be read, so that no half page is written or shown.
#include <QString>
#include <QStringList>
#include <optional>

namespace modProbDomainScheduleRoutines {

// typeCode, assistant and date go unchanged into the document meta block.
std::optional<QString> BuildMasterListHtml(const QString& typeCode, const QString& assistant, const QString& date);
// category: the one chosen ("" for none); its routines are listed.
std::optional<QString> BuildCategoryListHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                             const QString& category);
// shownAssistant: the heading's assistant ("" for none); timeSummary: the
// visits' text; items: the preferred routines "8:00 AM: Bath" in list order.
std::optional<QString> BuildPreferredScheduleHtml(const QString& typeCode, const QString& assistant,
                                                  const QString& date, const QString& shownAssistant,
                                                  const QString& timeSummary, const QStringList& items);

// A routine's instructions in a page's cell: escaped, its line breaks and
// paragraphs kept (modHTML::TextToHtml); blank: what a blank one shows.
QString RoutineInstructionsHtml(const QString& description, const QString& blank);

// The name part of a proposed document name: today "m/d/yy" with blanks for "/".
QString ProposedNameDate();

} // namespace modProbDomainScheduleRoutines
