#pragma once
// The seed rows of the data file template's default tables (Default
// Categories, Default Training, Default Evaluations and the like), kept as
// tab-separated text files in the seed folder, one per table, named after the
// table: "<table>.tsv". The first line names the columns; every further line
// is one row. Lines starting with "#" and empty lines are skipped. In values,
// "\t", "\n", "\r" and "\\" stand for a tab, a line feed, a carriage return
// and a backslash; a value of "\N" alone is Null (an evaluation option's
// guidelines, for one).
#include "platform/dao/dao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace modDataSchema {

struct SeedRows {
    QStringList columns;
    QList<QStringList> rows; // each as many values as columns; Null as a null QString
};

// The shipped seed folder (resources/seed of the sources).
QString SeedFolder();

// The rows of a table's seed file; none (no columns) when the table has no
// file. Throws VBError for an unknown table, a column the table lacks, or a
// row whose number of values differs from the columns'.
SeedRows LoadSeedRows(const QString& table, const QString& folder = SeedFolder());

// Inserts the table's seed rows into an open data file in one transaction;
// the number of rows inserted. Throws as LoadSeedRows and when a write fails
// (nothing inserted then).
long InsertSeedRows(dao::Database& db, const QString& table, const QString& folder = SeedFolder());

} // namespace modDataSchema
