#pragma once
// The tables of the data file "Quorv.dat" and of its empty template
// "usrtempl.dll": one definition for the build's template maker, the tests
// and anything that must make a data file.
#include "platform/dao/dao.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace modDataSchema {

struct TableSchema {
    QString name;
    QList<dao::FieldDef> fields;
    QList<QStringList> indexes; // column lists of the (non-unique) indexes
};

// The 29 tables, in a fixed order.
const QList<TableSchema>& Tables();
const TableSchema* FindTable(const QString& name); // without regard to case; nullptr when unknown

// The columns that older data files lack and the data-store open adds
// ("Master.additional_options", ...).
QStringList UpgradeColumns();

// The indexes added after the first layout, by name: "qvindexPayeeDate", a
// statement's rows of one payee and date range are found without reading the
// payee's other years; "qvindexUnpaid", an assistant's unpaid entries without
// reading the paid ones (it holds only the rows of its condition, and serves the
// queries that state that condition word for word).
struct NamedIndex {
    QString name;
    QString table;
    QStringList columns;
    QString condition; // a partial index's WHERE; empty: every row
};
// The unpaid Work Journal entries, as the queries that "qvindexUnpaid" serves
// state them.
inline const QString kUnpaidCondition = QStringLiteral("COALESCE([PaidFor], 0) = 0");
const QList<NamedIndex>& AddedIndexes();
// Creates the added indexes that the open data file lacks; nothing else changes.
void AddMissingIndexes(dao::Database& db);

// Adds Work Journal's PaymentId to a data file that lacks it and records which
// check paid the entries marked paid without one that were not looked at before
// (see modPaymentRepair::RepairPaymentIds), all in one transaction; the file is
// marked (kPaymentsRepairedVersion). A file with no such entry is not written.
// The decisions' lines for the error log are added to notes. True when the
// column was added. Throws, with nothing changed, when a read or write fails.
inline constexpr int kPaymentsRepairedVersion = 2; // the file's PRAGMA user_version from then on
bool AddPaymentIds(dao::Database& db, QStringList* notes = nullptr);
// The file's paid entries were looked at for their checks.
bool PaymentsRepaired(dao::Database& db);

// Work Journal's VisitKey: every visit carries a 128-bit key (32 hex digits;
// random, or made of the row as stored for the visits of an older file, so that
// copies of one file key them alike) that an edit keeps and that no other visit
// of either installation has,
// so that the remote workstation's pull knows a visit it holds. kVisitKeyTrigger
// gives a key to every row inserted without one, with a blank one or with one
// another visit of the file holds already; kVisitDeletedTrigger lists in
// "Deleted Visits" the key of a visit deleted while a remote workstation is set or
// after a push, so that the pull does not bring back from the remote copy a visit
// deleted here; the list is kept with the day of each deletion (kDeletedOn).
inline const QString kVisitKeyTrigger = QStringLiteral("qvtriggerVisitKey");
inline const QString kVisitDeletedTrigger = QStringLiteral("qvtriggerVisitDeleted");
inline const QString kDeletedOn = QStringLiteral("DeletedOn");
// Adds the column (with a key for every visit), the lists ("Deleted Visits" and
// "Pushed Rows", with every column), the triggers and their indexes to a data
// file that lacks any, in one transaction; a file whose key trigger is of
// an earlier kind gets the trigger of now and a key of its own for every visit
// whose key is blank or taken by an earlier visit. A file that has them all is
// not written. True when something was added or mended.
bool AddVisitKeys(dao::Database& db);

// Creates every table (with its indexes, and the visit key triggers) in an open,
// empty data file. Columns named in omit ("Table.column") are left out, which
// makes a file of an older layout.
void CreateTables(dao::Database& db, const QStringList& omit = {});

// Makes a new keyed data file of the schema at path (which must not exist).
void CreateDataFile(const QString& path, const QStringList& omit = {});

// The template's file name in the program folder.
inline const QString kTemplateFileName = QStringLiteral("usrtempl.dll");

} // namespace modDataSchema
