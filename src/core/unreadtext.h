#pragma once
// The message of a read the data file refused, for the window to show.
#include <QString>
#include <initializer_list>

namespace modValidation {

// "Unable to read <what>.", an empty line, the lines that say what could not be
// read, and an empty line.
QString UnableToReadText(const QString& what, std::initializer_list<QString> lines);

} // namespace modValidation
