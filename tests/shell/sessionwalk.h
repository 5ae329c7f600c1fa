#pragma once
// The registry walk's household in a running session: the main window with its
// module windows as the Master or an assistant sees them, each registered
// dialog shown modally over the module window or on its own, and each state a
// window shows, for the tests that press real keys and buttons in every window
// ("frmName", or "frmName as Ann" in Ann's session).
#include "registryreaders.h"

#include "shell/frmmdimain.h"
#include "shell/modulewindow.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

namespace registrywalk {

// Starts the user's session on the data folder's file as the log-in does (the
// Master or an assistant, not emulating) and makes its main window active;
// null, with a failure, when the session did not open.
modShell::frmMDIMain* StartUserSession(QString user, const QString& sessionStart);

class SessionWalk : public ReadingWalk {
public:
    // A window shown in front and active, and its pending events run.
    static void Activate(QWidget* window);

protected:
    void SessionOpened() override;
    void TearDown() override;

    // The module window's place on the left bar for the form, -1 for another window.
    int ModuleIndex() const;
    // The module window shown through its left-bar button, in front and active.
    modShell::QvModuleWindow* ShowModule(int index);
    // Runs `inside` with the form shown as the user meets it: a module window
    // through its button (the main window itself as it is), a dialog modally
    // over the module window the user last showed. False, with `inside` not
    // run, for a window that is neither or did not open.
    bool WithFormShown(const std::function<void(QWidget*)>& inside);
    // The form shown and active as the user has it, for a test that stays in
    // it: a module window through its button (the main window with none in it),
    // any other window on its own over the session; null when it did not open.
    QWidget* OpenAsUser();

    // A state the user can show the window in: its name and the clicks that
    // show it from any other.
    struct State {
        std::string name;
        std::function<void()> show;
    };
    // Each state the window shows, found by showing it: each pane of a manager
    // that the user sees (a pane with a sheet again with the sheet opened for
    // editing by its Edit button), in each every page of its first tab strip
    // shown, and after each the pages a wizard's Next button shows; else the
    // window as it opened. A dialog a click opens on the way is cancelled.
    QList<State> States(QWidget* window);
    // Runs fn in each of the window's states, shown in turn; fn gets its name.
    void ForEachState(QWidget* window, const std::function<void(const QString& state)>& fn);
    // Runs fn in each state of the form shown as the user meets it
    // (WithFormShown), first at the Normal font, then at the Large one, each
    // chosen by its button on the main window's tool bar; fn gets the window,
    // the font's name and the state's. False for a form not shown in the session.
    bool ForEachStateAtEachFont(
        const std::function<void(QWidget* window, const QString& font, const QString& state)>& fn);
    // Expects a state's faults to be none, naming the state and the window's
    // size. With the environment variable `shots` set to a folder, a picture of
    // the state as checked is saved there for a person to look at.
    static void ExpectNoFaults(QWidget* window, const char* shots, const QString& form, const QString& font,
                               const QString& state, const QStringList& faults);

    modShell::frmMDIMain* main = nullptr;
    // The window OpenAsUser opened on its own.
    std::unique_ptr<QWidget> own;

private:
    // Runs the clicks, a dialog they open cancelled.
    void Clicking(const std::function<void()>& clicks);
};

// A wizard's buttons to its next and its previous page, shown and enabled; null for none.
QWidget* NextButton(QWidget* window);
QWidget* BackButton(QWidget* window);

// The registered windows a walk does not show in the Master's session, and why.
inline const std::map<QString, QString> kNotShownInTheSession = {
    {"frmLogin", "shown before a session, never in one"},
    {"frmHelp", "the help window, neither a dialog nor a module window"},
    {"frmMDIAssistantChecklist", "the assistant's window, walked in Ann's session"},
    {"frmMDIAssistantContact", "the assistant's window, walked in Ann's session"},
    {"frmMDIAssistantDocuments", "the assistant's window, walked in Ann's session"},
    {"frmMDIAssistantSchedule", "the assistant's window, walked in Ann's session"},
    {"frmMDIAssistantTimeSheet", "the assistant's window, walked in Ann's session"},
};

// Every registered window as the Master opens it, then the assistant's own
// windows in Ann's session.
std::vector<QString> SessionForms();

inline std::string ParamName(const ::testing::TestParamInfo<QString>& info) {
    return QString(info.param).replace(kAs, "_as_").toStdString();
}

} // namespace registrywalk
