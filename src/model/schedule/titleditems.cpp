/*
 * Serves one editor for title-and-text items kept in four tables. TitledModeOf turns the mode and
 * kind words into a TitledMode, which the other functions take to choose their table, wording and
 * rules. CheckTitledItem then tests an entry and hands back the cleaned title and text, and
 * StoreTitledItem writes an entry without testing it again. InfoOf holds the table and column
 * names and the words for messages in one place.
 */
#include "model/schedule/titleditems.h"

#include "core/datafile.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/namedrecords.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

namespace modProbDomainScheduleRoutines {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Built from kCrLf, so it has to stay below it: constants of one file are initialized in the order
// they are written.
const QString kTwoLines = kCrLf + kCrLf;

bool Is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The table and title column go into SQL text, the in-use field into a check's result, and the
// last two into messages and log lines.
struct TableInfo {
    QString table, titleColumn, inUseField, kindWord, routine;
};
TableInfo InfoOf(const TitledMode& mode) {
    switch (mode.table) {
    case TitledTable::Training:
        // Training holds two kinds, so its word comes from the mode: "topic" or "instruction".
        return {"Training", "F1", "name", mode.kind.toLower(), "TrainingItem"};
    case TitledTable::Evaluations:
        return {"Evaluations", "F1", "evaluation factor", "evaluation factor", "EvaluationItem"};
    case TitledTable::JobDescription:
        return {"Job Description", "Heading", "job description section heading", "job description section",
                "JobDescriptionItem"};
    case TitledTable::JobApplication:
        return {"Job Application", "Item", "question label", "job application question", "JobApplicationItem"};
    }
    return {};
}
} // namespace

// A bare "New" or "Edit" means the Training table, where the kind word picks the editor. For the
// other tables the mode word itself names the item after "New " or "Edit ", and the kind word
// passed in is not used.
std::optional<TitledMode> TitledModeOf(const QString& mode, const QString& kind) {
    TitledMode m;
    m.kind = kind;
    if (Is(mode, "New") || Is(mode, "Edit")) {
        m.table = TitledTable::Training;
        m.edit = Is(mode, "Edit");
        m.icon = 108;
        // The kind is set to one exact spelling because StoreTitledItem writes it to the [Type]
        // column. A kind other than "Instruction" becomes "Topic".
        if (Is(kind, "Instruction")) {
            m.kind = QStringLiteral("Instruction");
            // The new value is built from m's own table, edit flag and kind before it replaces m,
            // so these three must be set first.
            m = {m.table, m.edit, "Special Instruction Editor", "&If...,:", "&you should...:", 13024,
                 "UsingOtherSpecialInstructionEditor.htm", 108, m.kind};
        } else {
            m.kind = QStringLiteral("Topic");
            m = {m.table, m.edit, "Training Manual Editor", "Topic &Name:", "&Text:", 13033,
                 "UsingOtherTrainingManualEditor.htm", 108, m.kind};
        }
        return m;
    }
    const bool isNew = mode.startsWith(QLatin1String("New "), Qt::CaseInsensitive);
    const bool isEdit = mode.startsWith(QLatin1String("Edit "), Qt::CaseInsensitive);
    if (!isNew && !isEdit)
        return std::nullopt;
    // Skips "New " (4 characters) or "Edit " (5), so "Edit Job Description" leaves "Job
    // Description".
    const QString rest = mode.mid(isNew ? 4 : 5);
    if (Is(rest, "Job Description"))
        return TitledMode{TitledTable::JobDescription, isEdit, "Job Description Editor", "The Section &Heading:",
                          "&Text of The Section:", 13009, "UsingOtherJobDescriptionEditor.htm", 1004, QString()};
    if (Is(rest, "Job Application"))
        return TitledMode{TitledTable::JobApplication, isEdit, "Job Application Editor",
                          "Quest&ion Label (Not Included In The Application):",
                          "The &Question Itself (Append 'Yes/No' or 'Write In'):", 13008, "UsingOtherJobAppEditor.htm",
                          1004, QString()};
    if (Is(rest, "Evaluation Factor"))
        return TitledMode{TitledTable::Evaluations, isEdit, "Performance Evaluation Editor", "Factor &Name:",
                          "&Evaluation Guidelines:", 13015, "UsingOtherPerformanceEvaluationEditor.htm", 1003,
                          QStringLiteral("Evaluation Factor")};
    return std::nullopt;
}

QString TitledLabelWord(const TitledMode& mode) {
    QString word = mode.titleLabel;
    // Takes out the access-key mark and the colon wherever they stand: "Topic &Name:" becomes
    // "topic name".
    word.remove(QLatin1Char('&'));
    word.remove(QLatin1Char(':'));
    return word.toLower();
}

QString TitledConfirmation(const TitledMode& mode) {
    const QString kind = InfoOf(mode).kindWord;
    switch (mode.table) {
    case TitledTable::Training:
        return mode.edit ? "Confirm update " + kind + "." + kTwoLines + "Continue to update this " + kind + "?   " +
                               kTwoLines
                         : "Confirm add new " + kind + "." + kTwoLines + "Continue to add this new " + kind + "?   " +
                               kTwoLines;
    case TitledTable::Evaluations:
        return mode.edit ? "Confirm update of " + kind + "." + kTwoLines + "Continue to update this " + kind + "?   " +
                               kTwoLines
                         : "Confirm add new " + kind + "." + kTwoLines + "Continue to add this new " + kind + "?   " +
                               kTwoLines;
    case TitledTable::JobDescription:
        return mode.edit ? "Confirm update job description section." + kTwoLines +
                               "Continue to update this job description section?   " + kTwoLines
                         : "Confirm add new job description section." + kTwoLines +
                               "Continue to add this new job description section?   " + kTwoLines;
    case TitledTable::JobApplication:
        return mode.edit ? "Confirm update job application question." + kTwoLines +
                               "Continue to update this job application question?   " + kTwoLines
                         : QString();
    }
    return QString();
}

// Looks at the last six characters without trimming, so "Yes/No" followed by a blank would count
// as "Write In". CheckTitledItem chops such blanks first, so its text, not the raw entry, should
// be passed on to the store. A text shorter than six characters is compared whole.
QString QuestionType(const QString& question) {
    return question.right(6).compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Yes/No")
                                                                                         : QStringLiteral("Write In");
}

// Stops at the first fault, with the text tests ahead of the lookup in the data file. LookupFailed
// and InUse leave the message empty, so the caller has to supply the wording for those two; InUse
// also fills in the field's name.
TitledCheck CheckTitledItem(const TitledMode& mode, const QString& title, const QString& text, const QString& oldTitle) {
    TitledCheck c;
    c.title = title;
    modValidation::TrimWhiteSpace(c.title);
    c.text = text;
    const QString label = TitledLabelWord(mode);
    if (modValidation::IsBlank(c.title)) {
        c.fault = TitledCheck::BlankTitle;
        c.message = "Invalid " + label + "." + kTwoLines + "Type a valid " + label + " and try again.   " + kTwoLines;
        return c;
    }
    if (c.title.contains(QLatin1Char('"'))) {
        c.fault = TitledCheck::QuoteInTitle;
        c.message = "Invalid " + label + "." + kTwoLines + "Double quotation marks are not allowed.   " + kTwoLines;
        return c;
    }
    // An evaluation factor may be stored without guidelines; the other tables need a text.
    if (mode.table != TitledTable::Evaluations && modValidation::IsBlank(c.text)) {
        c.fault = TitledCheck::BlankText;
        c.message = "Invalid text for " + label + "." + kTwoLines + "Type valid text for this " + label +
                    " and try again.   " + kTwoLines;
        return c;
    }
    // An edit that keeps its title, or changes only its case, skips the lookup, since the row
    // being edited holds that title itself. "Safety" changed to "SAFETY" passes here; "Safety
    // Rules" is looked up.
    const bool changed = !mode.edit || c.title.compare(oldTitle, Qt::CaseInsensitive) != 0;
    if (changed) {
        const TableInfo info = InfoOf(mode);
        const std::optional<bool> inUse = NameInUse(info.table, info.titleColumn, c.title);
        // No answer is kept apart from "not in use"; otherwise a failed read would let a duplicate
        // title through.
        if (!inUse) {
            c.fault = TitledCheck::LookupFailed;
            return c;
        }
        if (*inUse) {
            c.fault = TitledCheck::InUse;
            c.inUseField = info.inUseField;
            return c;
        }
    }
    // Every new or edited question says how it is answered.
    if (mode.table == TitledTable::JobApplication) {
        // Only spaces are chopped. This has to come before the ending test and before
        // QuestionType, as both compare the last characters.
        while (c.text.endsWith(QLatin1Char(' ')))
            c.text.chop(1);
        if (c.text.right(6).compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) != 0 &&
            c.text.right(8).compare(QLatin1String("Write In"), Qt::CaseInsensitive) != 0) {
            c.fault = TitledCheck::QuestionEnding;
            c.message = "Invalid job application question." + kTwoLines +
                        "The question must end with 'Yes/No' or 'Write In'," + kCrLf +
                        "without quotes, to indicate how it should be answered.  " + kTwoLines +
                        "Type 'Yes/No' or 'Write In' at the end of the  " + kCrLf + "question and try again." + kTwoLines;
        }
    }
    return c;
}

// Runs the lookup of the old row and the write in one transaction, which is committed only after
// the statement has gone through. The position goes into [Index] for three of the tables;
// Evaluations does not use it.
TitledStore StoreTitledItem(const TitledMode& mode, const QString& title, const QString& text, const QString& oldTitle,
                            int position) {
    const TableInfo info = InfoOf(mode);
    try {
        dao::Database& db = *modMain::gdbMain;
        dao::Transaction transaction(db);
        QString rowFilter;
        if (mode.edit) {
            // Finds one row by its old title, ignoring case. The update then goes by rowid, so it
            // changes that row alone, even if another title differs only in case.
            const dao::RecordsetPtr rs = db.OpenRecordset(
                QStringLiteral("SELECT rowid AS [rid] FROM [%1] WHERE [%2] = ? COLLATE NOCASE LIMIT 1")
                    .arg(info.table, info.titleColumn),
                dao::dbOpenForwardOnly, {oldTitle});
            // Leaves before the commit, with nothing written.
            if (rs->IsEOF())
                return TitledStore::NotFound;
            // Stays empty for a new item; only the UPDATE statements append it. The table and
            // column names in the SQL come from fixed strings, and the user's title and text are
            // bound to the "?" marks.
            rowFilter = QStringLiteral(" WHERE rowid = ") + QString::number(vb::CLng(rs->Get(QStringLiteral("rid"))));
        }
        switch (mode.table) {
        case TitledTable::Training:
            if (mode.edit)
                db.Execute("UPDATE [Training] SET [F1] = ?, [f2] = ?, [Type] = ?, [Index] = ?" + rowFilter,
                           {title, text, mode.kind, position});
            else
                db.Execute("INSERT INTO [Training] ([F1], [f2], [Type], [ItemData], [Index]) VALUES (?, ?, ?, ?, ?)",
                           {title, text, mode.kind, QStringLiteral("Topic"), position});
            break;
        case TitledTable::Evaluations:
            if (mode.edit)
                db.Execute("UPDATE [Evaluations] SET [F1] = ?, [f2] = ?" + rowFilter, {title, text});
            else
                db.Execute("INSERT INTO [Evaluations] ([F1], [f2]) VALUES (?, ?)", {title, text});
            break;
        case TitledTable::JobDescription:
            if (mode.edit)
                db.Execute("UPDATE [Job Description] SET [Heading] = ?, [Text] = ?, [Index] = ?" + rowFilter,
                           {title, text, position});
            else
                db.Execute("INSERT INTO [Job Description] ([Heading], [Text], [Index]) VALUES (?, ?, ?)",
                           {title, text, position});
            break;
        case TitledTable::JobApplication:
            // The type is worked out again from the text at each store, so a question whose ending
            // changes from "Yes/No" to "Write In" changes its [Type] too.
            if (mode.edit)
                db.Execute("UPDATE [Job Application] SET [Item] = ?, [Text] = ?, [Index] = ?, [Type] = ?" + rowFilter,
                           {title, text, position, QuestionType(text)});
            else
                db.Execute("INSERT INTO [Job Application] ([Item], [Text], [Index], [Type]) VALUES (?, ?, ?, ?)",
                           {title, text, position, QuestionType(text)});
            break;
        }
        transaction.Commit();
    } catch (const std::exception& e) {
        modFileIO::LogError(QStringLiteral("Unable to store the %1 \"%2\": %3")
                                .arg(info.kindWord, title, QString::fromUtf8(e.what())));
        return TitledStore::Failed;
    }
    // The shared recordsets are queried again after the commit so that they take in the change.
    // Each has its own try: a failure in the first does not keep the second from running, and
    // neither turns an entry already committed into Failed.
    for (dao::RecordsetPtr* rs : {&modMain::grcsTraining, &modMain::grcsEvaluations})
        try {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Requery();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    return TitledStore::Stored;
}

QString TitledNotFoundMessage(const TitledMode& mode) {
    const QString kind = InfoOf(mode).kindWord;
    return "Error updating" + kCrLf + kind + kTwoLines + "An unexpected error occurred while   " + kCrLf + "updating " +
           kind + ".  Data" + kCrLf + "not found." + kTwoLines;
}

QString TitledNotFoundLogLine(const TitledMode& mode) {
    // Training has one fixed line for topics and instructions alike. The others are put together,
    // as in "Unable to locate evaluation factor after validate in UpdateEvaluationItem in
    // frmTrainingTopic."
    if (mode.table == TitledTable::Training)
        return QStringLiteral("Unable to locate training topic after validate in UpdateTrainingItem in frmTrainingTopic.");
    const TableInfo info = InfoOf(mode);
    return QStringLiteral("Unable to locate %1 after validate in Update%2 in frmTrainingTopic.")
        .arg(info.kindWord, info.routine);
}

} // namespace modProbDomainScheduleRoutines
