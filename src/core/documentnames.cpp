/*
 * Keeps the one list of file names set aside for generated documents and tells whether a given
 * name is on it. The test asks the list function, so a name added to the list is recognised by the
 * test too.
 */
#include "core/documentnames.h"

namespace modFileIO {

const QStringList& ReservedDocumentNames() {
    static const QStringList names = {
        "Rejection.htm",
        "RejectionWithPotential.htm",
        "LetterofEmployment.htm",
        "Interview.htm",
        "JobApplication.htm",
        "JobDescription.htm",
        "PreferencesWorksheet.htm",
        "RecruitmentContact.htm",
        "ContactsDirectory.htm",
        "LastDisplayedMonthly.htm",
        "EmployeeLists.htm",
        "Evaluation.htm",
        "TrainingManual.htm",
        "EmployeeCard.htm",
        "TimeSheet.htm",
        "FinancialStatement.htm",
        "TransactionJournal.htm",
        "PayrollBackup.htm",
        "CheckStub.htm",
        "RoutineJournal.htm",
        "DefaultsList.htm",
        "CategoryList.htm",
        "MasterList.htm",
        "Worksheet.htm",
        "MonthlySchedule.htm",
        "ScheduleReport.htm",
        "DaySchedule.htm",
        "DayInstructions.htm",
        "Memo.htm",
        "doc-index.htm",
        "default.htm",
    };
    return names;
}

// Compares the whole string, extension included: "memo.HTM" matches, while a name with a folder in
// front of it does not.
bool IsReservedDocumentName(const QString& fileName) {
    return ReservedDocumentNames().contains(fileName, Qt::CaseInsensitive);
}

} // namespace modFileIO
