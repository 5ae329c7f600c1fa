/*
 * Prepares the process before a session exists: it finds the folders, puts the data files in
 * place, reads or creates the Master row, checks logins and sets the session's date. InitProcess
 * has to run first, because the other steps build their paths from the folders it stores in
 * globals. Each look into the data file opens it through MomentaryOpen and closes it again on
 * leaving the function. Ending goes through EndProgram, which can return when a handler is set, so
 * code after it must still leave in an orderly way.
 */
#include "core/startup.h"
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/systemqueries.h"
#include "core/validation.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/vbdate.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace modMain {

namespace {
// Held inside a function so that the handler is constructed on first use, whatever order the
// program's other static objects are set up in.
EndProgramHandler& endHandler() {
    static EndProgramHandler handler;
    return handler;
}

const QString kDataTemplate = QStringLiteral("usrtempl.dll");
const QString kFedTaxFile = QStringLiteral("FedTaxes.dat");
const QString kFedTaxTemplate = QStringLiteral("usrfttempl.dll");

// The data file opened for a moment, as the start-up and the login do before a
// session exists. These looks at the Master row leave the check of every page
// to the session's own opening, so that the login window is not kept waiting
// for a whole-file read three times over.
struct MomentaryOpen {
    // Fills the global workspace and database, and the destructor clears them. Use it only while
    // no session has them open, and never nest two, or the inner one would take the database away
    // from the outer.
    MomentaryOpen() {
        gwsMain = dao::Workspace::Default();
        gdbMain = gwsMain->OpenDatabase(DataFilePath(), false, false, dao::kConnect,
                                        dao::Workspace::PageCheck::FirstPageOnly);
    }
    // Recordsets opened meanwhile must be closed before this runs, as its users do. An exception
    // leaving a destructor would end the program, so a failed close is only logged.
    ~MomentaryOpen() {
        try {
            if (gdbMain)
                gdbMain->Close();
        } catch (...) {
            modFileIO::LogCaught();
        }
        // The database goes before the workspace that opened it.
        gdbMain.reset();
        gwsMain.reset();
    }
};

// Null and Empty both become an empty text, so callers can compare without testing for them; where
// Null must be told apart, they test it first.
QString Trimmed(const vb::Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString().trimmed();
}
} // namespace

static bool gEnding = false;

// The flag is set before the handler runs, so ProgramEnding already answers true inside it. With a
// handler this function returns to its caller; without one the process exits here.
void EndProgram(int exitCode) {
    gEnding = true;
    if (endHandler()) {
        endHandler()(exitCode);
        return;
    }
    std::exit(exitCode);
}

bool ProgramEnding() {
    return gEnding;
}

// Gives back the previous handler so that the caller can restore it later. It also clears the
// ending flag, as a handler that returned leaves the process running with the flag set.
EndProgramHandler SetEndProgramHandler(EndProgramHandler handler) {
    gEnding = false;
    std::swap(handler, endHandler());
    return handler;
}

// Depends on the program folder that InitProcess stores.
QString ProgramFile() {
    return gstrProgramPath + QStringLiteral("/Quorv");
}

qint64 StartNewInstance() {
    return vb::StartProgram(ProgramFile(), {});
}

// Looks for the reason only after the start was tried, by examining the program file; when that
// shows no problem, the general error 5 text stands in.
QString RestartErrorText() {
    const vb::StartProblem problem = vb::ProgramStartProblem(ProgramFile());
    if (problem.number != 0)
        return QStringLiteral("Error %1: %2").arg(problem.number).arg(problem.description);
    return QStringLiteral("Error 5: Invalid procedure call or argument");
}

// For steps the program can do without: an exception is logged and the caller goes on with the
// next step.
void TryStep(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        modFileIO::LogCaught();
    }
}

// Returns false only when the data folder is missing and cannot be created; the caller must then
// stop, since EndProgram may have returned. Reading the system version, the fonts or the
// registered owner may fail without stopping the start.
bool InitProcess() {
    gEnding = false;
    gbErrorTrap = true;
    TryStep([] { gstrOSVersion = vb::OSVersion(); });
    gstrProgramPath = vb::ProgramFolder();
    gstrDataPath = vb::DataFolder();
    // mkpath also succeeds when the folder is already there, so this fails only if no folder is
    // named or it cannot be made.
    if (gstrDataPath.isEmpty() || !QDir().mkpath(gstrDataPath)) {
        vb::MsgBox("Failed Identifying Program Data Folder.\r\n\r\n"
                   "The program failed to locate the common application\r\n"
                   "data folder required to continue.\r\n\r\n"
                   "The program is shutting down.\r\n\r\n",
                   vb::vbCritical);
        EndProgram();
        return false;
    }
    gintColorScheme = 20;
    // Needs both the program and the data folder, so it comes after they are set.
    EnsureDataFiles();
    // The folder is recorded only if the program file is really in it, so a run from elsewhere
    // does not overwrite the stored path.
    if (QFile::exists(ProgramFile()))
        vb::SaveSetting("AppPath", gstrProgramPath);
    TryStep([] { modLocale::InitFontSettings(); });
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("1.0");
    const QStringList parts = version.split('.');
    // Keeps the major number and the first digit of the minor one: "2.35.1" becomes "2.3", and "3"
    // becomes "3.0".
    gstrVersion = parts.value(0, "1") + "." + parts.value(1, "0").left(1);
    TryStep([] { gstrRegisteredOwner = GetRegisteredOwner(); });
    return true;
}

// Copies a template only where the data file does not exist yet, so existing data is never
// replaced. Running it again is harmless to the contents.
void EnsureDataFiles() {
    const QString dataFile = DataFilePath();
    if (!QFile::exists(dataFile))
        QFile::copy(gstrProgramPath + "/" + kDataTemplate, dataFile);
    const QString fedFile = gstrDataPath + "/" + kFedTaxFile;
    if (!QFile::exists(fedFile))
        QFile::copy(gstrProgramPath + "/" + kFedTaxTemplate, fedFile);
    // The copies keep the templates' read-only mode; the data files are written to.
    for (const QString& path : {dataFile, fedFile})
        if (QFile::exists(path))
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

// Splits at the first and last space: "A B C D" gives A, "B C" and D, and "A B" gives A, no middle
// and B. An owner without a space becomes the last name with "User" as first name, which also
// covers an empty owner.
MasterNames DeriveMasterNames(const QString& owner) {
    const qsizetype first = owner.indexOf(' ');
    const qsizetype last = owner.lastIndexOf(' ');
    if (first < 0)
        return {QStringLiteral("User"), QString(), owner};
    if (first == last)
        return {owner.left(first), QString(), owner.mid(first + 1)};
    return {owner.left(first), owner.mid(first + 1, last - first - 1), owner.mid(last + 1)};
}

// The count is taken before the momentary opening closes the file at the end of the function.
bool MasterTableIsEmpty() {
    MomentaryOpen open;
    return gdbMain->Scalar("SELECT COUNT(*) FROM [Master]").toLong() == 0;
}

void CreateFirstRunRows(const QString& login, const QString& passcode) {
    MomentaryOpen open;
    // An owner that could not be read proposes no names of its own.
    const QString owner = gstrRegisteredOwner == modRegistry::kRegistryFailure ? QString() : gstrRegisteredOwner;
    const MasterNames names = DeriveMasterNames(owner);
    {
        // Both rows are committed together, so a failure between them does not leave a Master row
        // without its tax settings.
        dao::Transaction trans(*gdbMain);
        grcsMaster = gdbMain->OpenRecordset("Master", dao::dbOpenDynaset);
        grcsTaxSettings = gdbMain->OpenRecordset("Tax Settings", dao::dbOpenDynaset);
        grcsMaster->AddNew();
        grcsMaster->Set("first_name", names.first);
        grcsMaster->Set("mi", names.middle);
        grcsMaster->Set("last_name", names.last);
        grcsMaster->Set("name", names.first);
        grcsMaster->Set("Login", login.trimmed());
        grcsMaster->Set("Password", passcode.trimmed());
        grcsMaster->Update();
        grcsTaxSettings->AddNew();
        grcsTaxSettings->Set("PayrollPeriod", int16_t(1));
        grcsTaxSettings->Set("PayrollBiweeklyDay", int16_t(5));
        grcsTaxSettings->Set("EICReduce", true);
        grcsTaxSettings->Update();
        trans.Commit();
    }
    // The recordsets are globals and outlive this function unless released here; they must be
    // closed before the momentary opening closes their database.
    grcsMaster->Close();
    grcsTaxSettings->Close();
    grcsMaster.reset();
    grcsTaxSettings.reset();
    gstrInceptionDate = vb::FormatDate(vb::Today(), "m/d/yyyy");
    vb::SaveSetting("InceptionDate", gstrInceptionDate);
    gintColorScheme = 20;
}

// Reads option_7 of the row the recordset opens on. An empty table or a Null value counts as not
// set.
bool ReadBypassFlag() {
    MomentaryOpen open;
    grcsMaster = gdbMain->OpenRecordset("Master", dao::dbOpenDynaset);
    bool bypass = false;
    if (!grcsMaster->IsEOF()) {
        const vb::Variant value = grcsMaster->Get("option_7");
        bypass = !value.isNull() && value.toBool();
    }
    grcsMaster->Close();
    grcsMaster.reset();
    return bypass;
}

// Only a blank setting is replaced by today's date and reported; other text is taken as it stands.
void CheckInceptionDate() {
    gstrInceptionDate = vb::GetSetting("InceptionDate", QString());
    if (modValidation::IsBlank(gstrInceptionDate)) {
        gstrInceptionDate = vb::FormatDate(vb::Today(), "m/d/yyyy");
        vb::SaveSetting("InceptionDate", gstrInceptionDate);
        vb::MsgBox("Warning! The inception date was invalid and\r\nwas reset to today.\r\n\r\n", vb::vbInformation);
    }
}

// Shows the message first, then logs the error and ends the program. It may return when an end
// handler is set.
void StartupFailed(const vb::VBError& error) {
    if (error.number() == vb::errDataFileNotFound) {
        vb::MsgBox("The 'Quorv.dat' file was not found.\r\n\r\n"
                   "Be sure the file is in the program\r\nfolder and try again.\r\n\r\n",
                   vb::vbCritical);
    } else {
        // A description that ends its own sentence gets no second full stop.
        const QString description = error.description();
        vb::MsgBox(QStringLiteral("Error starting program.\r\n\r\nNumber: %1.  %2\r\n\r\n"
                                  "The program is shutting down.\r\n\r\n")
                       .arg(error.number())
                       .arg(description.endsWith('.') ? description : description + "."),
                   vb::vbCritical);
    }
    modFileIO::LogError(
        QStringLiteral("Error in modMain main. Error.number: %1.  %2").arg(error.number()).arg(error.description()));
    EndProgram();
}

// hasMaster must point to a bool. It tells a table without a row from a row whose Login is Null,
// as both return an empty text.
QString MasterLogin(bool* hasMaster) {
    MomentaryOpen open;
    grcsMaster = gdbMain->OpenRecordset("Master", dao::dbOpenDynaset);
    QString login;
    *hasMaster = !grcsMaster->IsEOF();
    if (*hasMaster) {
        grcsMaster->MoveFirst();
        const vb::Variant value = grcsMaster->Get("Login");
        login = value.isNull() ? QString() : value.toString();
    }
    grcsMaster->Close();
    grcsMaster.reset();
    return login;
}

// Returns "Master", the name of the matching assistant, or an empty text when nothing matches.
// Both sides are trimmed and compared with case counting. The Master row is checked last and
// overrides an assistant found with the same login and passcode.
QString CheckLogin(const QString& userName, const QString& passcode) {
    const QString user = userName.trimmed();
    const QString pass = passcode.trimmed();
    MomentaryOpen open;
    QString found;
    grcsAssistants = gdbMain->OpenRecordset("Assistants", dao::dbOpenDynaset);
    grcsMaster = gdbMain->OpenRecordset("Master", dao::dbOpenDynaset);
    for (; !grcsAssistants->IsEOF(); grcsAssistants->MoveNext()) {
        const vb::Variant login = grcsAssistants->Get("Login");
        const vb::Variant password = grcsAssistants->Get("Password");
        if (login.isNull() || password.isNull())
            continue;
        if (Trimmed(login) != user || Trimmed(password) != pass)
            continue;
        const vb::Variant active = grcsAssistants->Get("Active");
        // An inactive match does not end the search, so a later active row with the same login and
        // passcode is still found.
        if (active.isNull() || !active.toBool())
            continue;
        found = Trimmed(grcsAssistants->Get("name"));
        break;
    }
    grcsAssistants->Close();
    grcsAssistants.reset();
    if (!grcsMaster->IsEOF()) {
        grcsMaster->MoveFirst();
        const vb::Variant login = grcsMaster->Get("Login");
        const vb::Variant password = grcsMaster->Get("Password");
        // The Master's user name is matched whole, never a part of it.
        if (!login.isNull() && !password.isNull() && !user.isEmpty() && Trimmed(login) == user &&
            Trimmed(password) == pass)
            found = QStringLiteral("Master");
    }
    grcsMaster->Close();
    grcsMaster.reset();
    return found;
}

// Reads the clock once, so the date text, the day, month and year numbers and the session's start
// agree even when midnight passes during the call.
void SetSessionDate() {
    // Four digits: a two-digit year reads back through the 1930-2029 window, so
    // from 2030 on the session's day and a new time sheet entry would be dated
    // a century early.
    const vb::Date now = vb::Now();
    gstrToday = vb::FormatDate(now, "m/d/yyyy");
    const QDate day = now.toQDate();
    gintDay = int16_t(day.day());
    gintMonth = int16_t(day.month());
    gintYear = int16_t(day.year());
    gstrSessionStart = vb::FormatDate(now, "m/d/yyyy h:Nn AMPM");
}

} // namespace modMain
