#pragma once
// What every test of the program stands on: temporary program, data and
// settings places, and scripted answers for everything that would otherwise
// wait for a person or start another program.
//
//   class MyTest : public quorvtest::Fixture {};
//   TEST_F(MyTest, AsksBeforeDeleting) {
//       msgBoxes.answer(vb::vbNo);
//       onModal([](QDialog* d) { /* fill fields, press OK */ return QDialog::Accepted; });
//       ...
//       ASSERT_EQ(msgBoxes.size(), 1u);
//       EXPECT_EQ(msgBoxes[0].prompt, "Delete?");
//   }
//
// A derived fixture that overrides SetUp/TearDown must call Fixture's.
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "qtprint.h"
#include <QByteArray>
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace quorvtest {

// Calls recorded in order, read like a vector.
template <class Call> class Recorder {
public:
    std::vector<Call> calls;
    size_t size() const { return calls.size(); }
    bool empty() const { return calls.empty(); }
    const Call& operator[](size_t i) const { return calls.at(i); }
    const Call& last() const { return calls.back(); }
    auto begin() const { return calls.begin(); }
    auto end() const { return calls.end(); }
    void clear() { calls.clear(); }
};

// Message boxes: answers are taken from the queue in order; with the queue
// empty a box is answered with its default button (as pressing Enter).
class ScriptedMsgBox : public Recorder<vb::MsgBoxCall> {
public:
    ScriptedMsgBox& answer(int result) {
        answers.push_back(result);
        return *this;
    }
    ScriptedMsgBox& answer(std::initializer_list<int> results) {
        answers.insert(answers.end(), results);
        return *this;
    }
    QStringList prompts() const;
    // True when some recorded prompt contains the text.
    bool shown(const QString& text) const;
    std::deque<int> answers;
    int operator()(const vb::MsgBoxCall& call);
};

// Input boxes: texts from the queue in order; with the queue empty "" (as
// Cancel). cancel() queues a Cancel.
class ScriptedInputBox : public Recorder<vb::InputBoxCall> {
public:
    ScriptedInputBox& answer(const QString& text) {
        answers.push_back(text);
        return *this;
    }
    ScriptedInputBox& cancel() { return answer(QString()); }
    std::deque<QString> answers;
    QString operator()(const vb::InputBoxCall& call);
};

// Programs started and documents opened: recorded, never run. A start answers
// the queued result or 4242 (a process id); an open answers the queued result
// or 1 (success). Queue 0 to make the next call fail.
class ShellRecorder : public Recorder<vb::ShellCall> {
public:
    ShellRecorder& result(qint64 value) {
        results.push_back(value);
        return *this;
    }
    std::deque<qint64> results;
    qint64 operator()(const vb::ShellCall& call);
};

// Help topics opened, What's This texts shown, "close all" requests.
class HelpRecorder : public Recorder<vb::HelpCall> {
public:
    // The topics opened, as "<file>|<topic>" ("Quorv.chm|FirstRun.htm").
    QStringList topics() const;
    void operator()(const vb::HelpCall& call) { calls.push_back(call); }
};

// Pop-up menus: each pop is recorded with its menu's title, the items a user
// would see (vb::PopupMenuItems) and the screen point; the queued captions
// (without "&") choose an item in order, none left dismisses the menu.
struct PopupCall {
    QString title;
    QStringList items;
    QPoint pos;
    QString name; // the menu's object name ("mnuCalendarPopup")
};
class PopupRecorder {
public:
    PopupRecorder& choose(const QString& caption) {
        choices.push_back(caption);
        return *this;
    }
    std::vector<PopupCall> calls;
    std::deque<QString> choices;
    QAction* operator()(QMenu* menu, const QPoint& pos);
};

class Fixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folders (no trailing "/"), also in QUORV_PROGRAM_DIR,
    // QUORV_DATA_DIR, modMain::gstrProgramPath and modMain::gstrDataPath.
    QString programFolder() const { return programFolder_; }
    QString dataFolder() const { return dataFolder_; }
    QString settingsFile() const { return settingsFile_; }
    // A path in a scratch folder of the test, outside program and data folders.
    QString scratchPath(const QString& name = QString()) const;

    // Modal dialogs are handed, in order, to the queued handlers. A dialog with
    // no handler left fails the test and is rejected.
    void onModal(std::function<int(QDialog*)> handler) { modalHandlers.push_back(std::move(handler)); }
    // Forgets the handlers not yet called and says how many there were (a
    // driver that queues for dialogs a command may or may not show).
    size_t dropModalHandlers() {
        const size_t n = modalHandlers.size();
        modalHandlers.clear();
        return n;
    }
    // Class names of the dialogs shown modally, in order.
    QStringList modalDialogs;

    ScriptedMsgBox msgBoxes;
    ScriptedInputBox inputBoxes;
    ShellRecorder shellCalls;
    HelpRecorder helpCalls;
    PopupRecorder popups;
    int beeps = 0;
    bool previousInstance = false; // what vb::PreviousInstance answers

private:
    std::deque<std::function<int(QDialog*)>> modalHandlers;
    std::unique_ptr<QTemporaryDir> root_;
    QString programFolder_, dataFolder_, settingsFile_;
    struct Saved;
    std::shared_ptr<Saved> saved_;
};

// A list as the list-fill routines see it (window-free).
struct ListStub {
    QStringList items;
    int index = -1;
    void Clear() { items.clear(), index = -1; }
    void AddItem(const QString& item, std::optional<int> at = std::nullopt) { items.insert(at.value_or(items.size()), item); }
    int ListCount() const { return int(items.size()); }
    QString List(int i) const { return items.value(i); }
    int ListIndex() const { return index; }
    void setListIndex(int i) { index = i; }
};

// The program's clock held at one moment while this lives, then running again:
// a page's creation time then equals the one the test computes after it.
class FixedClock {
public:
    FixedClock();
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

// Files, created with their folders; text as UTF-8. ReadFile of a missing file is "".
bool WriteFile(const QString& path, const QString& text);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QString ReadFile(const QString& path);
QByteArray ReadBytes(const QString& path);
bool FileExists(const QString& path);
// A name of this run in the system's temporary folder for what a failed
// comparison leaves to look at: "<base>-<process id>-<n>.<extension>", n
// counting the calls, so that two runs at once never write over each other.
// No file is made.
QString RunOutputPath(const QString& fileName);
// Copies a folder's contents into another, recursively; executables are left out when asked.
bool CopyFolder(const QString& from, const QString& to, bool skipExecutables = false);

// The visible, named child controls of a frame that overlap one another
// ("a and b") or stick out of it ("a sticks out"); empty when all are clear.
QStringList Crowded(QWidget* frame);

// Acts on the next modal window as soon as it is up, while the real, blocking exec
// that shows it runs.
void WhenModalShows(std::function<void(QWidget*)> act);

// The window shows the program's icon picture of that resource number in its title bar.
bool ShowsIconPicture(const QWidget& window, int resource);

// The tool tip the pointer resting at the widget's point shows; empty for none.
// A tip shown before is hidden first, and so is this one after.
QString ToolTipShown(QWidget* widget, QPoint at);

} // namespace quorvtest
