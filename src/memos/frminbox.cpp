/*
 * Runs the memo inbox dialog. It builds the search options, command buttons, folder list and
 * document list inside one frame and hands them to a QvDocumentsPane, which carries out the
 * listing, searching and document commands. Buttons and pop-up menu share index numbers, so both
 * end in qvcmd_Click. The controls must exist before the layout runs, and the pane must be loaded
 * before the saved state is put back. That state is one line of values read by position; its focus
 * value waits in FocusIndex until the dialog is first activated.
 */
#include "memos/frminbox.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/statefiles.h"
#include "core/ui/dialogkit.h"
#include "core/ui/statechoices.h"
#include "core/ui/styleform.h"
#include "core/textfiles.h"
#include "documents/ui/documentspane.h"
#include "memos/memoforms.h"
#include "platform/format.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/popupmenu.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/managerwindow.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modUI::TwipsRect;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Both the constructor's EnsureDataFolder and the pane's rootFolder take this name, so the folder
// made is the one the pane works in.
const QString kRoot = QStringLiteral("My Inbox");

// Twips of a widget's place inside its parent.
QPointF TwipsPos(const QWidget* w) { return {PixelsToTwipsX(w->x()), PixelsToTwipsY(w->y())}; }
} // namespace

// Builds in dependency order: controls and pane, menu, layout, first listing, then the saved state
// on top of it. Where the state gives nothing usable, such as a size that is not a number, the
// value set here stands.
frmInbox::frmInbox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInbox"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(modUI::LoadResPicture(104, true)));
    // At least 8550 by 5685 twips with the borders and title bar.
    setMinimumSize(TwipsToPixelsX(8430), TwipsToPixelsY(5280));
    // Opens at the smallest size; RestoreState, further down, may enlarge it.
    resize(minimumSize());
    BuildControls();
    BuildPopupMenu();
    // Called directly because Qt holds back the resize event of a widget not yet shown, and the
    // controls should have their places before then.
    Form_Resize();
    m_hotKeys = modDialogKit::StyleDialog(this);
    setWindowTitle(QStringLiteral("Memo Inbox - ") + vb::Format(vb::Variant(vb::Today()), QStringLiteral("Long Date")));

    modFileIO::EnsureDataFolder(kRoot);
    // The flag belongs to the whole program, so the value found is put back afterwards instead of
    // plain false. If the dialog is built while the flag is already true, it stays true.
    const bool was = modMain::gbMainLoading;
    modMain::gbMainLoading = true;  // setting the type and month lists nothing yet
    m_pane->Load();
    // A memo's date shows whole however narrow the list opens; a long name shortens.
    qvlv[400]->setLeastColumnTexts({QString(), QString(), QStringLiteral("12/28/2026")});
    modMain::gbMainLoading = was;
    // Comes after the flag is put back, so this first listing is not held off as the loading steps
    // above are.
    m_pane->OptionClick(QvDocumentsPane::All);
    // Row 0 is chosen if the folder list has rows and another row, or none, is current. An empty
    // list is left alone.
    if (qvlst->ListCount() > 0 && qvlst->ListIndex() != 0)
        qvlst->setListIndex(0);
    // Comes after the lists are filled, because it picks the type by its row number and the memo
    // from the rows listed.
    RestoreState();

    // Remembers the control that last had the focus, for the state file. The new focus widget is
    // null when the program loses the focus, and may lie in another window; both cases leave the
    // remembered control as it was. OwningControl turns an inner widget into the control it is
    // part of.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now))
            if (QWidget* owner = modControls::OwningControl(now, this); owner && owner != this)
                m_lastFocused = owner;
    });
}

// Runs before the QWidget base deletes the child widgets, so StateValues can still read them. A
// dialog that was built but not shown writes nothing and leaves the earlier state file as it is.
frmInbox::~frmInbox() {
    // The unload writes the state, whatever closed the dialog.
    if (m_shown)
        WriteStateFile();
}

void frmInbox::BuildControls() {
    fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setGeometry(TwipsRect(120, 60, 8055, 4140));
    // Lets eventFilter see right clicks on the bare frame between the controls.
    fra->installEventFilter(this);

    const auto place = [this](QvControl* c, const QString& name, QRect r, long help, int tab) {
        c->setObjectName(name);
        c->setGeometry(r);
        // These numbers start at 1 and are also what the state file keeps for the focus, so 0 is
        // free to mean no control. Renumbering would send a saved focus to a different control.
        c->setTabIndex(tab);
        modDialogKit::AnswerWhatsThis(c, help);
        // The window's menu, which offers What's This for the control, is the only one.
        c->setShowWhatsThisMenu(false);
        connect(c, &QvControl::MouseUp, this, [this, c](int16_t& b, int16_t&, float& x, float& y) {
            // Date box, label and both lists open the menu 30 twips further right and down; option
            // buttons, command buttons, combo and text box open it right at the pointer.
            const bool nudge = qobject_cast<QvDT3*>(c) || qobject_cast<QvLabel3*>(c) || qobject_cast<QvList3*>(c) ||
                               qobject_cast<QvLV3*>(c);
            ControlMouseUp(c, b, x, y, nudge);
        });
    };
    const auto option = [&](int index, const QString& caption, const QString& tip, QRect r, long help, int tab) {
        auto* o = new QvOpt3(fra);
        o->setCaption(caption);
        o->setToolTipText(tip);
        place(o, QStringLiteral("qvopt(%1)").arg(index), r, help, tab);
        qvopt[index] = o;
    };
    const auto button = [&](int index, const QString& caption, const QString& tip, QRect r, long help, int tab) {
        auto* b = modDialogKit::MakeButton(fra, QStringLiteral("qvcmd(%1)").arg(index), caption);
        b->setToolTip(tip);
        place(b, b->objectName(), r, help, tab);
        // The index is captured by value, since the click comes long after this helper has
        // returned.
        connect(b, &QvControl::Click, this, [this, index] { qvcmd_Click(index); });
        qvcmd[index] = b;
    };

    option(400, QStringLiteral("&All Documents"), QStringLiteral("List all in folder"), TwipsRect(240, 180, 2295, 255),
           21101, 1);
    // All Documents is the starting choice, so the month, type and search text boxes below start
    // disabled.
    qvopt[400]->setValue(true);
    option(401, QStringLiteral("Sear&ch By Date && Type"), QStringLiteral("List by date and type"),
           TwipsRect(240, 540, 2655, 255), 21102, 2);
    qvdt[400] = new QvDT3(fra);
    qvdt[400]->setDateFormat(3);
    qvdt[400]->setCustomFormat(QStringLiteral("MMMM yyyy"));
    qvdt[400]->setEnabled(false);
    place(qvdt[400], QStringLiteral("qvdt(400)"), TwipsRect(480, 840, 2295, 375), 21103, 3);
    qvcbol[400] = new QvCboList3(fra);
    qvcbol[400]->setEnabled(false);
    place(qvcbol[400], QStringLiteral("qvcbol(400)"), TwipsRect(480, 1290, 2295, 375), 21104, 4);
    option(402, QStringLiteral("Search for te&xt"), QStringLiteral("Full-text search"), TwipsRect(240, 1800, 2295, 255),
           21105, 5);
    qvtxt[400] = new QvText3(fra);
    qvtxt[400]->setEnabled(false);
    place(qvtxt[400], QStringLiteral("qvtxt(400)"), TwipsRect(480, 2100, 2295, 375), 21106, 6);
    button(405, QStringLiteral("Searc&h"), QStringLiteral("Start search"), TwipsRect(480, 2580, 1095, 420), 21107, 7);
    button(406, QStringLiteral("Rese&t"), QStringLiteral("Reset search"), TwipsRect(1680, 2580, 1095, 420), 21108, 8);
    button(407, QStringLiteral("&Send Memo..."), QStringLiteral("Send internal memo..."),
           TwipsRect(480, 3240, 2295, 420), 21100, 9);
    button(400, QStringLiteral("O&pen"), QStringLiteral("Open document"), TwipsRect(3000, 180, 1815, 420), 21109, 10);
    button(401, QStringLiteral("De&lete"), QStringLiteral("Delete document"), TwipsRect(3000, 660, 1815, 420), 21110, 11);
    button(402, QStringLiteral("&Rename/Send..."), QStringLiteral("Rename/move document..."),
           TwipsRect(3000, 1140, 1815, 420), 21111, 12);
    button(403, QStringLiteral("&Browse  List"), QStringLiteral("Browse list index"), TwipsRect(3000, 1620, 1815, 420),
           21112, 13);
    button(404, QStringLiteral("Bro&wse Folder"), QStringLiteral("Browse folder index"),
           TwipsRect(3000, 2100, 1815, 420), 21113, 14);

    qvlbl[401] = new QvLabel3(fra);
    qvlbl[401]->setCaption(QStringLiteral("&Folders:"));
    place(qvlbl[401], QStringLiteral("qvlbl(401)"), TwipsRect(5040, 180, 2895, 255), 21114, 15);
    qvlst = new QvList3(fra);
    place(qvlst, QStringLiteral("qvlst"), TwipsRect(5040, 480, 2895, 1455), 21114, 16);
    qvlbl[400] = new QvLabel3(fra);
    qvlbl[400]->setCaption(QStringLiteral("Documents:"));
    place(qvlbl[400], QStringLiteral("qvlbl(400)"), TwipsRect(5040, 1980, 2895, 255), 21115, 17);
    qvlv[400] = new QvLV3(fra);
    qvlv[400]->setFullRowSelect(true);
    // The memo the commands act on stays marked while the focus is on a button.
    qvlv[400]->setHideSelection(false);
    place(qvlv[400], QStringLiteral("qvlv(400)"), TwipsRect(5040, 2280, 2895, 1770), 21115, 18);

    const QStringList captions{QStringLiteral("&Done"), QStringLiteral("&Help")};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QStringLiteral("cmd(%1)").arg(i));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in
        // another control could then click Done or Help.
        cmd[i]->setAutoDefault(false);
        cmd[i]->resize(TwipsToPixelsX(1095), TwipsToPixelsY(375));
        // Gives Done 19 and Help 20, following on from 1 to 18 inside the frame.
        modControls::SetControlTabIndex(cmd[i], 19 + i);
    }
    connect(cmd[0], &QPushButton::clicked, this, [this] { hide(); done(QDialog::Accepted); });
    connect(cmd[1], &QPushButton::clicked, this, [] {
        vb::ShowHelpTopic(QStringLiteral("Quorv.chm"), QStringLiteral("UsingOtherMessaging.htm"));
    });

    // Tab order as numbered: each label before the list it names.
    QList<QWidget*> order{qvopt[400], qvopt[401], qvdt[400], qvcbol[400], qvopt[402], qvtxt[400], qvcmd[405],
                          qvcmd[406], qvcmd[407], qvcmd[400], qvcmd[401], qvcmd[402], qvcmd[403], qvcmd[404],
                          qvlbl[401], qvlst, qvlbl[400], qvlv[400], cmd[0], cmd[1]};
    // Qt links two widgets at a time, so the pairs must be joined from first to last: 1 to 2, then
    // 2 to 3. Another sequence would break links already made.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    modControls::EndRolloversOnMouseMove(this, {fra, qvcbol[400], qvdt[400], qvlst, qvlv[400], qvopt[400], qvopt[401],
                                                qvopt[402], qvcmd[400], qvcmd[401], qvcmd[402], qvcmd[403], qvcmd[404],
                                                qvcmd[405], qvcmd[406], qvcmd[407]});

    // The pane works on these same widgets, not on its own, so they must be made before it. Send
    // Memo, qvcmd(407), is not handed over; the dialog runs that command itself.
    DocumentsPaneControls c;
    c.all = qvopt[400];
    c.byType = qvopt[401];
    c.byText = qvopt[402];
    c.month = qvdt[400];
    c.type = qvcbol[400];
    c.findText = qvtxt[400];
    c.folders = qvlst;
    c.countLabel = qvlbl[400];
    c.list = qvlv[400];
    c.open = qvcmd[400];
    c.remove = qvcmd[401];
    c.renameSend = qvcmd[402];
    c.browseList = qvcmd[403];
    c.browseFolder = qvcmd[404];
    c.search = qvcmd[405];
    c.clear = qvcmd[406];
    DocumentsPaneTexts texts;
    texts.rootFolder = kRoot;
    texts.typeModule = QStringLiteral("Memos");
    texts.index.title = QStringLiteral("Message Index");
    texts.index.styleKind = QStringLiteral("memoindex");
    texts.index.frameTitle = QStringLiteral("Memos");
    texts.index.relativeBody = true;
    texts.index.indexHead.breakAfterHtmlHead = true;
    texts.index.indexHead.breakAfterStyles = true;
    texts.index.frameHead.breakAfterHtmlHead = true;
    texts.monthResetsType = true;
    texts.deleteKind = QStringLiteral("Memo");
    texts.blankSearchRefused = true;
    texts.emptySearchMessage = QStringLiteral("Invalid search string.") + kCrLf + kCrLf +
                               QStringLiteral("An empty search string is not allowed.   ") + kCrLf + kCrLf +
                               QStringLiteral("Type a valid search string and try again.   ") + kCrLf + kCrLf;
    texts.nothingToBrowseMessage = QStringLiteral("Unable to navigate list.") + kCrLf + kCrLf +
                                   QStringLiteral("You do not have any memos to browse.   ") + kCrLf + kCrLf + kCrLf;
    texts.noFolderMessage = QStringLiteral("Unable to navigate list.") + kCrLf + kCrLf +
                            QStringLiteral("Invalid folder selection.  Select folder   ") + kCrLf +
                            QStringLiteral("and try again.") + kCrLf + kCrLf + kCrLf;
    m_pane = new QvDocumentsPane(this, c, texts);
    // Pasted text loses the characters the keyboard refuses: the search is kept in separated state values.
    connect(qvtxt[400], &QvControl::Change, this, [this] {
        // Removes the three characters wherever they stand, so "it's|here" becomes "itshere". The
        // text is set again only if one was found; should that raise Change once more, the second
        // pass finds none and stops there.
        QString text = qvtxt[400]->Text();
        if (text.contains(QLatin1Char('\'')) || text.contains(QLatin1Char('`')) || text.contains(QLatin1Char('|'))) {
            text.remove(QLatin1Char('\'')).remove(QLatin1Char('`')).remove(QLatin1Char('|'));
            qvtxt[400]->setText(text);
        }
    });
}

void frmInbox::BuildPopupMenu() {
    mnuPopupMain = new QMenu(QStringLiteral("Popup"), this);
    mnuPopupMain->setObjectName(QStringLiteral("mnuPopupMain"));
    // Numbers 0 to 2 are search modes and 400 to 404 and 407 are the numbers of the matching
    // buttons. Here 405 is a separator, although qvcmd_Click knows 405 as Search; separators are
    // not connected, so the two do not meet.
    const QList<std::pair<int, QString>> items{
        {0, QStringLiteral("&All Documents")},       {1, QStringLiteral("&Search By Date/Type...")},
        {2, QStringLiteral("&Full-Text Search...")}, {3, QStringLiteral("-")},
        {400, QStringLiteral("D&isplay Document")},  {401, QStringLiteral("&Delete Document")},
        {402, QStringLiteral("Rename/Send...")},      {403, QStringLiteral("&Navigate Document List")},
        {404, QStringLiteral("Na&vigate Folder")},   {405, QStringLiteral("-")},
        {407, QStringLiteral("&Send Memo...")},      {408, QStringLiteral("-")},
        {409, QStringLiteral("&What's This?")},
    };
    for (const auto& [index, caption] : items) {
        QAction* a = caption == QStringLiteral("-") ? mnuPopupMain->addSeparator() : mnuPopupMain->addAction(caption);
        // Separators are stored too, because ShowPopupMenu hides number 408 together with What's
        // This.
        mnuPopup[index] = a;
        if (caption == QStringLiteral("-"))
            continue;
        // The index is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(a, &QAction::triggered, this, [this, index = index] {
            // The cast relies on the pane's Mode values running in the menu's order, by all, by
            // type, by text. Renumbering either side would make a menu line choose the wrong mode.
            if (index <= 2)
                m_pane->SetMode(QvDocumentsPane::Mode(index));
            else if (index == 409) {
                // The target may be null, when the menu was opened on bare frame, or gone by now;
                // the cast then gives null and nothing happens.
                if (auto* c = qobject_cast<QvControl*>(PopupTarget.data()))
                    c->FireWhatsThis();
            } else
                qvcmd_Click(index);
        });
    }
}

// ---- Commands ----

void frmInbox::qvcmd_Click(int index) {
    // Takes clicks from the buttons and from the pop-up menu alike; a number without a case does
    // nothing.
    switch (index) {
    case 400: m_pane->Open(); break;
    case 401: m_pane->Delete(); break;
    case 402: m_pane->RenameSend(); break;
    case 403: BrowseDocumentList(); break;
    case 404: BrowseAllDocuments(); break;
    case 405: m_pane->Search(); break;
    case 406: m_pane->Clear(); break;
    case 407: modProbDomainMail::SendMemo(this); break;
    default: break;
    }
}

void frmInbox::BrowseDocumentList() { m_pane->BrowseDocumentList(); }

void frmInbox::BrowseAllDocuments() { m_pane->BrowseFolder(); }

void frmInbox::UpdateFileButtonState() {
    if (m_pane)
        m_pane->UpdateFileButtonState();
}

void frmInbox::DoPreviousDocumentSearch() {
    if (m_pane)
        m_pane->DoPreviousDocumentSearch();
}

// ---- Pop-up menu ----

void frmInbox::ShowPopupMenu(float xTwips, float yTwips) {
    auto* target = qobject_cast<QvControl*>(PopupTarget.data());
    const bool help = target && target->WhatsThisHelpId() > 0;
    mnuPopup[408]->setVisible(help);
    mnuPopup[409]->setVisible(help);
    // Copied from the buttons at each opening, so the menu does not offer a command whose button
    // is disabled at that moment.
    for (int i = 400; i <= 404; ++i)
        mnuPopup[i]->setEnabled(qvcmd[i]->isEnabled());
    mnuPopup[407]->setEnabled(qvcmd[407]->isEnabled());
    for (int i = 0; i <= 2; ++i)
        mnuPopup[i]->setEnabled(true);
    vb::PopupMenu(mnuPopupMain, mapToGlobal(QPoint(TwipsToPixelsX(xTwips), TwipsToPixelsY(yTwips))));
}

void frmInbox::ControlMouseUp(QWidget* control, int16_t button, float x, float y, bool nudge) {
    if (button != modControls::vbRightButton)
        return;
    PopupTarget = control;
    // Three offsets add up: frame in dialog, control in frame, pointer in control. A click at 100,
    // 100 in the folder list gives 120 + 5040 + 100 + 30 = 5290 across and 60 + 480 + 100 + 30 =
    // 670 down. This holds for direct children of the frame.
    const QPointF frame = TwipsPos(fra), at = TwipsPos(control);
    const float extra = nudge ? 30.0F : 0.0F;
    ShowPopupMenu(float(frame.x() + at.x() + x + extra), float(frame.y() + at.y() + y + extra));
}

void frmInbox::AppsKey() {
    // The focus may be on an inner widget of a control, so the control that owns it is looked up.
    // Focus outside the dialog gives null and opens the general menu near the top left corner.
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = focus && isAncestorOf(focus) ? modControls::OwningControl(focus, this) : nullptr;
    if (control == qvtxt[400])
        return;  // the text box keeps its own menu
    if (!control || control == this) {
        PopupTarget = nullptr;
        ShowPopupMenu(120, 120);
        return;
    }
    auto* c = qobject_cast<QvControl*>(control);
    // With no help number, or on Done and Help, which are plain push buttons and fail the cast,
    // the target is cleared and the menu comes up without What's This.
    PopupTarget = c && c->WhatsThisHelpId() > 0 ? control : nullptr;
    const QPointF at = TwipsPos(control);
    // Controls in the frame need the frame's position added: the folder list gives 120 + 5040 +
    // 120 = 5280 across and 60 + 480 + 120 = 660 down. Done and Help sit on the dialog itself, so
    // their own position is enough.
    if (fra->isAncestorOf(control)) {
        const QPointF frame = TwipsPos(fra);
        ShowPopupMenu(float(frame.x() + at.x() + 120), float(frame.y() + at.y() + 120));
    } else {
        ShowPopupMenu(float(at.x()), float(at.y()));
    }
}

bool frmInbox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fra && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            // No control was hit, so an earlier target is dropped; otherwise What's This would
            // explain the control of a previous right click.
            PopupTarget = nullptr;
            const QPointF frame = TwipsPos(fra);
            ShowPopupMenu(float(frame.x() + PixelsToTwipsX(m->position().x())),
                          float(frame.y() + PixelsToTwipsY(m->position().y())));
            return true;
        }
    }
    // The dialog sees keys before its controls: the Apps key opens its menu.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat() &&
        modControls::PressedIn(static_cast<QKeyEvent*>(event), this)) {
        AppsKey();
        return true;
    }
    // The watched widget does not get the press either; the menu waits for the release above.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu)
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmInbox::mouseMoveEvent(QMouseEvent* event) {
    modControls::EndRollovers(this, nullptr);
    QDialog::mouseMoveEvent(event);
}

// ---- Layout, activation ----

void frmInbox::Form_Resize() {
    if (isMinimized() || !fra)
        return;
    // The rules measure the whole window: the client area plus the borders and title bar.
    const float w = PixelsToTwipsX(width()) + 120, h = PixelsToTwipsY(height()) + 405;
    // At the smallest size w is 8430 + 120 = 8550 and h is 5280 + 405 = 5685, so the frame becomes
    // 8175 by 4545 twips.
    fra->setGeometry(TwipsRect(120, 60, int(w - 375), int(h - 1140)));
    // The folder list keeps its height and grows in width alone; the document list below takes
    // both the extra width and the extra height.
    qvlst->setGeometry(TwipsRect(5040, 480, int(w - 5535), int(PixelsToTwipsY(qvlst->height()))));
    qvlv[400]->setGeometry(TwipsRect(5040, 2280, int(w - 5535), int(h - 3510)));
    // Help is placed first, against the bottom right corner, because Done is then set 60 twips to
    // its left from Help's new position.
    cmd[1]->move(TwipsToPixelsX(w - 1470), TwipsToPixelsY(h - 1015));
    cmd[0]->move(cmd[1]->x() - cmd[0]->width() - TwipsToPixelsX(60), cmd[1]->y());
}

void frmInbox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmInbox::showEvent(QShowEvent* event) {
    m_shown = true;
    QDialog::showEvent(event);
    // The search is recursive, so inner widgets of the controls are covered too. Repeating it at a
    // later show does no harm: Qt moves a filter that is already installed instead of adding it
    // twice.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmInbox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; the test lets just
    // the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
}

// Gives the focus back to the control saved last time. It cannot be done in RestoreState, which
// runs in the constructor while the controls are not yet visible.
void frmInbox::Activate() {
    if (FocusIndex == 0)
        return;
    for (QWidget* w : modControls::WindowControls(this)) {
        if (modControls::ControlTabIndex(w) == FocusIndex && w->isEnabled() && w->isVisible()) {
            w->setFocus();
            break;
        }
    }
    // Used up even if no enabled, visible control had the number, so later activations leave the
    // focus where the user put it.
    FocusIndex = 0;
}

// ---- State file ----

QString frmInbox::StateFileName() { return modUI::GetUserStateFileName(QStringLiteral("QuorvMemoInbox")); }

// The order is the file format: RestoreState reads by position, from 0 for the focus number to 10
// and 11 for width and height. A value inserted or moved here must be moved there as well.
QStringList frmInbox::StateValues() const {
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    QString tab = QStringLiteral("0");
    // Stays "0", meaning no focus to restore, when no control had the focus or the last one is
    // gone or has no tab index.
    if (m_lastFocused)
        if (const auto t = modControls::ControlTabIndex(m_lastFocused))
            tab = QString::number(*t);
    QString month;
    // A value that does not parse as a date is saved as an empty text.
    if (const auto d = vb::ParseDate(vb::TextOf(qvdt.at(400)->Value())))
        month = modShell::StateDateText(d->toQDate());
    QStringList v;
    // A missing search is written as an empty text so that the values after it keep their
    // positions. The sizes include 120 and 405 twips for borders and title bar, which RestoreState
    // takes off again: 8430 is saved as 8550.
    v << tab << flag(qvopt.at(400)->Value()) << flag(qvopt.at(401)->Value()) << flag(qvopt.at(402)->Value()) << month
      << QString::number(qvcbol.at(400)->ListIndex()) << modUI::StateRowValue(qvlv.at(400))
      << qvtxt.at(400)->Text()
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString())
      << QString::number(qvlst->ListIndex()) << QString::number(double(PixelsToTwipsX(width()) + 120))
      << QString::number(double(PixelsToTwipsY(height()) + 405));
    return v;
}

void frmInbox::WriteStateFile() {
    // Writes once in the dialog's life; further calls return here, so the values of the first call
    // are the ones kept.
    if (m_stateWritten)
        return;
    m_stateWritten = true;
    modFileIO::WriteTextFile(modUI::MakeStateLine(StateValues()), modMain::gstrDataPath + QLatin1Char('/') + StateFileName());
}

void frmInbox::RestoreState() {
    modShell::StateReader reader(modUI::ReadStateFile(StateFileName()), StateFileName());
    reader.Run(
        [this](modShell::StateReader& s) {
            // Just stored here; Activate moves the focus later.
            FocusIndex = s.Int(0);
            qvcbol[400]->setListIndex(int16_t(s.Int(5)));
            qvtxt[400]->setText(s.Text(7));
            // The first flag that is true wins. If none is, the mode set by the constructor stays.
            if (s.Bool(1))
                m_pane->SetMode(QvDocumentsPane::All);
            else if (s.Bool(2))
                m_pane->SetMode(QvDocumentsPane::ByType);
            else if (s.Bool(3))
                m_pane->SetMode(QvDocumentsPane::ByText);
            // The search names the folder it listed, chosen again by that name:
            // its place moves as assistants come and go.
            const bool folderBack = m_pane->RestoreSearch(s.Text(8));
            {
                // The saved listing stands; the month is only put back.
                const bool was = modMain::gbMainLoading;
                // The same program-wide flag as in the constructor, again put back to the value
                // found.
                modMain::gbMainLoading = true;
                qvdt[400]->setValue(vb::Variant(vb::Date::fromQDate(s.Date(4))));
                modMain::gbMainLoading = was;
            }
            // The memo by its file, wherever that folder now lists it; with the
            // folder gone the listing's own row stays.
            if (folderBack)
                modUI::SelectStateRow(*qvlv[400], s.Text(6));
            bool okW = false, okH = false;
            const double w = s.Text(10).toDouble(&okW), h = s.Text(11).toDouble(&okH);
            // Both numbers must be readable, or the size stays as it was. Qt does not let resize
            // go below the minimum size, so a smaller saved size opens at the minimum.
            if (okW && okH)
                resize(TwipsToPixelsX(w - 120), TwipsToPixelsY(h - 405));
        },
        this);
}
