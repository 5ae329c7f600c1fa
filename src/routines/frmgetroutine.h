#pragma once
// Select Routine: one routine of the Master Routines List, narrowed by a
// category. Mode "Select" leaves the caller's own category out of the
// category chooser; mode "Worksheet" also offers "New", by which the caller
// creates a routine instead.
#include "core/ui/responsedialog.h"

#include <QString>
#include <map>
#include <optional>

class QPushButton;
class QGroupBox;
class QvCboList3;
class QvCmd3;
class QvLabel3;
class clsLocIndepHotKeys;

class frmGetRoutine : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmGetRoutine(QWidget* parent = nullptr);

    void InitForm(const QString& sMode, const std::optional<QString>& eCat = std::nullopt);
    // Response: "OK", "Cancel" or "New"; empty while shown; "Cancel" after the close box.
    // The routine chosen in cbo(0); "" when none.
    QString Choice() const;

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvCboList3*> cbo;
    std::map<int, QPushButton*> cmd;
    QvCmd3* qvcmd = nullptr;
    QGroupBox* fra = nullptr;

protected:
    // Enter presses OK except in mode "Worksheet"; Esc cancels.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CategoryClick();
    void OK() override;
    bool m_okIsDefault = true;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};

namespace modRoutines {

// The whole use of the dialog: InitForm, shown modally over the main window
// (or the owner while none is loaded), its answer and choice read, dropped.
struct RoutineChoice {
    QString response;
    QString routine;
};
RoutineChoice GetRoutine(const QString& mode, const std::optional<QString>& category, QWidget* owner);

} // namespace modRoutines
