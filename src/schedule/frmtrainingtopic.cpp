/*
 * Builds and runs a modal editor with a title box and a multi-line text box that serves several
 * kinds of titled item. EditTitledItem constructs the form, calls InitForm and shows it. InitForm
 * turns the mode and type texts into m_mode, which supplies the labels, icon, window title, help
 * page and messages. OK takes both texts through CheckTitledItem, an optional yes/no question and
 * StoreTitledItem, and closes the dialog only after a store was tried. InitForm has to run before
 * the form is shown, since without m_mode OK does nothing.
 */
#include "schedule/frmtrainingtopic.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "core/ui/dialogkit.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <memory>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

frmTrainingTopic::frmTrainingTopic(QWidget* parent) : QvResponseDialog(parent, false, false) {
    setObjectName("frmTrainingTopic");
    setWindowTitle("Training Item");
    setFixedSize(TwipsRect(0, 0, 5340, 3525).size());
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 0, 5055, 2892));
    const char* labels[] = {"&Subject/Section Title:", "&Text:"};
    // These captions are only the starting ones; InitForm replaces both when it finds a mode.
    for (int i = 0; i < 2; ++i) {
        qvlbl[i] = new QvLabel3(fra);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setGeometry(TwipsRect(180, i == 0 ? 120 : 820, 4695, 255));
        qvlbl[i]->setCaption(labels[i]);
        qvlbl[i]->setAutoSize(true);
        qvlbl[i]->setRolloverColor(65535);
    }
    qvtxt = modDialogKit::MakeBox(fra, "qvtxt");
    qvtxt->setGeometry(TwipsRect(180, 435, 4695, 375));
    qvtxtm = new QvTextMultiline3(fra);
    qvtxtm->setObjectName("qvtxtm");
    qvtxtm->setGeometry(TwipsRect(180, 1140, 4695, 1575));
    // The buttons sit 1020 apart and are 975 wide, so their left edges are 2160, 3180 and 4200.
    // The last one ends at 5175, level with the frame's right edge (120 + 5055).
    modSchedule::AddOkCancelHelp(
        this, cmd, [](int i) { return QRect(2160 + 1020 * i, 3040, 975, 372); }, [this] { OK(); },
        [this] { Cancel(); },
        [this] {
            if (m_mode)
                modHTMLHelp::ShowHelpTopic(parentWidget(), "Quorv.chm", m_mode->helpPage);
        });
    // Has to follow AddOkCancelHelp, which fills cmd: indexing the map earlier would insert null
    // buttons.
    modDialogKit::NumberTabIndexes({qvlbl[0], qvtxt, qvlbl[1], qvtxtm, cmd[0], cmd[1], cmd[2]});
    modControls::ApplyTabOrder(this);
    modDialogKit::EndRolloversOnFocus(this, {cmd[0], cmd[1], cmd[2]});
    modControls::EndRolloversOnMouseMove(this, {fra, qvtxtm, qvlbl[0], qvlbl[1]});
    for (int i : {0, 1})
        modControls::ShowHelpOnWhatsThis(qvlbl[i]);
}

void frmTrainingTopic::InitForm(const QString& strMode, const QString& vType, int LstIndex,
                                const std::optional<QString>& vSubject, const std::optional<QString>& vText) {
    // When no mode comes back, the constructor's captions and title stay and both boxes stay
    // empty.
    m_mode = TitledModeOf(strMode, vType);
    m_position = LstIndex;
    if (m_mode) {
        qvlbl[0]->setCaption(m_mode->titleLabel);
        qvlbl[1]->setCaption(m_mode->textLabel);
        // Only an edit fills the boxes. For a new item m_oldTitle stays empty, and that empty
        // title is what the check and the store receive.
        if (m_mode->edit) {
            m_oldTitle = vSubject.value_or(QString());
            qvtxt->setText(m_oldTitle);
            qvtxtm->setText(vText.value_or(QString()));
        }
    }
    m_hotKeys = modDialogKit::StyleDialog(this);
    if (m_mode) {
        setWindowIcon(QIcon(modUI::LoadResPicture(m_mode->icon, true)));
        setProperty("HelpContextID", int(m_mode->helpContextId));
        setWindowTitle(m_mode->caption);
    }
}

void frmTrainingTopic::OK() {
    if (!m_mode)
        return;
    const TitledCheck check = CheckTitledItem(*m_mode, qvtxt->Text(), qvtxtm->Text(), m_oldTitle);
    // The title goes back into its box before the outcome is judged, so the user sees the form
    // that was checked even when it is refused. The text is written back only for QuestionEnding
    // or once every check has passed.
    qvtxt->setText(check.title);
    switch (check.fault) {
    case TitledCheck::None:
        break;
    case TitledCheck::BlankTitle:
    case TitledCheck::QuoteInTitle:
        vb::MsgBox(check.message, vb::vbExclamation);
        if (qvtxt->isVisible() && qvtxt->isEnabled())
            qvtxt->setFocus();
        return;
    case TitledCheck::BlankText:
        vb::MsgBox(check.message, vb::vbExclamation);
        qvtxtm->setFocus();
        return;
    case TitledCheck::QuestionEnding:
        qvtxtm->setText(check.text);
        vb::MsgBox(check.message, vb::vbExclamation);
        qvtxtm->setFocus();
        return;
    case TitledCheck::InUse:
        modValidation::ShowValueInUseMsg(this, check.inUseField, qvtxt);
        return;
    case TitledCheck::LookupFailed:
        // A lookup that failed is no proof that the title is free.
        modFileIO::LogError("Unable to look up the title \"" + check.title + "\" in frmTrainingTopic.");
        vb::MsgBox("Unable to check the title.\r\n\r\nThe titles in use could not be read.   \r\nTry again.\r\n\r\n",
                   vb::vbCritical);
        return;
    }
    qvtxtm->setText(check.text);
    const QString question = TitledConfirmation(*m_mode);
    // Answering No leaves the dialog open with the checked texts still in the boxes.
    if (!question.isEmpty() && vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion) == vb::vbNo)
        return;
    switch (StoreTitledItem(*m_mode, check.title, check.text, m_oldTitle, m_position)) {
    case TitledStore::Stored:
        Finish("OK");
        return;
    // NotFound and Failed both close with "Cancel", so the caller does not take the item for
    // stored.
    case TitledStore::NotFound:
        vb::MsgBox(TitledNotFoundMessage(*m_mode), vb::vbCritical);
        modFileIO::LogError(TitledNotFoundLogLine(*m_mode));
        Finish("Cancel");
        return;
    case TitledStore::Failed:
        vb::MsgBox(
            "Unable to store the item.\r\n\r\nAn error occurred while saving.   \r\nNothing was changed.\r\n\r\n",
            vb::vbCritical);
        Finish("Cancel");
        return;
    }
}

namespace modSchedule {

// The returned title is whatever the box holds at closing, after a cancel too, so the caller has
// to look at the response before using it.
TitledItemAnswer EditTitledItem(QWidget* owner, const QString& mode, const QString& kind, int position,
                                const std::optional<QString>& title, const std::optional<QString>& text) {
    std::unique_ptr<frmTrainingTopic> editor;
    {
        // The inner scope ends the hourglass before the modal dialog starts waiting for the user.
        vb::Hourglass busy;
        editor = std::make_unique<frmTrainingTopic>(owner);
        editor->InitForm(mode, kind, position, title, text);
    }
    vb::ShowModal(editor.get(), owner);
    return {editor->Response, editor->qvtxt ? editor->qvtxt->Text() : QString()};
}

} // namespace modSchedule
