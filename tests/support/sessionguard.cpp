/*
 * Saves the program's session globals and puts them back around test suites and tests, through a
 * listener that keeps the snapshots on a stack. Macro lists name the globals, and the same lists
 * declare, fill and restore a snapshot, so the three cannot drift apart. Beside this are helpers
 * that start and end a Master session, reach its database and recordsets, and make a data file
 * with a Master in it. Ending a session closes what is open but leaves the globals' old values to
 * the listener.
 */
#include "sessionguard.h"

#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/datastore.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/startup.h"
#include "core/ui/frmlogin.h"
#include "core/ui/session.h"

#include "platform/variant.h"
#include <QFile>
#include <stdexcept>
#include <utility>
#include <gtest/gtest.h>
#include <vector>

namespace quorvtest {

// Every assignable session global (core/datafile.h, sessionuser.h, folders.h,
// programrun.h) and of core/appoptions.h, in one
// place: a global added there is added here.
#define QUORV_SESSION_VALUES(X)                                                                                       \
    X(gbErrorTrap) X(gstrProgramPath) X(gstrDataPath) X(gstrOSVersion) X(gstrVersion) X(gstrCurrentUser)             \
    X(gbEmulating) X(gbFirstRun) X(gbMainLoading) X(gstrToday) X(gintDay) X(gintMonth) X(gintYear)                    \
    X(gstrSessionStart) X(gstrInceptionDate) X(gstrRegisteredOwner) X(gsngFontSize) X(gsngNormalFontSize)           \
    X(gsngLargeFontSize) X(gintColorScheme) X(glngPopupForeColor) X(glngPopupBackColor) X(gstrHelpFile)               \
    X(gstrCommandLine) X(gudtOptions) X(gAppOptions)
// Kept apart from the plain values so that Restore can put the recordsets back ahead of the
// database. A recordset added here also needs a row in SessionRecordset to be found by its table
// name.
#define QUORV_SESSION_RECORDSETS(X)                                                                                   \
    X(grcsMaster) X(grcsPaymentJournal) X(grcsAssistants) X(grcsDefaultRoutines) X(grcsRoutineSchedule)              \
    X(grcsRoutines) X(grcsRoutineCategories) X(grcsDefaultCategories) X(grcsWorkJournal) X(grcsTaxSettings)          \
    X(grcsWorksheets) X(grcsInterviews) X(grcsTraining) X(grcsEvaluations)

struct SessionSnapshot::Values {
// Makes a member with the global's own name and type, less const and reference, initialised from
// the global: gintDay becomes a member gintDay holding modMain::gintDay. Building a Values is
// therefore the whole act of taking a snapshot.
#define QUORV_MEMBER(name) std::remove_cvref_t<decltype(modMain::name)> name = modMain::name;
    QUORV_SESSION_VALUES(QUORV_MEMBER)
    QUORV_SESSION_RECORDSETS(QUORV_MEMBER)
    QUORV_MEMBER(gdbMain)
    QUORV_MEMBER(gwsMain)
#undef QUORV_MEMBER
};

SessionSnapshot::SessionSnapshot() : values_(std::make_unique<Values>()) {}

// Defined here, where Values is complete, because the unique_ptr needs the full type to delete it.
SessionSnapshot::~SessionSnapshot() = default;

void SessionSnapshot::Restore() {
    Values& v = *values_;
#define QUORV_RESTORE(name) modMain::name = v.name;
    QUORV_SESSION_RECORDSETS(QUORV_RESTORE)
    QUORV_RESTORE(gdbMain)
    QUORV_RESTORE(gwsMain)
    QUORV_SESSION_VALUES(QUORV_RESTORE)
#undef QUORV_RESTORE
}

namespace {

// A stack: the suite's snapshot under its tests' snapshots, so that what a
// suite's own set-up opened stays for its tests and goes after the last.
class SessionGuard : public ::testing::EmptyTestEventListener {
    // The last entry is the innermost. For a suite with two tests the depth is 1 after the suite's
    // start, 2 during each test, 1 between them and 0 after the suite's end.
    std::vector<std::unique_ptr<SessionSnapshot>> snapshots_;

    void Push() { snapshots_.push_back(std::make_unique<SessionSnapshot>()); }
    void Pop() {
        if (snapshots_.empty())
            return;
        snapshots_.back()->Restore();
        snapshots_.pop_back();
    }
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Push(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Pop(); }
    void OnTestStart(const ::testing::TestInfo&) override { Push(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Pop(); }
};

} // namespace

// The session must be open: the pointer is dereferenced without a check.
dao::Database& SessionDb() {
    return *modMain::gdbMain;
}

// Gives a reference to the global pointer itself, so a test can replace the recordset as well as
// use it. The name must match exactly, letter case included; an unknown one throws instead of
// giving an empty recordset.
dao::RecordsetPtr& SessionRecordset(const QString& table) {
    using namespace modMain;
    const std::pair<const char*, dao::RecordsetPtr*> sessions[] = {
        {"Master", &grcsMaster},
        {"Payment Journal", &grcsPaymentJournal},
        {"Assistants", &grcsAssistants},
        {"Default Routines", &grcsDefaultRoutines},
        {"Routine Schedule", &grcsRoutineSchedule},
        {"Routines", &grcsRoutines},
        {"Routine Categories", &grcsRoutineCategories},
        {"Default Categories", &grcsDefaultCategories},
        {"Work Journal", &grcsWorkJournal},
        {"Tax Settings", &grcsTaxSettings},
        {"Worksheets", &grcsWorksheets},
        {"Interviews", &grcsInterviews},
        {"Training", &grcsTraining},
        {"Evaluations", &grcsEvaluations},
    };
    for (const auto& [name, rs] : sessions)
        if (table == QLatin1String(name))
            return *rs;
    throw std::invalid_argument("no session recordset for " + table.toStdString());
}

// GoogleTest takes ownership of the listener. It must be added before the tests run, or the suites
// already started would have no snapshot. A test's end is announced after its fixture's TearDown,
// so the guard restores last.
void InstallSessionGuard() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionGuard);
}

bool StartMasterSession() {
    modMain::InitProcess();
    // The user is set before StartSession, which takes the place of a log-in here.
    modMain::gstrCurrentUser = QStringLiteral("Master");
    modMain::StartSession();
    if (!modMain::gdbMain)
        ADD_FAILURE() << "the Master session did not open the data file";
    return bool(modMain::gdbMain);
}

void EndSession() {
    // Deleting a null window does nothing, so a session started without the log-in can end here
    // too. The services are reset last because the main window is unloaded through them, and the
    // data file closes only after that unloading.
    delete modMain::LoginWindow();
    modMain::Services().unloadMainWindow();
    modMain::CloseDataStore();
    modMain::SetEndProgramHandler(nullptr);
    modMain::ResetServices();
}

dao::DatabasePtr MakeMasterDataFile(const QString& programFolder, const QString& dataFile) {
    // QFile::copy does not overwrite, so an existing file at the target also ends in the failure
    // and the null result.
    if (!QFile::copy(programFolder + "/usrtempl.dll", dataFile)) {
        ADD_FAILURE() << "cannot copy the data file template to " << dataFile.toStdString();
        return nullptr;
    }
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // data file that the insert below cannot write to.
    QFile::setPermissions(dataFile, QFile::permissions(dataFile) | QFileDevice::WriteOwner);
    auto db = dao::Workspace::Default()->OpenDatabase(dataFile);
    db->Execute("INSERT INTO [Master] ([name], [Login], [Password]) VALUES (?, ?, ?)",
                {vb::Variant("Pat"), vb::Variant("BossLogin"), vb::Variant("Secret1")});
    return db;
}

} // namespace quorvtest
