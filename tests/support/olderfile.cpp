/*
 * Takes a present data file back to an earlier layout by rebuilding the Work Journal table without
 * one column. Each public function runs its whole change in one transaction, so the tables change
 * together on Commit.
 */
#include "olderfile.h"

#include "core/dataschema.h"
#include "platform/variant.h"

#include <QStringList>

namespace quorvtest {

namespace {

// The Work Journal rebuilt without the column, rows and indexes kept; its
// triggers go with the table it was.
void dropWorkJournalColumn(dao::Database& db, const QString& column) {
    QList<dao::FieldDef> fields;
    QStringList columns;
    const dao::TableDef table = db.TableDefs("Work Journal");
    // Walks the schema's fields for their definitions but keeps only those the file really has, so
    // one layout can be dropped after another.
    for (const dao::FieldDef& f : modDataSchema::FindTable("Work Journal")->fields)
        if (f.name.compare(column, Qt::CaseInsensitive) != 0 && table.HasField(f.name)) {
            fields << f;
            columns << "[" + f.name + "]";
        }
    // Read before the rename, while the indexes are still listed under this table's name. SQLite
    // gives no SQL for the indexes it makes itself; those come back with the table.
    QStringList indexes;
    for (auto rs = db.OpenRecordset("SELECT [sql] FROM sqlite_master WHERE [type] = 'index' AND "
                                    "[tbl_name] = 'Work Journal' AND [sql] IS NOT NULL",
                                    dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        // An index of the column goes with it.
        if (!vb::TextOf(rs->Get("sql")).contains("[" + column + "]", Qt::CaseInsensitive))
            indexes << vb::TextOf(rs->Get("sql"));
    db.Execute("ALTER TABLE [Work Journal] RENAME TO [Work Journal Before]");
    db.CreateTable("Work Journal", fields);
    db.Execute("INSERT INTO [Work Journal] (" + columns.join(", ") + ") SELECT " + columns.join(", ") +
               " FROM [Work Journal Before]");
    db.Execute("DROP TABLE [Work Journal Before]");
    // Index names are unique in an SQLite database, so these can be made again only after the old
    // table and its indexes are gone.
    for (const QString& index : indexes)
        db.Execute(index);
}

} // namespace

void DropPaymentIds(dao::Database& db) {
    dao::Transaction transaction(db);
    dropWorkJournalColumn(db, "PaymentId");
    transaction.Commit();
}

void DropVisitKeys(dao::Database& db) {
    dao::Transaction transaction(db);
    dropWorkJournalColumn(db, "VisitKey");
    db.Execute("DROP TABLE IF EXISTS [Deleted Visits]");
    db.Execute("DROP TABLE IF EXISTS [Pushed Rows]");
    transaction.Commit();
}

} // namespace quorvtest
