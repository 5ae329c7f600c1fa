#include "recruiting/window/frminterview.h"

#include "controls/captiontext.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/dialogkit.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/textfiles.h"
#include "documents/htmlhelp.h"
#include "platform/msgbox.h"
#include "recruiting/sheetcontrols.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace modRecruiting {

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kStateFile = QStringLiteral("QuorvInterview.tmp");
// The border and caption the outer size adds to the client area (twips).
constexpr int kBorderW = 120, kBorderH = 465;
// The longest question of the sample sheets, and the questions the list shows at once.
const char* const kLongQuestion = "1.  Are you still looking for work as a personal care assistant?";
constexpr int kQuestionsShown = 8;

// The client size the dialog opens with when no place was kept: the design size,
// made as wide as shows a long question whole in the question column (half the
// sheet less 160 twips) and as high as shows kQuestionsShown rows under the
// heading in the list (0.7 of the sheet), at the list's font; within the screen.
QSize OpeningSize(const QTreeWidget* list) {
    const QFontMetrics fm(list->font());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const double question = PixelsToTwipsX(fm.horizontalAdvance(QString::fromLatin1(kLongQuestion)) + 2 * margin + 2);
    const double sheetW = 2 * (question + 160);
    const double outerW = sheetW + 600;
    const double row = PixelsToTwipsY(std::max(fm.height(), fm.lineSpacing()) + 6);
    const double listH = (kQuestionsShown + 1) * row + 120;
    const double outerH = listH / 0.7 + 1225 + 480;
    QSize size(TwipsToPixelsX(std::max(7710.0, outerW - kBorderW)), TwipsToPixelsY(std::max(4770.0, outerH - kBorderH)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}
} // namespace

frmInterview::frmInterview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInterview"));
    setWindowTitle(QStringLiteral("Telephone Interviewer"));
    setWindowIcon(QIcon(modUI::LoadResPicture(1004, true)));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowContextHelpButtonHint));
    resize(TwipsToPixelsX(7710), TwipsToPixelsY(4770));
    fra = new QGroupBox(QStringLiteral("&Interviewing"), this);
    fra->setObjectName(QStringLiteral("fra"));
    qvInterview = new aoInterview(fra);
    qvInterview->setObjectName(QStringLiteral("qvInterview"));
    // Platform buttons: each one's access key presses it. None is the default
    // button; Esc presses Help (the dialog's own key handling).
    const char* captions[] = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        cmd[i] = modDialogKit::MakeCommandButton(this, QStringLiteral("cmd(%1)").arg(i), QString::fromLatin1(captions[i]));
        cmd[i]->resize(TwipsToPixelsX(975), TwipsToPixelsY(372));
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { Click(i); });
    }
    modDialogKit::NumberTabIndexes({qvInterview, cmd[0], cmd[1], cmd[2]});
    connect(qvInterview, &QvControl::WhatsThis, this, [this](float& x, float& y) {
        modHTMLHelp::ShowWhatsThisPopup(this, qvInterview->WhatsThisHelpId(), x, y);
    });
    m_hotKeys = modDialogKit::StyleDialog(this);
    for (auto& [i, b] : cmd)
        modDialogKit::SetGreyButtonFace(b);
    // The frame's own caption font; the sheet inside keeps the dialog's font
    // (a frame's font is its caption's only).
    QFont sheetFont = qvInterview->font();
    sheetFont.setBold(false);
    sheetFont.setItalic(false);
    QFont f(QStringLiteral("Verdana"), 11);
    f.setBold(true);
    f.setItalic(true);
    fra->setFont(f);
    qvInterview->setFont(sheetFont);
    // The white caption stands on the scheme's title colour: on the light
    // window face alone it could not be read.
    const QColor titleBack = modControls::VbColorToQColor(modUI::SchemeValues(modMain::gintColorScheme).titleBack);
    fra->setStyleSheet(QStringLiteral("QGroupBox { color: white; } QGroupBox::title { background-color: %1; "
                                      "padding: 0px 4px; }")
                           .arg(titleBack.name()));
    resize(OpeningSize(qvInterview->List()));
    Form_Resize();
}

frmInterview::~frmInterview() { WriteState(); }

void frmInterview::SetInterview(const QString& sheet, const QString& name) {
    fra->setTitle(modControls::LiteralCaption(name));
    qvInterview->ClearInterviewSheet();
    qvInterview->ClearUndoBuffer();
    qvInterview->setCompleted(true);
    qvInterview->setEditMode(true);
    qvInterview->SetInterviewSheet(sheet);
    qvInterview->SetIntervieweeNameAndDate(name);
}

QString frmInterview::GetInterview() const { return qvInterview->GetInterviewSheet(); }

bool frmInterview::RestoreState() {
    const QStringList v = modUI::ReadStateFile(kStateFile);
    bool ok = v.size() == 5;
    double n[4] = {0, 0, 0, 0};
    for (int i = 0; ok && i < 4; ++i)
        n[i] = v[i].trimmed().toDouble(&ok);
    if (ok && (n[2] <= 0 || n[3] <= 0))
        ok = false;
    if (!ok) {
        modUI::DeleteStateFile(kStateFile);
        unsetCursor();
        return false;
    }
    QRect r(TwipsToPixelsX(n[0]), TwipsToPixelsY(n[1]), TwipsToPixelsX(n[2] - kBorderW),
            TwipsToPixelsY(n[3] - kBorderH));
    // Kept on the screen: a place saved on another screen or a larger one comes back inside this one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        r.setWidth(std::min(r.width(), avail.width()));
        r.setHeight(std::min(r.height(), avail.height()));
        r.moveLeft(std::clamp(r.left(), avail.left(), avail.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), avail.top(), avail.bottom() - r.height() + 1));
    }
    move(r.topLeft());
    resize(r.size());
    return true;
}

QString frmInterview::StateLine() const {
    const QStringList values = {QString::number(qRound(PixelsToTwipsX(x()))), QString::number(qRound(PixelsToTwipsY(y()))),
                                QString::number(qRound(PixelsToTwipsX(width())) + kBorderW),
                                QString::number(qRound(PixelsToTwipsY(height())) + kBorderH)};
    return modUI::MakeStateLine(values);
}

void frmInterview::WriteState() const {
    modFileIO::WriteTextFile(StateLine(), modMain::gstrDataPath + QLatin1Char('/') + kStateFile);
}

void frmInterview::Form_Resize() {
    if (isMinimized())
        return;
    double W = PixelsToTwipsX(width()) + kBorderW, H = PixelsToTwipsY(height()) + kBorderH;
    if (W < 2880 || H < 2880) {
        W = std::max(W, 2880.0), H = std::max(H, 2880.0);
        resize(TwipsToPixelsX(W - kBorderW), TwipsToPixelsY(H - kBorderH));
    }
    fra->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(60), TwipsToPixelsX(W - 360), TwipsToPixelsY(H - 1225));
    qvInterview->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(360), TwipsToPixelsX(W - 360 - 240),
                             TwipsToPixelsY(H - 1225 - 480));
    cmd[0]->move(TwipsToPixelsX(W - 3280), TwipsToPixelsY(H - 1060));
    cmd[1]->move(cmd[0]->x() + cmd[0]->width() + TwipsToPixelsX(60), cmd[0]->y());
    cmd[2]->move(cmd[1]->x() + cmd[1]->width() + TwipsToPixelsX(60), cmd[1]->y());
}

void frmInterview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmInterview::showEvent(QShowEvent* event) {
    Response.clear();
    m_closingByCode = false;
    QDialog::showEvent(event);
}

bool frmInterview::ConfirmDiscard() {
    return vb::MsgBox("Confirm discard interview." + kCrLf + kCrLf + "Are you sure you want to discard this   " +
                          kCrLf + "interview?" + kCrLf + kCrLf,
                      vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

void frmInterview::Click(int index) {
    switch (index) {
    case 0:
        Response = QStringLiteral("OK");
        m_closingByCode = true;
        hide();
        done(QDialog::Accepted);
        break;
    case 1:
        if (!ConfirmDiscard())
            return;
        Response = QStringLiteral("Cancel");
        m_closingByCode = true;
        hide();
        done(QDialog::Rejected);
        break;
    case 2:
        modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(this), QStringLiteral("Quorv.chm"),
                                   QStringLiteral("UsingOtherTelephoneInterviewer.htm"));
        break;
    default:
        break;
    }
}

void frmInterview::closeEvent(QCloseEvent* event) {
    // The program's own closes (OK, a confirmed Cancel) mark themselves and ask
    // nothing; any other close is the user's (close box, system menu) and asks
    // first. The place is written in every case, also when the user keeps the dialog.
    if (!m_closingByCode && !ConfirmDiscard())
        event->ignore();
    else
        event->accept();
    WriteState();
}

void frmInterview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Click(2);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;  // no default button
    QDialog::keyPressEvent(event);
}

} // namespace modRecruiting
