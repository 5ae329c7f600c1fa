/*
 * Fills and shows a small read-only pop-up with a heading and a text. One path looks up a day's
 * plan, reduces it to the arrivals and departures of one assistant or of all, and reports whether
 * the day could be read; the other takes text that is already prepared. Both keep the text in
 * m_text as well as in the box, and a caller may read it back without showing the dialog.
 * ShowScheduleForDate runs the whole sequence: construct, fill, then show if the fill succeeded.
 */
#include "schedule/frmscheduleforday.h"

#include "controls/qvcmd3.h"
#include "core/sessionuser.h"
#include "core/ui/dialogkit.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/styleform.h"
#include "core/errorlog.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/sessiondata.h"
#include "platform/format.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

using modUI::TwipsRect;

frmScheduleForDay::frmScheduleForDay(QWidget* parent) : QDialog(parent) {
    setObjectName("frmScheduleForDay");
    setWindowTitle("Day Schedule");
    vb::SetFixedBorder(this);
    setFixedSize(TwipsRect(0, 0, 3735, 3345).size());
    const bool master = modMain::gstrCurrentUser.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0;
    setWindowIcon(QIcon(modUI::LoadResPicture(master ? 1000 : 1006, true)));
    if (!master)
        setProperty("HelpContextID", 20000);
    pic = new QFrame(this);
    pic->setObjectName("pic");
    pic->setGeometry(TwipsRect(120, 120, 3492, 2652));
    pic->setAutoFillBackground(true);
    QPalette white = pic->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    pic->setPalette(white);
    lbl = new QLabel(pic);
    lbl->setObjectName("lbl");
    lbl->move(TwipsRect(120, 0, 0, 0).topLeft());
    txt = new QPlainTextEdit(pic);
    txt->setObjectName("txt");
    txt->setGeometry(TwipsRect(600, 600, 2655, 1935));
    txt->setReadOnly(true);
    txt->setFrameShape(QFrame::NoFrame);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmd = modDialogKit::MakeCommandButton(this, "cmd", "&OK");
    cmd->setGeometry(TwipsRect(1380, 2880, 975, 372));
    connect(cmd, &QPushButton::clicked, this, [this] { accept(); });
    modDialogKit::NumberTabIndexes({txt, cmd});
    m_hotKeys = modDialogKit::StyleDialog(this);
    QFont f = txt->font();
    f.setPointSizeF(modMain::gsngFontSize > 0 ? modMain::gsngFontSize : 8.0);
    txt->setFont(f);
    QFont big = lbl->font();
    big.setPointSizeF(14);
    lbl->setFont(big);
}

bool frmScheduleForDay::DisplayScheduleForDate(const QString& Atten, const QString& date) {
    const std::optional<vb::Date> day = vb::ParseDate(date);
    // Text that is no date becomes the heading as it was given; the result is then still true,
    // with an empty text.
    lbl->setText(day ? vb::FormatDate(*day, QStringLiteral("mmm d, yyyy")) : date);
    lbl->adjustSize();
    txt->clear();
    // Cleared before the lookup, so an early return for an unreadable date or a day without a plan
    // leaves no text of an earlier call behind.
    m_text.clear();
    try {
        if (!day)
            return true;
        const std::optional<QString> plan = modProbDomainScheduleRoutines::FindDayPlan(*day);
        if (!plan)
            return true;
        m_text = modProbDomainScheduleRoutines::FormatScheduleByAssistant(Atten, *plan);
        txt->setPlainText(m_text);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A day that cannot be read is not an empty day.
        m_text.clear();
        txt->clear();
        modValidation::ShowUnableToRead(modProbDomainScheduleRoutines::DayScheduleUnreadText());
        return false;
    }
    // The focus is moved when the dialog is already on screen; during a fill before showing, the
    // button is not visible and this is skipped.
    if (cmd->isVisible())
        cmd->setFocus();
    return true;
}

void frmScheduleForDay::DisplayPreview(const QString& strPreviewText, const std::optional<QString>& strHeading) {
    lbl->setText(strHeading.value_or(QString()));
    lbl->adjustSize();
    // Without a heading the box starts higher, at 240 instead of 600 twips, and takes the room the
    // heading leaves free.
    txt->setGeometry(strHeading ? TwipsRect(840, 600, 2535, 1935) : TwipsRect(480, 240, 2535, 2175));
    m_text = strPreviewText;
    txt->setPlainText(m_text);
}

// Answers from m_text and not from the box, because QPlainTextEdit hands its text back with plain
// line feeds in place of CR LF.
QString frmScheduleForDay::Text() const {
    return m_text;
}

QString frmScheduleForDay::Heading() const {
    return lbl->text();
}

void frmScheduleForDay::keyPressEvent(QKeyEvent* event) {
    // OK is both the default and the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace modSchedule {

void ShowScheduleForDate(QWidget* owner, const QString& assistant, const QString& date) {
    QWidget* main = MainWindowOr(owner);
    frmScheduleForDay popup(main);
    bool read = false;
    {
        // The hourglass covers the reading alone: its block ends before the modal dialog waits for
        // the user.
        vb::Hourglass busy;
        read = popup.DisplayScheduleForDate(assistant, date);
    }
    if (!read)
        return;
    vb::ShowModal(&popup, main);
    if (owner)
        owner->repaint();
}

} // namespace modSchedule
