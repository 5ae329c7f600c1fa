/*
 * Shows one time sheet entry as read-only text in a small fixed-size dialog. The constructor lays
 * out a frame, one label and an OK button; InitForm then fetches the entry's text by id and puts
 * it into the label. The button, or the O key on its own, closes the dialog.
 */
#include "assistant/frmtimesheetentrydetails.h"

#include "controls/captiontext.h"
#include "controls/qvlabel3.h"
#include "core/sessionuser.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "model/payroll/timesheetentry.h"
#include "platform/ui/fixedborder.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

frmTimeSheetEntryDetails::frmTimeSheetEntryDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTimeSheetEntryDetails"));
    setWindowTitle(QStringLiteral("Time Sheet Viewer"));
    vb::SetFixedBorder(this);
    // All positions are in twips and must fit one another: the frame ends at 3852, above the
    // button at 4000, which ends at 4372 inside the height of 4500.
    const QRect window = modUI::TwipsRect(0, 0, 4095, 4500);
    setFixedSize(window.size());
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setGeometry(modUI::TwipsRect(120, 0, 3852, 3852));
    qvlbl = new QvLabel3(fra);
    qvlbl->setObjectName(QStringLiteral("qvlbl"));
    // A fixed place that carries the whole entry: sized to its text, it would
    // keep the width of "Details..." and wrap the entry into a narrow column.
    qvlbl->setAutoSize(false);
    qvlbl->setWordWrap(true);
    qvlbl->setGeometry(modUI::TwipsRect(120, 240, 3612, 3492));
    qvlbl->setCaption(QStringLiteral("Details..."));
    qvlbl->setRolloverActive(false);
    cmd = new QPushButton(QStringLiteral("&OK"), this);
    cmd->setObjectName(QStringLiteral("cmd"));
    cmd->setGeometry(modUI::TwipsRect(1560, 4000, 975, 372));
    cmd->setDefault(true);
    connect(cmd, &QPushButton::clicked, this, &QDialog::accept);
    modControls::SetControlTabIndex(cmd, 0);
    // No hot key object is passed; keyReleaseEvent handles the single letter itself.
    modUI::StyleForm(this, nullptr);
    if (modMain::gstrCurrentUser.compare(QStringLiteral("Master"), Qt::CaseInsensitive) != 0) {
        setProperty("HelpContextID", 20014);
        setWindowIcon(QIcon(modUI::LoadResPicture(1007, true)));
    } else {
        setWindowIcon(QIcon(modUI::LoadResPicture(1002, true)));
    }
}

// Text that comes back is shown even if some values were unreadable, and those are then named in a
// message. If there is no text and the read did not fail, the caption stays as it was.
void frmTimeSheetEntryDetails::InitForm(const QString& rcsID) {
    bool read = true;
    QStringList unread;
    if (const auto text = modTimeSheetEntry::EntryDetailsText(rcsID, &read, &unread)) {
        qvlbl->setCaption(modControls::LiteralCaption(*text));
        if (!unread.isEmpty())
            modValidation::ShowUnableToRead(modValidation::UnreadValuesText(QStringLiteral("time sheet entry"), unread));
    } else if (!read) {
        // No other entry's text stands for this one.
        qvlbl->setCaption(QString());
        modValidation::ShowUnableToRead(QStringLiteral("time sheet entry"),
                                        {"The time sheet entry could not be read   ", "from your records."});
    }
}

// Auto-repeat is ignored, so a held key does not count as a release. Key_O matches with or without
// Shift.
void frmTimeSheetEntryDetails::keyReleaseEvent(QKeyEvent* event) {
    // The O of "&OK" anywhere in the dialog presses OK.
    if (event->key() == Qt::Key_O && cmd->isEnabled() && cmd->isVisible() && !event->isAutoRepeat() &&
        modControls::PressedIn(event, this)) {
        cmd->setFocus();
        cmd->click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
