/*
 * Gives each schedule test a newly created data file and fills the modMain globals, the database
 * and seven recordsets, that the schedule code works on. The Add helpers insert by SQL on the
 * database and then requery every shared recordset, so that the new row is seen there. The reading
 * helpers open recordsets of their own and so leave the position of the shared ones alone. SetUp
 * has to run before any of them, and TearDown closes the recordsets before their database.
 */
#include "model/schedule/scheduledb.h"

#include "core/datafile.h"
#include "core/dataschema.h"

#include <QDateTime>

void ScheduleDb::SetUp() {
    Fixture::SetUp();
    const QString path = dataFolder() + "/Quorv.dat";
    // Creates the tables too, so it has to come before the recordsets are opened on them.
    modDataSchema::CreateDataFile(path);
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    modMain::grcsRoutineSchedule = modMain::gdbMain->OpenRecordset("Routine Schedule", dao::dbOpenDynaset);
    modMain::grcsRoutines = modMain::gdbMain->OpenRecordset("Routines", dao::dbOpenDynaset);
    modMain::grcsWorksheets = modMain::gdbMain->OpenRecordset("Worksheets", dao::dbOpenDynaset);
    modMain::grcsWorkJournal = modMain::gdbMain->OpenRecordset("Work Journal", dao::dbOpenDynaset);
    modMain::grcsRoutineCategories = modMain::gdbMain->OpenRecordset("Routine Categories", dao::dbOpenDynaset);
    modMain::grcsDefaultCategories = modMain::gdbMain->OpenRecordset("Default Categories", dao::dbOpenDynaset);
    modMain::grcsTraining = modMain::gdbMain->OpenRecordset("Training", dao::dbOpenDynaset);
}

void ScheduleDb::TearDown() {
    // Comes first, so that a fixed time cannot carry over into the next test whatever happens
    // below.
    vb::SetClockForTests(std::nullopt);
    // A recordset added to SetUp belongs in this list and in Requery as well.
    for (dao::RecordsetPtr* rs : {&modMain::grcsRoutineSchedule, &modMain::grcsRoutines, &modMain::grcsWorksheets,
                                  &modMain::grcsWorkJournal, &modMain::grcsRoutineCategories,
                                  &modMain::grcsDefaultCategories, &modMain::grcsTraining}) {
        // Each recordset has its own try, so one failed close does not leave the others open.
        // Tests may close some themselves, hence the check for IsOpen.
        try {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Close();
        } catch (const std::exception&) {
        }
    }
    // The pointer is used without a check for null: a test that resets gdbMain has to put it back.
    try {
        if (modMain::gdbMain->IsOpen())
            modMain::gdbMain->Close();
    } catch (const std::exception&) {
    }
    Fixture::TearDown();
}

// For example "3/3/26", 9, 0, 0 sets 3 March 2026, 09:00:00. The clock stays so until the next
// call or TearDown.
void ScheduleDb::SetClock(const QString& mdyy, int h, int m, int s) {
    vb::SetClockForTests(QDateTime(Day(mdyy).toQDate(), QTime(h, m, s)));
}

dao::Database& ScheduleDb::db() {
    return *modMain::gdbMain;
}

void ScheduleDb::Requery() {
    modMain::grcsRoutineSchedule->Requery();
    modMain::grcsRoutines->Requery();
    modMain::grcsWorksheets->Requery();
    modMain::grcsWorkJournal->Requery();
    modMain::grcsRoutineCategories->Requery();
    modMain::grcsDefaultCategories->Requery();
    modMain::grcsTraining->Requery();
}

void ScheduleDb::AddPlan(const QString& date, const vb::Variant& routines) {
    modMain::gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                              {vb::Variant(Day(date)), routines});
    Requery();
}

// Nothing checks for a row with the same date, so repeated calls give a day several visits.
void ScheduleDb::AddVisit(const QString& date, const QString& name, const vb::Variant& routines) {
    modMain::gdbMain->Execute("INSERT INTO [Work Journal] ([Date], [name], [Routines]) VALUES (?, ?, ?)",
                              {vb::Variant(Day(date)), name, routines});
    Requery();
}

// The category is stored as given. Null, "" and "|" stay three different cases, which the pages
// show differently.
void ScheduleDb::AddRoutine(const QString& name, const vb::Variant& description, const vb::Variant& category) {
    modMain::gdbMain->Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)",
                              {name, description, category});
    Requery();
}

void ScheduleDb::AddCategory(const QString& name) {
    modMain::gdbMain->Execute("INSERT INTO [Routine Categories] ([name]) VALUES (?)", {name});
    Requery();
}

void ScheduleDb::AddSeed(const QString& name, const vb::Variant& pairs) {
    modMain::gdbMain->Execute("INSERT INTO [Default Categories] ([name], [Routines]) VALUES (?, ?)", {name, pairs});
    Requery();
}

void ScheduleDb::AddTraining(const QString& f1, const vb::Variant& f2) {
    modMain::gdbMain->Execute("INSERT INTO [Training] ([F1], [f2]) VALUES (?, ?)", {f1, f2});
    Requery();
}

// The order is that of the SQL text. Two rows A and B give "A;B"; no row gives an empty text, the
// same as one row with an empty value.
QString ScheduleDb::Column(const QString& sql, const QString& column, const dao::Params& params) {
    QStringList out;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(sql, dao::dbOpenForwardOnly, params);
    for (; !rs->IsEOF(); rs->MoveNext())
        out << vb::TextOf(rs->Get(column));
    return out.join(";");
}

// Looks at the first row only, should a date have several.
QString ScheduleDb::PlanOf(const QString& date) {
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        "SELECT [Routines] FROM [Routine Schedule] WHERE [Date] = ?", dao::dbOpenForwardOnly, {Day(date)});
    if (rs->IsEOF())
        return "<none>";
    const vb::Variant v = rs->Get("Routines");
    return v.isNull() ? QString("<null>") : vb::TextOf(v);
}

// A table name cannot be passed as a parameter, so it is joined into the text; the brackets allow
// names with a blank, such as Work Journal. Count(*) gives one row even for an empty table, so no
// check for the end is needed.
long ScheduleDb::CountRows(const QString& table) {
    const dao::RecordsetPtr rs =
        modMain::gdbMain->OpenRecordset("SELECT Count(*) AS n FROM [" + table + "]", dao::dbOpenForwardOnly);
    return vb::CLng(rs->Get("n"));
}
