#pragma once
// Temporary program and data folders and recorded message boxes for the tax engine.
#include "core/globals.h"
#include "model/payroll/financial.h"
#include "platform/msgbox.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class PayrollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programDir.isValid() && dataDir.isValid());
        savedProgramPath = modMain::gstrProgramPath;
        savedDataPath = modMain::gstrDataPath;
        modMain::gstrProgramPath = programDir.path();
        modMain::gstrDataPath = dataDir.path();
        previousHandler = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) {
            messages.push_back(call);
            return int(vb::vbOK);
        });
    }
    void TearDown() override {
        vb::SetMsgBoxHandler(previousHandler);
        modMain::gstrProgramPath = savedProgramPath;
        modMain::gstrDataPath = savedDataPath;
    }

    // The shipped template, from the built program folder.
    void InstallTemplate() {
        const QString shipped =
            QCoreApplication::applicationDirPath() + "/" + modProbDomainFinancial::kFederalTaxTemplateName;
        ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
        ASSERT_TRUE(QFile::copy(shipped, modProbDomainFinancial::FederalTaxTemplatePath()));
        ASSERT_TRUE(QFile::copy(shipped, modProbDomainFinancial::FederalTaxFilePath()));
    }
    static void WriteFile(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toLatin1());
    }
    void WriteFederalTaxFile(const QString& text) { WriteFile(modProbDomainFinancial::FederalTaxFilePath(), text); }
    static QString ReadFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll());
    }

    QTemporaryDir programDir, dataDir;
    std::vector<vb::MsgBoxCall> messages;

private:
    QString savedProgramPath, savedDataPath;
    vb::MsgBoxHandler previousHandler;
};
