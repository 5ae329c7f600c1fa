/*
 * Runs a small modal dialog in which one routine is picked, with a second list that narrows the
 * routines by category. GetRoutine is the way through it: it builds the dialog, has InitForm fill
 * the lists for the caller's mode, shows it and returns the response together with the chosen
 * text. InitForm must come before the showing, since the constructor leaves both lists empty and
 * the New button hidden. A click in the category list refills the routine list, and OK checks the
 * choice before the dialog finishes.
 */
#include "routines/frmgetroutine.h"

#include "controls/inputfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/htmlhelp.h"
#include "model/schedule/routinelibrary.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

frmGetRoutine::frmGetRoutine(QWidget* parent) : QvResponseDialog(parent, true, true) {
    setObjectName("frmGetRoutine");
    setWindowTitle("Select Routine");
    setFixedSize(TwipsRect(0, 0, 4875, 2490).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 60, 3375, 2295));
    const std::pair<int, const char*> labels[] = {{0, "&Routines"}, {1, "Ca&tegory:"}};
    for (const auto& [i, caption] : labels) {
        qvlbl[i] = new QvLabel3(fra);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setCaption(caption);
        qvlbl[i]->setAutoSize(true);
        qvlbl[i]->setRolloverColor(65535);
        cbo[i] = new QvCboList3(fra);
        cbo[i]->setObjectName(QString("cbo(%1)").arg(i));
    }
    qvlbl[0]->setGeometry(TwipsRect(140, 260, 1000, 255));
    qvlbl[1]->setGeometry(TwipsRect(140, 900, 1000, 255));
    cbo[0]->setGeometry(TwipsRect(180, 585, 3015, 300));
    cbo[1]->setGeometry(TwipsRect(180, 1200, 3015, 300));
    qvcmd = modDialogKit::MakeButton(fra, "qvcmd", "&New");
    qvcmd->setGeometry(TwipsRect(240, 1680, 1455, 420));
    qvcmd->setToolTip("New routine...");
    qvcmd->setRolloverBevel(true);
    // Hidden until InitForm knows the mode: it is shown again for "Worksheet" alone.
    qvcmd->hide();
    connect(qvcmd, &QvControl::Click, this, [this] { Finish("New"); });
    modSchedule::AddOkCancelHelp(
        this, cmd,
        [](int i) {
            const int tops[] = {210, 690, 1200};
            return QRect(3720, tops[i], 975, 375);
        },
        [this] { OK(); }, [this] { Finish("Cancel"); },
        [this] {
            modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(parentWidget()), "Quorv.chm",
                                       "UsingOtherSelectRoutines.htm");
        });
    connect(cbo[1], &QvControl::Click, this, [this] { CategoryClick(); });
    modDialogKit::NumberTabIndexes({qvlbl[0], cbo[0], qvlbl[1], cbo[1], qvcmd, cmd[0], cmd[1], cmd[2]});
    modControls::ApplyTabOrder(this);
    modDialogKit::EndRolloversOnFocus(this, {qvcmd});
    modControls::EndRolloversOnMouseMove(this, {fra, qvlbl[0], qvlbl[1]});
    for (QvControl* c : std::initializer_list<QvControl*>{qvlbl[0], qvlbl[1], cbo[0], cbo[1], qvcmd})
        modControls::ShowHelpOnWhatsThis(c);
}

void frmGetRoutine::InitForm(const QString& sMode, const std::optional<QString>& eCat) {
    // Both lists read the routine library: a library that cannot be read is said once.
    const modValidation::UnreadSaidOnce once;
    // The hot keys object doubles as the mark that styling is done, so a second InitForm on the
    // same dialog does not style it twice.
    if (!m_hotKeys)
        m_hotKeys = modDialogKit::StyleDialog(this);
    const auto is = [&](const char* word) { return sMode.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    m_okIsDefault = !is("Worksheet");
    qvcmd->setVisible(is("Worksheet"));
    // The New button shown or hidden changes what the frame holds below the lists.
    modControls::FitInputsToFonts(this);
    if (is("Select")) {
        FillCategoryList(*cbo[1], kMasterList);
        if (eCat)
            modUI::RemoveListItemByText(*cbo[1], *eCat);
        if (cbo[1]->ListCount() > 0)
            cbo[1]->setListIndex(0);
        // Called outright so that the routine list matches the category just selected; with no
        // category left it returns at once and the routine list stays as it was.
        CategoryClick();
    } else if (is("Worksheet")) {
        // Here the routine list starts with the whole library rather than one category's share,
        // and picking a category narrows it.
        FillRoutineList(*cbo[0]);
        FillCategoryList(*cbo[1], kMasterList);
    } else {
        // A mode that is neither word gets two empty lists, so OK can only answer with the invalid
        // selection message.
        cbo[0]->Clear();
        cbo[1]->Clear();
    }
}

QString frmGetRoutine::Choice() const {
    const int i = cbo.at(0)->ListIndex();
    return i >= 0 ? cbo.at(0)->List(i) : QString();
}

void frmGetRoutine::CategoryClick() {
    const int i = cbo[1]->ListIndex();
    if (i < 0)
        return;
    // The list is refilled from scratch for the category, so a routine chosen before is not
    // carried over by this code.
    FillCategoryRoutineList(*cbo[0], cbo[1]->List(i));
    // An empty category leaves nothing chosen.
    if (cbo[0]->ListCount() == 0)
        cbo[0]->Clear();
}

void frmGetRoutine::OK() {
    // A blank entry counts as no choice, even though it has a list index. The dialog stays open
    // after the message.
    if (cbo[0]->ListIndex() < 0 || modValidation::IsBlank(Choice())) {
        modValidation::ShowInvalidSelectionMsg(this, "Routine", cbo[0]);
        return;
    }
    Finish("OK");
}

void frmGetRoutine::keyPressEvent(QKeyEvent* event) {
    // Enter is swallowed here, before the base class can treat it as OK; other keys, Esc among
    // them, go on to it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_okIsDefault)
        return;
    QvResponseDialog::keyPressEvent(event);
}

namespace modRoutines {

RoutineChoice GetRoutine(const QString& mode, const std::optional<QString>& category, QWidget* owner) {
    QWidget* main = modSchedule::MainWindowOr(owner);
    frmGetRoutine dialog(main);
    dialog.InitForm(mode, category);
    vb::ShowModal(&dialog, main);
    if (main)
        main->repaint();
    // Both strings are copied out before the dialog, a local object, is destroyed. The routine
    // means something only with the response "OK": after "Cancel" it can still hold the entry last
    // selected.
    return {dialog.Response, dialog.Choice()};
}

} // namespace modRoutines
