#pragma once
// A real data file in the test's data folder with the session recordsets the
// schedule model uses, and small helpers to put rows in and read them back.
#include "model/schedule/monthgrid.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "testsupport.h"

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
    void SetUp() override;
    void TearDown() override;

    static vb::Date Day(const QString& mdyy) { return vb::DateValue(mdyy); }
    static void SetClock(const QString& mdyy, int h, int m, int s);

    // The session's data file (modMain::gdbMain).
    static dao::Database& db();
    static void Requery();
    static void AddPlan(const QString& date, const vb::Variant& routines);
    static void AddVisit(const QString& date, const QString& name, const vb::Variant& routines);
    static void AddRoutine(const QString& name, const vb::Variant& description, const vb::Variant& category = "|");
    static void AddCategory(const QString& name);
    static void AddSeed(const QString& name, const vb::Variant& pairs);
    static void AddTraining(const QString& f1, const vb::Variant& f2);
    // One column of a table's rows as "a;b;c" in the given order.
    static QString Column(const QString& sql, const QString& column, const dao::Params& params = {});
    // The stored plan of a date; "<none>" without a row, "<null>" for a Null text.
    static QString PlanOf(const QString& date);
    static long CountRows(const QString& table);
};
