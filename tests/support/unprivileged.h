#pragma once
// Running part of a test as an unprivileged user. The tests may run as root,
// for whom every folder is writable and every file readable, so a test of a
// denied read or write runs that step in a child process that has given up
// root (user and group 65534). The body's exit code is the child's: a body
// reports with bits of its code, never with gtest assertions, which would stay
// in the child.
#include <QString>
#include <QStringList>
#include <functional>

// The child may still do what should be denied: there is nothing to test.
inline constexpr int kCannotTest = 111;

// Opens the data folder and its parent for reading to everyone, then runs
// body unprivileged; kCannotTest when the child may still write in
// deniedFolder. -1 when the child could not be run or did not exit.
int RunUnprivileged(const QString& dataFolder, const QString& deniedFolder, const std::function<int()>& body);

// Hands the folders (with all they hold) to the unprivileged user, runs body
// as that user and hands them back. kCannotTest when the child may still
// access `denied` with accessMode (R_OK, W_OK). Without root, body runs as the
// current user.
int RunUnprivilegedOwning(const QStringList& folders, const QString& denied, int accessMode,
                          const std::function<int()>& body);
