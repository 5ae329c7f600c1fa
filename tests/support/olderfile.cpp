#include "olderfile.h"

#include "core/dataschema.h"
#include "platform/variant.h"

#include <QStringList>

namespace quorvtest {

void DropPaymentIds(dao::Database& db) {
    QList<dao::FieldDef> fields;
    QStringList columns;
    for (const dao::FieldDef& f : modDataSchema::FindTable("Work Journal")->fields)
        if (f.name != "PaymentId") {
            fields << f;
            columns << "[" + f.name + "]";
        }
    QStringList indexes;
    for (auto rs = db.OpenRecordset("SELECT [sql] FROM sqlite_master WHERE [type] = 'index' AND "
                                    "[tbl_name] = 'Work Journal' AND [sql] IS NOT NULL",
                                    dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext())
        indexes << vb::TextOf(rs->Get("sql"));
    dao::Transaction transaction(db);
    db.Execute("ALTER TABLE [Work Journal] RENAME TO [Work Journal Before]");
    db.CreateTable("Work Journal", fields);
    db.Execute("INSERT INTO [Work Journal] (" + columns.join(", ") + ") SELECT " + columns.join(", ") +
               " FROM [Work Journal Before]");
    db.Execute("DROP TABLE [Work Journal Before]");
    for (const QString& index : indexes)
        db.Execute(index);
    transaction.Commit();
}

} // namespace quorvtest
