/*
 * Manages the sections of a training manual and builds the manual's page from the ones that are
 * ticked. A section is known only by its text: the list functions collect titles from `Training`,
 * `Default Routines` and `Routine Categories`, and GetTrainingItemKind later finds out from the
 * same tables which sort of section a text is. That kind decides what DescribeSection says,
 * whether EditRefusal or DeleteRefusal objects, and which builder PartOf calls. Changes to
 * `Training` or `Evaluations` are followed by a requery of the session's recordset, once they have
 * succeeded. Titles are compared without regard to case, in the code as in the queries.
 */
#include "model/employees/training.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/employees/assistantrecords.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/format.h"
#include "platform/vbdate.h"

namespace modTraining {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Joins a list item to an assistant: the list functions put it in front of the name, and the
// readers cut off its length to get the name back. The trailing space is part of it.
const QString kPreferredPrefix = QStringLiteral("Preferred Routines For ");

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
QString Esc(const QString& text) {
    return modHTML::EscapeHtml(text);
}
QString Attr(const QString& text) {
    return modHTML::EscapeHtmlAttribute(text);
}
// The text or "&nbsp;" for a blank one, escaped.
QString CellText(const QString& text) {
    // For short single values. CellHtml is the counterpart for longer texts, which go through
    // TextToHtml instead of plain escaping.
    return modValidation::IsBlank(text) ? QStringLiteral("&nbsp;") : Esc(text);
}
QString CellHtml(const QString& text) {
    return modValidation::IsBlank(text) ? QStringLiteral("&nbsp;") : modHTML::TextToHtml(text);
}
using modProbDomainEmployees::RequerySession;
// Does not catch anything itself; a failing query reaches the caller's handler, as in
// GetTrainingItemKind.
bool HasRow(const QString& sql, const dao::Params& params) {
    if (!modMain::gdbMain)
        return false;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(sql, dao::dbOpenForwardOnly, params);
    return !rs->IsEOF();
}
// The values of a column; none and *read false when the read failed.
QStringList Column(const QString& sql, const QString& field, const dao::Params& params = {}, bool* read = nullptr) {
    QStringList values;
    // With no open data file the result is empty and *read is left alone, so this case does not
    // count as a failed read.
    if (!modMain::gdbMain)
        return values;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(sql, dao::dbOpenForwardOnly, params);
        for (; !rs->IsEOF(); rs->MoveNext())
            values << vb::TextOf(rs->Get(field));
    } catch (...) {
        modFileIO::LogCaught();
        // The flag is only ever lowered here, never raised. A caller can set it to true once, pass
        // it to several reads and learn at the end whether one of them failed.
        if (read)
            *read = false;
        return {};
    }
    return values;
}
// Ignores case, in keeping with the COLLATE NOCASE of the queries, so a title is not listed a
// second time for a difference in capitals.
bool Contains(const QStringList& items, const QString& text) {
    for (const QString& item : items)
        if (Same(item, text))
            return true;
    return false;
}
} // namespace

const QStringList& DefaultSectionTitles() {
    // The order matters: DefaultSectionItems starts from this sequence and inserts the routine
    // categories at a fixed position within it.
    static const QStringList titles = {QStringLiteral("First Page Header"),
                                       QStringLiteral("Table of Contents"),
                                       QStringLiteral("About My Disability"),
                                       QStringLiteral("Arrival Instructions"),
                                       QStringLiteral("About My Home"),
                                       QStringLiteral("Where To Find Supplies"),
                                       QStringLiteral("How To Use Appliances"),
                                       QStringLiteral("How To Use Medical Equipment"),
                                       QStringLiteral("About My Medications And Side Effects"),
                                       QStringLiteral("About My Mobility"),
                                       QStringLiteral("Special Instructions"),
                                       QStringLiteral("Urgent Contacts"),
                                       QStringLiteral("ADLs"),
                                       QStringLiteral("IADLs"),
                                       QStringLiteral("Medical Related Activities"),
                                       QStringLiteral("Master List"),
                                       QStringLiteral("Leaving Instructions")};
    return titles;
}

// Three lookups in a fixed order: routine categories, preferred routines, then the ItemData stored
// with the training row. A text that is both a category and a training title therefore counts as a
// category.
QString GetTrainingItemKind(const QString& text) {
    if (!modMain::gdbMain)
        return QString();
    try {
        if (HasRow(QStringLiteral("SELECT [name] FROM [Routine Categories] WHERE [name] = ? COLLATE NOCASE"), {text}))
            return QStringLiteral("Routine Category");
        if (text.contains(kPreferredPrefix, Qt::CaseInsensitive)) {
            const QString assistant = text.mid(kPreferredPrefix.size());
            // The prefix alone is not enough; the rest must name a row of `Default Routines`. If
            // it does not, the text is still looked up as an ordinary training title below.
            if (!modValidation::IsBlank(assistant) &&
                HasRow(QStringLiteral("SELECT [Name] FROM [Default Routines] WHERE [Name] = ? COLLATE NOCASE"),
                       {assistant}))
                return QStringLiteral("Preferred Routines");
        }
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [ItemData] FROM [Training] WHERE [F1] = ? COLLATE NOCASE"), dao::dbOpenForwardOnly,
            {text});
        // No row, a Null ItemData and a failed read all give "", for which PartOf produces no part
        // and DescribeSection no text.
        if (rs->IsEOF() || vb::IsNull(rs->Get(QStringLiteral("ItemData"))))
            return QString();
        return vb::TextOf(rs->Get(QStringLiteral("ItemData")));
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
}

// Takes the rows one by one and inserts each at its index if the list is already long enough, else
// at the end. (A,0), (B,2), (C,1) gives A, then A B because 2 is past the end, then A C B. When
// two rows share an index, the later one lands in front; a negative index is appended.
QStringList PlaceByIndex(const QList<std::pair<QString, int>>& rows) {
    QStringList items;
    for (const auto& [title, index] : rows) {
        if (index >= 0 && index <= items.size())
            items.insert(index, title);
        else
            items.append(title);
    }
    return items;
}

namespace {
// The section rows' titles placed by their `Index`; empty, and *read false, on a failed read.
QStringList PlacedTopicTitles(bool* read = nullptr) {
    if (!modMain::gdbMain)
        return {};
    QList<std::pair<QString, int>> rows;
    try {
        // Sorted by [Index], so PlaceByIndex normally meets the rows in rising order, and gaps in
        // the numbers do no harm: an index past the end just appends.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [F1], [Index] FROM [Training] WHERE [Type] = 'Topic' COLLATE NOCASE ORDER BY [Index]"),
            dao::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            // A place of the wrong type places nothing: the row keeps the order it was read in.
            rows.append({vb::TextOf(rs->Get(QStringLiteral("F1"))),
                         dao::IsDamaged(*rs, QStringLiteral("Index")) ? -1
                                                                       : vb::CLng(rs->Get(QStringLiteral("Index")))});
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
        // Rows read before the failure are thrown away, because a partial list would look like a
        // complete one.
        return {};
    }
    return PlaceByIndex(rows);
}
} // namespace

// Starts with the stored sections in their saved places, then appends preferred routines of active
// assistants and routine categories that are not listed yet.
QStringList TrainingSectionItems(bool* read) {
    // One flag for the four reads below: it starts true, and a failure in one of them turns it
    // false for good.
    bool all = true;
    // The single way out: it reports the flag and hands back the items only if every read worked,
    // since a list with unnoticed gaps could pass for the whole.
    const auto done = [&](QStringList items) {
        if (read)
            *read = all;
        return all ? items : QStringList();
    };
    QStringList items = PlacedTopicTitles(&all);
    // Without stored sections the result stays empty; preferred routines and categories are not
    // offered on their own. *read tells whether the table was empty or unreadable.
    if (items.isEmpty())
        return done({});
    // Who is active is read as a list too: an unread one is no inactive assistant.
    const QStringList active = Column(QStringLiteral("SELECT [name] FROM [Assistants] WHERE [active] <> 0"),
                                      QStringLiteral("name"), {}, &all);
    for (const QString& name :
         Column(QStringLiteral("SELECT [Name] FROM [Default Routines]"), QStringLiteral("Name"), {}, &all)) {
        const QString item = kPreferredPrefix + name;
        // An item that already has a stored place is not added again, and an assistant missing
        // from the active names is passed over.
        if (!Contains(items, item) && Contains(active, name))
            items << item;
    }
    for (const QString& name :
         Column(QStringLiteral("SELECT [name] FROM [Routine Categories]"), QStringLiteral("name"), {}, &all))
        if (!Contains(items, name))
            items << name;
    return done(items);
}

QStringList InstructionTitles(bool* read) {
    bool all = true;
    // The flag goes in as true and Column lowers it on a failure, so a closed data file gives no
    // titles with *read true.
    const QStringList titles =
        Column(QStringLiteral("SELECT [F1] FROM [Training] WHERE [Type] = 'Instruction' COLLATE NOCASE "
                              "ORDER BY [F1] COLLATE NOCASE ASC"),
               QStringLiteral("F1"), {}, &all);
    if (read)
        *read = all;
    return titles;
}

// Shared by the training sections and by modEvaluations::FactorGuidelines, whose tables have the
// same F1 and f2 columns.
std::optional<QString> ListRowText(const QString& table, const QString& title, bool* read) {
    if (read)
        *read = true;
    if (!modMain::gdbMain)
        return std::nullopt;
    try {
        // A table name cannot be bound as a parameter, so it is put into the statement text and
        // must be a name fixed in the code; the title is bound.
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [f2] FROM [%1] WHERE [F1] = ? COLLATE NOCASE").arg(table), dao::dbOpenForwardOnly,
            {title});
        // A missing row and a Null text both give nothing, while an empty text that is not Null
        // gives a present "". Callers can rely on that difference.
        if (rs->IsEOF() || vb::IsNull(rs->Get(QStringLiteral("f2"))))
            return std::nullopt;
        return vb::TextOf(rs->Get(QStringLiteral("f2")));
    } catch (...) {
        modFileIO::LogCaught();
        if (read)
            *read = false;
        return std::nullopt;
    }
}

// Passes no read flag, so a failed read looks the same here as a title without text.
std::optional<QString> TrainingText(const QString& title) {
    return ListRowText(QStringLiteral("Training"), title);
}

// Adds only defaults whose title is not in `Training` yet, so sections the user has edited keep
// their text, and running it again does not double a title.
bool CopyDefaultTrainingRows() {
    if (!modMain::gdbMain)
        return false;
    try {
        dao::Database& db = *modMain::gdbMain;
        dao::Transaction transaction(db);
        // The type is written as 'Topic' for each copied row, which is what PlacedTopicTitles
        // selects by; without it the new rows would not show up among the sections.
        db.Execute(QStringLiteral(
            "INSERT INTO [Training] ([F1], [f2], [Type], [ItemData], [Index]) "
            "SELECT d.[F1], d.[f2], 'Topic', d.[ItemData], d.[Index] FROM [Default Training] d "
            "WHERE NOT EXISTS (SELECT 1 FROM [Training] t WHERE t.[F1] = d.[F1] COLLATE NOCASE)"));
        transaction.Commit();
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    // Reached only after the commit, so the session's recordset picks up the added rows.
    RequerySession(modMain::grcsTraining);
    return true;
}

// Builds the list offered for the defaults. Unlike TrainingSectionItems it takes preferred
// routines of inactive assistants too, and it has no read flag: a failed read simply adds nothing.
QStringList DefaultSectionItems() {
    QStringList items = DefaultSectionTitles();
    for (const QString& name : Column(QStringLiteral("SELECT [Name] FROM [Default Routines]"), QStringLiteral("Name"))) {
        const QString item = kPreferredPrefix + name;
        if (!Contains(items, item))
            items << item;
    }
    // Each category goes in at the same position and pushes the earlier ones down, so X followed
    // by Y ends up as Y, X. The min keeps the position within the list, as inserting past its end
    // is not allowed.
    for (const QString& name : Column(QStringLiteral("SELECT [name] FROM [Routine Categories]"), QStringLiteral("name")))
        if (!Contains(items, name))
            items.insert(std::min<int>(kDefaultCategoryPosition, int(items.size())), name);
    // The user's own sections stay listed, in their order, after the defaults:
    // loading the defaults adds to the sections, it does not hide any.
    for (const QString& title : PlacedTopicTitles())
        if (!Contains(items, title))
            items << title;
    return items;
}

// Writes each title's place in the list into [Index], in one transaction, so a failure partway
// leaves the former order whole.
bool SaveListOrder(const QString& table, const QStringList& items) {
    if (!modMain::gdbMain)
        return false;
    // The table name becomes part of the statement text below, so only these two names are let
    // through.
    if (!Same(table, QStringLiteral("Training")) && !Same(table, QStringLiteral("Evaluations")))
        return false;
    try {
        dao::Database& db = *modMain::gdbMain;
        dao::Transaction transaction(db);
        QStringList done;
        for (int i = 0; i < items.size(); ++i) {
            // The update changes every row with the title, so a repeated title would overwrite its
            // first place. It is skipped but still uses up its number: "A", "a", "B" stores 0 for
            // A and 2 for B.
            if (Contains(done, items[i]))
                continue;
            done << items[i];
            // A title without a row in the table, such as a routine category in the section list,
            // updates nothing. The gap it leaves in the numbers is handled by PlaceByIndex.
            db.Execute(QStringLiteral("UPDATE [%1] SET [Index] = ? WHERE [F1] = ? COLLATE NOCASE").arg(table),
                       {i, items[i]});
        }
        transaction.Commit();
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    // Each table has its own session recordset; only the one whose order changed is requeried.
    RequerySession(Same(table, QStringLiteral("Training")) ? modMain::grcsTraining : modMain::grcsEvaluations);
    return true;
}

bool DeleteTrainingRows(const QString& title) {
    if (!modMain::gdbMain)
        return false;
    try {
        // Deletes by title alone, whatever the row's type. A title with no row still gives true,
        // since the statement did not fail.
        modMain::gdbMain->Execute(QStringLiteral("DELETE FROM [Training] WHERE [F1] = ? COLLATE NOCASE"), {title});
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    RequerySession(modMain::grcsTraining);
    return true;
}

// Returns the text to show for a section, and marks as editable only a topic whose row was
// actually read. An unknown kind gives an empty text.
SectionDescription DescribeSection(const QString& kind, const QString& text) {
    SectionDescription d;
    if (Same(kind, QStringLiteral("Preferred Routines"))) {
        d.text = QStringLiteral("Preferred routines for ") + text.mid(kPreferredPrefix.size()) +
                 QStringLiteral(" will be inserted here.");
    } else if (Same(kind, QStringLiteral("Routine Category"))) {
        d.text = QStringLiteral("The ") + text + QStringLiteral(" routines and their details will be inserted here.");
    } else if (Same(kind, QStringLiteral("Instructions"))) {
        d.text = QStringLiteral("Special instructions inserted here.");
    } else if (Same(kind, QStringLiteral("Option"))) {
        if (Same(text, QStringLiteral("First Page Header")))
            d.text = QStringLiteral("Include first page header with contact information.");
        else if (Same(text, QStringLiteral("Urgent Contacts")))
            d.text = QStringLiteral("Urgent contacts inserted here.");
        else if (Same(text, QStringLiteral("Table of Contents")))
            d.text = QStringLiteral("Include table of contents.");
        else
            d.text = QStringLiteral("Include build in option.");
    } else if (Same(kind, QStringLiteral("Topic"))) {
        if (!modMain::gdbMain)
            return d;
        try {
            const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
                QStringLiteral("SELECT [f2] FROM [Training] WHERE [F1] = ? COLLATE NOCASE"), dao::dbOpenForwardOnly,
                {text});
            // Without a row there is nothing to edit, so the description goes back without text
            // and without being marked editable.
            if (rs->IsEOF())
                return d;
            const vb::Variant f2 = rs->Get(QStringLiteral("f2"));
            // Null and blank are treated alike here: the hint replaces the missing text, and the
            // topic stays editable so that text can be typed.
            d.text = vb::IsNull(f2) || modValidation::IsBlank(vb::TextOf(f2))
                         ? QStringLiteral("Click 'Edit' to type instructions.")
                         : vb::TextOf(f2);
            d.editable = true;
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    return d;
}

namespace {
// Puts together the message for sections that are not the user's own text. An empty result means
// there is no objection, which is the answer for a topic and for an unknown kind; edit only
// switches the wording.
QString Refusal(const QString& kind, bool edit) {
    const QString head = QStringLiteral("Invalid selection.") + kCrLf + kCrLf;
    const QString tail = QStringLiteral("Make another selection and try again.   ") + kCrLf + kCrLf;
    if (Same(kind, QStringLiteral("Instructions")) || Same(kind, QStringLiteral("Option")))
        return head + QStringLiteral("You selected a built in option") + kCrLf +
               (edit ? QStringLiteral("that cannot be edited.") : QStringLiteral("that cannot be deleted.")) + kCrLf +
               kCrLf + tail;
    if (Same(kind, QStringLiteral("Routine Category")))
        return head + QStringLiteral("You selected a routine category") + kCrLf +
               (edit ? QStringLiteral("that cannot be edited.") : QStringLiteral("that cannot be deleted here.")) +
               kCrLf + kCrLf + QStringLiteral("To exclude these routines from") + kCrLf +
               QStringLiteral("the manual, uncheck the item.") + kCrLf + kCrLf + tail;
    if (Same(kind, QStringLiteral("Preferred Routines")))
        return head +
               (edit ? QStringLiteral("You selected preferred routines for an") + kCrLf +
                           QStringLiteral("attendant, which cannot be edited.")
                     : QStringLiteral("You selected preferred routines for an   ") + kCrLf +
                           QStringLiteral("attendant, which cannot be deleted.")) +
               kCrLf + kCrLf + QStringLiteral("To exclude the preferred routines from") + kCrLf +
               QStringLiteral("the manual, uncheck the item.") + kCrLf + kCrLf + tail;
    return QString();
}
} // namespace

QString EditRefusal(const QString& kind) {
    return Refusal(kind, true);
}
QString DeleteRefusal(const QString& kind) {
    return Refusal(kind, false);
}

// ---- The manual page ----

bool IsTrainingItemSelected(const QList<ManualItem>& items, const QString& text) {
    // The first item with the text decides, even if a later one with the same text is ticked; a
    // text that is not in the list counts as not selected.
    for (const ManualItem& item : items)
        if (Same(item.text, text))
            return item.checked;
    return false;
}

QString BuildSpecialInstructionsHtml() {
    // The rows are gathered before any markup is written, so a read that breaks off still yields a
    // well-formed table of the rows obtained so far.
    QList<std::pair<QString, QString>> rows;
    if (modMain::gdbMain) {
        try {
            const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
                QStringLiteral("SELECT [F1], [f2] FROM [Training] WHERE [Type] = 'Instruction' COLLATE NOCASE "
                               "ORDER BY [F1] COLLATE NOCASE ASC"),
                dao::dbOpenForwardOnly);
            for (; !rs->IsEOF(); rs->MoveNext())
                rows.append({vb::TextOf(rs->Get(QStringLiteral("F1"))), vb::TextOf(rs->Get(QStringLiteral("f2")))});
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    // An empty table, a closed data file and a read that failed on its first row all end in this
    // sentence.
    if (rows.isEmpty())
        return QStringLiteral("<p>No instructions given.</p>") + kCrLf;
    QString html = QStringLiteral("<table align=center class=specialinstructions cellspacing=0>") + kCrLf +
                   QStringLiteral("<tr><th width='5%'>&nbsp;</th><th width='47%'>If...,</th><th>you should...</th></tr>") +
                   kCrLf;
    int n = 0;
    for (const auto& [title, text] : rows)
        html += QStringLiteral("<tr><td>") + QString::number(++n) + QStringLiteral(".&nbsp;</td><td>") + Esc(title) +
                QStringLiteral("</td><td>  ") + modHTML::TextToHtml(text) + QStringLiteral("</td></tr>") + kCrLf;
    return html + QStringLiteral("</table>") + kCrLf;
}

// Reads all routines and picks the matching ones in code, because a routine keeps its categories
// as one text separated by "|". "Master List" takes every routine and adds a column with the
// categories.
QString BuildRoutineTableHtml(const QString& category) {
    struct Routine {
        QString name, description, categories;
    };
    QList<Routine> routines;
    if (modMain::gdbMain) {
        try {
            const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
                QStringLiteral("SELECT [name], [Description], [category] FROM [Routines] ORDER BY [name] ASC"),
                dao::dbOpenForwardOnly);
            for (; !rs->IsEOF(); rs->MoveNext())
                routines.append({vb::TextOf(rs->Get(QStringLiteral("name"))),
                                 vb::TextOf(rs->Get(QStringLiteral("Description"))),
                                 vb::TextOf(rs->Get(QStringLiteral("category")))});
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    // With no routines at all the body is empty, whereas routines that merely do not belong to the
    // category produce a table with a message row.
    if (routines.isEmpty())
        return QString();
    const bool master = Same(category, QStringLiteral("Master List"));
    QString html = QStringLiteral("<table align=center class=categorylist cellspacing=0>") + kCrLf +
                   (master ? QStringLiteral("<tr><th width='5%'>&nbsp;</th><th width='25%'>Routine</th><th>Instructions"
                                            "</th><th width='20%'>Categories</th></tr>")
                           : QStringLiteral("<tr><th width='5%'>&nbsp;</th><th width='25%'>Routine</th><th>Instructions"
                                            "</th></tr>")) +
                   kCrLf;
    int n = 0;
    for (const Routine& r : routines) {
        if (!master) {
            // Entries are compared whole, so a category named "Care" does not pick up routines
            // filed only under "Skin Care", as a search in the joined text would.
            const QStringList entries = r.categories.split(QLatin1Char('|'));
            if (!Contains(entries, category))
                continue;
        }
        // The number goes up only for a routine that is shown, so the numbering has no gaps where
        // others were skipped.
        html += QStringLiteral("<tr><td>") + QString::number(++n) + QStringLiteral(". </td><td>") + CellText(r.name) +
                QStringLiteral("</td><td>") + CellHtml(r.description);
        // The fourth cell goes with the fourth heading chosen above; both depend on master and
        // have to change together.
        if (master)
            html += QStringLiteral("</td><td>") +
                    (modValidation::IsBlank(r.categories)
                         ? QStringLiteral("&nbsp;")
                         : CellText(modProbDomainScheduleRoutines::FormatCategoryList(r.categories)));
        html += QStringLiteral("</td></tr>") + kCrLf;
    }
    // The master table skips no routine and the list is not empty at this point, so only a
    // category can end up without rows. The span of 3 equals that table's columns.
    if (!master && n == 0)
        html += QStringLiteral("<tr><td colspan=3>No routines in this category.</td></tr>") + kCrLf;
    return html + QStringLiteral("</table>") + kCrLf;
}

// Cuts the assistant's name out of the item text, fetches the stored schedule and lists its
// entries in their stored order. An assistant without a row gives an empty body.
QString BuildPreferredRoutinesHtml(const QString& itemText) {
    const QString assistant = itemText.mid(kPreferredPrefix.size()).trimmed();
    if (!modMain::gdbMain)
        return QString();
    QString schedule;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [Routines] FROM [Default Routines] WHERE [Name] = ? COLLATE NOCASE"),
            dao::dbOpenForwardOnly, {assistant});
        if (rs->IsEOF())
            return QString();
        schedule = vb::TextOf(rs->Get(QStringLiteral("Routines")));
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
    QString html = QStringLiteral("<table class=defaultslist align=center cellspacing=0>") + kCrLf +
                   QStringLiteral("<tr><th width='5%'>&nbsp;</th><th width='35%'>Routine</th><th>Instructions</th>"
                                  "<th width='20%'>Categories</th></tr>") +
                   kCrLf;
    // An entry is four parts, each ending in "|". "T|R|D|X|" splits into five parts, the last one
    // empty; dropping that leaves four, so i = 0 passes (3 < 4) and i = 4 stops the loop.
    QStringList parts = schedule.split(QLatin1Char('|'));
    if (!parts.isEmpty())
        parts.removeLast(); // every entry is terminated
    // Tests the text itself and not the parts, since splitting an empty text still gives one empty
    // part.
    if (modValidation::IsBlank(schedule)) {
        html += QStringLiteral("<tr><td colspan=4>None specified.</td></tr>") + kCrLf;
    } else {
        int n = 0;
        for (int i = 0; i + 3 < parts.size(); i += 4) {
            const QString time = parts[i], routine = parts[i + 1], description = parts[i + 2];
            // The categories come from a lookup by the routine's name, not from the schedule
            // entry; a blank name skips the lookup and its cell shows "&nbsp;".
            const QString categories =
                modValidation::IsBlank(routine) ? QString()
                                                : modProbDomainScheduleRoutines::GetRoutineCategoriesText(routine);
            html += QStringLiteral("<tr><td>") + QString::number(++n) + QStringLiteral(". </td><td>") +
                    CellText(time) + QStringLiteral("  ") + CellText(routine) + QStringLiteral("</td><td>") +
                    CellHtml(description) + QStringLiteral("</td><td>") + CellText(categories) +
                    QStringLiteral("</td></tr>") + kCrLf;
        }
    }
    return html + QStringLiteral("</table>") + kCrLf;
}

// Each outcome gets its own body: no row or a failed read says the text was not found, Null says
// no instructions were given, and a blank text leaves an empty paragraph.
QString BuildTopicTextHtml(const QString& topic) {
    if (modValidation::IsBlank(topic) || !modMain::gdbMain)
        return QString();
    QString body;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [f2] FROM [Training] WHERE [F1] = ? COLLATE NOCASE"), dao::dbOpenForwardOnly,
            {topic});
        if (rs->IsEOF()) {
            body = QStringLiteral("<p>Topic text not found.</p>");
        } else {
            const vb::Variant f2 = rs->Get(QStringLiteral("f2"));
            if (vb::IsNull(f2))
                body = QStringLiteral("<p>No instructions given.</p>");
            else if (modValidation::IsBlank(vb::TextOf(f2)))
                body = QStringLiteral("&nbsp;");
            else
                body = modHTML::TextToHtml(vb::TextOf(f2));
        }
    } catch (...) {
        modFileIO::LogCaught();
        body = QStringLiteral("<p>Topic text not found.</p>");
    }
    body += kCrLf;
    // Checked at the end for all the cases at once: the messages bring their own paragraph, while
    // "&nbsp;" and text converted without paragraphs are wrapped here.
    if (!body.contains(QStringLiteral("<p>"), Qt::CaseInsensitive))
        body = QStringLiteral("<p>") + body + QStringLiteral("</p>");
    return body;
}

QString BuildUrgentContactsHtml(const QString& itemText) {
    if (modValidation::IsBlank(itemText))
        return QString();
    QStringList contacts;
    // Tells a missing record from one without contacts, which lead to different messages. It is
    // set before the fields are read, so if one of them fails, the contacts read up to then are
    // still shown.
    bool found = false;
    if (modMain::gdbMain) {
        try {
            const dao::RecordsetPtr rs =
                modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Master]"), dao::dbOpenForwardOnly);
            if (!rs->IsEOF()) {
                found = true;
                // The contacts are in six numbered columns, contact_1 to contact_6.
                for (int i = 1; i <= 6; ++i)
                    contacts << vb::TextOf(rs->Get(QStringLiteral("contact_%1").arg(i)));
            }
        } catch (...) {
            modFileIO::LogCaught();
        }
    }
    if (!found)
        return QStringLiteral("<p>Urgent contacts not found.</p>") + kCrLf;
    QString html = QStringLiteral("<table align=center class=emergencycontacts cellspacing=0>") + kCrLf +
                   QStringLiteral("<tr><th>Contact Names And Telephone Numbers</th></tr>") + kCrLf;
    // Blank contacts are skipped, so the count of rows shown, not the size of the list, decides
    // whether the "No contacts specified." row is needed.
    int shown = 0;
    for (const QString& contact : contacts) {
        if (modValidation::IsBlank(contact))
            continue;
        ++shown;
        html += QStringLiteral("<tr><td>") + modHTML::TextToHtml(contact) + QStringLiteral("</td></tr>") + kCrLf;
    }
    if (shown == 0)
        html += QStringLiteral("<tr><td>No contacts specified.</td></tr>") + kCrLf;
    return html + QStringLiteral("</table>") + kCrLf;
}

namespace {
// One numbered part of the manual. The anchor ties the entry in the contents to its section, link
// is the entry's visible text, and item becomes its title. These and the heading are plain text,
// escaped when the page is written; body is finished markup.
struct ManualPart {
    QString item, anchor, link, heading, body;
};
// The part a ticked item produces; nothing for an item that produces none.
std::optional<ManualPart> PartOf(const QString& item, const QString& kind) {
    // Starts with the item's own text everywhere and an upper-case heading; the branches below
    // replace only what differs for their kind.
    ManualPart p{item, item, item, item.toUpper(), QString()};
    if (Same(kind, QStringLiteral("Instructions"))) {
        p.heading = QStringLiteral("SPECIAL INSTRUCTIONS");
        p.body = BuildSpecialInstructionsHtml();
    } else if (Same(kind, QStringLiteral("Routine Category"))) {
        if (Same(item, QStringLiteral("Master List"))) {
            // The master list goes by another name in the manual than in the section list. The
            // contents and the section both take the anchor from this part, so they still match.
            p.anchor = p.link = QStringLiteral("Master Routines List");
            p.heading = QStringLiteral("MASTER ROUTINES LIST");
            p.body = BuildRoutineTableHtml(QStringLiteral("Master List"));
        } else {
            p.body = BuildRoutineTableHtml(item);
        }
    } else if (Same(kind, QStringLiteral("Preferred Routines"))) {
        p.body = BuildPreferredRoutinesHtml(item);
    } else if (Same(kind, QStringLiteral("Topic"))) {
        p.body = BuildTopicTextHtml(item);
    } else if (Same(kind, QStringLiteral("Option")) && Same(item, QStringLiteral("Urgent Contacts"))) {
        p.body = BuildUrgentContactsHtml(item);
    } else {
        // Options other than "Urgent Contacts" and texts of unknown kind make no part. "Table of
        // Contents" is among them, as BuildTrainingManualHtml writes it itself.
        return std::nullopt;
    }
    return p;
}
} // namespace

QString BuildTrainingManualHtml(const QList<ManualItem>& items, const QString& typeCode, const QString& assistant,
                                const QString& date, const QString& subtitle) {
    // The parts are worked out completely before the page begins, because the contents come first
    // and must list just the items that really produced a part.
    QList<ManualPart> parts;
    for (const ManualItem& item : items)
        if (item.checked)
            if (auto part = PartOf(item.text, GetTrainingItemKind(item.text)))
                parts.append(*part);
    // Looked up separately, since the contents are not one of the parts.
    const bool toc = IsTrainingItemSelected(items, QStringLiteral("Table of Contents"));

    QString html = modFileIO::GetHtmlDoctype() + QStringLiteral("<html><head>") + kCrLf;
    html += modFileIO::GetHtmlMetaTags() + kCrLf;
    html += modFileIO::GetDocumentMetaTags(typeCode, assistant, date) + kCrLf;
    html += QStringLiteral("<title>Personal Assistant Training Manual</title>") + kCrLf;
    html += modHTML::GetDocumentStyleSheet(QStringLiteral("manual")) + kCrLf;
    html += QStringLiteral("</head>") + kCrLf;
    html += QStringLiteral("<body class=manual>") + kCrLf;
    html += modHTML::GetDocumentHeaderHtml(QStringLiteral("TrainingManuals")) + kCrLf;
    html += QStringLiteral("<h1>PERSONAL ASSISTANT TRAINING MANUAL<br><span class=subtext>") + Esc(subtitle) +
            QStringLiteral("</span></h1>") + kCrLf;
    html += QStringLiteral("<table class=manual cellspacing=0>") + kCrLf + QStringLiteral("<tr><td>") + kCrLf;
    // Counts the parts across the whole page. The contents, when ticked, take number 1 and the
    // first section becomes PART 2; without them the first section is PART 1.
    int n = 0;
    if (toc) {
        n = 1;
        QString entries = QStringLiteral("<tr><td class=TOC><span class=indent>1.&nbsp;Table of Contents</span></td></tr>") +
                          kCrLf;
        // Runs alongside n: both stand at 1 here and are raised before use over the same parts in
        // the same order, so an entry's number equals that of its section.
        int k = 1;
        for (const ManualPart& p : parts)
            entries += QStringLiteral("<tr><td>") + QString::number(++k) + QStringLiteral(". <a class=dark href='#") +
                       Attr(p.anchor) + QStringLiteral("' title='") + Attr(p.item) + QStringLiteral("'>") + Esc(p.link) +
                       QStringLiteral("</a></td></tr>") + kCrLf;
        html += QStringLiteral("<h2>PART 1.&nbsp;&nbsp;TABLE OF CONTENTS</h2>") + kCrLf +
                QStringLiteral("<table class=toc cellspacing=0>") + entries + QStringLiteral("</table>") + kCrLf;
    }
    // The id is made from the same anchor as the link in the contents. The heading is escaped, but
    // the body goes in as it is, because the builders already return markup.
    for (const ManualPart& p : parts)
        html += QStringLiteral("<a id='") + Attr(p.anchor) + QStringLiteral("'></a>") + kCrLf + QStringLiteral("<h2>PART ") +
                QString::number(++n) + QStringLiteral(".&nbsp;&nbsp;") + Esc(p.heading) + QStringLiteral("</h2>") + kCrLf +
                p.body + kCrLf;
    html += QStringLiteral("</td></tr></table>") + kCrLf;
    html += modHTML::GetDocumentDateLine() + kCrLf;
    html += QStringLiteral("</body></html>");
    return html;
}

namespace {
// Reads several columns from the first row of `Master`, one value per requested field and in the
// same order. Without a row or an open data file the result is empty, so callers use value(i),
// which gives "" past the end.
QStringList MasterFields(const QStringList& fields) {
    QStringList values;
    if (!modMain::gdbMain)
        return values;
    try {
        const dao::RecordsetPtr rs =
            modMain::gdbMain->OpenRecordset(QStringLiteral("SELECT * FROM [Master]"), dao::dbOpenForwardOnly);
        if (rs->IsEOF())
            return values;
        for (const QString& f : fields) {
            // Each field has its own handler: a column that fails gives "" in its place, so the
            // values after it do not move up to the wrong field.
            try {
                values << vb::TextOf(rs->Get(f));
            } catch (...) {
                modFileIO::LogCaught();
                values << QString();
            }
        }
    } catch (...) {
        modFileIO::LogCaught();
    }
    return values;
}
} // namespace

QString UrgentContactsText() {
    QStringList fields;
    for (int i = 1; i <= 6; ++i)
        fields << QStringLiteral("contact_%1").arg(i);
    const QStringList contacts = MasterFields(fields);
    QString text = kCrLf;
    // All six numbers are written, also for blank contacts and when nothing could be read, so the
    // text keeps its layout. Each contact is followed by an empty line.
    for (int i = 0; i < 6; ++i)
        text += QString::number(i + 1) + QStringLiteral(".  ") + contacts.value(i) + kCrLf + kCrLf;
    return text;
}

QString MedicalConditionText() {
    return MasterFields({QStringLiteral("medical_condition")}).value(0);
}

// Returns the instructions with their row ids, so that a row can be told from another with the
// same title. A read that fails is logged, and the rows obtained before it are returned without
// any sign of the failure.
QList<InstructionRow> InstructionRows() {
    QList<InstructionRow> rows;
    if (!modMain::gdbMain)
        return rows;
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT [id], [F1], [f2] FROM [Training] WHERE [Type] = 'Instruction' COLLATE NOCASE "
                           "ORDER BY [F1] COLLATE NOCASE ASC"),
            dao::dbOpenForwardOnly);
        // The id passes through a double on its way to a 64-bit integer, which is exact for whole
        // numbers up to 2 to the power of 53.
        for (; !rs->IsEOF(); rs->MoveNext())
            rows.append({qint64(vb::CDbl(rs->Get(QStringLiteral("id")))), vb::TextOf(rs->Get(QStringLiteral("F1"))),
                         vb::TextOf(rs->Get(QStringLiteral("f2")))});
    } catch (...) {
        modFileIO::LogCaught();
    }
    return rows;
}

QString DatedDocumentName(const QString& prefix) {
    // Windows does not allow a slash in a file name, so the date goes in with spaces: the pattern
    // m/d/yy comes out as m d yy, straight after the prefix, which must bring its own separator.
    return prefix + vb::FormatDate(vb::Now(), QStringLiteral("m/d/yy")).replace(QLatin1Char('/'), QLatin1Char(' '));
}

} // namespace modTraining
