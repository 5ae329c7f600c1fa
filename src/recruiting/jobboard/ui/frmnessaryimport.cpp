/*
 * Builds the import dialog in code and turns its entries into a request address for
 * modNessary::RunImport. The constructor creates the controls and keeps them by index in maps that
 * the other methods look up. InitForm then picks the mode, fills the lists and sets the height,
 * and RestoreState belongs after it because it selects list entries by position. An Import button
 * checks the entries, builds the address and passes it with its frame's status label to the
 * dialog's RunImport, which supplies the hooks and records a confirmed run. WriteState saves the
 * fields once, on closing or destruction.
 */
#include "recruiting/jobboard/ui/frmnessaryimport.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/referencelists.h"
#include "core/statefiles.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "recruiting/jobboard/nessary.h"
#include "shell/shellservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>

using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modUI::TwipsRect;

namespace {
const QString kStateFile = QStringLiteral("QuorvNessaryImport.tmp");

// The layout in twips. The window's height counts its borders and title bar
// (405 twips), as the heights of the two modes and the Resize rule mean it.
const int kClientWidth = 6600;
// The frames leave 120 twips free on either side of the client area: 120 + 6360 + 120 = 6600.
const int kFrameWidth = 6360;
const int kBorderHeight = 405;
const int kScreenNameHeight = 2860;
const int kSearchResultsHeight = 4140;
// Both frames, one above the other, before a mode is chosen.
const int kDesignHeight = 5850;
// Holds only until InitForm chooses a mode: for search results the frame moves to the top, for a
// screen name it is hidden.
const int kSearchFrameTop = 1740;
// Measured from the bottom of the whole window, so Form_Resize adds kBorderHeight to the client
// height before it subtracts this.
const int kButtonsAboveBottom = 1060;
// The search options: their column, and their tops for the United States; for
// other countries City and Postal Code stand one and two rows lower.
const int kOptionLeft = 2880;
const int kOptionWidth = 1650;
const int kSearchTextLeft = 4590;
// Indexed by the option's number. The text box beside an option stands 30 twips higher, in
// BuildWindow and in cbo_Click alike, so a change to that offset belongs in both.
const int kOptionTopUS[] = {405, 780, 1155, 1530};
const int kOptionTopOther[] = {780, 1155};
// The Visit buttons' picture: a globe.
const int kWebPagePicture = 119;

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// Empty when nothing is selected; the import checks treat that like an entry without text.
QString SelectedText(const QvCboList3* combo) {
    return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}
} // namespace

frmNessaryImport::frmNessaryImport(QWidget* parent)
    : QDialog(parent), RequestTimeoutMs(modNessary::kRequestTimeoutMs) {
    setObjectName("frmNessaryImport");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Import Nessary Page");
    BuildWindow();
    // Has to follow BuildWindow: Form_Resize moves cmd[0] and cmd[1], and operator[] on a map
    // still empty would hand it null pointers.
    SetHeight(kDesignHeight);
    int tabIndex = 0;
    for (QWidget* w : modControls::WindowControls(this))
        modControls::SetControlTabIndex(w, tabIndex++);
    QList<QWidget*> rolloverEnds;
    for (const auto& [index, frame] : fra)
        rolloverEnds << frame;
    for (const auto& [index, button] : qvcmd)
        rolloverEnds << button;
    modControls::EndRolloversOnMouseMove(this, rolloverEnds);
}

frmNessaryImport::~frmNessaryImport() {
    // The controls are child widgets, which the base class deletes only after this body, so their
    // values can still be read here. After a closeEvent this call does nothing.
    WriteState();
}

void frmNessaryImport::BuildWindow() {
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(TwipsRect(left, top, width, height));
    };
    // Labels size themselves to their captions from their top left corner; the
    // status labels keep the frame's width for the longer texts of a run.
    auto label = [this](int index, const QString& caption, QWidget* parent, long help, QPoint twips,
                        bool rollover = true) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        l->move(TwipsRect(twips.x(), twips.y(), 0, 0).topLeft());
        l->setCaption(caption);
        l->setWhatsThisHelpId(help);
        if (rollover)
            l->setRolloverColor(65535);
        else
            l->setRolloverActive(false);
        qvlbl[index] = l;
        modControls::ShowHelpOnWhatsThis(l);
        return l;
    };
    // Automatic sizing has to be off before the label gets its fixed width of 6360 - 240 = 6120
    // twips, or a new caption could change its size again.
    auto status = [&](int index, QWidget* parent, int top) {
        auto* l = label(index, "Status: Ready", parent, 0, {120, top}, false);
        l->setAutoSize(false);
        place(l, 120, top, kFrameWidth - 240, 255);
        return l;
    };
    auto text = [this, place](int index, QWidget* parent, QRect twips) {
        auto* t = new QvText3(parent);
        t->setObjectName(QString("qvtxt(%1)").arg(index));
        place(t, twips.x(), twips.y(), twips.width(), twips.height());
        qvtxt[index] = t;
        return t;
    };
    auto combo = [this, place](int index, QWidget* parent, long help, QRect twips) {
        auto* c = new QvCboList3(parent);
        c->setObjectName(QString("cbo(%1)").arg(index));
        place(c, twips.x(), twips.y(), twips.width(), twips.height());
        c->setWhatsThisHelpId(help);
        modControls::ShowHelpOnWhatsThis(c);
        cbo[index] = c;
        // Every combo is connected, but cbo_Click acts on index 0, the country, alone.
        connect(c, &QvControl::Click, this, [this, index] { cbo_Click(index); });
        return c;
    };
    auto button = [this, place](int index, const QString& caption, QWidget* parent, long help, QRect twips) {
        auto* b = new QvCmd3(parent);
        b->setObjectName(QString("qvcmd(%1)").arg(index));
        place(b, twips.x(), twips.y(), twips.width(), twips.height());
        b->setCaption(caption);
        b->setWhatsThisHelpId(help);
        b->setRolloverBevel(true);
        modControls::ShowHelpOnWhatsThis(b);
        qvcmd[index] = b;
        return b;
    };
    // The Visit buttons carry the web page picture left of their captions.
    auto visit = [&](int index, QWidget* parent, long help, QRect twips) {
        auto* b = button(index, "&Visit Nessary", parent, help, twips);
        b->setObjectID(101);
        b->setPictureID(kWebPagePicture);
        b->setPictureAlignment(3);
        b->setPicture(modUI::LoadResPicture(kWebPagePicture, false));
        return b;
    };

    // The Screen Name frame: the screen name with its Import button to the right,
    // the kind with the Visit button, then the status.
    {
        auto* f = new QGroupBox(this);
        f->setObjectName("fra(1)");
        place(f, 120, 0, kFrameWidth, 1680);
        fra[1] = f;
        label(2, "&Screen Name:", f, 15000, {120, 285});
        text(5, f, {1560, 240, 2655, 375});
        label(3, "&Type:", f, 15001, {120, 765});
        combo(1, f, 15001, {1560, 720, 2655, 360});
        status(5, f, 1245);
        button(0, "&Import Page", f, 15002, {4335, 225, 1905, 405});
        visit(2, f, 15003, {4335, 705, 1905, 405});
    }
    // The search frame: kind, country and state on the left; the search fields,
    // one chosen, on the right; then the status and the buttons.
    {
        auto* f = new QGroupBox(this);
        f->setObjectName("fra(2)");
        place(f, 120, kSearchFrameTop, kFrameWidth, 3030);
        fra[2] = f;
        label(6, "T&ype:", f, 16000, {120, 90});
        combo(3, f, 16000, {120, 375, 2415, 360});
        label(1, "&Country/Region:", f, 16001, {120, 795});
        combo(0, f, 16001, {120, 1080, 2415, 360});
        label(4, "&State:", f, 16003, {120, 1500});
        combo(2, f, 16003, {120, 1785, 2415, 360});
        // Shares its place with the state list cbo(2). cbo_Click shows one of the two: the list
        // for the United States, this free text for other countries.
        text(4, f, {120, 1770, 2415, 375});
        qvtxt[4]->setVisible(false);
        label(7, "AND", f, 0, {kOptionLeft, 90}, false);
        // Index, caption, tag, tooltip and help number of each search field. The tag goes into the
        // request address as the search key, and ImportSearchResults cuts the caption's final
        // colon for its message, so a caption has to end in one.
        const QList<std::tuple<int, QString, QString, QString, long>> options = {
            {0, "City:", "City", "", 16004},
            {1, "Postal Code:", "Zip", "All pages with postal code (wildcard (\"*\") okay as last character)", 16005},
            {2, "Area Code:", "DayPhone1", "All pages in area code", 16006},
            {3, "County:", "County", "All pages in county", 16007}};
        for (const auto& [i, caption, tag, tip, help] : options) {
            auto* o = new QvOpt3(f);
            o->setObjectName(QString("qvopt(%1)").arg(i));
            place(o, kOptionLeft, kOptionTopUS[i], kOptionWidth, 255);
            o->setCaption(caption);
            o->setTag(tag);
            o->setToolTip(tip);
            o->setWhatsThisHelpId(help);
            modControls::ShowHelpOnWhatsThis(o);
            qvopt[i] = o;
            // The index is captured by value, since the handler runs long after the loop has
            // ended; the form i = i is needed because a structured binding cannot be captured
            // plainly before C++20.
            connect(o, &QvControl::Click, this, [this, i = i] { qvopt_Click(i); });
            text(i, f, {kSearchTextLeft, kOptionTopUS[i] - 30, kFrameWidth - 120 - kSearchTextLeft, 375});
        }
        // The limit and the key filter guide typing in the Area Code box; ImportSearchResults
        // checks length and digits again before a search.
        qvtxt[2]->setMaxLength(3);
        connect(qvtxt[2], &QvControl::KeyPress, this, [this](int16_t& key) {
            modValidation::FilterKeyPress(qvtxt[2], QStringLiteral("Numeric"), key);
        });
        status(0, f, 2235);
        button(1, "&Import Results...", f, 16008, {2310, 2550, 1905, 405});
        visit(3, f, 16009, {4335, 2550, 1905, 405});
    }
    // Close starts at 6600 - 120 - 2 * 1095 - 120 = 4170 twips and Help at 6600 - 120 - 1095 =
    // 5385, which leaves 120 between them and at the right edge. The top of 0 lasts only until
    // Form_Resize runs.
    for (const auto& [i, caption] : QList<std::pair<int, QString>>{{0, "&Close"}, {1, "&Help"}}) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("cmd(%1)").arg(i));
        // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
        // Close.
        b->setAutoDefault(false);
        // Close and Help stand at the right; Resize keeps them at the bottom.
        place(b, kClientWidth - 120 - (2 - i) * 1095 - (1 - i) * 120, 0, 1095, 375);
        cmd[i] = b;
    }

    connect(qvcmd[0], &QvControl::Click, this, [this] { ImportPageByScreenName(); });
    connect(qvcmd[1], &QvControl::Click, this, [this] { ImportSearchResults(); });
    for (int i : {2, 3})
        connect(qvcmd[i], &QvControl::Click, this,
                [] { modShell::Services().OpenWebPage(modShell::JobBoardWebSite()); });
    // The result is Accepted however the runs went; whether contacts were imported is told by
    // IsImportedContacts.
    connect(cmd[0], &QPushButton::clicked, this, [this] { hide(); done(QDialog::Accepted); });
    connect(cmd[1], &QPushButton::clicked, this, [this] {
        // The mode is read at the click, not when the button is built, because InitForm sets it
        // later.
        vb::ShowHelpTopic("Quorv.chm", Same(m_mode, modNessary::kScreenNameMode)
                                           ? "UsingOtherImportNessaryPage.htm"
                                           : "UsingOtherImportNessarySearchResults.htm");
    });
    // City is the first choice. The other three boxes are disabled directly below, so the starting
    // state is right whether or not setValue raises a Click. All options and boxes must exist by
    // now, as qvopt_Click touches all four pairs.
    qvopt[0]->setValue(true);
    for (int i = 1; i <= 3; ++i)
        qvtxt[i]->setEnabledState(false);
}

// Call it once per dialog: it hides the other mode's frame and never shows it again, so a second
// call with the other mode would leave both hidden. A text that matches neither mode keeps both
// frames and the design height.
void frmNessaryImport::InitForm(const QString& pMode) {
    m_mode = pMode;
    m_hotKeys = modDialogKit::StyleDialog(this);
    for (int i : {1, 3}) {
        cbo[i]->Clear();
        cbo[i]->AddItem("Available");
        cbo[i]->AddItem("Wanted");
        cbo[i]->setListIndex(0);
    }
    modUI::FillCountryCombo(*cbo[0]);
    modUI::FillStateNameCombo(*cbo[2]);
    if (Same(pMode, modNessary::kScreenNameMode)) {
        fra[2]->setVisible(false);
        SetHeight(kScreenNameHeight);
        setWindowTitle("Import Nessary Page");
        setProperty("HelpContextID", 13037);
    } else if (Same(pMode, modNessary::kSearchResultsMode)) {
        fra[1]->setVisible(false);
        fra[2]->move(fra[2]->x(), 0);
        SetHeight(kSearchResultsHeight);
        QString country, state;
        // The Master recordset may be null or empty, and reading it may fail. The dialog opens in
        // each case; a failure is logged and the values not yet read stay empty.
        try {
            if (modMain::grcsMaster && modMain::grcsMaster->RecordCount() > 0) {
                modMain::grcsMaster->MoveFirst();
                country = vb::TextOf(modMain::grcsMaster->Get("country"));
                state = vb::TextOf(modMain::grcsMaster->Get("state"));
            }
        } catch (...) {
            modFileIO::LogCaught();
        }
        // If no entry is selected after this, the first country is taken, so the layout below has
        // a country to go by whenever the list has entries.
        modUI::SelectListItemByText(*cbo[0], country);
        if (cbo[0]->ListIndex() < 0 && cbo[0]->ListCount() > 0)
            cbo[0]->setListIndex(0);
        // The dictionary is keyed by name with the code as its item, so it is searched backwards:
        // with "California" holding "CA", a stored "ca" selects "California". A state that matches
        // no code is looked up in the list as it stands.
        if (Same(country, "United States") && !modValidation::IsBlank(state)) {
            // The Master keeps the two-letter code; the list shows names.
            const modUI::NameCodeDictionary states = modUI::GetStateDictionary();
            QString name = state;
            for (const QString& key : states.Keys())
                if (Same(states.Item(key), state))
                    name = key;
            modUI::SelectListItemByText(*cbo[2], name);
        }
        // Called directly so that the state field and the options fit the selected country even if
        // selecting it raised no Click.
        cbo_Click(0);
        setWindowTitle("Import Nessary Search Results");
        setProperty("HelpContextID", 13038);
    }
}

// The dialog's height in twips with its borders and title bar; it is not made smaller.
void frmNessaryImport::SetHeight(int twips) {
    // Qt sizes a window without its frame, so the borders come off first: 4140 - 405 = 3735 twips
    // for search results.
    const QSize size(TwipsToPixelsX(kClientWidth), TwipsToPixelsY(twips - kBorderHeight));
    // The minimum has to change before the size. The constructor set it for 5850 twips, and
    // resize() does not go below the minimum, so the smaller modes would otherwise stay too tall.
    setMinimumSize(size);
    resize(size);
    // Needed besides resizeEvent, because Qt holds back the resize event of a window not yet
    // shown.
    Form_Resize();
}

void frmNessaryImport::Form_Resize() {
    // For search results 3735 + 405 - 1060 = 3080 twips, just below the frame, which ends at 3030.
    const int top = TwipsToPixelsY(PixelsToTwipsY(height()) + kBorderHeight - kButtonsAboveBottom);
    for (int i : {0, 1})
        cmd[i]->move(cmd[i]->x(), top);
}

void frmNessaryImport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Fits the search frame to the country. For the United States there is a state list and all four
// options; for other countries a free state text, no Area Code or County, and City moves from 405
// to 780 and Postal Code from 780 to 1155. An option hidden here may keep its value, so readers
// have to check that it is shown.
void frmNessaryImport::cbo_Click(int index) {
    if (index != 0)
        return;
    const bool us = Same(SelectedText(cbo[0]), "United States");
    cbo[2]->setVisible(us);
    qvtxt[4]->setVisible(!us);
    qvlbl[4]->setCaption(us ? "&State:" : "&State/Province (Optional):");
    qvlbl[4]->setWhatsThisHelpId(us ? 16003 : 16002);
    for (int i : {2, 3}) {
        qvopt[i]->setVisible(us);
        qvtxt[i]->setVisible(us);
    }
    for (int i : {0, 1}) {
        const int top = us ? kOptionTopUS[i] : kOptionTopOther[i];
        qvopt[i]->move(qvopt[i]->x(), TwipsToPixelsY(top));
        qvtxt[i]->move(qvtxt[i]->x(), TwipsToPixelsY(top - 30));
    }
}

// Makes the options exclusive and enables only the chosen one's box. Clearing the others can raise
// Click again, which m_choosing stops; an option that is off is ignored, so it cannot take over
// the choice.
void frmNessaryImport::qvopt_Click(int index) {
    if (m_choosing || !qvopt[index]->Value())
        return;
    m_choosing = true;
    for (int i = 0; i <= 3; ++i) {
        if (i != index)
            qvopt[i]->setValue(false);
        qvtxt[i]->setEnabledState(i == index);
    }
    m_choosing = false;
}

// "Available" gives "a" and "Wanted" gives "w"; without a selection the result is empty, so both
// callers check the list first. at() is used because operator[] is not available on a const map.
QString frmNessaryImport::KindLetter(int comboIndex) const {
    return SelectedText(cbo.at(comboIndex)).left(1).toLower();
}

// Does nothing without an open main database. The hooks are used for the length of this call, and
// the status label must be the one in the visible frame.
void frmNessaryImport::RunImport(const QString& url, QvLabel3* status) {
    if (!modMain::gdbMain)
        return;
    modNessary::RunHooks hooks;
    hooks.setStatus = [status](const QString& text) {
        status->setCaption(text);
        // Draws the text at once instead of at the next pass of the event loop, so it shows while
        // the run goes on.
        status->repaint();
    };
    hooks.setBusy = [this](bool on) {
        if (on)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
        // Override cursors stack up. Switching off removes them all, so one call is enough after
        // several with on, but it also takes away any set elsewhere.
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    };
    const modNessary::RunResult result =
        modNessary::RunImport(*modMain::gdbMain, m_mode, modShell::JobBoardWebSite(), url, hooks, RequestTimeoutMs);
    // Set but never cleared here, so a later cancelled run does not undo an earlier confirmed one.
    // Confirmed does not mean stored: the count in the result may be 0.
    if (result.confirmed)
        IsImportedContacts = true;
}

void frmNessaryImport::ImportPageByScreenName() {
    if (modValidation::IsBlank(qvtxt[5]->Text())) {
        modValidation::ShowMissingValueMsg(this, "Screen Name", qvtxt[5]);
        return;
    }
    if (cbo[1]->ListIndex() < 0 || SelectedText(cbo[1]).isEmpty()) {
        modValidation::ShowInvalidSelectionMsg(this, "Assistant Wanted or Available", cbo[1]);
        return;
    }
    RunImport(modNessary::ScreenNameUrl(modShell::JobBoardWebSite(), qvtxt[5]->Text(), KindLetter(1)), qvlbl[5]);
}

void frmNessaryImport::ImportSearchResults() {
    if (cbo[3]->ListIndex() < 0 || SelectedText(cbo[3]).isEmpty()) {
        modValidation::ShowInvalidSelectionMsg(this, "Assistant Wanted or Available", cbo[3]);
        return;
    }
    const QString kind = KindLetter(3);
    if (cbo[0]->ListIndex() < 0 || SelectedText(cbo[0]).isEmpty()) {
        modValidation::ShowInvalidSelectionMsg(this, "Country/Region", cbo[0]);
        return;
    }
    const QString country = SelectedText(cbo[0]);
    // The state is not checked and may be empty, from a list without a selection as well as from
    // the optional text.
    const QString state = Same(country, "United States") ? SelectedText(cbo[2]) : qvtxt[4]->Text();
    int option = -1;
    // isHidden() tells whether the option itself was hidden, whereas isVisible() would also be
    // false while the dialog is not shown. An Area Code still chosen from before a change of
    // country is passed over this way.
    for (int i = 0; i <= 3; ++i)
        if (!qvopt[i]->isHidden() && qvopt[i]->Value()) {
            option = i;
            break;
        }
    if (option < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Search Field", qvopt[1]);
        return;
    }
    const QString searchText = qvtxt[option]->Text();
    // Comes before the blank check, so an empty area code is reported as invalid, not as missing.
    // "212" passes; "21" and "2a2" do not.
    if (option == 2 && (searchText.size() != 3 || QRegularExpression("[^0-9]").match(searchText).hasMatch())) {
        modValidation::ShowInvalidValueMsg(this, "Area Code", qvtxt[2]);
        return;
    }
    if (modValidation::IsBlank(searchText)) {
        QString field = qvopt[option]->Caption();
        // Cuts the colon: "Postal Code:" becomes "Postal Code".
        field.chop(1);
        modValidation::ShowMissingValueMsg(this, field, qvtxt[option]);
        return;
    }
    RunImport(modNessary::SearchResultsUrl(modShell::JobBoardWebSite(), kind, country, state, qvopt[option]->Tag(),
                                           searchText),
              qvlbl[0]);
}

// Only the first call writes. Without a mode InitForm has not run, and writing then would replace
// the saved fields with those of an unused dialog.
void frmNessaryImport::WriteState() {
    if (m_stateWritten || m_mode.isEmpty())
        return;
    m_stateWritten = true;
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    // The order is the file's format, and RestoreState reads by position: option i has its flag at
    // 6 + 2 * i and its text at 7 + 2 * i, so Area Code (2) is at 10 and 11. Change both methods
    // together.
    const QStringList fields = {qvtxt[5]->Text(),
                                QString::number(cbo[1]->ListIndex()),
                                QString::number(cbo[3]->ListIndex()),
                                QString::number(cbo[0]->ListIndex()),
                                QString::number(cbo[2]->ListIndex()),
                                qvtxt[4]->Text(),
                                flag(qvopt[0]->Value()),
                                qvtxt[0]->Text(),
                                flag(qvopt[1]->Value()),
                                qvtxt[1]->Text(),
                                flag(qvopt[2]->Value()),
                                qvtxt[2]->Text(),
                                flag(qvopt[3]->Value()),
                                qvtxt[3]->Text()};
    QString line;
    for (const QString& f : fields)
        line += f + QLatin1Char('|');
    modFileIO::WriteTextFile(line, modMain::gstrDataPath + "/" + kStateFile);
}

// Run it after InitForm, which fills the lists and selects their first entries. The 14 fields each
// end in "|", which makes 15 values with an empty last one; any other count leaves the dialog as
// it is.
void frmNessaryImport::RestoreState() {
    const QStringList values = modUI::ReadStateFile(kStateFile);
    if (values.size() != 15)
        return;
    try {
        auto position = [](const QString& text) {
            bool ok = false;
            const int v = text.toInt(&ok);
            // Accepts the 16-bit range, including -1 for a list without a selection. Anything else
            // ends the restore through the handler below.
            if (!ok || v < -32768 || v > 32767)
                throw std::runtime_error("position");
            return v;
        };
        auto option = [](const QString& text) {
            if (Same(text, "True"))
                return true;
            if (Same(text, "False"))
                return false;
            throw std::runtime_error("option");
        };
        // A position past the end of the list is skipped and the present selection stays.
        auto setList = [](QvCboList3* c, int v) {
            if (v < c->ListCount())
                c->setListIndex(v);
        };
        qvtxt[5]->setText(values[0]);
        setList(cbo[1], position(values[1]));
        setList(cbo[3], position(values[2]));
        setList(cbo[0], position(values[3]));
        // Lays out the frame for the restored country before the state and the options are filled
        // in.
        cbo_Click(0);
        setList(cbo[2], position(values[4]));
        qvtxt[4]->setText(values[5]);
        for (int i = 0; i <= 3; ++i) {
            const bool on = option(values[6 + 2 * i]);
            if (on) {
                qvopt[i]->setValue(true);
                qvopt_Click(i);
            }
            qvtxt[i]->setText(values[7 + 2 * i]);
        }
    } catch (...) {
        // Values are applied one by one, so those before the bad one stay in the dialog. Deleting
        // the file keeps the same error from coming back at the next opening.
        modFileIO::LogCaught();
        modUI::DeleteStateFile(kStateFile);
        unsetCursor();
    }
}

void frmNessaryImport::closeEvent(QCloseEvent* event) {
    WriteState();
    QDialog::closeEvent(event);
}

void frmNessaryImport::keyPressEvent(QKeyEvent* event) {
    // Goes through the Close button, so Escape ends with Accepted; QDialog's own handling would
    // reject.
    if (event->key() == Qt::Key_Escape) {
        cmd[0]->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
