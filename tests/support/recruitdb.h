#pragma once
// A real data file in the test's data folder with the Master row open as the
// session's grcsMaster, for the recruiting tests: contacts, the job board and
// the job documents.
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include "testsupport.h"

class RecruitDb : public quorvtest::Fixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static dao::Database& db();
    static long Count(const QString& table, const QString& where = QString(), const dao::Params& params = {}) {
        return db()
            .Scalar("SELECT Count(*) FROM [" + table + "]" + (where.isEmpty() ? QString() : " WHERE " + where), params)
            .toLong();
    }
    // Adds a contact; its ID.
    static long AddContact(const QString& first, const QString& last, const QString& mi = QString(),
                           const QString& notes = QString()) {
        db().Execute("INSERT INTO [Contacts] ([first_name], [last_name], [mi], [notes]) VALUES (?, ?, ?, ?)",
                     {first, last, mi, notes});
        return db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    }
};
