/*
 * Adds or edits one row of the Assistants table in a dialog of four pages. InitForm comes first
 * and either loads the row or fills in starting values; InitFromContactRecord can then lay a
 * contact's values over them. Controls tagged with a column name are collected in m_bound, and
 * clearing, loading, trimming and saving all loop over that list. OK runs Validate, which also
 * asks for confirmation, then AddRow or UpdateRow. Two pieces of state live beside the controls:
 * m_withholdings, the ticked taxes as one text, and m_unread, the boxes whose stored value was
 * damaged and must not be overwritten unseen.
 */
#include "employees/frmassistantinformationeditor.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/referencelists.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/session.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadboxes.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/employees/assistantrecords.h"
#include "model/employees/employeechecks.h"
#include "model/payroll/financial.h"
#include "model/payroll/withholdingchoices.h"
#include "payroll/payrollforms.h"
#include "platform/format.h"
#include "platform/dao/damaged.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "shell/controlfit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Modes, countries, user names and column tags all go through this comparison, so "edit" and
// "Edit" are the same mode.
bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
// The Master user can page through all four pages. For anyone else InitForm hides several fields
// and ShowPage stops Next after the second page.
bool IsMaster() {
    return Same(modMain::gstrCurrentUser, QStringLiteral("Master"));
}
// A list with nothing selected has index -1 and gives an empty text. Callers use that: AddRow
// turns an empty country into "United States".
QString SelectedText(const QvCboList3* combo) {
    return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}
// The text of a bound text box, one line or several; none for other controls.
std::optional<QString> BoxText(const QWidget* w) {
    if (auto* t = qobject_cast<const QvText3*>(w))
        return t->Text();
    if (auto* m = qobject_cast<const QvTextMultiline3*>(w))
        return m->Text();
    // No value means "not a text box", which differs from an empty text. A test such as if
    // (BoxText(w)) is therefore true for an empty box too.
    return std::nullopt;
}
void SetBoxText(QWidget* w, const QString& text) {
    if (auto* t = qobject_cast<QvText3*>(w))
        t->setText(text);
    else if (auto* m = qobject_cast<QvTextMultiline3*>(w))
        m->setText(text);
}
// Calls the function when the inner box loses the focus.
class FocusOutFilter : public QObject {
public:
    // The parent owns the filter, so a filter made with new in BuildWindow is freed together with
    // the dialog.
    FocusOutFilter(QObject* parent, std::function<void()> onLeave) : QObject(parent), m_onLeave(std::move(onLeave)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            m_onLeave();
        // The event is passed on after the call, so the inner box still does its own work on
        // losing the focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

// BuildWindow must run first, since the tab order, styling and list filling below work on the
// controls it makes. The tax, country and state lists are filled here so that InitForm and LoadRow
// can later select their entries by text.
frmAssistantInformationEditor::frmAssistantInformationEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAssistantInformationEditor");
    setWindowTitle("Employee Editor");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildWindow();
    // Tab indexes in creation order: each label right before its box, so its hot key
    // reaches the box, and rollovers tell the controls apart by them.
    int tabIndex = 0;
    QList<QWidget*> rolloverEnds;
    for (QWidget* w : modControls::WindowControls(this)) {
        modControls::SetControlTabIndex(w, tabIndex++);
        auto* control = qobject_cast<QvControl*>(w);
        // Text boxes show no What's This; the labels answer for them.
        if (control && !qobject_cast<QvText3*>(w) && !qobject_cast<QvTextMultiline3*>(w) &&
            !qobject_cast<QvLabel3*>(w))
            modControls::ShowHelpOnWhatsThis(control);
        if (qobject_cast<QvText3*>(w) || qobject_cast<QvTextMultiline3*>(w))
            rolloverEnds << w;
    }
    for (const auto& [index, frame] : fra)
        rolloverEnds << frame;
    rolloverEnds << qvlstchk[100];
    modControls::EndRolloversOnMouseMove(this, rolloverEnds);
    m_hotKeys = new clsLocIndepHotKeys(this);
    modUI::StyleForm(this, m_hotKeys);
    m_hotKeys->InitLocIndepHK(this);
    m_hotKeys->Attach(this);

    // The taxes that apply in this household; the first is current.
    modProbDomainFinancial::FillWithholdingList(qvlstchk[100]);
    // The household's country is the starting country of a new assistant. If it cannot be read,
    // the failure is logged, m_masterCountry stays empty and InitForm falls back on "United
    // States".
    try {
        if (modMain::grcsMaster && modMain::grcsMaster->RecordCount() > 0) {
            modMain::grcsMaster->MoveFirst();
            m_masterCountry = vb::TextOf(modMain::grcsMaster->Get("country"));
            m_us = Same(m_masterCountry, QStringLiteral("United States"));
        }
    } catch (...) {
        modFileIO::LogCaught();
    }
    modUI::FillCountryCombo(*qvcbol[1]);
    modUI::FillStateCodeCombo(*qvcbol[0]);
    if (!IsMaster()) {
        setWindowTitle("Employee File Editor");
        setProperty("HelpContextID", 20002);
        setWindowIcon(QIcon(modUI::LoadResPicture(1008, true)));
    } else {
        setWindowIcon(QIcon(modUI::LoadResPicture(1003, true)));
    }
    modShell::FitControlsToLayout(this);
}

void frmAssistantInformationEditor::BuildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    // The four pages share one grid cell, and ShowPage later swaps which of them is seen. Only the
    // first is visible at the start.
    for (int i = 0; i < 4; ++i) {
        fra[i] = new QWidget(pages);
        fra[i]->setObjectName(QString("fra(%1)").arg(i));
        fra[i]->setProperty("Tag", "Employee");
        stack->addWidget(fra[i], 0, 0);
        // The editor has one size for all pages, that of the largest.
        modShell::KeepPlaceWhenHidden(fra[i]);
        fra[i]->setVisible(i == 0);
    }
    outer->addWidget(pages, 1);

    // Group boxes go into the same fra map as the pages. Their indexes must stay outside 0 to 3,
    // because InUse takes those four for pages and forgives them for being hidden.
    auto group = [this](int index, int page, const QString& title) {
        auto* g = new QGroupBox(title, fra[page]);
        g->setObjectName(QString("fra(%1)").arg(index));
        g->setProperty("Tag", "Employee");
        fra[index] = g;
        return g;
    };
    auto label = [this](int index, const QString& caption, QWidget* parent, long help = 0) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        l->setWhatsThisHelpId(help);
        qvlbl[index] = l;
        modControls::ShowHelpOnWhatsThis(l);
        return l;
    };
    auto text = [this](int index, const QString& tag, int maxLength, QWidget* parent) {
        auto* t = new QvText3(parent);
        t->setObjectName(QString("qvtxt(%1)").arg(index));
        t->setTag(tag);
        t->setMaxLength(maxLength);
        qvtxt[index] = t;
        // Only a box with a tag takes part in loading and saving, and its tag must be a column of
        // the Assistants table, because the SQL is built from it.
        if (!tag.isEmpty())
            m_bound.append(t);
        // The key travels by reference, so FilterKey works on the key press itself and not on a
        // copy.
        connect(t, &QvControl::KeyPress, this, [this, index](int16_t& key) { FilterKey(index, key); });
        return t;
    };
    auto picker = [this](int index, const QString& tag, const QString& tip, QWidget* parent, long help) {
        auto* d = new QvDT3(parent);
        d->setObjectName(QString("qvdt(%1)").arg(index));
        d->setTag(tag);
        d->setToolTipText(tip);
        d->setWhatsThisHelpId(help);
        qvdt[index] = d;
        m_bound.append(d);
        return d;
    };
    // Builds one phone row of three boxes with two separators between them. The prefix "day_phone"
    // gives the columns day_phone_a, day_phone_b and day_phone_c, which hold 3, 3 and 4 characters
    // until CountryChanged sets other lengths.
    auto phone = [&](QGridLayout* g, int row, int labelIndex, const QString& caption, const QList<int>& boxes,
                     const QList<int>& separators, const QString& prefix, long help) {
        g->addWidget(label(labelIndex, caption, g->parentWidget(), help), row, 0);
        auto* line = new QHBoxLayout;
        const QStringList suffix = {"_a", "_b", "_c"};
        for (int k = 0; k < 3; ++k) {
            line->addWidget(text(boxes[k], prefix + suffix[k], k == 2 ? 4 : 3, g->parentWidget()));
            if (k < 2)
                line->addWidget(label(separators[k], k == 0 ? ":" : "-", g->parentWidget(), help));
        }
        g->addLayout(line, row, 1);
    };
    // A caption and its text box side by side in a grid row, from the column given.
    auto field = [&](QGridLayout* g, int row, int column, int labelIndex, const char* caption, long help, int textIndex,
                     const char* tag, int maxLength) {
        g->addWidget(label(labelIndex, caption, g->parentWidget(), help), row, column);
        g->addWidget(text(textIndex, tag, maxLength, g->parentWidget()), row, column + 1);
    };
    // A caption and its date picker in a grid row.
    auto dateField = [&](QGridLayout* g, int row, int labelIndex, const char* caption, long help, int pickerIndex,
                         const char* tag, const char* tip) {
        g->addWidget(label(labelIndex, caption, g->parentWidget(), help), row, 0);
        g->addWidget(picker(pickerIndex, tag, tip, g->parentWidget(), help), row, 1);
    };
    // A group box of a page laid out on a grid whose first row is its heading.
    auto headed = [&](int index, int page, int headingIndex, const char* heading, int span, long help = 0) {
        auto* box = group(index, page, "");
        auto* grid = new QGridLayout(box);
        grid->addWidget(label(headingIndex, heading, box, help), 0, 0, 1, span);
        // Only the grid is returned. Callers get the group box back through the grid's
        // parentWidget(), to add it to the page.
        return grid;
    };
    // A bound drop-down list.
    auto combo = [this](int index, const QString& tag, QWidget* parent, long help) {
        auto* c = new QvCboList3(parent);
        c->setObjectName(QString("qvcbol(%1)").arg(index));
        c->setTag(tag);
        c->setWhatsThisHelpId(help);
        qvcbol[index] = c;
        m_bound.append(c);
        return c;
    };

    // Page 1: login and pay.
    {
        auto* page = new QVBoxLayout(fra[0]);
        // A centred heading: the label, sized to its caption, stands in the middle of the page.
        page->addWidget(label(15, "ATTENDANT USER", fra[0]), 0, Qt::AlignHCenter);
        qvlbl[15]->setAlignment(2);
        auto* login = group(1001, 0, "Login Information");
        auto* g = new QGridLayout(login);
        field(g, 0, 0, 11, "*User Name:", 20228, 121, "login", 14);
        field(g, 1, 0, 10, "*&Passcode:", 20229, 120, "password", 14);
        field(g, 2, 0, 3, "*F&riendly Name:", 20204, 118, "name", 255);
        field(g, 3, 0, 115, "&Email Address:", 20220, 104, "email", 255);
        qvchk = new QvChk3(login);
        qvchk->setObjectName("qvchk");
        qvchk->setCaption("&Inactive as of");
        // The box is tagged "active" but a tick means inactive. LoadRow and UpdateRow therefore
        // turn the value round on its way in and out; a new loop over m_bound has to do the same.
        qvchk->setTag("active");
        qvchk->setWhatsThisHelpId(20214);
        m_bound.append(qvchk);
        // The release date is open for entry only while the assistant is marked inactive. LoadRow
        // sets the same state itself after it has set the box.
        connect(qvchk, &QvControl::Click, this, [this] { qvdt[102]->setEnabledState(qvchk->Value()); });
        g->addWidget(qvchk, 4, 0);
        g->addWidget(picker(102, "release_date", "Release date", login, 20215), 4, 1);
        page->addWidget(login);

        auto* n = headed(1002, 0, 16, "Name", 4);
        field(n, 1, 0, 100, "&Title:", 20200, 100, "title", 255);
        field(n, 1, 2, 101, "*&First:", 20201, 101, "first_name", 255);
        field(n, 2, 0, 102, "&MI:", 20202, 102, "mi", 4);
        field(n, 2, 2, 103, "*&Last:", 20203, 103, "last_name", 255);
        page->addWidget(n->parentWidget());

        auto* p = headed(5, 0, 14, "Pay Rates", 4);
        field(p, 1, 0, 121, "*&Reg. Rate/Hr.:", 20210, 117, "regular_hourly_rate", 255);
        field(p, 1, 2, 1, "*O.&T. Rate/Hr.:", 20211, 119, "overtime_hourly_rate", 255);
        // Both rates start at zero and are put back into currency form when the focus leaves them.
        // The index is captured by value, since the loop variable is gone by the time the filter
        // calls back.
        for (int i : {117, 119}) {
            qvtxt[i]->setText("$0.00");
            qvtxt[i]->setToolTip("$0.00");
            qvtxt[i]->InnerBox()->installEventFilter(new FocusOutFilter(this, [this, i] { RateLostFocus(i); }));
        }
        page->addWidget(p->parentWidget());
        page->addStretch(1);
    }
    // Page 2: contact.
    {
        auto* page = new QVBoxLayout(fra[1]);
        auto* e = headed(6, 1, 8, "Emergency Contact", 2, 20223);
        QWidget* emergency = e->parentWidget();
        e->addWidget(label(4, "&First && Last:", emergency, 20224), 1, 0);
        auto* both = new QHBoxLayout;
        both->addWidget(text(1, "emergency_first_name", 255, emergency));
        both->addWidget(text(5, "emergency_last_name", 255, emergency));
        e->addLayout(both, 1, 1);
        phone(e, 2, 5, "P&hone:", {2, 3, 4}, {6, 7}, "emergency_phone", 20225);
        page->addWidget(emergency);

        auto* t = headed(8, 1, 19, "Phone", 2);
        phone(t, 1, 108, "Day &Phone:", {108, 109, 110}, {109, 110}, "day_phone", 20217);
        phone(t, 2, 111, "Ni&ght Phone:", {111, 112, 113}, {112, 113}, "night_phone", 20218);
        page->addWidget(t->parentWidget());

        auto* a = headed(7, 1, 13, "Address", 2);
        QWidget* address = a->parentWidget();
        field(a, 1, 0, 104, "Street &Addr:", 20205, 105, "address1", 255);
        field(a, 2, 0, 12, "Second Line:", 20206, 115, "address2", 255);
        field(a, 3, 0, 105, "Ci&ty:", 20207, 106, "city", 255);
        a->addWidget(label(106, "&Country/Region:", address, 20230), 4, 0);
        connect(combo(1, "country", address, 20230), &QvControl::Click, this, [this] { CountryChanged(); });
        a->addWidget(qvcbol[1], 4, 1);
        a->addWidget(label(18, "Stat&e:", address, 20208), 5, 0);
        auto* state = new QHBoxLayout;
        // The state has two controls with one tag, a list for United States addresses and a text
        // box for others. CountryChanged shows one of them, and the two save methods decide which
        // one supplies the column.
        state->addWidget(combo(0, "state", address, 20208));
        state->addWidget(text(122, "state", 255, address));
        qvtxt[122]->setVisible(false);
        a->addLayout(state, 5, 1);
        field(a, 6, 0, 107, "Zi&p:", 20209, 107, "zip", 10);
        page->addWidget(address);
        page->addStretch(1);
    }
    // Page 3: identification and deductions.
    {
        auto* page = new QVBoxLayout(fra[2]);
        auto* g = headed(9, 2, 20, "Identification && Dates", 2);
        field(g, 1, 0, 114, "S&oc. Sec. No.:", 20219, 114, "social_security_number", 11);
        qvtxt[114]->InnerBox()->installEventFilter(new FocusOutFilter(this, [this] { SsnLostFocus(); }));
        field(g, 2, 0, 2, "Official &ID No.:", 20222, 116, "official_id", 255);
        dateField(g, 3, 116, "&D.O.B.:", 20221, 100, "dob", "");
        dateField(g, 4, 117, "Date &Hired:", 20213, 101, "hire_date", "Hire date");
        dateField(g, 5, 122, "&Last Raise:", 20212, 103, "last_raise", "Last raise");
        page->addWidget(g->parentWidget());

        auto* taxes = group(4, 2, "");
        auto* t = new QVBoxLayout(taxes);
        t->addWidget(label(17, "Deductions", taxes));
        t->addWidget(label(120, "&Check deductions to apply:", taxes, 20227));
        qvlstchk[100] = new QvListCheck3(taxes);
        qvlstchk[100]->setObjectName("qvlstchk(100)");
        qvlstchk[100]->setWhatsThisHelpId(20227);
        // Clicking a row shows its preferences, while changing its tick edits m_withholdings.
        // TaxCheckChanged raises m_busy while it works, so that ShowPreferences does not read a
        // text that is about to change.
        connect(qvlstchk[100], &QvControl::Click, this, [this] { ShowPreferences(); });
        connect(qvlstchk[100], &QvListCheck3::ItemCheck, this, [this](int16_t& item) { TaxCheckChanged(item); });
        qvlstchk[100]->setMinimumHeight(110);
        t->addWidget(qvlstchk[100], 1);
        t->addWidget(label(9, "Click deduction to show preferences. Uncheck and recheck to update preferences.", taxes));
        // This empty label is where ShowPreferences writes the filing status and allowances of the
        // current tax.
        t->addWidget(label(0, "", taxes, 20226));
        page->addWidget(taxes);
    }
    // Page 4: notes.
    {
        auto* page = new QVBoxLayout(fra[3]);
        page->addWidget(label(123, "Not&es", fra[3], 20216));
        qvtxtm[100] = new QvTextMultiline3(fra[3]);
        qvtxtm[100]->setObjectName("qvtxtm(100)");
        qvtxtm[100]->setTag("annotations");
        m_bound.append(qvtxtm[100]);
        page->addWidget(qvtxtm[100], 1);
    }

    auto* buttons = new QHBoxLayout;
    const QStringList captions = {"&Help", "< &Back", "&Next >", "&OK", "&Cancel"};
    for (int i = 0; i < 5; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        // QDialog lets Enter press an auto-default button, so this is turned off to keep Enter in
        // a text box from pressing one of these.
        cmd[i]->setAutoDefault(false);
        buttons->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmd[1]->setEnabled(false);
    outer->addLayout(buttons);
}

// Expects a page from 0 to 3. Next is off on the last page, and for users other than Master on
// every page but the first, so from the second page they can only go back.
void frmAssistantInformationEditor::ShowPage(int page) {
    m_page = page;
    modControls::ShowOnlyPage({fra[0], fra[1], fra[2], fra[3]}, fra[page]);
    cmd[1]->setEnabled(page > 0);
    cmd[2]->setEnabled(page < 3 && (IsMaster() || page == 0));
}

void frmAssistantInformationEditor::cmd_Click(int index) {
    switch (index) {
    case 0:
        if (IsMaster())
            vb::ShowHelpTopic("Quorv.chm", "UsingOtherAssistantEditor.htm");
        else
            vb::ShowHelpTopic("QuorvAtten.chm", "AttenUsingOtherAssistantEditor.htm");
        break;
    case 1:
        if (m_page > 0)
            ShowPage(m_page - 1);
        break;
    case 2:
        if (m_page < 3)
            ShowPage(m_page + 1);
        break;
    case 3: {
        // A second guard beside the disabled OK button: a row that could not be loaded is never
        // written back from empty boxes.
        if (m_rowUnread)
            return;
        // Validate ends with the confirmation question, so nothing is written before the user has
        // agreed. A refusal here or a failed write below leaves the dialog open with the entries
        // in place.
        if (!Validate())
            return;
        // Stays true for a mode other than New or Edit, in which case OK writes nothing and
        // closes.
        bool stored = true;
        if (Same(m_mode, "New"))
            stored = AddRow();
        else if (Same(m_mode, "Edit"))
            stored = UpdateRow();
        if (!stored)
            return;
        Response = "OK";
        hide();
        done(QDialog::Accepted);
        break;
    }
    case 4:
        Response = "Cancel";
        hide();
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

void frmAssistantInformationEditor::closeEvent(QCloseEvent* event) {
    // Closed by its close box: the caller reads no answer.
    Response.clear();
    QDialog::closeEvent(event);
}

void frmAssistantInformationEditor::keyPressEvent(QKeyEvent* event) {
    // Esc presses Cancel.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Esc handling would close the dialog without putting "Cancel" into
        // Response.
        cmd_Click(4);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAssistantInformationEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The tax list stands on the third page, so it takes the focus only if that page is already
    // the current one and the flag was set before the dialog is shown.
    if (FocusOnPayrollItemList && qvlstchk[100]->isVisible())
        qvlstchk[100]->setFocus();
}

// Prepares the dialog for "New" or "Edit" and must run before the dialog is used. Returns false
// only when the row to edit could not be shown, and OK is then disabled; the attendant's name is
// not used for a new one.
bool frmAssistantInformationEditor::InitForm(const QString& mode, const QString& attendant) {
    if (!IsMaster()) {
        // Hiding does more than tidy the page. InUse treats a hidden box as one this user cannot
        // correct, so a damaged value in it neither blocks OK nor gets overwritten.
        for (QWidget* w : {static_cast<QWidget*>(qvlbl[3]), static_cast<QWidget*>(qvtxt[118]),
                           static_cast<QWidget*>(qvchk), static_cast<QWidget*>(qvdt[102]), fra[1002], fra[5]})
            w->setVisible(false);
        cmd[2]->setEnabled(m_page == 0);
    }
    m_mode = mode;
    m_rowUnread = false;
    cmd[3]->setEnabled(true);
    if (Same(mode, "Edit")) {
        // The friendly name is the key UpdateRow finds the row by, so it must not change while a
        // row is edited.
        qvtxt[118]->setLocked(true);
        qvtxt[118]->setEnabledState(false);
        if (!LoadRow(attendant)) {
            // Said; OK stores nothing over a record it could not show.
            m_rowUnread = true;
            cmd[3]->setEnabled(false);
            return false;
        }
    } else if (Same(mode, "New")) {
        // A new assistant starts active and without a raise, so the inactive box, its date and the
        // last raise are closed. Their dates still hold today, and AddRow stores them like the
        // other dates.
        const vb::Date today = vb::Today();
        for (int i : {101, 102, 103})
            qvdt[i]->setValue(today);
        qvdt[100]->setValue(today);
        qvdt[103]->setEnabledState(false);
        qvchk->setEnabled(false);
        qvdt[102]->setEnabledState(false);
        // One free number fills the placeholders: 3 gives MyAttendant3, username3, First3 and
        // Last3. The user is expected to type over them.
        const int n = modProbDomainEmployees::FirstFreeAttendantNumber();
        qvtxt[118]->setText(QString("MyAttendant%1").arg(n));
        qvtxt[121]->setText(QString("username%1").arg(n));
        qvtxt[120]->setText(modProbDomainEmployees::DefaultPasscode(n));
        qvtxt[101]->setText(QString("First%1").arg(n));
        qvtxt[103]->setText(QString("Last%1").arg(n));
        // A new assistant starts in the household's country, so the page shows its layout.
        qvcbol[1]->setListIndex(-1);
        modUI::SelectListItemByText(*qvcbol[1], m_masterCountry.isEmpty() ? "United States" : m_masterCountry);
        // Called directly, so that the captions, lengths and m_us are right without relying on the
        // selection above to raise a Click.
        CountryChanged();
    }
    return true;
}

// Every bound box empty, no tax ticked: what stands for a record not shown.
void frmAssistantInformationEditor::ClearBoxes() {
    for (QWidget* w : m_bound) {
        // This asks whether the control is a text box, not whether it holds text. Dates and lists
        // are marked as unread instead, and the check box is left for its own line below.
        if (BoxText(w))
            SetBoxText(w, QString());
        else if (w != qvchk && (qobject_cast<QvDT3*>(w) || qobject_cast<QvCboList3*>(w)))
            modValidation::ShowAsUnread(w);
    }
    qvchk->setValue(false);
    qvcbol[0]->setListIndex(-1);
    // The text is emptied together with the ticks below, since the two describe the same taxes and
    // have to agree.
    m_withholdings.clear();
    m_unread.clear();
    // Without m_suppress, a tick cleared here could reach TaxCheckChanged, which would ask the
    // user to confirm stopping that tax.
    m_suppress = true;
    modUI::CheckAllListItems(*qvlstchk[100], false);
    m_suppress = false;
    qvlbl[0]->setCaption(QString());
}

// Shows the row with this name and returns true. Returns false after a message if no file is open,
// the query fails, no row matches or a value cannot be converted. A damaged value alone does not
// fail the load: its box goes into m_unread and the rest is still shown.
bool frmAssistantInformationEditor::LoadRow(const QString& name) {
    // A column that holds nothing shows nothing, never the assistant shown before.
    ClearBoxes();
    dao::RecordsetPtr row;
    try {
        // Thrown only to reach the handler below, so that a missing data file gets the same log
        // entry and message as a failed query.
        if (!modMain::gdbMain)
            throw std::runtime_error("No data file is open.");
        row = modMain::gdbMain->OpenRecordset("SELECT * FROM [Assistants] WHERE [name] = ? COLLATE NOCASE",
                                              dao::dbOpenSnapshot, {name});
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        modValidation::ShowUnableToRead(modProbDomainEmployees::AssistantUnreadText(name));
        return false;
    }
    if (row->IsEOF()) {
        vb::MsgBox("Assistant information not found.\r\n\r\nAn unexpected error occurred loading data   \r\nfor "
                   "assistant.  Assistant not found.\r\n\r\n",
                   vb::vbCritical);
        return false;
    }
    // A stored value of the wrong type is neither shown nor replaced by a preset:
    // its box is left empty, and OK stores nothing in its place.
    static const QMap<QString, QString> boxNames = {
        {"active", "Inactive as of"},        {"release_date", "Release Date"},
        {"dob", "D.O.B."},                   {"hire_date", "Date Hired"},
        {"last_raise", "Last Raise"},        {"regular_hourly_rate", "Reg. Rate/Hr."},
        {"overtime_hourly_rate", "O.T. Rate/Hr."}};
    m_unread.clear();
    // Tests a column and also records its box, so it must be called once per box or the box would
    // be listed twice. A column without an entry in boxNames is reported under its own name.
    const auto damaged = [&](QWidget* box, const QString& field) {
        if (!dao::IsDamaged(*row, field))
            return false;
        m_unread.append({box, boxNames.value(field, field)});
        return true;
    };
    try {
        m_withholdings = vb::TextOf(row->Get("Withholdings"));
        for (QWidget* w : m_bound) {
            const QString field = modControls::ControlTag(w);
            const vb::Variant value = row->Get(field);
            // The check box needs its value turned round, so it is handled after the loop. Lists
            // fall through the branches below and are set later by selecting their text.
            if (w == qvchk)
                continue;
            if (BoxText(w))
                SetBoxText(w, damaged(w, field) ? QString() : vb::TextOf(value));
            else if (auto* d = qobject_cast<QvDT3*>(w)) {
                // A stored day is shown as it is. An empty one shows the inception date, or today
                // if that is no date, and since UpdateRow saves what the picker holds, the shown
                // day is then stored.
                if (damaged(w, field))
                    modValidation::ShowAsUnread(d);
                else
                    d->setValue(!vb::IsNull(value) && !value.isEmpty() ? vb::Variant(value.toDate().datePart())
                                : vb::IsDate(modMain::gstrInceptionDate) ? vb::Variant(modMain::gstrInceptionDate)
                                                                          : vb::Variant(vb::Today()));
            }
        }
        const vb::Variant active = row->Get("active");
        // A null counts as not active, so the box is ticked for it just as for a stored false.
        qvchk->setValue(!(vb::IsNull(active) ? false : active.toBool()));
        if (damaged(qvchk, "active"))
            modValidation::ShowAsUnread(qvchk);
        qvdt[102]->setEnabledState(qvchk->Value());
        // The loop above put the bare stored number into the rate boxes, and this rewrites it as
        // currency, with null as zero. StillUnread is asked here instead of damaged, which would
        // list the box a second time; a damaged rate stays empty.
        for (int i : {117, 119}) {
            const vb::Variant rate = row->Get(i == 117 ? "regular_hourly_rate" : "overtime_hourly_rate");
            if (!StillUnread(qvtxt[i]))
                qvtxt[i]->setText(vb::FormatCurrency(vb::IsNull(rate) ? vb::Currency() : rate.toCurrency()));
        }
        const vb::Variant country = row->Get("country");
        if (vb::IsNull(country)) {
            modUI::SelectListItemByText(*qvcbol[1], "United States");
            m_us = true;
        } else {
            modUI::SelectListItemByText(*qvcbol[1], vb::TextOf(country));
            m_us = Same(vb::TextOf(country), "United States");
        }
        // With no stored state the list keeps the empty selection made by ClearBoxes. The text box
        // for other countries was already filled in the loop, from the same column.
        const vb::Variant state = row->Get("state");
        if (!vb::IsNull(state))
            modUI::SelectListItemByText(*qvcbol[0], vb::TextOf(state));
        for (const QString& tax : modProbDomainEmployees::WithholdingNames(m_withholdings)) {
            // The ticks are set from m_withholdings, so TaxCheckChanged must stay out: it would
            // ask for a filing status again and add the tax a second time.
            m_suppress = true;
            modUI::CheckListItemByText(*qvlstchk[100], tax, true);
            m_suppress = false;
        }
        if (qvlstchk[100]->ListCount() > 0)
            qvlstchk[100]->setListIndex(0);
    } catch (...) {
        // Part of a record stands for none of it.
        modFileIO::LogCaught();
        // The exception may have come from the tick loop with the flag still raised. Left that
        // way, the user's later ticks would be ignored.
        m_suppress = false;
        ClearBoxes();
        modValidation::ShowUnableToRead(modProbDomainEmployees::AssistantUnreadText(name));
        return false;
    }
    ShowPreferences();
    QStringList names;
    // Only boxes this user can reach are named. A damaged value in a hidden or disabled box keeps
    // its stored value without a word.
    for (const auto& [box, boxName] : m_unread)
        if (InUse(box))
            names << boxName;
    if (!names.isEmpty())
        modValidation::ShowUnreadBoxes(QStringLiteral("assistant"), names);
    return true;
}

// m_unread is not shortened when the user fills in a box, so being listed is not enough. A listed
// text box counts as unread only while it is empty, and another control only while it is still
// marked.
bool frmAssistantInformationEditor::StillUnread(QWidget* box) const {
    if (!std::any_of(m_unread.begin(), m_unread.end(), [&](const auto& unread) { return unread.first == box; }))
        return false;
    if (const auto text = BoxText(box))
        return text->isEmpty();
    return modValidation::IsUnread(box);
}

// Whether the user sees and can change the box (a page other than the one shown aside).
bool frmAssistantInformationEditor::InUse(QWidget* box) const {
    // Walks from the box up to the dialog, and one disabled or hidden widget on the way is enough
    // to say no. isHidden is used because isVisible would be false for all boxes on the other
    // pages and before the dialog opens. The four pages themselves are exempt from the hidden
    // test.
    for (const QWidget* w = box; w && w != this; w = w->parentWidget()) {
        if (!w->isEnabled())
            return false;
        const bool page = std::any_of(fra.begin(), fra.end(),
                                      [&](const auto& f) { return f.first >= 0 && f.first <= 3 && f.second == w; });
        if (!page && w->isHidden())
            return false;
    }
    return true;
}

// Copies contact values into the boxes whose column has the same name, ignoring case. Nulls and
// blank texts are skipped, so the starting values from InitForm stay. Dates and the check box are
// not taken over.
void frmAssistantInformationEditor::InitFromContactRecord(const ContactValues& contact) {
    for (QWidget* w : m_bound) {
        const QString tag = modControls::ControlTag(w);
        if (tag.isEmpty() || Same(tag, "Employee"))
            continue;
        for (auto it = contact.cbegin(); it != contact.cend(); ++it) {
            if (!Same(it.key(), tag) || vb::IsNull(it.value()))
                continue;
            const QString value = vb::TextOf(it.value());
            // Guarded value by value, so one that cannot be used is logged and the others are
            // still copied.
            try {
                if (BoxText(w)) {
                    if (!modValidation::IsBlank(value))
                        SetBoxText(w, value);
                } else if (auto* c = qobject_cast<QvCboList3*>(w)) {
                    modUI::SelectListItemByText(*c, value);
                    // The country decides which state control is shown and how long the phone
                    // parts and zip may be, so the page is switched as soon as it is selected.
                    if (c == qvcbol[1])
                        CountryChanged();
                }
            } catch (...) {
                modFileIO::LogCaught();
            }
        }
    }
    // The contact calls its column "notes" while the box here is bound to "annotations", so the
    // loop above cannot match them. The text replaces what the notes box held.
    for (auto it = contact.cbegin(); it != contact.cend(); ++it)
        if (Same(it.key(), "notes") && !modValidation::IsBlank(vb::TextOf(it.value())))
            qvtxtm[100]->setText("THE FOLLOWING NOTES WERE INSERTED FROM THE RECRUITMENT CONTACT RECORD\r\n\r\n" +
                                 vb::TextOf(it.value()));
}

// Switches the address, phone and identification fields between the United States layout and the
// one for other countries. It depends only on the selected country, so it can be called at any
// time and repeated.
void frmAssistantInformationEditor::CountryChanged() {
    const bool us = Same(SelectedText(qvcbol[1]), "United States");
    qvlbl[18]->setCaption(us ? "Stat&e:" : "Stat&e/Province:");
    qvlbl[18]->setWhatsThisHelpId(us ? 20208 : 27002);
    // Exactly one of the two state controls is visible, while the hidden one keeps its value.
    qvcbol[0]->setVisible(us);
    qvtxt[122]->setVisible(!us);
    qvlbl[107]->setCaption(us ? "Zi&p:" : "&Postal Code:");
    qvlbl[107]->setWhatsThisHelpId(us ? 20209 : 27003);
    qvtxt[107]->setMaxLength(us ? 10 : 255);
    for (int i : {109, 112, 6})
        qvlbl[i]->setCaption(us ? ":" : ".");
    // United States numbers use three boxes of 3, 3 and 4 characters. Elsewhere there are two, of
    // 10 and 16, with the last box and its separator hidden.
    for (int i : {108, 111, 2})
        qvtxt[i]->setMaxLength(us ? 3 : 10);
    for (int i : {109, 112, 3}) {
        qvtxt[i]->setMaxLength(us ? 3 : 16);
        // The pixel widths follow from 15 twips to a pixel: 735 / 15 = 49 and 1695 / 15 = 113.
        qvtxt[i]->setMinimumWidth(us ? 49 : 113); // 735 and 1695 twips
    }
    for (int i : {110, 113, 4})
        qvtxt[i]->setVisible(us);
    for (int i : {110, 113, 7})
        qvlbl[i]->setVisible(us);
    qvlbl[114]->setCaption(us ? "S&oc. Sec. No.:" : "Empl&oyee ID:");
    qvlbl[114]->setWhatsThisHelpId(us ? 20219 : 27000);
    qvtxt[114]->setMaxLength(us ? 11 : 255);
    qvlbl[2]->setWhatsThisHelpId(us ? 20222 : 27001);
    // FilterKey and AddRow read this flag, so it has to follow the list.
    m_us = us;
    modShell::FitControlsToLayout(this); // the captions changed
}

// Picks the filter for one key by the box's index. Rates, login and passcode are filtered for
// every country; the zip (107), the day and night phones (108 to 113) and box 114 only for the
// United States. A hyphen in box 114 leaves the mode empty and so passes unfiltered.
void frmAssistantInformationEditor::FilterKey(int index, int16_t& keyAscii) {
    QString mode;
    if (index == 117 || index == 119)
        mode = "Numeric";
    else if (index == 120 || index == 121)
        mode = "Name";
    else if (m_us && index >= 107 && index <= 113)
        mode = "Numeric";
    else if (m_us && index == 114 && keyAscii != '-')
        mode = "Name";
    if (!mode.isEmpty())
        modValidation::FilterKeyPress(qvtxt[index], mode, keyAscii);
}

// Reformats a rate after typing. Blank text and text that is no amount are left as typed, so the
// user's entry is still there when Validate checks it.
void frmAssistantInformationEditor::RateLostFocus(int index) {
    const QString text = qvtxt[index]->Text();
    if (modValidation::IsBlank(text))
        return;
    if (const auto amount = modProbDomainFinancial::ParseAmount(text))
        qvtxt[index]->setText(vb::FormatCurrency(*amount));
}

void frmAssistantInformationEditor::SsnLostFocus() {
    qvtxt[114]->setText(modEmployeeChecks::HyphenateSsn(qvtxt[114]->Text()));
}

// Describes the current tax in the label under the list. An unticked tax shows nothing, since
// there is no withholding to describe.
void frmAssistantInformationEditor::ShowPreferences() {
    QvListCheck3* list = qvlstchk[100];
    // While TaxCheckChanged has a question open, m_withholdings does not yet match the ticks, so
    // nothing is shown. That method calls here again when it is done.
    if (m_busy || list->ListCount() == 0)
        return;
    const int i = list->ListIndex();
    if (i < 0)
        return;
    if (!list->Selected(i)) {
        qvlbl[0]->setCaption("");
        return;
    }
    const QString tax = list->List(i);
    bool read = true;
    // The read flag separates "no status stored" from "could not be looked up". The two must not
    // look the same to the user.
    const auto [status, allowances] = modProbDomainFinancial::GetFilingStatusAndAllowances(m_withholdings, tax, &read);
    if (!read) {
        // Never "None required." for a tax whose needs are not known.
        qvlbl[0]->setCaption(QString());
        modValidation::ShowUnableToRead(modProbDomainFinancial::WithholdingsUnreadText());
        return;
    }
    qvlbl[0]->setCaption(
        modControls::LiteralCaption(modProbDomainEmployees::WithholdingDetailsText(tax, status, allowances)));
}

// Runs when the user changes a tick and brings m_withholdings into line with it. The list already
// holds the new state, so a change that is refused, cancelled or cannot be looked up has to be put
// back with undo.
void frmAssistantInformationEditor::TaxCheckChanged(int item) {
    if (m_suppress)
        return;
    QvListCheck3* list = qvlstchk[100];
    // Every way out must lower this flag again, or ShowPreferences would stay silent from then on.
    m_busy = true;
    // Setting the tick in code could raise the same event, so m_suppress makes the nested call
    // return at once.
    auto undo = [&](bool on) {
        m_suppress = true;
        list->setSelected(item, on);
        m_suppress = false;
    };
    try {
        if (list->ListCount() == 0) {
            m_busy = false;
            return;
        }
        const QString name = list->List(item);
        if (!list->Selected(item)) {
            if (vb::MsgBox("Confirm stop adjustment.\r\n\r\nStop adjusting for " + name + "?         \r\n\r\n",
                           vb::vbYesNo | vb::vbQuestion) != vb::vbYes) {
                undo(true);
                m_busy = false;
                return;
            }
            // The row in the database is not touched yet. The new text is stored only when the
            // user presses OK, so Cancel drops these changes too.
            m_withholdings = modProbDomainEmployees::RemoveWithholding(m_withholdings, name);
        } else if (bool read = true; !modProbDomainFinancial::NeedsFilingStatus(name, &read)) {
            if (!read) {
                // Not added without the filing status it may need: said, and left unticked.
                undo(false);
                m_busy = false;
                qvlbl[0]->setCaption(QString());
                modValidation::ShowUnableToRead(modProbDomainFinancial::WithholdingsUnreadText());
                return;
            }
            m_withholdings = modProbDomainEmployees::AddWithholding(m_withholdings, name, "", "");
        } else {
            QString response, status, allowances;
            // EIC is settled with two yes/no questions in place of the allowances dialog: single
            // or head of household gives "0", a filing spouse "2" and a spouse not filing "1".
            // There is no cancel here, so the response is OK from the start.
            if (Same(name, "EIC")) {
                response = "OK";
                if (vb::MsgBox("EIC filing status?\r\n\r\nIs employee filing EITHER single or head of household?   "
                               "\r\n\r\n",
                               vb::vbYesNo | vb::vbQuestion) == vb::vbYes) {
                    status = "Single or Head of Household";
                    allowances = "0";
                } else if (vb::MsgBox("EIC filing status?\r\n\r\nIs employee's spouse filing a certficiate?   "
                                      "\r\n\r\n",
                                      vb::vbYesNo | vb::vbQuestion) == vb::vbYes) {
                    status = "Married with spouse filing EIC";
                    allowances = "2";
                } else {
                    status = "Married with spouse not filing EIC";
                    allowances = "1";
                }
            } else {
                const modPayroll::AllowancesAnswer prefs = modPayroll::AskAllowances(this);
                update();
                response = prefs.response;
                status = prefs.filingStatus;
                allowances = prefs.allowances;
            }
            // Anything but OK from the allowances dialog takes the tick back, so no tax stays
            // ticked without the status it needs.
            if (!Same(response, "OK")) {
                undo(false);
                m_busy = false;
                return;
            }
            m_withholdings = modProbDomainEmployees::AddWithholding(m_withholdings, name, status, allowances);
        }
    } catch (...) {
        // After a logged failure the method still falls through to the lines below, so m_busy is
        // lowered and the label is redrawn.
        modFileIO::LogCaught();
    }
    m_busy = false;
    ShowPreferences();
}

// Gathers the entries, deals with unread boxes, runs the checks and last asks for confirmation;
// the first problem shows its message and returns false. It changes the form on the way: texts are
// trimmed, and the taxes' text is emptied if none is ticked.
bool frmAssistantInformationEditor::Validate() {
    using modEmployeeChecks::CheckFailure;
    // Trim every bound box and put the text back.
    for (QWidget* w : m_bound)
        if (auto s = BoxText(w))
            SetBoxText(w, modValidation::TrimWhiteSpace(*s));
    modEmployeeChecks::EmployeeEntries e;
    e.newMode = Same(m_mode, "New");
    e.editedName = qvtxt[118]->Text();
    e.unitedStates = Same(SelectedText(qvcbol[1]), "United States");
    auto t = [this](int i) { return qvtxt[i]->Text(); };
    e.friendlyName = t(118);
    e.login = t(121);
    e.password = t(120);
    e.email = t(104);
    e.firstName = t(101);
    e.lastName = t(103);
    e.regularRate = t(117);
    e.overtimeRate = t(119);
    e.inactive = qvchk->Value();
    auto date = [this](int i) {
        // A date that cannot be read is logged and passed on as a default date, so it does not
        // break off the gathering.
        try {
            return qvdt[i]->Value().toDate();
        } catch (...) {
            modFileIO::LogCaught();
            return vb::Date();
        }
    };
    e.releaseDate = date(102);
    e.hireDate = date(101);
    e.dob = date(100);
    e.lastRaise = date(103);
    e.today = vb::Today();
    e.address1 = t(105);
    e.address2 = t(115);
    e.city = t(106);
    e.region = t(122);
    e.zip = t(107);
    e.dayA = t(108), e.dayB = t(109), e.dayC = t(110);
    e.nightA = t(111), e.nightB = t(112), e.nightC = t(113);
    e.emergencyA = t(2), e.emergencyB = t(3), e.emergencyC = t(4);
    e.ssn = t(114);
    // The checks also get the household's own name, login and password. If they cannot be read,
    // the checks are told through failedMasterRead instead of being handed empty texts as if they
    // were real.
    try {
        const dao::RecordsetPtr& master = modMain::grcsMaster;
        if (master && master->RecordCount() > 0) {
            master->MoveFirst();
            e.masterName = vb::TextOf(master->Get("name"));
            e.masterLogin = vb::TextOf(master->Get("Login"));
            e.masterPassword = vb::TextOf(master->Get("Password"));
        }
    } catch (...) {
        modFileIO::LogCaught();
        e.failedMasterRead = true;
    }
    // With no tax ticked the text is emptied, so no leftover entry is saved.
    if (modUI::CountCheckedItems(*qvlstchk[100]) == 0)
        m_withholdings.clear();
    // A box left empty for a value that could not be read is filled in first;
    // one not in use keeps the stored value (and is not checked).
    for (const auto& [box, boxName] : m_unread) {
        if (!StillUnread(box))
            continue;
        // The zero goes only into the entries being checked, so that an empty rate the user cannot
        // reach does not fail the check. The box stays empty, and UpdateRow skips it and keeps the
        // stored rate.
        if (!InUse(box)) {
            if (box == qvtxt[117])
                e.regularRate = QStringLiteral("$0.00");
            if (box == qvtxt[119])
                e.overtimeRate = QStringLiteral("$0.00");
            continue;
        }
        // The box's page is brought up before the message, because a box on a hidden page cannot
        // take the focus.
        for (int page = 0; page <= 3; ++page)
            if (fra[page]->isAncestorOf(box) && m_page != page)
                ShowPage(page);
        modValidation::ShowInvalidSelectionMsg(this, boxName, box);
        return false;
    }

    const CheckFailure f = modEmployeeChecks::CheckEntries(e);
    if (f.failed()) {
        // The checks count pages from 1 and the dialog from 0, so a failure on page 3 shows
        // fra[2].
        if (m_page != f.page - 1)
            ShowPage(f.page - 1);
        // The checks name a box by its object name, such as "qvtxt(118)", so the names set in
        // BuildWindow must not change. The result is null if no control has that name.
        QWidget* box = findChild<QWidget*>(f.box);
        using Shower = bool (*)(QWidget*, const QString&, QWidget*);
        // Kinds that share one form of message are looked up here. Those not in the table are the
        // editor's own three, handled in the else branch, where the passcode text is the last
        // choice.
        static const std::map<CheckFailure::Kind, Shower> standard = {
            {CheckFailure::BarOrQuote, &modValidation::ShowBarOrQuoteMsg},
            {CheckFailure::ValueInUse, &modValidation::ShowValueInUseMsg},
            {CheckFailure::InvalidNameChars, &modValidation::ShowInvalidNameCharsMsg},
            {CheckFailure::InvalidSelection, &modValidation::ShowInvalidSelectionMsg},
            {CheckFailure::InvalidValue, &modValidation::ShowInvalidValueMsg},
            {CheckFailure::MissingValue, &modValidation::ShowMissingValueMsg}};
        if (const auto it = standard.find(f.kind); it != standard.end()) {
            it->second(this, f.item, box);
        } else {
            // The editor's own boxes show even for a hidden box.
            vb::MsgBox(f.kind == CheckFailure::FriendlyNameBox ? modEmployeeChecks::FriendlyNameBoxText()
                       : f.kind == CheckFailure::LoginBox      ? modEmployeeChecks::LoginBoxText()
                                                               : modEmployeeChecks::PasscodeBoxText(),
                       vb::vbExclamation);
            if (box && box->isVisible())
                box->setFocus();
        }
        return false;
    }
    if (e.newMode)
        return vb::MsgBox("Confirm add new assistant user.\r\n\r\nAre you sure you want to add the new assistant    \r\n" +
                              e.friendlyName + "?\r\n\r\n",
                          vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
    if (Same(m_mode, "Edit"))
        return vb::MsgBox("Confirm update assistant information.\r\n\r\nContinue to update the information for   \r\n" +
                              e.friendlyName + "?    \r\n\r\nNote: Changes cannot be undone.\r\n\r\n",
                          vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
    return true;
}

namespace {
// Writes the assistant's row; a failure is logged and told ("adding", "updating"),
// a success requeries the session's assistants.
bool WriteAssistantRow(const QString& sql, const dao::Params& values, const QString& routine, const QString& doing) {
    try {
        // The values are bound to the question marks by position, so quotes in typed text need no
        // escaping, but the list must be in the same order as the columns in the SQL.
        modMain::gdbMain->Execute(sql, values);
    } catch (const std::exception& error) {
        modFileIO::LogError(routine + " failed when " + doing + " an assistant: " + QString::fromUtf8(error.what()));
        vb::MsgBox("Error " + doing + " attendant\r\ninformation.\r\n\r\nAn unexpected error occurred " + doing +
                       "   \r\ninformation.\r\n\r\n",
                   vb::vbCritical);
        return false;
    }
    modProbDomainEmployees::RequerySession(modMain::grcsAssistants);
    return true;
}

// A field's value from its control: texts as typed, rates as amounts, dates as days.
vb::Variant BoundValue(QWidget* w) {
    const QString field = modControls::ControlTag(w);
    if (const auto text = BoxText(w)) {
        if (Same(field, "regular_hourly_rate") || Same(field, "overtime_hourly_rate")) {
            const auto amount = modProbDomainFinancial::ParseAmount(*text);
            // A rate that cannot be read as an amount is stored as null, not as zero.
            return amount ? vb::Variant(*amount) : vb::Variant::null();
        }
        return *text;
    }
    if (auto* d = qobject_cast<QvDT3*>(w)) {
        const vb::Variant v = d->Value();
        return vb::IsNull(v) || v.isEmpty() ? vb::Variant::null() : vb::Variant(v.toDate().datePart());
    }
    // Check boxes and lists get an empty value here. AddRow and UpdateRow handle those controls
    // themselves and do not pass them in.
    return vb::Variant();
}
} // namespace

// Inserts a row from the bound boxes. names and values grow in step, since a value finds its
// column only by position. Check boxes and lists are left out of the loop; the country, taxes and
// active flag are added at the end, and the state is settled in between.
bool frmAssistantInformationEditor::AddRow() {
    QStringList names;
    dao::Params values;
    for (QWidget* w : m_bound) {
        const QString field = modControls::ControlTag(w);
        // The name test keeps a column from appearing twice in the INSERT, as tags can repeat.
        if (qobject_cast<QvChk3*>(w) || qobject_cast<QvCboList3*>(w) || names.contains(field, Qt::CaseInsensitive))
            continue;
        names << field;
        values << BoundValue(w);
    }
    // The state list's code for a United States address, else the typed state.
    if (const int state = int(names.indexOf("state")); state >= 0 && m_us && qvcbol[0]->ListIndex() >= 0)
        values[state] = SelectedText(qvcbol[0]);
    const QString country = SelectedText(qvcbol[1]);
    names << "country" << "Withholdings" << "active";
    // A new assistant is always stored as active, and without a selected country as living in the
    // United States.
    values << (country.isEmpty() ? QStringLiteral("United States") : country) << m_withholdings << true;
    QStringList columns, marks;
    // With the names login and password this gives "[login], [password]" and "?, ?". The brackets
    // allow column names that are SQL keywords.
    for (const QString& n : names) {
        columns << "[" + n + "]";
        marks << "?";
    }
    return WriteAssistantRow("INSERT INTO [Assistants] (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                             values, "AddRow", "adding");
}

// Updates the row whose name matches, ignoring case. A column that is left out of the SET list
// keeps its stored value, and that is how damaged, unreachable and unselected fields survive a
// save.
bool frmAssistantInformationEditor::UpdateRow() {
    const QString name = qvtxt[118]->Text();
    // An UPDATE that matches no row is not an error in SQL, so a missing assistant has to be found
    // out beforehand.
    if (modProbDomainEmployees::CountAssistantsWithValue("name", name) == 0) {
        vb::MsgBox("Error updating attendant\r\ninformation.\r\n\r\nAn unexpected error occurred updating   \r\n"
                   "information. Assistant not found.\r\n\r\n",
                   vb::vbCritical);
        return false;
    }
    QStringList names;
    dao::Params values;
    for (QWidget* w : m_bound) {
        const QString field = modControls::ControlTag(w);
        // The name is the key and is not rewritten. The state has two controls, so it is added
        // after the loop.
        if (Same(field, "name") || Same(field, "state") || names.contains(field, Qt::CaseInsensitive))
            continue;
        if (StillUnread(w))
            continue; // not in use: keeps the stored value
        if (auto* c = qobject_cast<QvChk3*>(w)) {
            names << field;
            // Turned round because a tick means inactive while the column holds active.
            values << !c->Value();
        } else if (auto* c = qobject_cast<QvCboList3*>(w)) {
            if (c->ListIndex() < 0)
                continue; // keeps the stored value
            names << field;
            values << SelectedText(c);
        } else {
            names << field;
            values << BoundValue(w);
        }
    }
    // A United States address without a selected state keeps the stored one. For other countries
    // the typed text is stored even when it is empty.
    if (Same(SelectedText(qvcbol[1]), "United States")) {
        if (qvcbol[0]->ListIndex() >= 0) {
            names << "state";
            values << SelectedText(qvcbol[0]);
        }
    } else {
        names << "state";
        values << qvtxt[122]->Text();
    }
    names << "Withholdings";
    values << m_withholdings;
    QStringList sets;
    for (const QString& n : names)
        sets << "[" + n + "] = ?";
    // The name goes last because its question mark stands in the WHERE, after those of the SET
    // list. With two columns to set there are three values, and the third picks the row.
    values << name;
    return WriteAssistantRow("UPDATE [Assistants] SET " + sets.join(", ") + " WHERE [name] = ? COLLATE NOCASE", values,
                             "UpdateRow", "updating");
}

void frmAssistantInformationEditor::UpdateFont() { modShell::RefitToFont(this); }
