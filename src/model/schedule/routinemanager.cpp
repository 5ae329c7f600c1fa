/*
 * Edits routines, their categories and the assistants' preferred schedules, and carries the
 * deletion or new name of a routine into the schedule texts that mention it. Such a text holds
 * four "|"-separated fields for each group, the routine being the second. Changes made of several
 * dependent steps run in InOneTransaction and requery the shared recordsets afterwards, also after
 * a failure. RestoreRoutinesNamedIn instead stores each missing routine on its own. ReadRoutine
 * and ReadPreferredSchedule do not catch errors, so their callers must.
 */
#include "model/schedule/routinemanager.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulestring.h"
#include "model/schedule/sessiondata.h"
#include "platform/variant.h"
#include "platform/vberror.h"

namespace modProbDomainScheduleRoutines {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Turns a Null field into an empty text, so that the list and schedule functions need no Null case
// of their own.
QString TextOrEmpty(const vb::Variant& v) { return v.isNull() ? QString() : vb::TextOf(v); }

const QString kAllPreferred = QStringLiteral("SELECT * FROM [Default Routines]");
// The bound day itself is included. A caller that passes today gets today's plan as well and must
// decide what happens to it.
const QString kScheduleFrom = QStringLiteral("SELECT * FROM [Routine Schedule] WHERE [Date] >= ? ORDER BY [Date] ASC");

// Rewrites the Routines field of every row of the query that the rewrite
// changes (it answers nothing for a row it leaves alone).
template <class Rewrite>
void RewriteRows(dao::Database& db, const QString& sql, const dao::Params& params, Rewrite rewrite) {
    // A dynaset, because the rows are edited while the loop walks over them.
    const dao::RecordsetPtr rs = db.OpenRecordset(sql, dao::dbOpenDynaset, params);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString old = TextOrEmpty(rs->Get(QStringLiteral("Routines")));
        // The rewrite gets the recordset to read other fields of the current row, such as the
        // date. It must not move it, because the edit below goes to the current row.
        const std::optional<QString> now = rewrite(*rs, old);
        if (!now)
            continue;
        rs->Edit();
        rs->Set(QStringLiteral("Routines"), *now);
        rs->Update();
    }
    rs->Close();
}

} // namespace

// ---- Schedule strings ----

QString RemoveRoutineGroups(const QString& schedule, const QString& routine) {
    // The member pointer tells RemoveGroupsOf which field of a group to compare with the name.
    return RemoveGroupsOf(schedule, &ScheduleGroup::Routine, routine);
}

QString RemoveRoutineGroupsFromMinute(const QString& schedule, const QString& routine, int nowMinutes) {
    return RemoveGroupsOf(schedule, &ScheduleGroup::Routine, routine, nowMinutes);
}

QString RenameRoutineGroups(const QString& schedule, const QString& oldName, const QString& newName, bool* changed) {
    // Only the routine field of whole groups changes; the rest of the text,
    // a trailing remainder included, stays as it was.
    QStringList fields = schedule.split(QLatin1Char('|'));
    bool any = false;
    // In "a|Bath|b|c|d|Bath" there are six fields. At i = 0 the test 3 < 6 holds and field 1 is
    // renamed; at i = 4 the test 7 < 6 fails, so the Bath in the incomplete group stays.
    for (int i = 0; i + 3 < fields.size(); i += 4)
        if (SameText(fields[i + 1], oldName)) {
            fields[i + 1] = newName;
            any = true;
        }
    if (changed)
        *changed = any;
    return any ? fields.join(QLatin1Char('|')) : schedule;
}

// ---- Routines ----

bool DeleteRoutineFromLibrary(const QString& routine) {
    const bool ok = InOneTransaction([&](dao::Database& db) {
        db.Execute(QStringLiteral("DELETE FROM [Routines] WHERE [name] = ? COLLATE NOCASE"), {routine});
        RewriteRows(db, kAllPreferred, {}, [&](dao::Recordset&, const QString& old) -> std::optional<QString> {
            // A text that does not contain the name anywhere cannot have a group of that routine,
            // so its row is not written.
            if (!old.contains(routine, Qt::CaseInsensitive))
                return std::nullopt;
            return RemoveRoutineGroups(old, routine);
        });
    });
    RequeryIfOpen(modMain::grcsRoutines);
    RequeryIfOpen(modMain::grcsDefaultRoutines);
    return ok;
}

bool DeleteRoutineFromFutureSchedule(const QString& routine, const QDateTime& now) {
    // Day and minute come from the same moment passed in, so they cannot fall on different sides
    // of midnight.
    const vb::Date today = vb::Date::fromQDate(now.date());
    const int minute = now.time().hour() * 60 + now.time().minute();
    const bool ok = InOneTransaction([&](dao::Database& db) {
        RewriteRows(db, kScheduleFrom, {vb::Variant(today)},
                    [&](dao::Recordset& row, const QString& old) -> std::optional<QString> {
                        const vb::Date day = vb::CDate(row.Get(QStringLiteral("Date")));
                        // Today's plan is handled first, because its groups before the current
                        // minute must stay; later plans lose the routine's groups at any time of
                        // day.
                        if (vb::DateDiff(QStringLiteral("d"), today, day) == 0)
                            return RemoveRoutineGroupsFromMinute(old, routine, minute);
                        if (!old.contains(routine, Qt::CaseInsensitive))
                            return std::nullopt;
                        return RemoveRoutineGroups(old, routine);
                    });
    });
    RequeryIfOpen(modMain::grcsRoutineSchedule);
    return ok;
}

QString CategoryListText(const QStringList& categories) {
    QString out;
    for (const QString& c : categories)
        out += c + QLatin1Char('|');
    // Each name is closed by a "|": Bath and Meals give "Bath|Meals|". No categories at all are
    // stored as a single "|", not as an empty text.
    return out.isEmpty() ? QStringLiteral("|") : out;
}

QStringList CategoriesOfList(const QString& list) {
    QStringList out;
    // Empty names are dropped, so the "|" that stands for no categories does not come back as a
    // category without a name.
    for (const QString& c : ReadCategoryList(list))
        if (!c.isEmpty())
            out << c;
    return out;
}

std::optional<RoutineRecord> ReadRoutine(const QString& name) {
    const dao::RecordsetPtr rs =
        SessionDb().OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                  dao::dbOpenForwardOnly, {name});
    // Nothing is returned only when there is no such routine; a failed read leaves as an
    // exception, so the two cannot be confused.
    if (rs->IsEOF())
        return std::nullopt;
    return RoutineRecord{TextOrEmpty(rs->Get(QStringLiteral("name"))),
                         TextOrEmpty(rs->Get(QStringLiteral("Description"))),
                         CategoriesOfList(TextOrEmpty(rs->Get(QStringLiteral("category"))))};
}

bool AddRoutineRecord(const RoutineRecord& routine) {
    bool ok = false;
    try {
        SessionDb().Execute(QStringLiteral("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)"),
                            {routine.name, routine.description, CategoryListText(routine.categories)});
        ok = true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    RequeryIfOpen(modMain::grcsRoutines);
    return ok;
}

RoutineUpdate UpdateRoutineRecord(const QString& oldName, const RoutineRecord& routine, vb::Date today) {
    bool found = false;
    const bool ok = InOneTransaction([&](dao::Database& db) {
        const dao::RecordsetPtr row =
            db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                             dao::dbOpenDynaset, {oldName});
        found = !row->IsEOF();
        // Leaving here is no failure for the transaction, which has nothing to store. The flag
        // found lets the result below tell this case from a saved routine.
        if (!found)
            return;
        row->Edit();
        row->Set(QStringLiteral("name"), routine.name);
        row->Set(QStringLiteral("Description"), routine.description);
        row->Set(QStringLiteral("category"), CategoryListText(routine.categories));
        row->Update();
        row->Close();
        // Schedule texts refer to a routine by its name, so a new name has to reach them in the
        // same transaction, or they would name a routine that the library no longer has. A blank
        // old name is left out, as it would match groups with an empty routine field.
        if (!SameText(routine.name, oldName) && !modValidation::IsBlank(oldName)) {
            const auto rename = [&](dao::Recordset&, const QString& old) -> std::optional<QString> {
                bool changed = false;
                const QString now = RenameRoutineGroups(old, oldName, routine.name, &changed);
                return changed ? std::optional<QString>(now) : std::nullopt;
            };
            RewriteRows(db, kAllPreferred, {}, rename);
            // Only plans from today on get the new name; past plans keep the old one. Preferred
            // schedules have no date and are all searched.
            RewriteRows(db, kScheduleFrom, {vb::Variant(today)}, rename);
        }
    });
    // The failure is tested first, because found may already be true when a later write fails and
    // the whole update is undone.
    const RoutineUpdate result = !ok ? RoutineUpdate::Failed : found ? RoutineUpdate::Saved : RoutineUpdate::NotFound;
    RequeryIfOpen(modMain::grcsRoutines);
    RequeryIfOpen(modMain::grcsDefaultRoutines);
    RequeryIfOpen(modMain::grcsRoutineSchedule);
    return result;
}

// ---- Categories ----

bool AddCategoryRow(const QString& name) {
    bool ok = false;
    try {
        SessionDb().Execute(QStringLiteral("INSERT INTO [Routine Categories] ([name]) VALUES (?)"), {name});
        ok = true;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
    RequeryIfOpen(modMain::grcsRoutineCategories);
    return ok;
}

bool HasDefaultCategory(const QString& category) {
    try {
        const dao::RecordsetPtr rs = SessionDb().OpenRecordset(
            QStringLiteral("SELECT [name] FROM [Default Categories] WHERE [name] = ? COLLATE NOCASE"),
            dao::dbOpenForwardOnly, {category});
        return !rs->IsEOF();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A failed lookup gives the same answer as a category without defaults; only the log tells
        // them apart.
        return false;
    }
}

namespace {
// Reads the category text of one routine, lets the change work out the new text and stores it. The
// change answers nothing to leave the row alone, which gives Unchanged. It is handed the stored
// field as it is, so it must cope with Null.
template <class Change>
Membership ChangeMembership(const QString& routine, Change change) {
    Membership result = Membership::Failed;
    const bool ok = InOneTransaction([&](dao::Database& db) {
        const dao::RecordsetPtr rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                             dao::dbOpenDynaset, {routine});
        if (rs->IsEOF()) {
            result = Membership::NotFound;
            return;
        }
        const vb::Variant stored = rs->Get(QStringLiteral("category"));
        const std::optional<QString> now = change(stored);
        if (now) {
            rs->Edit();
            rs->Set(QStringLiteral("category"), *now);
            rs->Update();
        }
        rs->Close();
        result = now ? Membership::Changed : Membership::Unchanged;
    });
    // The result may already say Changed when the commit fails, so the outcome of the transaction
    // overrides it.
    if (!ok)
        result = Membership::Failed;
    RequeryIfOpen(modMain::grcsRoutines);
    return result;
}
} // namespace

Membership AddRoutineToCategory(const QString& routine, const QString& category) {
    return ChangeMembership(routine, [&](const vb::Variant& stored) -> std::optional<QString> {
        const QString list = TextOrEmpty(stored);
        // The two forms of an empty list, "|" and blank, skip the membership test and go straight
        // to adding.
        if (list != QLatin1String("|") && !modValidation::IsBlank(list) && IsCategoryInList(list, category))
            return std::nullopt;
        return AddCategoryToList(list, category);
    });
}

Membership RemoveRoutineFromCategory(const QString& routine, const QString& category) {
    return ChangeMembership(routine, [&](const vb::Variant& stored) -> std::optional<QString> {
        const QString list = TextOrEmpty(stored);
        if (modValidation::IsBlank(list))
            return std::nullopt;
        const QString kept = RemoveCategoryFromList(list, category);
        // A list that loses its last category is stored as "|", the same form that
        // CategoryListText writes.
        return modValidation::IsBlank(kept) ? QStringLiteral("|") : kept;
    });
}

bool RestoreCategoryDefaults(const QString& category) {
    const bool ok = InOneTransaction([&](dao::Database& db) {
        QString pairs;
        {
            const dao::RecordsetPtr seed = db.OpenRecordset(
                QStringLiteral("SELECT [Routines] FROM [Default Categories] WHERE [name] = ? COLLATE NOCASE"),
                dao::dbOpenForwardOnly, {category});
            // This must come before the first write. Without a seed row the next step would take
            // the category off its routines, and there would be no pairs to put it back. The throw
            // makes the whole restore fail.
            if (seed->IsEOF())
                throw vb::VBError(3021, QStringLiteral("No current record."));
            pairs = TextOrEmpty(seed->Get(QStringLiteral("Routines")));
        }
        {
            // The category is first taken off every routine and then given back to the seed
            // routines only. A routine that the user had put in it stays in the library but is no
            // longer a member.
            const dao::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines]"), dao::dbOpenDynaset);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QString old = TextOrEmpty(rs->Get(QStringLiteral("category")));
                if (!old.contains(category, Qt::CaseInsensitive))
                    continue;
                // The substring test only picks candidates: Bathroom's routines keep Bathroom.
                rs->Edit();
                rs->Set(QStringLiteral("category"), RemoveCategoryFromList(old, category));
                rs->Update();
            }
        }
        for (const auto& [routine, description] : ReadDefaultRoutinePairs(pairs)) {
            const dao::RecordsetPtr rs =
                db.OpenRecordset(QStringLiteral("SELECT * FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                 dao::dbOpenDynaset, {routine});
            if (rs->IsEOF()) {
                db.Execute(QStringLiteral("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)"),
                           {routine, description, category + QLatin1Char('|')});
                continue;
            }
            rs->Edit();
            rs->Set(QStringLiteral("Description"), description);
            // The category was removed above, so this adds it again next to the other categories
            // the routine still has.
            rs->Set(QStringLiteral("category"),
                    AddCategoryToList(TextOrEmpty(rs->Get(QStringLiteral("category"))), category));
            rs->Update();
        }
    });
    RequeryIfOpen(modMain::grcsRoutines);
    return ok;
}

bool RestoreDefaultCategories() {
    const bool ok = InOneTransaction([](dao::Database& db) {
        // The names are copied out and the recordset is released before DeleteCategory starts to
        // write. Only categories named in the seed table are deleted, so the user's own ones stay.
        QStringList names;
        {
            const dao::RecordsetPtr rs =
                db.OpenRecordset(QStringLiteral("SELECT [name] FROM [Default Categories]"), dao::dbOpenForwardOnly);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const QString name = TextOrEmpty(rs->Get(QStringLiteral("name")));
                if (!modValidation::IsBlank(name))
                    names << name;
            }
        }
        // DeleteCategory and CreateDefaultRoutineLibrary report a failure as false, not by an
        // exception. Throwing here makes the surrounding transaction fail too; otherwise it would
        // go on with categories deleted and not rebuilt.
        for (const QString& name : names)
            if (!DeleteCategory(name))
                throw vb::VBError(3146, QStringLiteral("The category could not be deleted."));
        if (!CreateDefaultRoutineLibrary())
            throw vb::VBError(3146, QStringLiteral("The default library could not be built."));
    });
    RequeryIfOpen(modMain::grcsRoutineCategories);
    RequeryIfOpen(modMain::grcsRoutines);
    return ok;
}

// ---- Preferred schedules ----

std::optional<QString> ReadPreferredSchedule(const QString& assistant) {
    const dao::RecordsetPtr rs =
        SessionDb().OpenRecordset(QStringLiteral("SELECT [Routines] FROM [Default Routines] WHERE [Name] = ? COLLATE NOCASE"),
                                  dao::dbOpenForwardOnly, {assistant});
    // No row gives nothing, while a row with a Null or empty schedule gives an empty text, so a
    // caller can tell an assistant without a record from one with an empty schedule.
    if (rs->IsEOF())
        return std::nullopt;
    return TextOrEmpty(rs->Get(QStringLiteral("Routines")));
}

bool StorePreferredSchedule(const QString& assistant, const QString& schedule) {
    const bool ok = InOneTransaction([&](dao::Database& db) {
        const dao::RecordsetPtr rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM [Default Routines] WHERE [Name] = ? COLLATE NOCASE"),
                             dao::dbOpenDynaset, {assistant});
        // Either branch opens an edit that the Set and Update below complete. The name is written
        // only for a new row, so an existing one keeps its spelling.
        if (rs->IsEOF()) {
            rs->AddNew();
            rs->Set(QStringLiteral("Name"), assistant);
        } else {
            rs->Edit();
        }
        rs->Set(QStringLiteral("Routines"), schedule);
        rs->Update();
        rs->Close();
    });
    RequeryIfOpen(modMain::grcsDefaultRoutines);
    return ok;
}

void RestoreRoutinesNamedIn(const QString& schedule) {
    bool added = false;
    for (const ScheduleGroup& g : ReadScheduleGroups(schedule)) {
        if (SameText(g.Routine, kDeparture) || g.Routine.isEmpty())
            continue;
        // The try block is inside the loop, so a routine that cannot be stored is logged and the
        // remaining ones are still tried.
        try {
            dao::Database& db = SessionDb();
            const dao::RecordsetPtr rs =
                db.OpenRecordset(QStringLiteral("SELECT [name] FROM [Routines] WHERE [name] = ? COLLATE NOCASE"),
                                 dao::dbOpenForwardOnly, {g.Routine});
            // A routine that exists keeps its own description. One that several groups name is
            // inserted once, because the next lookup finds the new row.
            if (!rs->IsEOF())
                continue;
            rs->Close();
            // No category is given, so the routine comes back to the library without any
            // membership.
            db.Execute(QStringLiteral("INSERT INTO [Routines] ([name], [Description]) VALUES (?, ?)"),
                       {g.Routine, g.Description});
            added = true;
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    }
    if (added)
        RequeryIfOpen(modMain::grcsRoutines);
}

QString PreferredTimesText(const QString& schedule, const QString& assistant) {
    (void)assistant;  // every group of a preferred schedule is the assistant's own
    QString out;
    // Each visit gives one line that ends in CR LF, the last one included: an arrival of 9:00 and
    // a departure of 10:00 give "9:00-10:00". A schedule without visits gives an empty text.
    for (const Visit& v : ScheduleVisits(QStringLiteral("All"), schedule))
        out += v.arrival + QLatin1Char('-') + v.departure + kCrLf;
    return out;
}

} // namespace modProbDomainScheduleRoutines
