/*
 * Gives a test its own world: a temporary folder with the shipped files, data and settings, and
 * recorders in place of message boxes, input boxes, shell, help, pop-ups and modal dialogs. SetUp
 * lays out the folders, saves the present state and installs the handlers; TearDown reports
 * scripted answers that were not used, puts the state back and deletes the folder. The recorders
 * note a call before answering it from a queue, front first, and fall back to a fixed answer when
 * the queue is empty. The remaining functions read and write files, fix the clock and inspect
 * widgets.
 */
#include "testsupport.h"
#include "presses.h"
#include "whenup.h"

#include "core/folders.h"
#include "core/ui/styleform.h"
#include "platform/settings.h"
#include "platform/vbdate.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QSaveFile>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include "buildpaths.h"

namespace quorvtest {

QStringList ScriptedMsgBox::prompts() const {
    QStringList all;
    for (const auto& call : calls)
        all << call.prompt;
    return all;
}

// Looks for the text anywhere in a prompt, with letter case counting, and over all calls so far,
// not just the last.
bool ScriptedMsgBox::shown(const QString& text) const {
    for (const auto& call : calls) {
        if (call.prompt.contains(text))
            return true;
    }
    return false;
}

int ScriptedMsgBox::operator()(const vb::MsgBoxCall& call) {
    calls.push_back(call);
    // With nothing queued the box is answered as its buttons' default, so a test scripts only the
    // answers that matter to it, but must then queue them from the first box on.
    if (answers.empty())
        return vb::MsgBoxDefaultResult(call.buttons);
    const int result = answers.front();
    answers.pop_front();
    return result;
}

QString ScriptedInputBox::operator()(const vb::InputBoxCall& call) {
    calls.push_back(call);
    if (answers.empty())
        return QString();
    QString text = answers.front();
    answers.pop_front();
    return text;
}

qint64 ShellRecorder::operator()(const vb::ShellCall& call) {
    calls.push_back(call);
    // A queued result wins whatever the kind of call. Without one, a Start gets 4242 and the other
    // kinds get 1.
    if (!results.empty()) {
        const qint64 value = results.front();
        results.pop_front();
        return value;
    }
    return call.kind == vb::ShellCall::Start ? 4242 : 1;
}

QStringList HelpRecorder::topics() const {
    QStringList all;
    for (const auto& call : calls) {
        // Other kinds of help call are left out here but stay in calls. An entry reads as the help
        // file, a bar and the topic.
        if (call.kind == vb::HelpCall::Topic)
            all << call.helpFile + '|' + call.topic;
    }
    return all;
}

// Everything the fixture changes, to put back in TearDown.
struct Fixture::Saved {
    QByteArray dataDirVariable, programDirVariable;
    // The flags tell an unset variable from one set to nothing, since qgetenv gives an empty array
    // for both.
    bool hadDataDirVariable = false, hadProgramDirVariable = false;
    QString dataPath, programPath, settingsFile;
    vb::MsgBoxHandler msgBox;
    vb::InputBoxHandler inputBox;
    vb::BeepHandler beep;
    vb::ShellHandler shell;
    vb::HelpHandler help;
    vb::ModalHandler modal;
    vb::PopupHandler popup;
    vb::PreviousInstanceHandler previousInstance;
};

namespace {
// The shipped files: the build's program folder (what the build made, such as
// templates) overlaid with the source resources (the freshest copy).
// Gathered once per run: relative path -> file to copy.
const QMap<QString, QString>& shippedFiles() {
    // Built at the first call and kept for the process, so files added to either folder later in
    // the run are not seen.
    static const QMap<QString, QString> files = [] {
        QMap<QString, QString> all;
        const auto gather = [&all](const QString& from, bool skipExecutables) {
            const QDir source(from);
            QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (skipExecutables && it.fileInfo().isExecutable())
                    continue;
                // An insert replaces the entry of the same relative path, so the folder gathered
                // last wins: a file found in both is copied from the resources. Swapping the two
                // calls below would bring back the build's copy.
                all.insert(source.relativeFilePath(path), path);
            }
        };
        gather(QStringLiteral(QUORV_PROGRAM_DIR), true);
        gather(QStringLiteral(QUORV_RESOURCES_DIR), false);
        return all;
    }();
    return files;
}

// Plain copies, never synced to disk: the folder is thrown away after the
// test, and a sync per file made laying it out most of a test's time.
bool layOutProgramFolder(const QString& target) {
    bool ok = true;
    for (auto it = shippedFiles().cbegin(); it != shippedFiles().cend(); ++it) {
        const QString to = target + '/' + it.key();
        std::error_code error;
        // The old value of ok stands last so that the copying is still tried after a failure: if
        // the second of three files fails, the third is copied and the result is still false. The
        // error_code overload reports an existing target or a failed copy as false instead of
        // throwing.
        ok = QDir().mkpath(QFileInfo(to).absolutePath()) &&
             std::filesystem::copy_file(QFile::encodeName(it.value()).toStdString(),
                                        QFile::encodeName(to).toStdString(), error) &&
             ok;
    }
    return ok;
}

void restoreVariable(const char* name, bool had, const QByteArray& value) {
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}
} // namespace

void Fixture::SetUp() {
    // Qt replaces the X's with characters that make the name unique, so test programs running side
    // by side do not share a folder. The folder is removed when root_ is destroyed.
    root_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvtest-XXXXXX"));
    ASSERT_TRUE(root_->isValid()) << "no temporary folder";
    programFolder_ = root_->path() + QStringLiteral("/program");
    dataFolder_ = root_->path() + QStringLiteral("/data");
    settingsFile_ = root_->path() + QStringLiteral("/settings/Quorvane.ini");
    ASSERT_TRUE(QDir().mkpath(programFolder_));
    ASSERT_TRUE(QDir().mkpath(dataFolder_));
    ASSERT_TRUE(QDir().mkpath(scratchPath()));
    ASSERT_TRUE(layOutProgramFolder(programFolder_)) << "could not copy the shipped files";
    // The document opener every installation has, as a runnable stand-in (the
    // shell recorder answers for it; the real one is never started).
    const QString opener = programFolder_ + QStringLiteral("/QuorvUtil");
    ASSERT_TRUE(WriteFile(opener, QStringLiteral("#!/bin/sh\n")));
    QFile::setPermissions(opener, QFile::permissions(opener) | QFileDevice::ExeOwner);

    // Made only after the last ASSERT, since a failed one leaves SetUp at once. TearDown takes a
    // null saved_ to mean that no handler, variable or path was changed.
    saved_ = std::make_shared<Saved>();
    Saved& s = *saved_;
    s.hadDataDirVariable = qEnvironmentVariableIsSet("QUORV_DATA_DIR");
    s.dataDirVariable = qgetenv("QUORV_DATA_DIR");
    s.hadProgramDirVariable = qEnvironmentVariableIsSet("QUORV_PROGRAM_DIR");
    s.programDirVariable = qgetenv("QUORV_PROGRAM_DIR");
    s.dataPath = modMain::gstrDataPath;
    s.programPath = modMain::gstrProgramPath;

    // The environment and the globals are both pointed at the test's folders, so code that reads
    // either one finds them.
    qputenv("QUORV_DATA_DIR", dataFolder_.toLocal8Bit());
    qputenv("QUORV_PROGRAM_DIR", programFolder_.toLocal8Bit());
    modMain::gstrDataPath = dataFolder_;
    modMain::gstrProgramPath = programFolder_;
    s.settingsFile = vb::SetSettingsFile(settingsFile_);

    // Each setter hands back the handler it replaces, so installing and saving are one step. The
    // lambdas hold this and read the members when called, so a test can queue answers or change
    // previousInstance at any time, but they must be gone before the fixture is.
    s.msgBox = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) { return msgBoxes(call); });
    s.inputBox = vb::SetInputBoxHandler([this](const vb::InputBoxCall& call) { return inputBoxes(call); });
    s.beep = vb::SetBeepHandler([this] { ++beeps; });
    s.shell = vb::SetShellHandler([this](const vb::ShellCall& call) { return shellCalls(call); });
    s.help = vb::SetHelpHandler([this](const vb::HelpCall& call) { helpCalls(call); });
    s.previousInstance = vb::SetPreviousInstanceHandler([this] { return previousInstance; });
    s.popup = vb::SetPopupHandler([this](QMenu* menu, const QPoint& pos) { return popups(menu, pos); });
    s.modal = vb::SetModalHandler([this](QDialog* dialog) {
        modalDialogs << QString::fromLatin1(dialog->metaObject()->className());
        if (modalHandlers.empty()) {
            // Answered as rejected, with a failure, instead of being run: a dialog nobody answers
            // would hold up the test.
            ADD_FAILURE() << "modal dialog " << dialog->metaObject()->className() << " \""
                          << dialog->windowTitle().toStdString() << "\" shown with no handler queued";
            return int(QDialog::Rejected);
        }
        // Taken off the queue before it runs, so that a second dialog opened from inside the
        // handler gets the next handler and not this one again.
        auto handler = std::move(modalHandlers.front());
        modalHandlers.pop_front();
        return handler(dialog);
    });
}

void Fixture::TearDown() {
    // The unused answers are checked with EXPECT, which does not leave the function, so the
    // restoring below still happens after a failure.
    EXPECT_TRUE(msgBoxes.answers.empty()) << msgBoxes.answers.size() << " message box answer(s) never asked for";
    EXPECT_TRUE(inputBoxes.answers.empty()) << inputBoxes.answers.size() << " input box answer(s) never asked for";
    EXPECT_TRUE(popups.choices.empty()) << popups.choices.size() << " pop-up choice(s) never used";
    EXPECT_TRUE(modalHandlers.empty()) << modalHandlers.size() << " modal handler(s) never called";
    if (!saved_)
        return;
    Saved& s = *saved_;
    vb::SetMsgBoxHandler(s.msgBox);
    vb::SetInputBoxHandler(s.inputBox);
    vb::SetBeepHandler(s.beep);
    vb::SetShellHandler(s.shell);
    vb::SetHelpHandler(s.help);
    vb::SetModalHandler(s.modal);
    vb::SetPopupHandler(s.popup);
    vb::SetPreviousInstanceHandler(s.previousInstance);
    vb::SetSettingsFile(s.settingsFile);
    restoreVariable("QUORV_DATA_DIR", s.hadDataDirVariable, s.dataDirVariable);
    restoreVariable("QUORV_PROGRAM_DIR", s.hadProgramDirVariable, s.programDirVariable);
    modMain::gstrDataPath = s.dataPath;
    modMain::gstrProgramPath = s.programPath;
    // Unused handlers are dropped here with whatever they captured. The folder goes last, when the
    // settings file and the paths no longer point into it.
    modalHandlers.clear();
    saved_.reset();
    root_.reset();
}

// Without a name it gives the scratch folder itself, which SetUp creates; with one it only builds
// the path and creates nothing. It needs root_, so it works between SetUp and TearDown.
QString Fixture::scratchPath(const QString& name) const {
    const QString scratch = root_->path() + QStringLiteral("/scratch");
    return name.isEmpty() ? scratch : scratch + '/' + name;
}

QAction* PopupRecorder::operator()(QMenu* menu, const QPoint& pos) {
    // Recorded before a choice is looked for, so the menu counts even when nothing is picked from
    // it.
    calls.push_back({menu->title(), vb::PopupMenuItems(menu), pos, menu->objectName()});
    if (choices.empty())
        return nullptr;
    const QString wanted = choices.front();
    choices.pop_front();
    // The mnemonic marks are removed from copies of both texts, so a choice "Open" finds the item
    // "&Open". The first visible match wins, and only the menu's own items are searched, not those
    // of its submenus.
    for (QAction* a : menu->actions())
        if (a->isVisible() && QString(a->text()).remove(QLatin1Char('&')) == QString(wanted).remove(QLatin1Char('&')))
            return a;
    ADD_FAILURE() << "no visible item \"" << wanted.toStdString() << "\" in pop-up menu \"" << menu->title().toStdString() << "\"";
    return nullptr;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no check: QSaveFile remembers a failed write and commit then
    // returns false. Until the commit succeeds, an existing file at the path keeps its old
    // content.
    file.write(bytes);
    return file.commit();
}

FixedClock::FixedClock() {
    vb::SetClockForTests(QDateTime(QDate(2026, 12, 5), QTime(9, 41, 7)));
}

// Passes nothing instead of an earlier time, so the end of one FixedClock also ends the setting of
// another still alive; use one at a time.
FixedClock::~FixedClock() {
    vb::SetClockForTests(std::nullopt);
}

bool WriteFile(const QString& path, const QString& text) {
    return WriteBytes(path, text.toUtf8());
}

// An unreadable file and an empty one both give an empty array; FileExists tells a missing file
// from an empty one.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString ReadFile(const QString& path) {
    // Bytes that are not valid UTF-8 turn into replacement characters, so an exact comparison
    // should use ReadBytes.
    return QString::fromUtf8(ReadBytes(path));
}

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

// The process id separates programs running at once and the counter separates calls within one;
// the counter is atomic, so threads get different numbers. The name is split at its first dot and
// loses its folder: "x/list.tar.gz" in process 70 gives "list-70-1.tar.gz" in the temporary folder
// at the first call. No file is created.
QString RunOutputPath(const QString& fileName) {
    static std::atomic<int> calls{0};
    const QFileInfo name(fileName);
    const QString suffix = name.completeSuffix();
    return QDir::tempPath() + QLatin1Char('/') + name.baseName() +
           QStringLiteral("-%1-%2").arg(QCoreApplication::applicationPid()).arg(++calls) +
           (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool CopyFolder(const QString& from, const QString& to, bool skipExecutables) {
    const QDir source(from);
    if (!source.exists())
        return false;
    bool ok = QDir().mkpath(to);
    // Folders are listed as well as files, so that empty ones are made in the copy too.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + '/' + source.relativeFilePath(path);
        if (info.isDir()) {
            ok = QDir().mkpath(target) && ok;
            continue;
        }
        if (skipExecutables && info.isExecutable())
            continue;
        // QFile::copy refuses an existing target, so the old file goes first. As in the layout
        // above, one failure does not stop the rest but makes the result false.
        QFile::remove(target);
        ok = QFile::copy(path, target) && ok;
    }
    return ok;
}

QStringList Crowded(QWidget* frame) {
    QList<QWidget*> shown;
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(frame) && !w->objectName().isEmpty())
            shown << w;
    QStringList faults;
    for (int i = 0; i < shown.size(); ++i) {
        // A child's geometry is in the frame's coordinates, as is the frame's rect, so the two
        // compare directly.
        if (!frame->rect().contains(shown[i]->geometry()))
            faults << shown[i]->objectName() + " sticks out";
        // Starting after i names each pair once. Neighbours that merely touch are no fault: a 10
        // pixel wide child at x 0 covers 0 to 9 and does not intersect one that starts at 10.
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << shown[i]->objectName() + " and " + shown[j]->objectName();
    }
    return faults;
}

void WhenModalShows(std::function<void(QWidget*)> act) {
    // The finder gives null as long as no modal window is active. The action must be set up before
    // the call that opens the dialog, since that call does not return until the dialog closes.
    WhenUp([] { return QApplication::activeModalWidget(); }, std::move(act));
}

bool ShowsIconPicture(const QWidget& window, int resource) {
    const QPixmap icon = modUI::LoadResPicture(resource, true);
    // A picture that does not load counts as not shown; otherwise a window without an icon could
    // match it, null against null.
    if (icon.isNull())
        return false;
    // Images in different formats do not compare equal, so both are brought to ARGB32 first, and
    // the window's icon is asked for at the size of the expected one.
    return window.windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32) ==
           icon.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool PressesEnded(int timeoutMs) {
    // Events run once before the wait so that a press still in the queue gets its button down;
    // otherwise the wait could end before the press began. They run again afterwards for whatever
    // the release queued. The result is false when a button anywhere in the program is still down
    // at the time-out.
    QCoreApplication::processEvents();
    const bool ended = QTest::qWaitFor(
        [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) {
                const auto* button = qobject_cast<QAbstractButton*>(w);
                return button && button->isDown();
            });
        },
        timeoutMs);
    QCoreApplication::processEvents();
    return ended;
}

QString ToolTipShown(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    // The help event is sent directly, so no hovering or delay is needed, and sendEvent returns
    // after the widget has handled it, which lets the tip be read at once. The point is given both
    // in the widget's own and in global coordinates, as the event requires.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

} // namespace quorvtest
