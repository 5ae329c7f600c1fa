/*
 * Edits the first row of grcsMaster, the application options and the preferred-program settings in
 * one six-tab dialog. BuildWindow files the controls in maps keyed by number, and BoundText and
 * BoundMemo tie those numbers to record fields, so loading and saving run over the same tables.
 * The constructor builds first, then numbers and wires the controls, then calls LoadSettings. OK
 * runs ValidateUserSettings, a confirmation and SaveUserSettings. Cancel, Esc and the close box go
 * through DropOptionChanges, because some check boxes write to gAppOptions as they are clicked.
 * mbLoading keeps values set by code from being stored as the user's choices.
 */
#include "shell/frmuserinfo.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/programdetect.h"
#include "core/referencelists.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/usersettingschecks.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "platform/dao/damaged.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"
#include "shell/controlfit.h"
#include "shell/preferredprograms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace modMain;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral("---------------");
const QString kProgramFilter = QStringLiteral("All Files (*.*)|*.*|Executable Files (*.exe)|*.exe");

// The text boxes bound to the Master row, by index.
const std::map<int, QString>& BoundText() {
    // LoadSettings and SaveUserSettings both walk this map, so each number needs a box in qvtxt
    // before either runs. The confirmation box 302 has no field and is left out. SaveUserSettings
    // writes the password again after the loop, and for the United States the state too, so those
    // later values win.
    static const std::map<int, QString> fields{{100, "first_name"},
                                               {101, "mi"},
                                               {102, "last_name"},
                                               {117, "name"},
                                               {112, "email"},
                                               {103, "address1"},
                                               {104, "address2"},
                                               {116, "city"},
                                               {118, "state"},
                                               {105, "zip"},
                                               {106, "day_phone_a"},
                                               {107, "day_phone_b"},
                                               {108, "day_phone_c"},
                                               {109, "night_phone_a"},
                                               {110, "night_phone_b"},
                                               {111, "night_phone_c"},
                                               {113, "federal_employer_id"},
                                               {114, "state_employer_id"},
                                               {200, "contact_1"},
                                               {201, "contact_2"},
                                               {202, "contact_3"},
                                               {203, "contact_4"},
                                               {204, "contact_5"},
                                               {205, "contact_6"},
                                               {300, "login"},
                                               {301, "password"},
                                               {2, "remote_path"}};
    return fields;
}
const std::map<int, QString>& BoundMemo() {
    // The numbers are keys of qvtxtm, a series of their own: memo 0 has nothing to do with text
    // box 0, which holds the HTML editor's path.
    static const std::map<int, QString> fields{{0, "other_eins_used"}, {1, "medical_condition"}};
    return fields;
}

// The four program rows: path box, short-name box and their settings.
struct ProgramRow {
    // Compared exactly, case included, with the name CommandClick passes to
    // AutoDetectPreferredPrograms; a kind spelled differently there would find no row and do
    // nothing.
    QString kind; // detection kind
    // Keys into qvtxt and qvchk. They agree for the browser and the HTML editor only; the text
    // editor has path box 3 but check box 12.
    int box, flag;
    QString pathKey, flagKey;
};
const std::vector<ProgramRow>& ProgramRows() {
    // The setting names are part of what is stored for the user: under another spelling the saved
    // path would read back as blank. The numbers must match those BuildWindow gives the boxes on
    // the fourth tab.
    static const std::vector<ProgramRow> rows{{"Web browser", 1, 1, "Browser", "BrowserUseShortFileName"},
                                              {"HTML editor", 0, 0, "HTMLEditer", "HTMLEditerUseShortFileName"},
                                              {"text editor", 3, 12, "PathToTextEditer", "TextEditerUseShortFileName"},
                                              {"Acrobat Reader", 4, 13, "PathToAcrobat", "AcrobatUseShortFileName"}};
    return rows;
}

// The program the desktop or PATH offers for a program box.
QString DetectProgram(int box) {
    // Runs on a search thread, so it must not touch a widget; it gets the box number and gives
    // back plain text. Box 4 is the one that falls to the default branch.
    switch (box) {
    case 1: return modProgramDetect::GetAutoDetectBrowser();
    case 0: return modProgramDetect::GetAutoDetectHTMLEditor();
    case 3: return modProgramDetect::GetAutoDetectTextEditor();
    default: return modProgramDetect::GetAutoDetectAcrobatReader();
    }
}

// A search still running when the program ends is waited for: it never
// outlives what it uses.
QList<QPointer<QThread>>& RunningSearches() {
    // One list serves all windows of this class, since a search may outlive the window that began
    // it. The QPointer entries turn null by themselves when a finished thread is deleted.
    static QList<QPointer<QThread>> searches;
    return searches;
}
// Registered as a post routine, so Qt calls it while the application object is being destroyed. It
// blocks until each search still listed has ended.
void WaitForSearches() {
    for (const QPointer<QThread>& search : RunningSearches())
        if (search)
            search->wait();
    RunningSearches().clear();
}

// The order is that of check boxes 21 to 26, and each word is the tail of an option name.
// DocumentTypeChanged reads by position here while CheckClick uses the copy in the box's Tag
// property, so both must come from this one list.
const QStringList kDocumentOptionTags{"Header", "Email", "Address", "DayPhone", "NightPhone", "PrinterFriendly"};

// A null field becomes an empty string, so callers can put it in a box or test it with isEmpty
// without asking for null first.
QString Text(const vb::Variant& v) {
    return v.isNull() ? QString() : v.toString();
}

bool RecordsetReady() {
    return grcsMaster && grcsMaster->IsOpen();
}

// An empty recordset reports BOF and EOF together and has no row to move to, so it is left alone.
// Callers therefore ask HasRow afterwards before they read a field.
void ToFirstRow() {
    if (RecordsetReady() && !(grcsMaster->IsBOF() && grcsMaster->IsEOF()))
        grcsMaster->MoveFirst();
}

bool HasRow() {
    return RecordsetReady() && !grcsMaster->IsEOF() && !grcsMaster->IsBOF();
}

} // namespace

// The order matters beyond looks. The state file keeps the chosen entry by its position, and
// RestoreDefaultDocumentOptions selects position 4, which is "Day Instructions & Checklists". The
// wording matters too, since an entry without its spaces is the first half of its option names.
QStringList frmUserInfo::DocumentTypes() {
    const QString s = kSeparator;
    return {"",
            s,
            "Schedule Documents",
            s,
            "Day Instructions & Checklists",
            "Day Routine Schedules",
            "Monthly Schedules",
            "Schedule Reports",
            s,
            "Routine Documents",
            s,
            "Routine Journals",
            "Master Lists",
            "Category Lists",
            "Preferred Schedules",
            "Worksheets",
            s,
            "Payroll Documents",
            s,
            "Time Sheets",
            "Check Stubs",
            "Transaction Journals",
            "Financial Statements",
            s,
            "Employee Documents",
            s,
            "Employee Card Files",
            "Training Manuals",
            "Evaluations",
            "Employee Lists",
            s,
            "Recruitment Documents",
            s,
            "Contact Cards",
            "Contact Directories",
            "Preferences Worksheets",
            "Job Descriptions",
            "Job Applications",
            "Interview Sheets",
            s,
            "Memoranda",
            s,
            "Memos"};
}

// Tells real document types from the rows that only divide the list: "Memoranda" is a heading,
// "Memos" a type. A heading added to DocumentTypes must be added here as well, or it would get
// option boxes and stored options of its own.
bool frmUserInfo::IsDocumentKind(const QString& entry) {
    static const QStringList headings{"Schedule Documents", "Routine Documents",     "Payroll Documents",
                                      "Employee Documents", "Recruitment Documents", "Memoranda"};
    return !modValidation::IsBlank(entry) && entry != kSeparator && !headings.contains(entry);
}

QString frmUserInfo::GetAutoDetectBrowser() {
    return modProgramDetect::GetAutoDetectBrowser();
}
QString frmUserInfo::GetAutoDetectHTMLEditor() {
    return modProgramDetect::GetAutoDetectHTMLEditor();
}
QString frmUserInfo::GetAutoDetectTextEditor() {
    return modProgramDetect::GetAutoDetectTextEditor();
}
QString frmUserInfo::GetAutoDetectAcrobatReader() {
    return modProgramDetect::GetAutoDetectAcrobatReader();
}

frmUserInfo::frmUserInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmUserInfo");
    BuildWindow();
    // Tab indexes in creation order: each label comes right before its box, so
    // a label's hot key reaches the box, and rollovers are told apart by them.
    int tabIndex = 0;
    for (QWidget* w : modControls::WindowControls(this))
        modControls::SetControlTabIndex(w, tabIndex++);
    WireRollovers();
    setWindowIcon(QIcon(modUI::LoadResPicture(105, true)));
    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, nullptr);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);
    QFont tabFont = ts->font();
    tabFont.setPointSizeF(modMain::gsngFontSize);
    ts->setFont(tabFont);
    // A fallback for a row that cannot be read: DropOptionChanges hands this text back to
    // gAppOptions. LoadSettings replaces it with the row's own text as soon as it has one.
    m_storedOptions = gAppOptions.GetMemoFieldData();
    try {
        LoadSettings();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        m_loaded = false;
        // The exception may have come while mbLoading was set. Left set, it would make the
        // document list and the option boxes ignore the user from then on.
        mbLoading = false;
        modValidation::ShowUnableToRead(QStringLiteral("user settings"),
                                        {"The user settings could not be read   ", "from your records."});
    }
    // Fitted after loading, because LoadSettings still changes captions, among them the data
    // folder's path.
    modShell::FitControlsToLayout(this);
}

// The tab strip gets its new font before RefitToFont, so that the sizes worked out there already
// allow for the larger or smaller tab captions.
void frmUserInfo::UpdateFont() {
    modShell::KeepOpeningButtonFonts(this);
    QFont tabFont = ts->font();
    tabFont.setPointSizeF(modMain::gsngFontSize);
    ts->setFont(tabFont);
    modShell::RefitToFont(this);
}

// Covers the ways of closing in which nobody has called WriteStateFile. The flag keeps a state
// already written from being written a second time.
frmUserInfo::~frmUserInfo() {
    if (!m_stateWritten)
        WriteStateFile();
}

// The helper lambdas below do more than create: they enter each control in its map and connect
// check boxes to CheckClick and buttons to CommandClick with the same number. A number changed
// here must change in those two methods and in the field tables as well.
void frmUserInfo::BuildWindow() {
    auto* outer = new QVBoxLayout(this);
    ts = new QTabBar(this);
    modControls::FocusStripOnTabClick(ts);
    ts->setObjectName("ts");
    // Every tab's caption shows whole: the dialog is as wide as its tabs at any font size.
    ts->setUsesScrollButtons(false);
    ts->setElideMode(Qt::ElideNone);
    ts->setExpanding(false);
    const QStringList captions{"&General",  "&Urgent Info.", "&Master Log In", "Preferred Other &Apps",
                               "&Policies", "&Documents"};
    const QStringList tips{"General user information",
                           "Urgent phone contacts and special instructions",
                           "Master login information and options",
                           "Preferred other applications",
                           "Privacy and other policies",
                           "Document styles and options"};
    for (int i = 0; i < 6; ++i) {
        ts->addTab(captions[i]);
        ts->setTabToolTip(i, tips[i]);
    }
    outer->addWidget(ts);
    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    // Pages count from 1 and the tab bar from 0, so page t belongs to tab t - 1. All six lie in
    // the same grid cell, which is why showing one means hiding the other five.
    for (int t = 1; t <= 6; ++t) {
        fra[t] = new QWidget(pages);
        fra[t]->setObjectName(QString("fra(%1)").arg(t));
        stack->addWidget(fra[t], 0, 0);
        // The dialog has one size for all tabs, that of the largest.
        modShell::KeepPlaceWhenHidden(fra[t]);
        fra[t]->setVisible(t == 1);
    }
    outer->addWidget(pages, 1);

    auto label = [this](int index, const QString& caption, QWidget* parent) {
        auto* l = new QvLabel3(parent);
        l->setCaption(caption);
        // A label given -1 is not entered in qvlbl. It can't be reached by number later, and
        // WireRollovers gives it neither a rollover watch nor a What's This answer.
        if (index >= 0) {
            l->setObjectName(QString("qvlbl(%1)").arg(index));
            qvlbl[index] = l;
        }
        return l;
    };
    auto text = [this](int index, int maxLength, QWidget* parent) {
        auto* t = new QvText3(parent);
        t->setObjectName(QString("qvtxt(%1)").arg(index));
        // A length of 0 sets no limit; the path boxes are made this way.
        if (maxLength > 0)
            t->setMaxLength(maxLength);
        qvtxt[index] = t;
        return t;
    };
    auto check = [this](int index, const QString& caption, QWidget* parent) {
        auto* c = new QvChk3(parent);
        c->setObjectName(QString("qvchk(%1)").arg(index));
        c->setCaption(caption);
        qvchk[index] = c;
        // Connected before any value is loaded, so a value set by code may arrive in CheckClick as
        // well. That is why the parts of CheckClick that store options look at mbLoading first.
        connect(c, &QvChk3::Click, this, [this, index] { CheckClick(index); });
        return c;
    };
    auto button = [this](int index, const QString& caption, QWidget* parent) {
        auto* b = new QvCmd3(parent);
        b->setObjectName(QString("qvcmd(%1)").arg(index));
        b->setCaption(caption);
        b->setRolloverBevel(true);
        qvcmd[index] = b;
        connect(b, &QvCmd3::Click, this, [this, index] { CommandClick(index); });
        return b;
    };
    auto memo = [this](int index, QWidget* parent) {
        auto* m = new QvTextMultiline3(parent);
        m->setObjectName(QString("qvtxtm(%1)").arg(index));
        qvtxtm[index] = m;
        return m;
    };

    // Tab 1: General.
    {
        auto* page = new QVBoxLayout(fra[1]);
        auto* required = new QGroupBox("Required Master User Information", fra[1]);
        required->setObjectName("fra(0)");
        // Group boxes share this map with the pages: 0, 7, 10 and 60 are groups, 1 to 6 are pages.
        // Loops over the pages therefore name the range 1 to 6 instead of walking the map.
        fra[0] = required;
        auto* g = new QGridLayout(required);
        int r = 0;
        g->addWidget(label(100, "First Na&me:", required), r, 0);
        g->addWidget(text(100, 255, required), r, 1);
        g->addWidget(label(101, "M&.I.", required), r, 2);
        g->addWidget(text(101, 4, required), r, 3);
        g->addWidget(label(102, "La&st Name:", required), ++r, 0);
        g->addWidget(text(102, 255, required), r, 1, 1, 3);
        // Labels and boxes are numbered separately. Label 116 stands beside box 117 here, while
        // box 116 is the city and has label 104.
        g->addWidget(label(116, "&Friendly name:", required), ++r, 0);
        g->addWidget(text(117, 255, required), r, 1, 1, 3);
        g->addWidget(label(118, "C&ountry/Region:", required), ++r, 0);
        qvcbol[101] = new QvCboList3(required);
        qvcbol[101]->setObjectName("qvcbol(101)");
        g->addWidget(qvcbol[101], r, 1, 1, 3);
        for (int i : {100, 102, 116, 118})
            qvlbl[i]->setFontItalic(true);
        page->addWidget(required);

        auto* details = new QWidget(fra[1]);
        auto* d = new QGridLayout(details);
        r = 0;
        d->addWidget(label(112, "Ema&il:", details), r, 0);
        d->addWidget(text(112, 255, details), r, 1, 1, 5);
        d->addWidget(label(103, "S&treet Addr.:", details), ++r, 0);
        d->addWidget(text(103, 255, details), r, 1, 1, 5);
        d->addWidget(label(-1, "Second Line:", details), ++r, 0);
        d->addWidget(text(104, 255, details), r, 1, 1, 5);
        d->addWidget(label(104, "City/State:", details), ++r, 0);
        d->addWidget(text(116, 255, details), r, 1, 1, 3);
        qvcbol[100] = new QvCboList3(details);
        qvcbol[100]->setObjectName("qvcbol(100)");
        d->addWidget(qvcbol[100], r, 4, 1, 2);
        d->addWidget(label(117, "&State/Province:", details), ++r, 0);
        qvtxt[118] = nullptr;
        d->addWidget(text(118, 255, details), r, 1, 1, 5);
        qvtxt[118]->setToolTipText("State, province, territory, etc.");
        d->addWidget(label(105, "&Zip:", details), ++r, 0);
        d->addWidget(text(105, 10, details), r, 1);
        d->addWidget(label(106, "&Day Phone:", details), ++r, 0);
        d->addWidget(text(106, 3, details), r, 1);
        d->addWidget(label(107, ":", details), r, 2);
        d->addWidget(text(107, 3, details), r, 3);
        d->addWidget(label(108, "-", details), r, 4);
        d->addWidget(text(108, 4, details), r, 5);
        d->addWidget(label(109, "&Night Phone:", details), ++r, 0);
        d->addWidget(text(109, 3, details), r, 1);
        d->addWidget(label(110, ":", details), r, 2);
        d->addWidget(text(110, 3, details), r, 3);
        d->addWidget(label(111, "-", details), r, 4);
        d->addWidget(text(111, 4, details), r, 5);
        d->addWidget(label(113, "Fede&ral Employer Identification Number:", details), ++r, 0, 1, 3);
        d->addWidget(text(113, 255, details), r, 3, 1, 3);
        d->addWidget(label(115, "State Employer Identification Number:", details), ++r, 0, 1, 3);
        d->addWidget(text(114, 255, details), r, 3, 1, 3);
        d->addWidget(label(114, "Other EINs used this year:", details), ++r, 0, 1, 3);
        d->addWidget(memo(0, details), r, 3, 1, 3);
        qvtxtm[0]->setMaxLength(255);
        qvtxtm[0]->setMaximumHeight(60);
        page->addWidget(details);
        auto* window = new QGroupBox("Window Options", fra[1]);
        window->setObjectName("fra(7)");
        fra[7] = window;
        auto* w = new QVBoxLayout(window);
        w->addWidget(check(17, "Remember where I left off in important windows.", window));
        page->addWidget(window);
    }
    // Tab 2: Urgent Info.
    {
        auto* g = new QGridLayout(fra[2]);
        auto* intro = label(-1,
                            "The information below will be available to assistants in Urgent Contacts And "
                            "Instructions. Spececial instructions created in the Training Manual area of Employee "
                            "Manager will also be displayed.",
                            fra[2]);
        intro->setWordWrap(true);
        g->addWidget(intro, 0, 0, 1, 2);
        g->addWidget(label(-1, "Phone Number && Contact Name", fra[2]), 1, 1);
        // Contact i + 1 has box and label 200 + i, so box 203 is filled from contact_4.
        for (int i = 0; i < 6; ++i) {
            g->addWidget(label(200 + i, QString("&%1.").arg(i + 1), fra[2]), 2 + i, 0);
            g->addWidget(text(200 + i, 255, fra[2]), 2 + i, 1);
        }
        g->addWidget(label(-1, "&Medical Condition", fra[2]), 8, 0, 1, 2);
        g->addWidget(memo(1, fra[2]), 9, 0, 1, 2);
        g->setRowStretch(9, 1); // the medical condition takes the room left
        g->setColumnStretch(1, 1);
    }
    // Tab 3: Master Log In.
    {
        auto* g = new QGridLayout(fra[3]);
        auto* intro = label(-1,
                            "The program will run in master user mode when log in occurs with this user name and "
                            "password.",
                            fra[3]);
        intro->setWordWrap(true);
        g->addWidget(intro, 0, 0, 1, 3);
        g->addWidget(label(300, "&User Name:", fra[3]), 1, 0);
        g->addWidget(text(300, 14, fra[3]), 1, 1);
        g->addWidget(label(301, "Pass&word:", fra[3]), 2, 0);
        g->addWidget(text(301, 14, fra[3]), 2, 1);
        g->addWidget(label(302, "Co&nfirm:", fra[3]), 3, 0);
        g->addWidget(text(302, 14, fra[3]), 3, 1);
        for (int i : {300, 301, 302})
            qvlbl[i]->setFontItalic(true);
        qvtxt[302]->setPasswordChar("*");
        // The passcode shows as typed here, but never as a tip under the mouse.
        for (const auto& [i, field] : BoundText())
            if (field.compare("password", Qt::CaseInsensitive) == 0)
                qvtxt[i]->setSecret(true);
        g->addWidget(check(8, "&By pass log in and always start in 'Master' mode", fra[3]), 4, 0, 1, 3);
        qvchk[8]->setToolTip("Always start in 'Master' mode");
        auto* remote = new QGroupBox("Remote Workstation", fra[3]);
        remote->setObjectName("fra(60)");
        fra[60] = remote;
        auto* rg = new QGridLayout(remote);
        rg->addWidget(label(2, "Path to remote program data folder:", remote), 0, 0, 1, 3);
        rg->addWidget(text(2, 0, remote), 1, 0);
        // The path is set through buttons 4 and 5, not typed, so a path chosen here has passed the
        // check in SelectRemoteProgramFolder.
        qvtxt[2]->setEnabledState(false);
        rg->addWidget(button(4, "Loca&te", remote), 1, 1);
        rg->addWidget(button(5, "Clear", remote), 1, 2);
        rg->addWidget(check(9, "Automatically update workstation on close", remote), 2, 0, 1, 3);
        qvchk[9]->setToolTip("Syncronize remote user on program close");
        qvchk[9]->setEnabled(false);
        connect(qvtxt[2], &QvControl::Change, this, [this] {
            // A path shorter than two characters counts as none. The box is then unticked as well
            // as disabled, since SaveUserSettings stores its value whether it is enabled or not.
            const bool on = qvtxt[2]->Text().size() >= 2;
            qvchk[9]->setEnabled(on);
            if (!on)
                qvchk[9]->setValue(false);
        });
        g->addWidget(remote, 5, 0, 1, 3);
        g->setRowStretch(6, 1);
        g->setColumnStretch(2, 1);
        rg->setColumnStretch(0, 1);
        for (int i : {300, 301, 302})
            qvtxt[i]->setMinimumWidth(modControls::TwipsToPixelsX(2400));
    }
    // Tab 4: Preferred Other Apps.
    {
        auto* g = new QGridLayout(fra[4]);
        struct Row {
            QString caption;
            int box, flag;
            QString flagCaption, flagTip;
            int locate, clear, detect;
            QString locateCaption, detectCaption;
        };
        // The box and flag numbers must agree with ProgramRows, and the three button numbers with
        // the cases in CommandClick. The browser row, for example, makes Locate 1, Clear 2 and
        // Auto Detect 12.
        const std::vector<Row> rows{{"Path to Preferred HTML Browser:", 1, 1, "&Use Short File Names",
                                     "Pass short file names to browser", 1, 2, 12, "Loca&te", "A&uto Detect"},
                                    {"Path to Preferred HTML Editor", 0, 0, "Use &Short File Names",
                                     "Pass short file names to editor", 0, 3, 13, "Locate", "Aut&o Detect"},
                                    {"Path to Preferred Text Viewer/Editer:", 3, 12, "Use Short File Names",
                                     "Pass short file names to editor", 6, 7, 14, "Locate", "Auto D&etect"},
                                    {"Path to Preferred Acrobat Reader:", 4, 13, "Use Short File Names",
                                     "Pass short file names to editor", 8, 9, 15, "Locate", "Auto Dete&ct"}};
        // Each program takes three grid rows: caption, path with its buttons, check box. Four
        // programs fill rows 0 to 11, so r is 12 when the loop ends and Auto Detect All lands
        // below them.
        int r = 0;
        for (const Row& row : rows) {
            g->addWidget(label(-1, row.caption, fra[4]), r++, 0, 1, 4);
            g->addWidget(text(row.box, 0, fra[4]), r, 0);
            qvtxt[row.box]->setEnabledState(false);
            g->addWidget(button(row.locate, row.locateCaption, fra[4]), r, 1);
            g->addWidget(button(row.clear, "Clear", fra[4]), r, 2);
            g->addWidget(button(row.detect, row.detectCaption, fra[4]), r, 3);
            g->addWidget(check(row.flag, row.flagCaption, fra[4]), ++r, 0);
            qvchk[row.flag]->setToolTip(row.flagTip);
            ++r;
        }
        g->addWidget(button(10, "Auto &Detect All", fra[4]), r, 3);
        g->setColumnStretch(0, 1);
        g->setRowStretch(r + 1, 1);
    }
    // Tab 5: Policies.
    {
        auto* v = new QVBoxLayout(fra[5]);
        v->addWidget(label(-1, "When assistants log in, they can...", fra[5]));
        const QStringList captions{"See other assistants on the Routine Calendar",
                                   "See other assistants' day and monthly schedules",
                                   "Search other assistants' routine history",
                                   "View other assistants' time sheet",
                                   "View other assistants' personal, contact information",
                                   "View your notes and the date of their last pay raise"};
        // Boxes 2 to 7 are stored in option_1 to option_6; the box number is one higher than the
        // field's throughout.
        for (int i = 0; i < 6; ++i)
            v->addWidget(check(2 + i, captions[i], fra[5]));
        auto* rules = new QGroupBox("Scheduling && Other Rules", fra[5]);
        rules->setObjectName("fra(10)");
        fra[10] = rules;
        auto* rv = new QVBoxLayout(rules);
        rv->addWidget(check(10, "Allow one assistant to fill in for another", rules));
        rv->addWidget(check(11, "Allow assistants to modify the routine schedule", rules));
        // Boxes 15 and 16 have no option field of their own. They live in the options text by
        // name, so SaveUserSettings handles them apart from boxes 2 to 11.
        rv->addWidget(check(15, "Allow assistants to modify the Master Routines List", rules));
        rv->addWidget(check(16, "Require a time sheet entry before logging off.", rules));
        v->addWidget(rules);
        v->addStretch();
    }
    // Tab 6: Documents.
    {
        auto* v = new QVBoxLayout(fra[6]);
        v->addWidget(label(-1, "Select a document type and then click options for that document.", fra[6]));
        auto* row = new QHBoxLayout;
        row->addWidget(label(600, "Document &Type:", fra[6]));
        qvcbol[600] = new QvCboList3(fra[6]);
        qvcbol[600]->setObjectName("qvcbol(600)");
        row->addWidget(qvcbol[600], 1);
        v->addLayout(row);
        const QStringList captions{"&Include a header with the Master user first and last name and the following:",
                                   "&Email address",
                                   "Po&stal address",
                                   "Da&y phone",
                                   "&Night phone",
                                   "Gene&rate document as printer friendly"};
        for (int i = 0; i < 6; ++i) {
            v->addWidget(check(21 + i, captions[i], fra[6]));
            // CheckClick joins this tag to the document type's name to get the option to write.
            qvchk[21 + i]->setProperty("Tag", kDocumentOptionTags[i]);
        }
        v->addWidget(button(11, "Restore De&faults", fra[6]), 0, Qt::AlignLeft);
        v->addWidget(label(-1, "All saved documents are here (program data folder):", fra[6]));
        v->addWidget(label(12, "Program Data Folder:", fra[6]));
        v->addStretch();
    }

    auto* buttons = new QHBoxLayout;
    const QStringList cmdCaptions{"&OK", "&Cancel", "&Help", "&Privacy Info."};
    // Made as the row reads, Privacy Info. at the left first: the tab order follows.
    for (int i : {3, 0, 1, 2}) {
        cmd[i] = new QPushButton(cmdCaptions[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        // QDialog lets Enter press an auto-default button. Switched off, Enter in a text box can't
        // confirm or cancel the whole dialog by accident.
        cmd[i]->setAutoDefault(false);
    }
    buttons->addWidget(cmd[3]);
    buttons->addStretch();
    for (int i : {0, 1, 2})
        buttons->addWidget(cmd[i]);
    outer->addLayout(buttons);
    connect(cmd[0], &QPushButton::clicked, this, &frmUserInfo::ClickOK);
    connect(cmd[1], &QPushButton::clicked, this, &frmUserInfo::ClickCancel);
    connect(cmd[2], &QPushButton::clicked, this,
            [] { vb::ShowHelpTopic("Quorv.chm", "GettingStartedWithUserSettings.htm"); });
    connect(cmd[3], &QPushButton::clicked, this, [] { vb::ShowHelpTopic("Quorv.chm", "PrivacyStatement.htm"); });
    // The signal comes only when the tab changes, so the first page's visibility is set where the
    // pages are made. Privacy Info. starts visible and belongs to the first tab alone.
    connect(ts, &QTabBar::currentChanged, this, [this](int index) {
        const int t = index + 1;
        for (int i = 1; i <= 6; ++i)
            fra[i]->setVisible(i == t);
        fra[t]->raise();
        cmd[3]->setVisible(t == 1);
    });
    connect(qvcbol[101], &QvCboList3::Click, this, &frmUserInfo::CountryChanged);
    connect(qvcbol[600], &QvCboList3::Click, this, &frmUserInfo::DocumentTypeChanged);
}

void frmUserInfo::WatchRollover(QWidget* control, bool onFocus, bool onMouseMove) {
    if (onMouseMove) {
        // Program controls report mouse moves by a signal of their own. Plain widgets such as the
        // pages and the tab strip need mouse tracking, without which Qt sends moves only while a
        // button is down, and the event filter.
        if (auto* c = qobject_cast<QvControl*>(control)) {
            connect(c, &QvControl::MouseMove, this,
                    [this, control](int16_t&, int16_t&, float&, float&) { EndOtherRollovers(control); });
        } else {
            control->setMouseTracking(true);
            control->installEventFilter(this);
            m_watched[control] = {control, false, true};
        }
    }
    if (onFocus) {
        // The focus lands on a program control's inner widget.
        QWidget* focus = control->focusProxy() ? control->focusProxy() : control;
        focus->installEventFilter(this);
        // The key is the widget that gets the event, the source the control it stands for. The tab
        // strip is watched for both, so its entry may already exist; try_emplace then keeps the
        // move flag and only the focus flag is added. The mouse part has to come first, because it
        // assigns the whole entry.
        auto [it, added] = m_watched.try_emplace(focus, RolloverWatch{control, true, false});
        it->second.focus = true;
    }
}

// Must run after BuildWindow, as it walks the filled maps; a control added to them later would not
// be watched.
void frmUserInfo::WireRollovers() {
    // Which controls end the others' rollovers, and on what.
    auto watch = [this](const auto& controls, bool onFocus, bool onMouseMove) {
        for (const auto& [i, w] : controls)
            WatchRollover(w, onFocus, onMouseMove);
    };
    watch(fra, false, true);
    WatchRollover(ts, true, true);
    watch(qvcbol, true, false);
    watch(qvchk, true, true);
    watch(qvcmd, true, true);
    watch(qvlbl, false, true);
    watch(cmd, true, false);
    watch(qvtxtm, true, true);
    // What's This: the lists, check boxes, buttons and labels answer with their help id's text.
    auto answer = [](const auto& controls) {
        for (const auto& [i, c] : controls)
            modControls::ShowHelpOnWhatsThis(c);
    };
    answer(qvcbol);
    answer(qvchk);
    answer(qvcmd);
    answer(qvlbl);
}

void frmUserInfo::EndOtherRollovers(QWidget* source) {
    modControls::EndRollovers(this, source);
}

// Only looks on: the event always goes on to QDialog, so the watched widget still gets its focus
// or mouse move.
bool frmUserInfo::eventFilter(QObject* watched, QEvent* event) {
    const auto it = m_watched.find(watched);
    if (it != m_watched.end() && ((event->type() == QEvent::FocusIn && it->second.focus) ||
                                  (event->type() == QEvent::MouseMove && it->second.move)))
        EndOtherRollovers(it->second.source);
    return QDialog::eventFilter(watched, event);
}

// Fills the window from the row, the options and the settings, in an order the steps rely on: text
// boxes before the lists and boxes that depend on them, the document list last. Without a row the
// presets stay. An exception is left to the constructor, which reports it.
void frmUserInfo::LoadSettings() {
    ToFirstRow();
    const bool row = HasRow();
    // From now on the row's own text is what Cancel goes back to, not whatever gAppOptions held
    // when the dialog was opened.
    if (row)
        m_storedOptions = Text(grcsMaster->Get("additional_options"));
    for (const auto& [i, field] : BoundText())
        if (row && !grcsMaster->Get(field).isNull())
            qvtxt[i]->setText(Text(grcsMaster->Get(field)));
    for (const auto& [i, field] : BoundMemo())
        if (row && !grcsMaster->Get(field).isNull())
            qvtxtm[i]->setText(Text(grcsMaster->Get(field)));

    modUI::FillCountryCombo(*qvcbol[101]);
    const QString country = row ? Text(grcsMaster->Get("country")) : QString();
    // A row without a country is treated as one in the United States. A stored name that the list
    // does not have leaves index -1, that is, no country chosen.
    const QString wanted = country.isEmpty() ? QStringLiteral("United States") : country;
    int countryIndex = -1;
    for (int i = 0; i < qvcbol[101]->ListCount(); ++i)
        if (qvcbol[101]->List(i).compare(wanted, Qt::CaseInsensitive) == 0)
            countryIndex = i;
    qvcbol[101]->setListIndex(countryIndex);
    CountryChanged(); // also when the list already showed it

    modUI::FillStateCodeCombo(*qvcbol[100]);
    // The state has two controls for one field: the loop above has already put it in text box 118,
    // and here it is looked up in the list. CountryChanged shows the one that suits the country.
    if (row && !grcsMaster->Get("state").isNull()) {
        const QString state = Text(grcsMaster->Get("state"));
        for (int i = 0; i < qvcbol[100]->ListCount(); ++i)
            if (qvcbol[100]->List(i).compare(state, Qt::CaseInsensitive) == 0)
                qvcbol[100]->setListIndex(i);
    }
    // The confirmation starts equal to the password, so a user who changes neither passes the
    // comparison in ValidateUserSettings.
    qvtxt[302]->setText(qvtxt[301]->Text());

    mbLoading = true; // the option boxes below load without writing options
    qvchk[17]->setValue(gAppOptions.IsTrue("RecallDialogState"));
    for (const ProgramRow& r : ProgramRows()) {
        qvtxt[r.box]->setText(vb::GetSetting(r.pathKey, ""));
        // The short-name setting is read only for a program that has a path; otherwise its box
        // stays as it was made.
        if (!modValidation::IsBlank(qvtxt[r.box]->Text()))
            qvchk[r.flag]->setValue(OptionIsTrue(vb::Variant(vb::GetSetting(r.flagKey, "False"))));
    }
    QStringList unread;
    // Field option_n belongs to box n + 1: option_1 is the first policy in box 2, option_7 the
    // log-in bypass in box 8 and option_10 box 11. SaveUserSettings uses the same shift.
    for (int n = 1; n <= 10; ++n) {
        const QString field = QString("option_%1").arg(n);
        if (row && dao::IsDamaged(*grcsMaster, field)) {
            // Neither Yes nor No: OK would store the preset as if chosen.
            modValidation::ShowAsUnread(qvchk[n + 1]);
            // ClickOK refuses to go on while one of these is still unread, so a damaged field is
            // not overwritten before the user has chosen.
            m_unread << qvchk[n + 1];
            unread << QString(qvchk[n + 1]->Caption()).remove('&');
            continue;
        }
        const vb::Variant flag = row ? grcsMaster->Get(field) : vb::Variant();
        qvchk[n + 1]->setValue(!flag.isNull() && flag.toBool());
    }
    qvchk[15]->setValue(gAppOptions.IsTrue("AllowAssistantsToModifyMasterRoutinesList"));
    qvchk[16]->setValue(gAppOptions.IsTrue("RequireTimeSheetEntryAtLogoff"));
    mbLoading = false;
    // Box 15 depends on box 11 and box 9 on the remote path. Both states are set outright here, so
    // they are right whether or not loading raised the Click or Change signals.
    qvchk[15]->setEnabled(qvchk[11]->Value());
    qvchk[9]->setEnabled(qvtxt[2]->Text().size() >= 2);

    // Adding entries may move the list's selection. With mbLoading set, DocumentTypeChanged waits
    // until the list is complete; entry 0 is blank, so the dialog starts with the option boxes
    // disabled.
    mbLoading = true;
    for (const QString& entry : DocumentTypes())
        qvcbol[600]->AddItem(entry);
    mbLoading = false;
    qvcbol[600]->setListIndex(0);
    DocumentTypeChanged();

    qvlbl[12]->setCaption(modControls::LiteralCaption(gstrDataPath));
    // Started after the stored paths are in their boxes, because StartProgramDetection notes those
    // texts and later fills only boxes that still hold them.
    if (gbFirstRun)
        StartProgramDetection();
    setWindowTitle(gbFirstRun ? "First Run Wizard" : "User Settings");
    if (!unread.isEmpty())
        modValidation::ShowUnreadBoxes(QStringLiteral("user settings"), unread);
}

// WriteStateFile ends both numbers with a bar, as in "3|14|", so a good file gives three values,
// the last one empty. A tab that is not a number from 1 to 6 makes the file useless and it is
// deleted, while a document position beyond the list is merely passed over.
void frmUserInfo::RestoreState() {
    const QStringList values = modUI::ReadStateFile(kStateFile);
    bool ok = false;
    if (values.size() == 3) {
        bool tabOk = false, docOk = false;
        const int tab = values[0].toInt(&tabOk);
        const int doc = values[1].toInt(&docOk);
        if (tabOk && docOk && tab >= 1 && tab <= 6) {
            SelectTab(tab);
            if (doc >= 0 && doc < qvcbol[600]->ListCount()) {
                qvcbol[600]->setListIndex(doc);
                DocumentTypeChanged();
            }
            ok = true;
        }
    }
    if (!ok)
        modUI::DeleteStateFile(kStateFile);
}

// Any other number is ignored. Tab 4 is index 3 of the strip, and the strip's signal then switches
// the page.
void frmUserInfo::SelectTab(int tab) {
    if (tab >= 1 && tab <= 6)
        ts->setCurrentIndex(tab - 1);
}

int frmUserInfo::SelectedTab() const {
    return ts->currentIndex() + 1;
}

void frmUserInfo::WriteStateFile() {
    // Set before the write, so that a write that fails is not tried again by the destructor.
    m_stateWritten = true;
    const QString line = QString("%1|%2|").arg(SelectedTab()).arg(qvcbol[600]->ListIndex());
    modFileIO::WriteTextFile(line, gstrDataPath + "/" + kStateFile);
}

// ---- Linked fields ----

void frmUserInfo::CountryChanged() {
    // What the user gave the dialog beyond its layout's size, kept through the change.
    if (isVisible() && !m_countryRefitPending)
        m_addedToLayoutSize = size() - sizeHint();
    // Everything below switches the same fields between two forms on this one answer. With no
    // country chosen an empty name is tested. Controls that are hidden keep their text, and
    // SaveUserSettings still writes it.
    const int index = qvcbol[101]->ListIndex();
    const bool us = modUserChecks::IsUnitedStates(index >= 0 ? qvcbol[101]->List(index) : QString());
    qvlbl[104]->setCaption(us ? "&City, State:" : "&City:");
    qvlbl[104]->setWhatsThisHelpId(us ? 23906 : 23905);
    qvtxt[116]->setWhatsThisHelpId(us ? 23906 : 23905);
    qvcbol[100]->setVisible(us);
    qvtxt[118]->setVisible(!us);
    qvlbl[117]->setVisible(!us);
    qvlbl[105]->setCaption(us ? "Zi&p:" : "&Postal Code:");
    qvlbl[105]->setWhatsThisHelpId(us ? 23907 : 27005);
    qvtxt[105]->setWhatsThisHelpId(us ? 23907 : 27005);
    // Ten characters hold a ZIP code with its extension, such as 12345-6789. Other postal codes
    // get the full 255.
    qvtxt[105]->setMaxLength(us ? 10 : 255);
    for (int i : {107, 110})
        qvlbl[i]->setCaption(us ? ":" : ".");
    // In the United States a phone number is split 3, 3 and 4. Elsewhere it has two parts, up to
    // 10 and up to 16 characters, and the third box is hidden, so the second one is also made
    // wider: at 96 dots per inch 735 twips are 49 pixels and 1815 are 121.
    for (int i : {106, 109})
        qvtxt[i]->setMaxLength(us ? 3 : 10);
    for (int i : {107, 110}) {
        qvtxt[i]->setMaxLength(us ? 3 : 16);
        qvtxt[i]->setMinimumWidth(modControls::TwipsToPixelsX(us ? 735 : 1815));
    }
    for (int i : {108, 111})
        qvtxt[i]->setVisible(us);
    qvlbl[113]->setCaption(us ? "Fede&ral Employer Identification Number:" : "Employe&r Identification Number:");
    qvlbl[113]->setWhatsThisHelpId(us ? 23912 : 27006);
    qvtxt[113]->setWhatsThisHelpId(us ? 23912 : 27006);
    // The label and box numbers cross here: label 114 goes with memo 0 and label 115 with text box
    // 114.
    for (QWidget* w : std::initializer_list<QWidget*>{qvlbl[114], qvtxtm[0], qvlbl[115], qvtxt[114]})
        w->setVisible(us);
    modShell::FitControlsToLayout(this); // the captions changed
    // Before the dialog is shown there is no size of the user's to keep, and the constructor fits
    // the controls itself. A refit already waiting serves further changes too, because it measures
    // only when it runs.
    if (!isVisible() || m_countryRefitPending)
        return;
    // The rows shown and hidden may grow the dialog before the pages' layouts
    // have taken them all in: once they have, the dialog takes its layout's new
    // size, so that no empty band stays and the country chosen back gives back
    // the size the dialog had with it.
    m_countryRefitPending = true;
    // With this as the context object, Qt drops the call if the dialog is destroyed before the
    // timer fires.
    QTimer::singleShot(0, this, [this] {
        m_countryRefitPending = false;
        layout()->activate();
        // If the user had made the window 40 pixels wider than the layout asked for, it ends 40
        // pixels wider than the new layout asks for, but not below its minimum size.
        resize((sizeHint() + m_addedToLayoutSize).expandedTo(minimumSize()));
    });
}

// Only boxes 11, 17 and 21 to 26 act at once. The others are read when the settings are saved, so
// their clicks need no branch here.
void frmUserInfo::CheckClick(int index) {
    if (index == 11) {
        qvchk[15]->setEnabled(qvchk[11]->Value());
    } else if (index == 17) {
        // This goes straight into gAppOptions and not yet into the record. Until OK stores it,
        // DropOptionChanges can still take it back.
        if (!mbLoading)
            gAppOptions.SetProperty("RecallDialogState", qvchk[17]->Value() ? "True" : "False");
    } else if (index >= 21 && index <= 26) {
        if (mbLoading)
            return;
        // The header box governs the four lines printed in the header, 22 to 25. Box 26, printer
        // friendly, is independent of it and stays enabled.
        if (index == 21)
            for (int i = 22; i <= 25; ++i)
                qvchk[i]->setEnabled(qvchk[21]->Value());
        const int entry = qvcbol[600]->ListIndex();
        if (entry < 0 || !IsDocumentKind(qvcbol[600]->List(entry)))
            return;
        // The option's name is the type without spaces plus the box's tag: "Check Stubs" and
        // "DayPhone" make "CheckStubsDayPhone". DocumentTypeChanged builds the names the same way,
        // and the two must stay alike for a stored choice to be found again.
        QString stem = qvcbol[600]->List(entry);
        stem.remove(' ');
        gAppOptions.SetProperty(stem + qvchk[index]->property("Tag").toString(),
                                qvchk[index]->Value() ? "True" : "False");
    }
}

// ---- Document header preferences ----

void frmUserInfo::EnableDocumentOptionBoxes(bool enabled) {
    // Unticking the boxes for a heading or a blank entry is no choice by the user. While mbLoading
    // is set, CheckClick returns before it writes these boxes to the options.
    mbLoading = true;
    for (int i = 21; i <= 26; ++i) {
        qvchk[i]->setEnabled(enabled);
        if (!enabled)
            qvchk[i]->setValue(false);
    }
    mbLoading = false;
}

// The values come in the order of kDocumentOptionTags, the first for box 21. They are set under
// mbLoading, so showing a document's options does not store them again.
void frmUserInfo::SetDocumentOptionBoxes(const bool values[6]) {
    mbLoading = true;
    for (int i = 0; i < 6; ++i)
        qvchk[21 + i]->setValue(values[i]);
    mbLoading = false;
}

void frmUserInfo::DocumentTypeChanged() {
    if (mbLoading)
        return;
    const int index = qvcbol[600]->ListIndex();
    const QString entry = index >= 0 ? qvcbol[600]->List(index) : QString();
    if (!IsDocumentKind(entry)) {
        EnableDocumentOptionBoxes(false);
        return;
    }
    // All six boxes are enabled first, whatever the header option says, and CheckClick(21) at the
    // end takes 22 to 25 back if there is no header. Called after that line, this would enable
    // them again.
    EnableDocumentOptionBoxes(true);
    QString stem = entry;
    stem.remove(' ');
    bool values[6];
    for (int i = 0; i < 6; ++i)
        values[i] = gAppOptions.IsTrue(stem + kDocumentOptionTags[i]);
    SetDocumentOptionBoxes(values);
    // Called with mbLoading clear, so it does the enabling that was held back while the values
    // were set. It also writes back the header value just read.
    CheckClick(21);
}

void frmUserInfo::RestoreDefaultDocumentOptions() {
    if (vb::MsgBox("Confirm restore default document preferences?   " + kCrLf + kCrLf +
                       "Continue to restore the default preferences for  " + kCrLf + "each document type?" + kCrLf +
                       kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    gAppOptions.Init(QString());
    // Init replaces the options as a whole, not just those for documents, so the choice in box 17
    // is put back at once. The policies in boxes 15 and 16 return from their boxes when
    // SaveUserSettings runs.
    gAppOptions.SetProperty("RecallDialogState", qvchk[17]->Value() ? "True" : "False");
    // Entry 4 is the first real document type in the list, so the user sees option boxes with the
    // restored values instead of a heading's disabled ones.
    qvcbol[600]->setListIndex(4);
    DocumentTypeChanged();
}

// ---- Preferred programs ----

void frmUserInfo::AutoDetectPreferredPrograms(const QString& kind) {
    // The question is asked only when the user can see the dialog; a call before it is shown goes
    // straight to the search. The word "All" stands for every row, any other kind for the row of
    // that name.
    if (isVisible()) {
        const QString k = kind == "All" ? QStringLiteral("applications") : kind;
        if (vb::MsgBox("Confirm auto-detect preferred " + k + ".   " + kCrLf + kCrLf +
                           "Are you sure you want to auto-detect your preferred  " + kCrLf + k + "?" + kCrLf + kCrLf,
                       vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
            return;
    }
    // The search takes seconds (it asks the desktop and walks PATH): it runs aside
    // while the windows keep painting under the busy pointer.
    vb::Hourglass hourglass;
    // Lets the windows under the closed question repaint before the search begins. User input is
    // held back here and in the loop below, so a click can't start a second command while this one
    // runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const ProgramRow& r : ProgramRows()) {
        if (kind != "All" && kind != r.kind)
            continue;
        const QString before = qvtxt[r.box]->Text();
        QString found;
        // The thread writes to a local variable of this method by reference. That holds because
        // the loop below does not end before wait reports the thread finished, and found is read
        // only after that.
        std::unique_ptr<QThread> search(QThread::create([&found, box = r.box] { found = DetectProgram(box); }));
        search->start();
        // Waits in steps of 20 milliseconds and handles paint and timer events between them.
        while (!search->wait(QDeadlineTimer(20)))
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ApplyDetectedProgram(r.box, found, before);
    }
}

// Puts the found path in its box and chooses the short-name flag to suit. A path that differs from
// the old one only by case leaves the flag as the user had it. A new text editor gets the flag
// only if its path contains "wordpad" or "winword"; for the other programs a new path clears it.
// Acrobat's is cleared whenever a path was found.
void frmUserInfo::ApplyDetectedProgram(int box, const QString& found, const QString& before) {
    for (const ProgramRow& r : ProgramRows()) {
        if (r.box != box)
            continue;
        qvtxt[r.box]->setText(found);
        if (r.box == 4 && !found.isEmpty())
            qvchk[13]->setValue(false);
        if (found.compare(before, Qt::CaseInsensitive) != 0) {
            if (r.box == 3)
                qvchk[12]->setValue(found.contains("wordpad", Qt::CaseInsensitive) ||
                                    found.contains("winword", Qt::CaseInsensitive));
            else
                qvchk[r.flag]->setValue(false);
        }
    }
}

// The first run's wizard shows at once; the programs the desktop names fill
// their boxes when known, each only while it still holds what it held when the
// search began (what the user typed meanwhile stays). The search owns nothing
// of the window: closed before the answer, the window is simply not told.
void frmUserInfo::StartProgramDetection() {
    // Shared by the search and the handler of its end, so the list lives until the last of them
    // lets go, even when the window has gone in the meantime.
    auto rows = std::make_shared<std::vector<std::pair<int, QString>>>();
    std::vector<std::pair<int, QString>> before;
    for (const ProgramRow& r : ProgramRows()) {
        rows->push_back({r.box, QString()});
        before.push_back({r.box, qvtxt[r.box]->Text()});
    }
    QThread* search = QThread::create([rows] {
        modProgramDetect::OneAnswerPerQuestion once;
        for (auto& [box, found] : *rows)
            found = DetectProgram(box);
    });
    m_detecting = true;
    // The handler belongs to the window, so Qt runs it in the window's thread and drops it if the
    // window has been destroyed. It reads the rows only after the search has stopped writing them,
    // which is why no lock is needed.
    connect(search, &QThread::finished, this, [this, rows, before] {
        m_detecting = false;
        for (size_t i = 0; i < rows->size(); ++i) {
            const auto& [box, found] = (*rows)[i];
            if (qvtxt[box]->Text() == before[i].second)
                ApplyDetectedProgram(box, found, before[i].second);
        }
        emit ProgramsDetected();
    });
    connect(search, &QThread::finished, search, &QObject::deleteLater);
    // A static is initialised once, so the post routine is registered a single time however many
    // windows start a search.
    static const bool waitAtExit = (qAddPostRoutine(&WaitForSearches), true);
    Q_UNUSED(waitAtExit);
    // Clears out the entries of searches already deleted, which would otherwise pile up in the
    // list.
    RunningSearches().removeAll(nullptr);
    RunningSearches() << search;
    search->start();
}

int frmUserInfo::ProgramSearchesRunning() {
    // A search is deleted once its end has been told to its window, if still open.
    return int(std::count_if(RunningSearches().begin(), RunningSearches().end(),
                             [](const QPointer<QThread>& search) { return !search.isNull(); }));
}

// Asks again after each unsuitable folder until one fits or the user cancels. The path changes
// only in the first case.
void frmUserInfo::SelectRemoteProgramFolder() {
    for (;;) {
        // A blank path starts at the top of the file system.
        const QString start = modValidation::IsBlank(qvtxt[2]->Text()) ? QStringLiteral("/") : qvtxt[2]->Text();
        // The remote path names the other installation's data folder, which
        // the push and the pull use as such: the folder must hold its data file.
        const QString file =
            modFileIO::ChooseFile(this, "Select Remote Quorvane Program Folder", start, kProgramFilter, 0);
        if (file.isEmpty())
            return;
        // Any file in the folder may be picked, since only the folder it lies in is used. What
        // decides is whether the data file is there as well.
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder + "/" + modMain::kDataFileName).isFile()) {
            qvtxt[2]->setText(folder);
            qvtxt[2]->setToolTipText(folder);
            return;
        }
        const QString t = vb::kProgramTitle;
        vb::MsgBox("Invalid program folder selection." + kCrLf + kCrLf + "The program folder you selected is not   " +
                       kCrLf + "an " + t + " program folder.    " + kCrLf + kCrLf + "Select the remote folder where" +
                       kCrLf + t + " is installed that you" + kCrLf + "wish to synchronize for remote users." + kCrLf +
                       kCrLf,
                   vb::vbExclamation);
    }
}

// The numbers are those BuildWindow gave the buttons. They follow no order by program: for the
// browser Locate is 1, Clear 2 and Auto Detect 12, for the HTML editor 0, 3 and 13. An unknown
// number does nothing.
void frmUserInfo::CommandClick(int index) {
    try {
        switch (index) {
        case 0:
            modFileIO::SelectPreferredProgram(this, "HTML Editor", qvtxt[0], false);
            qvchk[0]->setValue(true);
            break;
        case 1:
            modFileIO::SelectPreferredProgram(this, "Web Browser", qvtxt[1], false);
            qvchk[1]->setValue(true);
            break;
        case 2:
            modFileIO::ClearPreferredProgramPath(this, "browser", qvtxt[1], qvchk[1]);
            break;
        case 3:
            modFileIO::ClearPreferredProgramPath(this, "HTML editor", qvtxt[0], qvchk[0]);
            break;
        case 4:
            SelectRemoteProgramFolder();
            break;
        case 5:
            // Emptying the box runs its Change handler, which also unticks and disables the update
            // on close, as that needs a path.
            if (vb::MsgBox("Confirm clear path to remote" + kCrLf + "user." + kCrLf + kCrLf +
                               "Are you sure you want to delete the path to   " + kCrLf + "the remote computer?" +
                               kCrLf + kCrLf + "Note: If you delete the path, you will be   " + kCrLf +
                               "unable to update the program on the remote" + kCrLf + "computer." + kCrLf + kCrLf,
                           vb::vbYesNo | vb::vbQuestion) == vb::vbYes)
                qvtxt[2]->setText(QString());
            break;
        case 6:
            modFileIO::SelectPreferredProgram(this, "Text Editor", qvtxt[3], false);
            qvchk[12]->setValue(true);
            break;
        case 7:
            modFileIO::ClearPreferredProgramPath(this, "text editor", qvtxt[3], qvchk[12]);
            break;
        case 8:
            modFileIO::SelectPreferredProgram(this, "Acrobat Reader", qvtxt[4], false);
            break;
        case 9:
            modFileIO::ClearPreferredProgramPath(this, "Acrobat Reader", qvtxt[4], qvchk[13]);
            break;
        case 10:
            AutoDetectPreferredPrograms("All");
            break;
        case 11:
            RestoreDefaultDocumentOptions();
            break;
        case 12:
            AutoDetectPreferredPrograms("Web browser");
            break;
        case 13:
            AutoDetectPreferredPrograms("HTML editor");
            break;
        case 14:
            AutoDetectPreferredPrograms("text editor");
            break;
        case 15:
            AutoDetectPreferredPrograms("Acrobat Reader");
            break;
        default:
            break;
        }
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A failing command leaves what it had done so far.
    }
}

// ---- Field checks, OK and Cancel ----

bool frmUserInfo::ValidateProgramPath(const QString& kind, QvText3* box) {
    const QString path = box->Text();
    // A blank path means no preference and passes. Only a path that no longer names an existing
    // file stops the save.
    if (modValidation::IsBlank(path) || QFileInfo(path).isFile())
        return true;
    SelectTab(4);
    vb::MsgBox("Invalid " + kind + " path." + kCrLf + kCrLf + "The select " + kind + " path is no longer valid.   " +
                   kCrLf + "The file may have been moved or " + kCrLf + "deleted." + kCrLf + kCrLf,
               vb::vbCritical);
    return false;
}

// Collects tidied copies of the entries, has CheckEntries judge them together and then reports the
// outcome in the order of the fields. A false return means the user has already seen a message, so
// ClickOK just stops. The boxes are changed along the way, even when a later check fails.
bool frmUserInfo::ValidateUserSettings() {
    auto tidy = [this](int i) {
        QString t = qvtxt[i]->Text();
        return modValidation::TrimWhiteSpace(t);
    };
    modUserChecks::UserEntries e;
    const int countryIndex = qvcbol[101]->ListIndex();
    e.unitedStates = countryIndex >= 0 && modUserChecks::IsUnitedStates(qvcbol[101]->List(countryIndex));
    e.firstName = tidy(100);
    e.mi = tidy(101);
    e.lastName = tidy(102);
    e.address1 = tidy(103);
    e.address2 = tidy(104);
    e.city = tidy(116);
    e.state = tidy(118);
    e.zip = tidy(105);
    e.dayA = tidy(106);
    e.dayB = tidy(107);
    e.dayC = tidy(108);
    e.nightA = tidy(109);
    e.nightB = tidy(110);
    e.nightC = tidy(111);
    e.email = tidy(112);
    e.login = tidy(300);
    e.password = tidy(301);
    if (HasRow()) {
        e.storedLogin = Text(grcsMaster->Get("Login"));
        e.storedPassword = Text(grcsMaster->Get("Password"));
    }
    const modUserChecks::CheckFailure f = modUserChecks::CheckEntries(e);
    // Boxes before the failing one hold their tidied text; the failing one keeps what was typed.
    static const int order[] = {100, 101, 102, 103, 104, 116, 118, 105, 106, 107, 108, 109, 110, 111, 112};
    // The failing box is named in the form "qvtxt(112)". Skipping the first 6 characters and
    // leaving off the closing bracket, 10 - 7 = 3 characters, gives 112. Without a failure the
    // number is -1, which matches no box.
    const int failed = f.failed() ? f.box.mid(6, f.box.size() - 7).toInt() : -1;
    for (int i : order) {
        // A phone number is one entry in three boxes. If box 107 fails, the loop already stops at
        // 106, so the whole number stays as it was typed.
        if (i == failed || (i >= 106 && i <= 108 && failed >= 106 && failed <= 108) ||
            (i >= 109 && i <= 111 && failed >= 109 && failed <= 111))
            break;
        qvtxt[i]->setText(tidy(i));
    }
    auto invalid = [&](QWidget* box) {
        // The tab is changed before the message, so that the box named in it is on the visible
        // page.
        SelectTab(f.tab);
        if (f.kind == modUserChecks::CheckFailure::Missing)
            modValidation::ShowMissingValueMsg(this, f.item, box);
        else
            modValidation::ShowInvalidValueMsg(this, f.item, box);
    };
    // Boxes from 300 up are the log-in fields. Their failures wait until the friendly name has
    // been checked and are then reported with messages of their own.
    if (f.failed() && failed < 300) {
        invalid(qvtxt[failed]);
        return false;
    }
    // Friendly name: its own message, no tab change.
    const QString friendly = tidy(117);
    if (!modValidation::IsBlank(friendly) &&
        !modValidation::ValidateNoBarOrQuote(friendly, true, this, "friendly name", qvtxt[117]))
        return false;
    qvtxt[117]->setText(friendly);
    // These entries have no rule to meet; they are only trimmed.
    for (int i : {113, 114, 200, 201, 202, 203, 204, 205})
        qvtxt[i]->setText(tidy(i));
    for (int i : {0, 1}) {
        QString t = qvtxtm[i]->Text();
        qvtxtm[i]->setText(modValidation::TrimWhiteSpace(t));
    }
    if (f.kind == modUserChecks::CheckFailure::Login) {
        SelectTab(3);
        vb::MsgBox(modUserChecks::InvalidUserNameText(), vb::vbCritical);
        qvtxt[300]->setFocus();
        return false;
    }
    qvtxt[300]->setText(e.login);
    if (f.kind == modUserChecks::CheckFailure::Password) {
        vb::MsgBox(modUserChecks::InvalidPasswordText(), vb::vbCritical);
        SelectTab(3);
        qvtxt[301]->setFocus();
        return false;
    }
    // The comparison ignores case, so "Abc" confirms "ABC". On a mismatch both boxes are emptied
    // and the password has to be typed twice again.
    if (qvtxt[301]->Text().compare(qvtxt[302]->Text(), Qt::CaseInsensitive) != 0) {
        SelectTab(3);
        modValidation::ShowInvalidValueMsg(this, "Password Confirmation", qvtxt[301]);
        qvtxt[301]->setText(QString());
        qvtxt[302]->setText(QString());
        return false;
    }
    // Stops at the first path that fails, so the user gets one message at a time.
    return ValidateProgramPath("browser", qvtxt[1]) && ValidateProgramPath("HTML editor", qvtxt[0]) &&
           ValidateProgramPath("text editor", qvtxt[3]) && ValidateProgramPath("Acrobat", qvtxt[4]);
}

// Writes the record within a transaction and touches gAppOptions and the settings only after the
// commit. A false return means a message was shown and the boxes still hold the user's edits.
bool frmUserInfo::SaveUserSettings() {
    if (!RecordsetReady() || !gdbMain) {
        vb::MsgBox("Unable to save the user settings." + kCrLf + kCrLf + "The data file is not open." + kCrLf + kCrLf,
                   vb::vbCritical);
        return false;
    }
    const QString policyMaster = qvchk[15]->Value() ? "True" : "False";
    const QString policyTimeSheet = qvchk[16]->Value() ? "True" : "False";
    // The policies go into a copy, so a save that fails leaves the options in use as they were.
    clsAppOptions options = gAppOptions;
    options.SetProperty("AllowAssistantsToModifyMasterRoutinesList", policyMaster);
    options.SetProperty("RequireTimeSheetEntryAtLogoff", policyTimeSheet);
    try {
        dao::Transaction transaction(*gdbMain);
        ToFirstRow();
        // The first save finds no row and adds one; later saves edit that same row.
        if (HasRow())
            grcsMaster->Edit();
        else
            grcsMaster->AddNew();
        for (const auto& [i, field] : BoundText())
            grcsMaster->Set(field, qvtxt[i]->Text());
        for (const auto& [i, field] : BoundMemo())
            grcsMaster->Set(field, qvtxtm[i]->Text());
        // The password box holds what was typed; the tidied passcode is stored.
        QString passcode = qvtxt[301]->Text();
        grcsMaster->Set("password", modValidation::TrimWhiteSpace(passcode));
        const int c = qvcbol[101]->ListIndex();
        const QString country = c >= 0 ? qvcbol[101]->List(c) : QString();
        grcsMaster->Set("country", country);
        // The loop has already stored the text of box 118 as the state. For the United States the
        // list's choice replaces it, or an empty string if nothing is chosen there.
        if (modUserChecks::IsUnitedStates(country)) {
            const int s = qvcbol[100]->ListIndex();
            grcsMaster->Set("state", s >= 0 ? qvcbol[100]->List(s) : QString());
        }
        for (int n = 1; n <= 10; ++n)
            grcsMaster->Set(QString("option_%1").arg(n), qvchk[n + 1]->Value());
        grcsMaster->Set("additional_options", options.GetMemoFieldData());
        grcsMaster->Update();
        transaction.Commit();
    } catch (const std::exception& error) {
        modFileIO::LogCaught();
        // A nonzero EditMode means an Edit or AddNew is still open. It is cancelled so that the
        // recordset shared with the rest of the program is not left holding half of these values.
        if (RecordsetReady() && grcsMaster->EditMode() != 0)
            grcsMaster->CancelUpdate();
        vb::MsgBox("Unable to save the user settings." + kCrLf + kCrLf + QString::fromUtf8(error.what()) + kCrLf +
                       kCrLf + "Nothing was changed." + kCrLf + kCrLf,
                   vb::vbCritical);
        return false;
    }
    // Only from here on does the save count: the recordset is read afresh and the copied options
    // become the ones in use.
    grcsMaster->Requery();
    gAppOptions = options;
    for (const ProgramRow& r : ProgramRows()) {
        // The settings lie outside the database and can't be rolled back with it, so they are
        // written last.
        vb::SaveSetting(r.pathKey, qvtxt[r.box]->Text());
        vb::SaveSetting(r.flagKey, qvchk[r.flag]->Value() ? "True" : "False");
    }
    return true;
}

void frmUserInfo::ClickOK() {
    if (QWidget* box = modValidation::FirstUnread(m_unread)) {
        // The message refers to a box that may be on another tab, so the page containing it is
        // looked up and shown first.
        for (int tab = 1; tab <= 6; ++tab)
            if (fra[tab]->isAncestorOf(box))
                SelectTab(tab);
        // The cast holds because LoadSettings puts nothing but check boxes from qvchk in m_unread.
        modValidation::ShowInvalidSelectionMsg(this, static_cast<QvChk3*>(box)->Caption().remove('&'), box);
        return;
    }
    if (!ValidateUserSettings())
        return;
    if (vb::MsgBox("Confirm update master user settings." + kCrLf + kCrLf +
                       "Are you sure you want to update the current user   " + kCrLf + "settings?" + kCrLf + kCrLf +
                       "Note: The changes cannot be undone." + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    if (!SaveUserSettings())
        return; // the failure was shown; the dialog stays open with the edits
    // Set before the dialog closes, because closeEvent takes an empty Response as a cancel and
    // would drop the options just saved.
    Response = "OK";
    accept();
}

void frmUserInfo::DropOptionChanges() {
    try {
        // The row is read again, so that the options go back to what is stored now and not to what
        // was there when the dialog opened.
        ToFirstRow();
        m_storedOptions = HasRow() ? Text(grcsMaster->Get("additional_options")) : QString();
    } catch (const std::exception& caught) {
        // Leaving must not fail: the stored options as last read.
        modFileIO::LogCaught(caught);
    }
    // Outside the try block, so the options are put back even when the row could not be read.
    gAppOptions.Init(m_storedOptions);
}

void frmUserInfo::ClickCancel() {
    DropOptionChanges();
    Response = "Cancel";
    reject();
}

void frmUserInfo::closeEvent(QCloseEvent* event) {
    // An empty Response means that neither OK nor Cancel was chosen, so the close box is treated
    // as Cancel. With an answer already given, nothing is dropped a second time.
    if (Response.isEmpty()) {
        DropOptionChanges();
        Response = "Cancel";
    }
    QDialog::closeEvent(event);
}

void frmUserInfo::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Esc without restoring the options or setting Response, so the key is
    // taken before it gets there.
    if (event->key() == Qt::Key_Escape) {
        ClickCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}
