#pragma once
// The training manual's sections and special instructions kept in `Training`,
// and the manual page built from the ticked sections. A section is tied to its
// row by its title alone; every title reaches SQL as a bound parameter and
// compares without case.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace modTraining {

// The 17 fixed titles the default sections list starts with, in their order.
const QStringList& DefaultSectionTitles();
// The title before which Default Sections inserts the routine categories.
inline constexpr int kDefaultCategoryPosition = 16;

// The kind of a section's title: "Routine Category" (a category of that name),
// "Preferred Routines" ("Preferred Routines For " and an assistant who has a
// preferred schedule), else the `ItemData` of its `Training` row ("Topic",
// "Option", "Instructions", ...), "" for none or a failed read.
QString GetTrainingItemKind(const QString& text);

// Inserts each (title, index) at its index when that is not beyond the items
// placed so far, else appends it.
QStringList PlaceByIndex(const QList<std::pair<QString, int>>& rows);
// The sections list as the window's load fills it: the topic rows by `Index`,
// then the preferred schedules of active assistants and the routine categories
// not listed yet. Empty when `Training` has no topic row. When the data file
// refuses a read, empty and *read (when given) false.
QStringList TrainingSectionItems(bool* read = nullptr);
// The special instructions' titles in title order; read as above.
QStringList InstructionTitles(bool* read = nullptr);
// The text of a row (either type); nothing for no row or a Null text.
std::optional<QString> TrainingText(const QString& title);

// Copies every seed row whose title has no `Training` row yet (of either type)
// in one transaction and requeries the session's recordset. False, with
// nothing copied, when a write failed.
bool CopyDefaultTrainingRows();
// The list right after Default Sections: the fixed titles, every preferred
// schedule not listed yet, the categories not listed yet, each inserted at the
// category position, then every other section row (the user's own) by `Index`.
QStringList DefaultSectionItems();

// Writes each row's position in items (first equal title, case ignored) to
// `Index` of the table ("Training" or "Evaluations") in one transaction; rows
// whose title is not listed keep theirs. False, with nothing written, on a
// failed write.
bool SaveListOrder(const QString& table, const QStringList& items);
// The `f2` of the table's ("Training" or "Evaluations") row of the title;
// nothing for no row, a Null text or a failed read (then *read, when given, is false).
std::optional<QString> ListRowText(const QString& table, const QString& title, bool* read = nullptr);
// Deletes the rows of the title (either type). False when the statement failed.
bool DeleteTrainingRows(const QString& title);

// What the description box shows for a section of a kind; nothing where it
// keeps its text (a topic without row, an unknown kind). editable: Edit and
// Delete apply.
struct SectionDescription {
    std::optional<QString> text;
    bool editable = false;
};
SectionDescription DescribeSection(const QString& kind, const QString& text);

// The refusals of Edit and Delete for a kind; "" when the kind may be edited or deleted.
QString EditRefusal(const QString& kind);
QString DeleteRefusal(const QString& kind);

// ---- The manual page ----
struct ManualItem {
    QString text;
    bool checked = false;
};
// True when the first item equal to the text (case ignored) is ticked.
bool IsTrainingItemSelected(const QList<ManualItem>& items, const QString& text);

QString BuildSpecialInstructionsHtml();
QString BuildRoutineTableHtml(const QString& category);
QString BuildPreferredRoutinesHtml(const QString& itemText);
QString BuildTopicTextHtml(const QString& topic);
QString BuildUrgentContactsHtml(const QString& itemText);
// The whole page: heading with the subtitle (escaped), the table of contents
// when "Table of Contents" is ticked, then one numbered part per ticked
// section that produces one.
QString BuildTrainingManualHtml(const QList<ManualItem>& items, const QString& typeCode, const QString& assistant,
                                const QString& date, const QString& subtitle);

// ---- The urgent contacts window ----
// The Master's six contacts as numbered lines ("1.  " to "6.  "), each followed
// by an empty line, below a first empty line.
QString UrgentContactsText();
QString MedicalConditionText();
struct InstructionRow {
    qint64 id = 0;
    QString title, text;
};
// The special instructions in title order, their ids at full width.
QList<InstructionRow> InstructionRows();

// "Training Manual 3 5 24" for 5 March 2024.
QString DatedDocumentName(const QString& prefix);

} // namespace modTraining
