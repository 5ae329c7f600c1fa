#pragma once
// The shared fixture (temporary data folder as gstrDataPath, scripted message
// boxes) with a few file helpers for the document store's tests.
#include "testsupport.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A list box as the folder-list routines see it.
struct FakeList {
    QStringList items;
    int index = -1;
    void Clear() { items.clear(), index = -1; }
    void AddItem(const QString& t) { items << t; }
    int ListCount() const { return int(items.size()); }
    QString List(int i) const { return items.value(i); }
    int ListIndex() const { return index; }
    void setListIndex(int i) { index = i; }
};

class DocStoreTest : public quorvtest::Fixture {
protected:
    QString dataPath(const QString& relative = QString()) const {
        return relative.isEmpty() ? dataFolder() : dataFolder() + "/" + relative;
    }
    static QByteArray bytesOf(const QString& path) { return quorvtest::ReadBytes(path); }
    static void put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(quorvtest::WriteBytes(path, bytes)); }
    // The names in a folder of the data folder, sorted.
    QStringList entries(const QString& relative = QString()) const {
        QStringList names = QDir(dataPath(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
};
