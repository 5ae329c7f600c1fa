#pragma once
// Window-free reads of the assistants' records that other modules use: the
// names for the assistant lists and a person's e-mail address.
#include <QString>
#include <QStringList>

namespace modProbDomainEmployees {

// The `name` of every `Assistants` row in name order, for the filter "Active",
// "Inactive" or "All" (any case); any other filter gives none.
QStringList AssistantNames(const QString& filter);

// The Master's `email` when the name is the Master's name (case ignored), else the
// `email` of the `Assistants` row of that name; "" when there is no such row.
QString GetEmailForName(const QString& name);

} // namespace modProbDomainEmployees
