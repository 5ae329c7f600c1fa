#pragma once
// A temporary data folder as gstrDataPath and a recording message box for the
// document store's tests.
#include "core/globals.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DocStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_savedDataPath = modMain::gstrDataPath;
        modMain::gstrDataPath = m_dir.path();
        m_previousHandler = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) {
            messages.push_back(call);
            return int(vb::vbOK);
        });
    }
    void TearDown() override {
        vb::SetMsgBoxHandler(m_previousHandler);
        modMain::gstrDataPath = m_savedDataPath;
    }
    QString dataPath(const QString& relative = QString()) const {
        return relative.isEmpty() ? m_dir.path() : m_dir.path() + "/" + relative;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList entries(const QString& relative = QString()) const {
        QStringList names = QDir(dataPath(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    std::vector<vb::MsgBoxCall> messages;

private:
    QTemporaryDir m_dir;
    QString m_savedDataPath;
    vb::MsgBoxHandler m_previousHandler;
};
