/*
 * Builds the surroundings the payroll tests run in: tax files and a fresh data file in temporary
 * folders, with one row each in Master and Tax Settings. The helpers write rows by SQL and then
 * requery the open recordsets, so that the session sees them. Compute hands those same recordsets
 * to a clsTransaction, which a test then examines or posts. Base SetUp has to run before any
 * helper, since the helpers need the open database, and TearDown releases everything in reverse.
 */
#pragma once
// The tax engine's tests: temporary program and data folders, recorded message
// boxes, and the federal tax files in them.
#include "model/payroll/financial.h"
#include "support/testsupport.h"
#include <QCoreApplication>
#include <QFile>

// For tests that need the tax files but no database; the data fixture below builds on it.
class PayrollFixture : public quorvtest::Fixture {
protected:
    // The shipped template, from the built program folder, as template and data file.
    void InstallTemplate() {
        const QString shipped =
            QCoreApplication::applicationDirPath() + "/" + modProbDomainFinancial::kFederalTaxTemplateName;
        ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
        // QFile::copy does not overwrite an existing file, so both targets are removed before
        // copying.
        QFile::remove(modProbDomainFinancial::FederalTaxTemplatePath());
        QFile::remove(modProbDomainFinancial::FederalTaxFilePath());
        ASSERT_TRUE(QFile::copy(shipped, modProbDomainFinancial::FederalTaxTemplatePath()));
        ASSERT_TRUE(QFile::copy(shipped, modProbDomainFinancial::FederalTaxFilePath()));
    }
    // Replaces the data file alone; the template stays as it was.
    void WriteFederalTaxFile(const QString& text) {
        ASSERT_TRUE(quorvtest::WriteFile(modProbDomainFinancial::FederalTaxFilePath(), text));
    }
    static QString ReadFile(const QString& path) { return quorvtest::ReadFile(path); }
};

#include "core/dataschema.h"
#include "model/payroll/transaction.h"
#include "platform/dao/dao.h"
#include <memory>

// Takes the amount in hundredths: Cents(1250) is 12.50, while Dollars(300) is 300.00.
inline vb::Currency Cents(int64_t cents) { return vb::Currency::fromCents(cents); }
inline vb::Currency Dollars(int64_t units) { return vb::Currency::fromUnits(units); }
// Four entries of three fields, a name and two settings. FIT has both settings filled in; the
// other three leave them empty, which accounts for the runs of bars.
inline const QString kFederalList = QStringLiteral("FIT|Single|2|Soc. Sec.|||Medicare|||FUTA|||");

// A data file with the payroll tables, and the session's recordsets on them.
class PayrollDataFixture : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        const QString path = dataFolder() + "/Quorv.dat";
        // The file is created anew for the test, so no rows carry over.
        QFile::remove(path);
        modDataSchema::CreateDataFile(path);
        db = dao::Workspace::Default()->OpenDatabase(path);
        db->Execute("INSERT INTO [Master] (name, last_name, first_name, country) VALUES (?, ?, ?, ?)",
                    {"Master", "Doe", "Jane", "United States"});
        // SetTaxSetting updates without inserting, so this row has to exist for a setting to take
        // effect.
        db->Execute("INSERT INTO [Tax Settings] (PayrollPeriod, EICReduce) VALUES (?, ?)", {0, true});
        // Opened after the inserts, so the recordsets start with the two rows in place.
        OpenRecordsets();
    }
    void TearDown() override {
        // The pinned clock is not a member of the fixture and would otherwise carry over into
        // later tests.
        vb::SetClockForTests(std::nullopt);
        // The recordsets are let go before the database they were opened on is closed.
        for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
            rs->reset();
        // TearDown also runs after a SetUp that failed, when the database may not have been
        // opened.
        if (db)
            db->Close();
        db.reset();
        PayrollFixture::TearDown();
    }
    void OpenRecordsets() {
        master = db->OpenRecordset("Master");
        assistants = db->OpenRecordset("Assistants");
        workJournal = db->OpenRecordset("Work Journal");
        taxSettings = db->OpenRecordset("Tax Settings");
        paymentJournal = db->OpenRecordset("Payment Journal");
    }
    // Statements run on the database bypass the recordsets that are already open; a test that
    // changes a row by its own SQL has to call this too.
    void Requery() {
        for (auto* rs : {&master, &assistants, &workJournal, &taxSettings, &paymentJournal})
            (*rs)->Requery();
    }
    void AddAssistant(const QString& name, vb::Currency regular, vb::Currency overtime, const QString& withholdings,
                      const QString& country = "United States") {
        // The last name is derived from the name, so Ann appears as "Annson, Ann" in the info
        // texts.
        db->Execute("INSERT INTO [Assistants] (name, last_name, first_name, country, social_security_number, "
                    "regular_hourly_rate, overtime_hourly_rate, Withholdings) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {name, name + "son", name, country, "123-45-6789", regular, overtime, withholdings});
        Requery();
    }
    void AddVisit(const QString& name, const QString& timeIn, float regular, float overtime, bool paid = false) {
        // The Date column gets the day alone through datePart, while TimeInDate keeps the time of
        // arrival.
        db->Execute("INSERT INTO [Work Journal] (name, [Date], TimeInDate, RegHours, OTHours, PaidFor) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {name, vb::DateValue(timeIn).datePart(), vb::DateValue(timeIn), vb::Currency::fromDouble(regular),
                     vb::Currency::fromDouble(overtime), paid});
        Requery();
    }
    // A posted check of earlier in the year.
    void AddPostedCheck(const QString& payee, const QString& endPeriod, vb::Currency gross, vb::Currency net,
                        const QString& withholdings, vb::Currency eic = vb::Currency(), bool isVoid = false,
                        const QString& suppPay = QString(), const QString& datePaid = QString()) {
        // Regular pay is the gross less the EIC, so 300 with 10 EIC is stored as 290 regular;
        // supplemental pay is not taken off. Without a paid date the check is dated on its
        // period's end, and the period starts six days before: 1/7/24 gives 1/1/24.
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                    "gross_regular, gross_overtime, gross_pay, net_pay, withholding_liability_data, "
                    "supplemental_pay_data, eic_pay, Paid, Void) VALUES (?, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, ?, 1, ?)",
                    {vb::DateValue(datePaid.isEmpty() ? endPeriod : datePaid), payee,
                     vb::DateValue(endPeriod) - 6, vb::DateValue(endPeriod), gross - eic, gross, net, withholdings,
                     suppPay, eic, isVoid});
        Requery();
    }
    void SetTaxSetting(const QString& column, const vb::Variant& value) {
        // A bound parameter can stand for a value but not for a column name, so the column is
        // joined into the statement.
        db->Execute("UPDATE [Tax Settings] SET [" + column + "] = ?", {value});
        Requery();
    }

    // A check of check number 101 computed on the session's recordsets.
    std::unique_ptr<clsTransaction> Compute(const QString& payee, const QString& start, const QString& end,
                                            bool manual = false) {
        auto t = std::make_unique<clsTransaction>();
        // The transaction is returned even when this gives false; a test that cares reads
        // lastResult, which the next Compute overwrites.
        lastResult = t->InitTransaction(db, taxSettings, workJournal, master, paymentJournal, assistants, nullptr,
                                        payee, start, end, "101", manual, QString());
        return t;
    }

    bool lastResult = false;
    dao::DatabasePtr db;
    dao::RecordsetPtr master, assistants, workJournal, taxSettings, paymentJournal;
};
