#pragma once
// Items made of a one-line title and a free text, kept in four tables: training
// topics and special instructions (`Training`), evaluation factors
// (`Evaluations`), job description sections (`Job Description`) and job
// application questions (`Job Application`). The editor's modes, the checks of
// an entry and the stores.
#include <QString>
#include <optional>

namespace modProbDomainScheduleRoutines {

enum class TitledTable { Training, Evaluations, JobDescription, JobApplication };

struct TitledMode {
    TitledTable table = TitledTable::Training;
    bool edit = false;
    QString caption;
    QString titleLabel;   // with its "&"
    QString textLabel;    // with its "&"
    long helpContextId = 0;
    QString helpPage;
    int icon = 0;
    QString kind;         // "Topic", "Instruction", "Evaluation Factor", or "" for the job documents
};
// The mode of a mode word and kind word (case ignored); nothing for an unknown mode.
std::optional<TitledMode> TitledModeOf(const QString& mode, const QString& kind);
// The title label as the warnings name it: without "&" and ":", in lower case.
QString TitledLabelWord(const TitledMode& mode);
// The confirmation asked before storing; "" for a mode that asks none.
QString TitledConfirmation(const TitledMode& mode);

// What is wrong with an entry, in the order the checks run.
struct TitledCheck {
    enum Fault { None, BlankTitle, QuoteInTitle, BlankText, InUse, QuestionEnding, LookupFailed } fault = None;
    QString title;   // trimmed
    QString text;    // a question without its trailing blanks once the ending rule ran
    QString message; // the warning of BlankTitle, QuoteInTitle, BlankText and QuestionEnding
    QString inUseField;
};
TitledCheck CheckTitledItem(const TitledMode& mode, const QString& title, const QString& text, const QString& oldTitle);

// "Yes/No" when the question ends so (case ignored), else "Write In".
QString QuestionType(const QString& question);

// Stores an entry that passed the checks: adds a row, or updates the row of the old
// title. NotFound when that row is gone; Failed when a write failed (nothing is kept).
enum class TitledStore { Stored, NotFound, Failed };
TitledStore StoreTitledItem(const TitledMode& mode, const QString& title, const QString& text, const QString& oldTitle,
                            int position);
// The error box and log line of an update whose row is gone.
QString TitledNotFoundMessage(const TitledMode& mode);
QString TitledNotFoundLogLine(const TitledMode& mode);

} // namespace modProbDomainScheduleRoutines
