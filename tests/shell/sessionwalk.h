#pragma once
// The registry walk's household in a running session: the main window with its
// module windows as the Master or an assistant sees them, and each registered
// dialog shown modally over the module window, for the tests that press real
// keys and buttons in every window ("frmName", or "frmName as Ann" in Ann's
// session).
#include "registryreaders.h"

#include "shell/frmmdimain.h"
#include "shell/modulewindow.h"

#include <QPointer>
#include <functional>
#include <map>

namespace registrywalk {

class SessionWalk : public ReadingWalk {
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
    // A window shown in front and active, and its pending events run.
    static void Activate(QWidget* window);

    // A state the user can show the window in: its name and the clicks that show it.
    struct State {
        std::string name;
        std::function<void()> show;
    };
    // Each pane of a manager (a pane with a sheet again with the sheet opened
    // for editing by its Edit button), else the window as it opened; a pane or
    // window that shows tab strips once for each tab of each strip.
    QList<State> States(QWidget* window);

    modShell::frmMDIMain* main = nullptr;
};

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
