#pragma once
// The message of a read the data file refused, for the window to show.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace modValidation {

// "Unable to read <what>.", an empty line, the lines that say what could not be
// read, and an empty line.
QString UnableToReadText(const QString& what, std::initializer_list<QString> lines);

// The same for a record shown with some of its values empty (values stored as
// words): the names of the parts left empty, one a line.
QString UnreadValuesText(const QString& what, const QStringList& names);

} // namespace modValidation
