/*
 * Looks names up and renames a routine category with SQL on the main database. The rename changes
 * the category row and the "|"-separated lists of the routines in one transaction. The open shared
 * recordsets are requeried only after the commit, each in its own try block, so a failed refresh
 * is logged but does not make a stored rename look failed.
 */
#include "model/schedule/namedrecords.h"

#include "core/datafile.h"
#include "core/errorlog.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

#include <QStringList>
#include <QPair>

namespace modProbDomainScheduleRoutines {

std::optional<bool> NameInUse(const QString& table, const QString& column, const QString& name) {
    try {
        if (!modMain::gdbMain)
            return std::nullopt;
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // name looked for is bound.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [%2] WHERE [%1] = ? COLLATE NOCASE").arg(column, table),
            dao::dbOpenForwardOnly, {name});
        return !rs->IsEOF();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

bool RenameRoutineCategory(const QString& oldName, const QString& newName) {
    try {
        dao::Database& db = *modMain::gdbMain;
        dao::Transaction transaction(db);
        db.Execute(QStringLiteral("UPDATE [Routine Categories] SET [name] = ? WHERE [name] = ? COLLATE NOCASE"),
                   {newName, oldName});
        const dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT [name], [category] FROM [Routines]"),
                                                      dao::dbOpenSnapshot);
        // The new lists are collected first and written after the recordset is closed, so the
        // table is not changed while it is being read.
        QList<QPair<QString, QString>> changes;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString list = vb::TextOf(rs->Get(QStringLiteral("category")));
            // This only picks candidates: when Bath is renamed, "Bathing|" passes too, but is
            // rebuilt unchanged by the whole-name comparison below.
            if (!list.contains(oldName, Qt::CaseInsensitive))
                continue;
            QStringList categories = list.split(QLatin1Char('|'));
            // The closing "|" leaves an empty last piece: "Bath|Meals|" splits into Bath, Meals
            // and "". If it stayed, the rebuilt list would end in "||".
            if (categories.last().isEmpty())
                categories.removeLast();
            QString rebuilt;
            for (const QString& category : categories)
                rebuilt += (category.compare(oldName, Qt::CaseInsensitive) == 0 ? newName : category) +
                           QLatin1Char('|');
            changes.append({vb::TextOf(rs->Get(QStringLiteral("name"))), rebuilt});
        }
        rs->Close();
        for (const auto& [routine, rebuilt] : changes)
            db.Execute(QStringLiteral("UPDATE [Routines] SET [category] = ? WHERE [name] = ?"), {rebuilt, routine});
        transaction.Commit();
    } catch (const std::exception& e) {
        modFileIO::LogError(QStringLiteral("Unable to rename the routine category \"%1\": %2").arg(oldName,
                                                                                                 QString::fromUtf8(e.what())));
        return false;
    }
    for (dao::RecordsetPtr* rs : {&modMain::grcsRoutineCategories, &modMain::grcsRoutines})
        try {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Requery();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    return true;
}

} // namespace modProbDomainScheduleRoutines
