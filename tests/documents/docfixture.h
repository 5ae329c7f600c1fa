#pragma once
// The shared fixture (temporary data folder as gstrDataPath, scripted message
// boxes) with a few file helpers for the document store's tests.
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child process as an unprivileged user (the tests may run as
// root, for whom every folder is writable and every file deletable) and
// returns its exit code; kCannotTest when the child may still write in
// deniedFolder, so that there is nothing to test. The data folder and its
// parent are opened for reading to everyone first.
inline constexpr int kCannotTest = 111;
inline int RunUnprivileged(const QString& dataFolder, const QString& deniedFolder, const std::function<int()>& body) {
    for (const QString& folder : {QFileInfo(dataFolder).absolutePath(), dataFolder})
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(110);
        if (::access(QFile::encodeName(deniedFolder).constData(), W_OK) == 0)
            ::_exit(kCannotTest);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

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
