/*
 * Reads the category and routine lists for the windows, deletes categories and builds the starting
 * library from the seed table. The fills log a read failure, return what they have and report
 * through an optional pointer how far they got. The changes each run in InOneTransaction and
 * requery the shared recordsets afterwards, whether they succeeded or not. A routine keeps its
 * categories as one "|"-separated text, so a change of membership rewrites that text.
 */
#include "model/schedule/routinelibrary.h"

#include "core/datafile.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {

// Reads a forward-only query's column into the items, stopping at a failure.
modDataOps::ListRead AppendNames(QStringList& items, const QString& sql,
                                 const std::function<bool(const QString&)>& keep) {
    // The state moves on only after a step has succeeded: a query that does not open leaves
    // NotStarted, a row that fails leaves Partial, and only reaching the end gives Complete. Items
    // appended before a failure stay in the list.
    modDataOps::ListRead reached = modDataOps::ListRead::NotStarted;
    try {
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(sql, dao::dbOpenForwardOnly);
        reached = modDataOps::ListRead::Partial;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant name = rs->Get(QStringLiteral("name"));
            if (name.isNull() || name.isEmpty())
                continue;
            const QString text = vb::TextOf(name);
            if (keep(text))
                items.append(text);
        }
        reached = modDataOps::ListRead::Complete;
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
    }
    return reached;
}

QStringList WithFirst(const std::optional<QString>& firstItem) {
    QStringList items;
    // Only a missing value leaves the first item out; an empty text is still added as an item.
    if (firstItem)
        items.append(*firstItem);
    return items;
}

} // namespace

QStringList FillCategoryList(const std::optional<QString>& firstItem, modDataOps::ListRead* read) {
    QStringList items = WithFirst(firstItem);
    // The first item is already in the list, so it is not put through the name filter and is there
    // even when the read fails.
    const modDataOps::ListRead reached = AppendNames(items, QStringLiteral("SELECT [name] FROM [Routine Categories] ORDER BY [name] COLLATE NOCASE ASC"),
                [](const QString& name) { return !SameText(name, kMasterList); });
    if (read)
        *read = reached;
    return items;
}

std::optional<QStringList> FillCategoryRoutineList(const QString& category, modDataOps::ListRead* read) {
    // Set early for the return on a blank category: nothing is read there, so nothing can have
    // failed.
    if (read)
        *read = modDataOps::ListRead::Complete;
    if (modValidation::IsBlank(category))
        return std::nullopt;
    QStringList items;
    // The Master List is not stored in any routine's list, so it needs this flag to get past the
    // membership test.
    const bool all = SameText(category, kMasterList);
    modDataOps::ListRead reached = modDataOps::ListRead::NotStarted;
    try {
        // Departure is excluded by the query itself here. A row whose name is Null drops out too,
        // because NOT applied to a Null comparison is not true in SQL.
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [name], [category] FROM [Routines] WHERE NOT [name] = ? COLLATE NOCASE "
                           "ORDER BY [name] COLLATE NOCASE ASC"),
            dao::dbOpenForwardOnly, {kDeparture});
        reached = modDataOps::ListRead::Partial;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString name = vb::TextOf(rs->Get(QStringLiteral("name")));
            if (all || IsCategoryInList(vb::TextOf(rs->Get(QStringLiteral("category"))), category))
                items.append(name);
        }
        reached = modDataOps::ListRead::Complete;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    if (read)
        *read = reached;
    return items;
}

QStringList FillRoutineList(const std::optional<QString>& firstItem, modDataOps::ListRead* read) {
    QStringList items = WithFirst(firstItem);
    const modDataOps::ListRead reached =
        AppendNames(items, QStringLiteral("SELECT [name] FROM [Routines] ORDER BY [name] COLLATE NOCASE ASC"),
                    [](const QString& name) { return !SameText(name, kDeparture); });
    if (read)
        *read = reached;
    return items;
}

bool DeleteCategory(const QString& category) {
    // Every text contains the empty string, so an empty name would pass the substring test below
    // for every routine and rewrite them all.
    if (category.isEmpty())
        return true;
    const bool ok = InOneTransaction([&](dao::Database& db) {
        db.Execute(QStringLiteral("DELETE FROM [Routine Categories] WHERE [name] = ? COLLATE NOCASE"), {category});
        // The substring test only picks candidates; the list is rebuilt from
        // its whole names, so Bathing survives the deletion of Bath.
        const dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines]"), dao::dbOpenDynaset);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString old = vb::TextOf(rs->Get(QStringLiteral("category")));
            if (!old.contains(category, Qt::CaseInsensitive))
                continue;
            rs->Edit();
            rs->Set(QStringLiteral("category"), RemoveCategoryFromList(old, category));
            rs->Update();
        }
        rs->Close();
    });
    RequeryIfOpen(modMain::grcsRoutineCategories);
    RequeryIfOpen(modMain::grcsRoutines);
    return ok;
}

bool CreateDefaultRoutineLibrary() {
    const bool ok = InOneTransaction([](dao::Database& db) {
        struct SeedRow {
            QString category;
            QString pairs;
        };
        QList<SeedRow> seed;
        {
            // The seed is copied into memory, and the inner block ends its recordset before the
            // first write.
            const dao::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT [name], [Routines] FROM [Default Categories]"), dao::dbOpenForwardOnly);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QString name = vb::TextOf(rs->Get(QStringLiteral("name")));
                if (!modValidation::IsBlank(name))
                    seed.append({name, vb::TextOf(rs->Get(QStringLiteral("Routines")))});
            }
        }
        for (const SeedRow& row : seed) {
            // The lookup sees rows inserted earlier in this transaction, so a category that the
            // seed table lists twice, even in different case, is inserted once.
            const dao::RecordsetPtr found = db.OpenRecordset(
                QStringLiteral("SELECT [name] FROM [Routine Categories] WHERE [name] = ? COLLATE NOCASE"),
                dao::dbOpenForwardOnly, {row.category});
            if (found->IsEOF())
                db.Execute(QStringLiteral("INSERT INTO [Routine Categories] ([name]) VALUES (?)"), {row.category});
        }
        for (const SeedRow& row : seed) {
            // A routine may occur under several seed categories. The first one inserts it with
            // that category alone, say "Bath|"; each later one finds the row, adds its own
            // category and sets the description again, so the last description read stays.
            for (const auto& [routine, description] : ReadDefaultRoutinePairs(row.pairs)) {
                const dao::RecordsetPtr rs =
                    db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                     dao::dbOpenDynaset, {routine});
                bool matched = false;
                // Names may differ in case only, so more than one row can match; each of them is
                // updated.
                for (; !rs->IsEOF(); rs->MoveNext()) {
                    matched = true;
                    rs->Edit();
                    rs->Set(QStringLiteral("Description"), description);
                    // The routine's other categories are kept. That a second build changes nothing
                    // depends on AddCategoryToList not adding a name the list already has.
                    rs->Set(QStringLiteral("category"),
                            AddCategoryToList(vb::TextOf(rs->Get(QStringLiteral("category"))), row.category));
                    rs->Update();
                }
                rs->Close();
                if (!matched)
                    db.Execute(
                        QStringLiteral("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)"),
                        {routine, description, row.category + QLatin1Char('|')});
            }
        }
    });
    RequeryIfOpen(modMain::grcsRoutineCategories);
    RequeryIfOpen(modMain::grcsRoutines);
    RequeryIfOpen(modMain::grcsDefaultCategories);
    return ok;
}

QString RoutineListsUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("routine lists"), {"The routines or categories could not be   ",
                                                                             "read from your records."});
}

QString DefaultLibraryFailedText() {
    const QString crLf = QStringLiteral("\r\n");
    // The text can say that nothing was changed because CreateDefaultRoutineLibrary does its
    // writes in one transaction. A write moved out of it would make this message untrue.
    return QStringLiteral("Unable to create default routines.") + crLf + crLf +
           QStringLiteral("The Master Routines List and categories could not be stored.   ") + crLf +
           QStringLiteral("Nothing was changed in your records.") + crLf + crLf;
}

} // namespace modProbDomainScheduleRoutines
