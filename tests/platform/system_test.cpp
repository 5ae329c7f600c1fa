/*
 * Checks the folders, owner name and locale facts read from the system. Where a variable decides
 * the answer, a guard sets or clears it for one scope and then restores it, so both the variable
 * and the fallback are tried in one test.
 */
#include "platform/system.h"
#include "support/testsupport.h"
#include <QDir>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

using namespace vb;

namespace {
// Sets an environment variable for the life of the guard.
class EnvGuard {
public:
    // had_ is kept apart from the old value because qgetenv alone does not tell an unset variable
    // from an empty one.
    EnvGuard(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        // A null value unsets the variable, while an empty but non-null one would set it to
        // nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
} // namespace

TEST(SystemTest, DataFolderFollowsTheVariableElseTheXdgDataHome) {
    {
        EnvGuard data("QUORV_DATA_DIR", "/srv/care data/");
        EXPECT_EQ(DataFolder(), "/srv/care data");
    }
    EnvGuard data("QUORV_DATA_DIR", QByteArray());
    EnvGuard xdg("XDG_DATA_HOME", "/home/pat/.local/share");
    EXPECT_EQ(DataFolder(), "/home/pat/.local/share/Quorvane");
}

TEST(SystemTest, ProgramFolderFollowsTheVariableElseTheExecutable) {
    {
        EnvGuard program("QUORV_PROGRAM_DIR", "/opt/quorvane/");
        EXPECT_EQ(ProgramFolder(), "/opt/quorvane");
    }
    EnvGuard program("QUORV_PROGRAM_DIR", QByteArray());
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath());
    EXPECT_NE(DataFolder(), ProgramFolder());
}

TEST(SystemTest, RegisteredOwnerIsTheFullNameElseTheUserName) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // The first comma-separated part of the account's comment field is the full name: "Pat
    // Doe,Room 4" gives "Pat Doe".
    const QString fullName = QString::fromLocal8Bit(entry->pw_gecos).section(',', 0, 0).trimmed();
    EXPECT_EQ(RegisteredOwner(), fullName.isEmpty() ? QString::fromLocal8Bit(entry->pw_name) : fullName);
    EXPECT_FALSE(RegisteredOwner().contains(','));
}

TEST(SystemTest, OsVersionTempFolderAndLocaleHaveTheirShapes) {
    // Exactly two numbers: "6.8" passes, "6.8.1" does not.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(OSVersion()).hasMatch()) << OSVersion().toStdString();
    EXPECT_TRUE(QDir(TempFolder()).exists());
    EXPECT_FALSE(TempFolder().endsWith('/'));
    EXPECT_FALSE(UserLocaleName().isEmpty());
    EXPECT_EQ(UserDecimalSeparator().size(), 1);
}
