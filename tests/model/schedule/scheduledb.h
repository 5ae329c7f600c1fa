#pragma once
// A real data file in the test's data folder with the session recordsets the
// schedule model uses, and small helpers to put rows in and read them back.
#include "core/datafile.h"
#include "core/dataschema.h"
#include "model/schedule/monthgrid.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "testsupport.h"

#include <QDateTime>

// One group of a schedule string.
inline QString G(const QString& time, const QString& routine, const QString& assistant,
                 const QString& description = QString()) {
    return time + "|" + routine + "|" + description + "|" + assistant + "|";
}

// Records the visits the month fill adds, as "date,assistant,arrival,departure,fourth".
class RecordingGrid : public modProbDomainScheduleRoutines::MonthScheduleSink {
public:
    QStringList added;
    void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime, const QString& eTime,
                       const QString& category) override {
        added << QStringList({fDate, asst, sTime, eTime, category}).join(",");
    }
    QString OutputHTMLTableRows() const override { return "<tr><td>rows</td></tr>"; }
};

class ScheduleDb : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        const QString path = dataFolder() + "/Quorv.dat";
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
    void TearDown() override {
        vb::SetClockForTests(std::nullopt);
        for (dao::RecordsetPtr* rs : {&modMain::grcsRoutineSchedule, &modMain::grcsRoutines, &modMain::grcsWorksheets,
                                      &modMain::grcsWorkJournal, &modMain::grcsRoutineCategories,
                                      &modMain::grcsDefaultCategories, &modMain::grcsTraining}) {
            try {
                if (*rs && (*rs)->IsOpen())
                    (*rs)->Close();
            } catch (const std::exception&) {
            }
        }
        try {
            if (modMain::gdbMain->IsOpen())
                modMain::gdbMain->Close();
        } catch (const std::exception&) {
        }
        Fixture::TearDown();
    }

    static vb::Date Day(const QString& mdyy) { return vb::DateValue(mdyy); }
    static void SetClock(const QString& mdyy, int h, int m, int s) {
        vb::SetClockForTests(QDateTime(Day(mdyy).toQDate(), QTime(h, m, s)));
    }

    static void Requery() {
        modMain::grcsRoutineSchedule->Requery();
        modMain::grcsRoutines->Requery();
        modMain::grcsWorksheets->Requery();
        modMain::grcsWorkJournal->Requery();
        modMain::grcsRoutineCategories->Requery();
        modMain::grcsDefaultCategories->Requery();
        modMain::grcsTraining->Requery();
    }
    static void AddPlan(const QString& date, const vb::Variant& routines) {
        modMain::gdbMain->Execute("INSERT INTO [Routine Schedule] ([Date], [Routines]) VALUES (?, ?)",
                                  {vb::Variant(Day(date)), routines});
        Requery();
    }
    static void AddVisit(const QString& date, const QString& name, const vb::Variant& routines) {
        modMain::gdbMain->Execute("INSERT INTO [Work Journal] ([Date], [name], [Routines]) VALUES (?, ?, ?)",
                                  {vb::Variant(Day(date)), name, routines});
        Requery();
    }
    static void AddRoutine(const QString& name, const vb::Variant& description, const vb::Variant& category = "|") {
        modMain::gdbMain->Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)",
                                  {name, description, category});
        Requery();
    }
    static void AddCategory(const QString& name) {
        modMain::gdbMain->Execute("INSERT INTO [Routine Categories] ([name]) VALUES (?)", {name});
        Requery();
    }
    static void AddSeed(const QString& name, const vb::Variant& pairs) {
        modMain::gdbMain->Execute("INSERT INTO [Default Categories] ([name], [Routines]) VALUES (?, ?)", {name, pairs});
        Requery();
    }
    static void AddTraining(const QString& f1, const vb::Variant& f2) {
        modMain::gdbMain->Execute("INSERT INTO [Training] ([F1], [f2]) VALUES (?, ?)", {f1, f2});
        Requery();
    }
    // One column of a table's rows as "a;b;c" in the given order.
    static QString Column(const QString& sql, const QString& column, const dao::Params& params = {}) {
        QStringList out;
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(sql, dao::dbOpenForwardOnly, params);
        for (; !rs->IsEOF(); rs->MoveNext())
            out << vb::TextOf(rs->Get(column));
        return out.join(";");
    }
    // The stored plan of a date; "<none>" without a row, "<null>" for a Null text.
    static QString PlanOf(const QString& date) {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            "SELECT [Routines] FROM [Routine Schedule] WHERE [Date] = ?", dao::dbOpenForwardOnly, {Day(date)});
        if (rs->IsEOF())
            return "<none>";
        const vb::Variant v = rs->Get("Routines");
        return v.isNull() ? QString("<null>") : vb::TextOf(v);
    }
    static long CountRows(const QString& table) {
        const dao::RecordsetPtr rs =
            modMain::gdbMain->OpenRecordset("SELECT Count(*) AS n FROM [" + table + "]", dao::dbOpenForwardOnly);
        return vb::CLng(rs->Get("n"));
    }
};
