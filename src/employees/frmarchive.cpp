/*
 * Lets the user pick a span of days and deletes the old records in it for good. The constructor
 * builds the controls, sets a starting span and only then connects the pickers' change signals. OK
 * runs through cmd_Click: ValidateDeleteSpan checks the span and asks for confirmation, then the
 * same two days go to DeleteOldRecords and the outcome is reported. While m_settingPicker is true,
 * PickerChanged ignores changes, so code that sets a picker must raise it first. The span rules
 * and the deleting itself are modArchive's.
 */
#include "employees/frmarchive.h"

#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "core/ui/dialogkit.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/errorlog.h"
#include "model/employees/deleterecords.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "shell/controlfit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A value that cannot be turned into a date is logged and comes back as a default vb::Date, so
// callers need no exception handling. The time of day is dropped, so spans are compared in whole
// days.
vb::Date PickerDate(const QvDT3* picker) {
    try {
        return picker->Value().toDate().datePart();
    } catch (...) {
        modFileIO::LogCaught();
        return vb::Date();
    }
}
} // namespace

frmArchive::frmArchive(QWidget* parent) : QDialog(parent) {
    setObjectName("frmArchive");
    setWindowTitle("Delete Records");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(114, true)));

    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("fraMain");
    auto* g = new QGridLayout(frame);
    auto label = [&](int index, const QString& caption, long help) {
        qvlbl[index] = new QvLabel3(frame);
        qvlbl[index]->setObjectName(QString("qvlbl(%1)").arg(index));
        qvlbl[index]->setCaption(caption);
        qvlbl[index]->setWhatsThisHelpId(help);
        modControls::ShowHelpOnWhatsThis(qvlbl[index]);
        return qvlbl[index];
    };
    auto* note = label(2,
                       "This dialog will permanently delete scheduling records within a time span more than 1 year in "
                       "the past.  Select a time span and click OK to complete the delete.  Note:  the delete cannot "
                       "be undone!",
                       0);
    note->setWordWrap(true);
    g->addWidget(note, 0, 0, 1, 4);
    g->addWidget(label(0, "&Start Period:", 24300), 1, 0);
    g->addWidget(label(1, "&End Period:", 24301), 1, 2);
    for (int i = 0; i < 2; ++i) {
        qvdt[i] = new QvDT3(frame);
        qvdt[i]->setObjectName(QString("qvdt(%1)").arg(i));
        qvdt[i]->setToolTipText(i == 0 ? "Delete start date" : "Delete end date");
        g->addWidget(qvdt[i], 1, i == 0 ? 1 : 3);
    }
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    const QStringList captions = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        cmd[i]->setAutoDefault(i == 0);
        cmd[i]->setDefault(i == 0);
        buttons->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    outer->addLayout(buttons);

    // Each label right before its picker: its access key reaches the picker, and Tab goes the same way.
    modDialogKit::NumberTabIndexes({frame, qvlbl[2], qvlbl[0], qvdt[0], qvlbl[1], qvdt[1], cmd[0], cmd[1], cmd[2]});
    modControls::ApplyTabOrder(this);
    modControls::EndRolloversOnMouseMove(this, {frame, qvdt[0], qvdt[1]});
    // The hot key object has to exist before StyleForm, which takes it as an argument.
    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);
    modShell::FitControlsToLayout(this);

    // The starting span runs from 731 to 366 days before today, so its two ends lie 365 days apart
    // and it ends at least a full year back, even across a leap day.
    const vb::Date today = vb::Today().datePart();
    m_settingPicker = true;
    qvdt[0]->setValue(today - 731);
    qvdt[1]->setValue(today - 366);
    m_settingPicker = false;
    for (int i = 0; i < 2; ++i)
        connect(qvdt[i], &QvControl::Change, this, [this, i] { PickerChanged(i); });
}

void frmArchive::UpdateFont() { modShell::RefitToFont(this); }

void frmArchive::PickerChanged(int index) {
    if (m_settingPicker)
        return;
    // The difference counts from start to end, so 0, a span of one day, is accepted. A start on
    // the 10th with an end on the 8th gives -2 and goes on to the message.
    if (vb::DateDiff("d", PickerDate(qvdt[0]), PickerDate(qvdt[1])) >= 0)
        return;
    vb::MsgBox(modArchive::InvalidPeriodText(), vb::vbExclamation);
    // The changed picker takes the other's day, so that a span can still be picked.
    m_settingPicker = true;
    // 1 - index is the other picker: 0 gives 1 and 1 gives 0. Without the raised flag this
    // setValue could call PickerChanged again.
    qvdt[index]->setValue(PickerDate(qvdt[1 - index]));
    m_settingPicker = false;
    if (qvdt[index]->isVisible())
        qvdt[index]->setFocus();
}

bool frmArchive::ValidateDeleteSpan() {
    const vb::Date start = PickerDate(qvdt[0]), end = PickerDate(qvdt[1]);
    const modArchive::SpanRefusal refusal = modArchive::CheckDeleteSpan(start, end, vb::Today());
    // A refused span returns before the confirmation, so the user is never asked to confirm a span
    // that was turned down. Only a wrong order moves the focus to the start picker.
    if (refusal != modArchive::SpanRefusal::None) {
        vb::MsgBox(modArchive::SpanRefusalText(refusal), vb::vbExclamation);
        if (refusal == modArchive::SpanRefusal::Order && qvdt[0]->isVisible())
            qvdt[0]->setFocus();
        return false;
    }
    return vb::MsgBox(modArchive::ConfirmDeleteText(start, end), vb::vbOKCancel | vb::vbQuestion) == vb::vbOK;
}

void frmArchive::cmd_Click(int index) {
    switch (index) {
    case 0: {
        if (!ValidateDeleteSpan())
            return;
        bool deleted = false;
        {
            // The hourglass lives only in this inner block, so it is gone before a message box
            // below opens.
            vb::Hourglass busy;
            deleted = modArchive::DeleteOldRecords(PickerDate(qvdt[0]), PickerDate(qvdt[1]));
        }
        if (!deleted) {
            modFileIO::LogError("DeleteOldRecords failed when the delete records operation was unsuccessful.");
            vb::MsgBox("The delete records operation was unsuccessful.\r\n\r\nNo records were deleted.   \r\n\r\n",
                       vb::vbExclamation);
            // After a failure the dialog stays open with m_response still empty, and the user can
            // try another span or cancel.
            return;
        }
        vb::MsgBox("The delete records operation is complete.   \r\n\r\n", vb::vbInformation);
        m_response = "OK";
        hide();
        done(QDialog::Accepted);
        break;
    }
    case 1:
        m_response = "Cancel";
        hide();
        done(QDialog::Rejected);
        break;
    case 2:
        vb::ShowHelpTopic("Quorv.chm", "UsingOtherDeleteRecords.htm", this);
        break;
    default:
        break;
    }
}

void frmArchive::keyPressEvent(QKeyEvent* event) {
    // Help is the dialog's cancel button: Esc opens the help and the dialog stays.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the dialog, so the key must not reach the
        // base class.
        cmd_Click(2);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
