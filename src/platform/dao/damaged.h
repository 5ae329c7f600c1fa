#pragma once
// Stored values that are not of their column's type: a word in a number,
// yes/no or date column, or a blob in any typed column. The recordset reads
// such a value as it always did (a word in a number column as 0, in a yes/no
// column as No, in a date column as the word), so that no caller changes; a
// caller that shows the value asks here, and shows it empty rather than as a
// real 0 or No. Each such value is noted once in the error log with its table,
// column and row.
#include "platform/dao/dao.h"

#include <QStringList>

namespace dao {

// Whether the value of the named column (or the column at `index`) of the
// current row is damaged. During an edit, a value set is not; a new row has none.
bool IsDamaged(const Recordset& rs, const QString& column);
bool IsDamaged(const Recordset& rs, int index);

// The names of the columns whose value in the current row is damaged (as
// IsDamaged tells), in the recordset's order: none for nearly every row, told
// at the cost of one look rather than one for each column.
QStringList DamagedColumns(const Recordset& rs);

// The value of the named column to show: Null in place of a damaged value, so
// that it shows empty, as a Null does, rather than as the 0 or No it reads as.
Variant ShownValue(const Recordset& rs, const QString& column);

// Whether a row of the table holds a damaged value in the column, among the rows
// the condition selects (all when it is empty; "?" placeholders take `params`).
// A list selected by a value, a day or a year by its date, may be missing a row
// whose value is damaged: the caller says it could not read the list rather
// than show it short. Throws as a read does when the table cannot be read.
// The answer is kept until a row of the file changes (here or through another
// connection) or a table does; a scan inside a transaction uses and adds to the
// kept answers only while nothing was written since they were kept.
bool AnyDamaged(Database& db, const QString& table, const QString& column, const QString& where = {},
                const Params& params = {});
// The same for several columns of the table in one read of it: the first of
// them, in the order given, with a damaged value among the rows selected; ""
// when none has one.
QString FirstDamaged(Database& db, const QString& table, const QStringList& columns, const QString& where = {},
                     const Params& params = {});

} // namespace dao
