#pragma once
// The Employee Manager's pages about the assistants: the employee card of one
// assistant and the fifteen employee lists (their text lines and their page).
// Every stored text put into a page is escaped.
#include <QList>
#include <QString>
#include <QStringList>

namespace modEmployeeDocuments {

// The card page of the assistant named (case ignored), every line read from the
// assistant's own row; "" when no row has the name.
QString BuildEmployeeCardHtml(const QString& typeCode, const QString& assistant, const QString& date,
                              const QString& name);

// The fifteen list kinds in the order the kind box offers them.
const QStringList& EmployeeListKinds();
// The lines of a list kind (case ignored), assistants by last and first name;
// none for an unknown kind. When the data file refuses the assistants, the
// lines read so far and *read (when given) false.
QStringList EmployeeListLines(const QString& kind, bool* read = nullptr);
// The page of a kind with the given lines as its rows; "" for a blank kind.
QString BuildEmployeeListHtml(const QString& kind, const QStringList& lines, const QString& typeCode,
                              const QString& assistant, const QString& date);

} // namespace modEmployeeDocuments
