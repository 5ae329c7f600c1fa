/*
 * A read-only viewer that shows one journal entry's text with its routines listed beside it. The
 * constructor builds the window; InitForm then loads an entry, and its result tells the caller
 * whether there is anything to show. The OK button, Enter and Escape all close it as accepted.
 */
#include "routines/frmroutinejournalentrydetails.h"

#include "controls/captiontext.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "core/ui/dialogkit.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "model/routines/routinejournal.h"
#include "platform/ui/fixedborder.h"

#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;

frmRoutineJournalEntryDetails::frmRoutineJournalEntryDetails(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRoutineJournalEntryDetails");
    setWindowTitle("Routine Journal Viewer");
    vb::SetFixedBorder(this);
    setFixedSize(TwipsRect(0, 0, 8940, 4065).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(1001, true)));
    setFont(QFont("Verdana", 8));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 0, 8655, 3375));
    qvlbl[0] = new QvLabel3(fra);
    qvlbl[0]->setObjectName("qvlbl(0)");
    qvlbl[0]->setCaption("entry info...");
    qvlbl[0]->setGeometry(TwipsRect(120, 240, 4812, 3012));
    qvlbl[0]->setRolloverActive(false);  // the entry text keeps its colour under the pointer
    qvlbl[1] = new QvLabel3(fra);
    qvlbl[1]->setObjectName("qvlbl(1)");
    qvlbl[1]->setCaption("&Routines:");
    qvlbl[1]->setAutoSize(true);
    qvlbl[1]->setRolloverColor(65535);
    qvlbl[1]->setGeometry(TwipsRect(5040, 60, 870, 255));
    qvlst = new QvList3(fra);
    qvlst->setObjectName("qvlst");
    qvlst->setGeometry(TwipsRect(5040, 480, 3495, 2775));
    cmd = modDialogKit::MakeCommandButton(this, "cmd", "&OK");
    modDialogKit::SetGreyButtonFace(cmd);
    cmd->setGeometry(TwipsRect(7560, 3560, 1215, 372));
    connect(cmd, &QPushButton::clicked, this, [this] { hide(); accept(); });
    modDialogKit::AnswerWhatsThis(qvlbl[0], 22000);
    modDialogKit::AnswerWhatsThis(qvlbl[1], 22001);
    modDialogKit::AnswerWhatsThis(qvlst, 22001);
    modDialogKit::NumberTabIndexes({cmd, fra, qvlbl[0], qvlbl[1], qvlst});
    modControls::ApplyTabOrder(this);
    modDialogKit::EndRolloversOnFocus(this, {cmd});
    modControls::EndRolloversOnMouseMove(this, {fra, qvlbl[0], qvlbl[1]});
    m_hotKeys = modDialogKit::StyleDialog(this);
    cmd->setFocus();
}

bool frmRoutineJournalEntryDetails::InitForm(const QString& rcsID) {
    m_unread = false;
    const auto id = modRoutineJournal::EntryIdOfKey(rcsID, false);
    if (!id)
        return false;
    // Tells a failed read from a missing entry: ReadEntry clears it when the entry could not be
    // read, while an entry that does not exist leaves it true and comes back empty. The first case
    // blanks the viewer and says so, the second returns false without touching what is shown.
    bool read = true;
    const auto entry = modRoutineJournal::ReadEntry(*id, &read);
    if (!read) {
        // No entry shown before stands for this one.
        m_unread = true;
        qvlbl[0]->setCaption(QString());
        qvlst->Clear();
        modValidation::ShowUnableToRead(modRoutineJournal::EntryUnreadText());
        return false;
    }
    if (!entry)
        return false;
    // Captions take & as the mark of an access key, as in "&Routines:", so the entry's own text is
    // made literal first; otherwise "Wash & Dry" would lose its &.
    qvlbl[0]->setCaption(modControls::LiteralCaption(modRoutineJournal::EntryDetailsText(*entry)));
    qvlst->Clear();
    const QString routines = entry->routines.isNull() ? QString() : vb::TextOf(entry->routines);
    for (const QString& item : modRoutineJournal::RoutineItems(routines))
        qvlst->AddItem(item);
    if (qvlst->ListCount() > 0)
        qvlst->setListIndex(0);
    // Damage to single parts does not fail the load: what could be read is already in place, the
    // message names the rest and the result is still true.
    if (const QStringList unread = modRoutineJournal::EntryUnreadParts(*entry); !unread.isEmpty())
        modValidation::ShowUnableToRead(modRoutineJournal::EntryPartsUnreadText(unread));
    return true;
}

// QDialog would answer Escape with reject(); here it gives the same accepted result as the button.
void frmRoutineJournalEntryDetails::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc press OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        hide();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
