#pragma once
// A real data file with the Master row "Pat" and assistants, on the fixed
// clock of EmployeesDb (3/10/26 9:30 AM), logged on as the Master.
#include "model/employees/employeesdb.h"

#include <QDir>

class MemoFixture : public EmployeesDb {
protected:
    void SetUp() override;
    // True is stored as -1, as the older data files hold it.
    void AddAssistant(const QString& name, bool active = true) {
        db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active ? -1 : 0});
    }
    QString Inbox(const QString& relative) const { return dataFolder() + "/" + relative; }
    QStringList Files(const QString& relative) const {
        return QDir(Inbox(relative)).entryList(QDir::Files, QDir::Name);
    }
    void Touch(const QString& relative, const QString& file) {
        QDir().mkpath(Inbox(relative));
        quorvtest::WriteFile(Inbox(relative) + "/" + file, "x");
    }
};
