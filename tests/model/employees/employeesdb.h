#pragma once
// A real data file in the test's data folder with the session recordsets the
// employee records read, on a fixed clock (3/10/26 9:30 AM), and helpers to read
// an assistant's fields back.
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include "testsupport.h"

class EmployeesDb : public quorvtest::Fixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static QList<dao::RecordsetPtr*> Sessions();
    static void OpenRecordsets();
    static void Requery();
    static dao::Database& db();
    static vb::Variant Value(const QString& name, const QString& field) {
        return db().Scalar("SELECT [" + field + "] FROM [Assistants] WHERE [name] = ?", {name});
    }
    static QString Field(const QString& name, const QString& field) { return vb::TextOf(Value(name, field)); }
    static long Count(const QString& table) { return db().Scalar("SELECT Count(*) FROM [" + table + "]").toLong(); }
};
