#pragma once
// The statements' tests: a data file with journal rows, the shipped federal figures
// (with other FUTA rates when asked), a recording row sink and a recording chooser.
#include "model/payroll/finstmnts.h"
#include "model/payroll/payrolltestfixture.h"

// A chooser that records what it is told.
struct RecordingList {
    QStringList items;
    QList<int> selections;
    void Clear() { items.clear(); }
    void AddItem(const QString& text) { items.append(text); }
    void setListIndex(int i) { selections.append(i); }
};

class FinStmntsFixture : public PayrollDataFixture {
protected:
    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        fs.Init(db, &rows);
    }

    // The shipped federal figures with the FUTA rates of the worked examples.
    void UseRates(const QString& futaRate, const QString& futaNet) {
        QStringList f = ReadFile(modProbDomainFinancial::FederalTaxFilePath()).split('`');
        f[14] = futaRate;
        f[16] = futaNet;
        WriteFederalTaxFile(f.join('`'));
    }

    qint64 AddCheck(const QString& payee, const QString& date, vb::Currency gross, const QString& taxes,
                    vb::Currency eic = vb::Currency(), const QString& supplemental = QString(), bool isVoid = false,
                    vb::Currency net = vb::Currency()) {
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, gross_regular, gross_overtime, gross_pay, net_pay, "
                    "withholding_liability_data, supplemental_pay_data, eic_pay, Paid, Void) "
                    "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, 1, ?)",
                    {vb::DateValue(date), payee, gross - eic, gross, net, taxes, supplemental, eic, isVoid});
        return db->Scalar("SELECT MAX(id) FROM [Payment Journal]").toLong();
    }

    void Statement(QString type, QString payee, QString start, QString end) { fs.DoStatement(type, payee, start, end); }
    // The amount of the first row whose description is the text ("<none>" when absent).
    QString Amount(const QString& description) const {
        for (const QStringList& row : rows.Rows())
            if (row.value(0) == description)
                return row.value(1);
        return "<none>";
    }
    // The amount of the last such row (the user tax statement names its rates and its
    // liabilities alike).
    QString LastAmount(const QString& description) const {
        QString found = "<none>";
        for (const QStringList& row : rows.Rows())
            if (row.value(0) == description)
                found = row.value(1);
        return found;
    }
    QStringList Descriptions() const {
        QStringList out;
        for (const QStringList& row : rows.Rows())
            out << row.value(0);
        return out;
    }
    QString ErrorLog() const { return ReadFile(dataFolder() + "/err.log"); }

    modFinStmnts::StatementRows rows;
    clsFinStmnts fs;
};
