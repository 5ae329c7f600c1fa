#include "recruiting/contacts/frmcontacteditor.h"

#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/globals.h"
#include "core/referencelists.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "shell/controlfit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
QString SelectedText(const QvCboList3* combo) {
    return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}
bool Matches(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(text).hasMatch();
}
// The list text of a name: "Last, First MI", "Last Name: Last" or "First Name: First".
QString ListText(const QString& first, const QString& mi, const QString& last) {
    const bool hasFirst = !modValidation::IsBlank(first);
    const bool hasLast = !modValidation::IsBlank(last);
    QString text;
    if (hasFirst && hasLast)
        text = last + ", " + first;
    else if (hasLast)
        text = "Last Name: " + last;
    else if (hasFirst)
        text = "First Name: " + first;
    if (text.contains(QLatin1Char(',')) && !modValidation::IsBlank(mi))
        text += " " + mi;
    return text;
}
} // namespace

frmContactEditor::frmContactEditor(QWidget* parent) : QvResponseDialog(parent, false, false) {
    setObjectName("frmContactEditor");
    setWindowTitle("Recruitment Contact Editor");
    setWindowIcon(QIcon(modUI::LoadResPicture(109, true)));
    BuildWindow();
    int tabIndex = 0;
    QList<QWidget*> rolloverEnds;
    for (QWidget* w : modControls::WindowControls(this)) {
        modControls::SetControlTabIndex(w, tabIndex++);
        if (qobject_cast<QvText3*>(w) || qobject_cast<QvTextMultiline3*>(w))
            rolloverEnds << w;
    }
    for (const auto& [index, frame] : fra)
        rolloverEnds << frame;
    modControls::EndRolloversOnMouseMove(this, rolloverEnds);
    m_hotKeys = modDialogKit::StyleDialog(this);

    try {
        if (modMain::grcsMaster && modMain::grcsMaster->RecordCount() > 0) {
            modMain::grcsMaster->MoveFirst();
            m_us = Same(vb::TextOf(modMain::grcsMaster->Get("country")), "United States");
        }
    } catch (...) {
        m_us = false;
    }
    modUI::FillStateCodeCombo(*qvcbol[0]);
    modUI::FillCountryCombo(*qvcbol[1]);
    modShell::FitControlsToLayout(this);
}

void frmContactEditor::BuildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* pages = new QWidget(this);
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        fra[i] = new QWidget(pages);
        fra[i]->setObjectName(QString("fra(%1)").arg(i));
        stack->addWidget(fra[i], 0, 0);
        fra[i]->setVisible(i == 0);
    }
    outer->addWidget(pages, 1);

    auto label = [this](int index, const QString& caption, QWidget* parent, long help) {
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
        m_bound.append(t);
        connect(t, &QvControl::KeyPress, this, [this, index](int16_t& key) { FilterKey(index, key); });
        return t;
    };

    // Page one: name, e-mail and address.
    {
        auto* g = new QGridLayout(fra[0]);
        int row = 0;
        g->addWidget(label(100, "&Title:", fra[0], 20600), row, 0);
        g->addWidget(text(100, "title", 0, fra[0]), row++, 1);
        g->addWidget(label(101, "&First:", fra[0], 20601), row, 0);
        auto* first = new QHBoxLayout;
        first->addWidget(text(101, "first_name", 0, fra[0]), 1);
        first->addWidget(label(102, "&MI:", fra[0], 20602));
        first->addWidget(text(102, "mi", 0, fra[0]));
        qvtxt[102]->setMaximumWidth(60);
        g->addLayout(first, row++, 1);
        g->addWidget(label(103, "&Last:", fra[0], 20603), row, 0);
        g->addWidget(text(103, "last_name", 0, fra[0]), row++, 1);
        g->addWidget(label(115, "&Email:", fra[0], 20604), row, 0);
        g->addWidget(text(115, "email", 0, fra[0]), row++, 1);
        g->addWidget(label(104, "Street &Addr:", fra[0], 20605), row, 0);
        g->addWidget(text(104, "address1", 0, fra[0]), row++, 1);
        g->addWidget(label(12, "Second Line:", fra[0], 20606), row, 0);
        g->addWidget(text(105, "address2", 0, fra[0]), row++, 1);
        g->addWidget(label(105, "C&ity:", fra[0], 20607), row, 0);
        g->addWidget(text(106, "city", 0, fra[0]), row++, 1);
        g->addWidget(label(2, "&Country/Region:", fra[0], 20614), row, 0);
        qvcbol[1] = new QvCboList3(fra[0]);
        qvcbol[1]->setObjectName("qvcbol(1)");
        qvcbol[1]->setTag("country");
        qvcbol[1]->setWhatsThisHelpId(20614);
        modControls::ShowHelpOnWhatsThis(qvcbol[1]);
        g->addWidget(qvcbol[1], row++, 1);
        g->addWidget(label(106, "&State:", fra[0], 20608), row, 0);
        auto* state = new QHBoxLayout;
        qvcbol[0] = new QvCboList3(fra[0]);
        qvcbol[0]->setObjectName("qvcbol(0)");
        qvcbol[0]->setTag("state");
        qvcbol[0]->setWhatsThisHelpId(20608);
        modControls::ShowHelpOnWhatsThis(qvcbol[0]);
        state->addWidget(qvcbol[0]);
        state->addWidget(text(122, "state", 255, fra[0]), 1);
        qvtxt[122]->setVisible(false);
        state->addStretch(0);
        g->addLayout(state, row++, 1);
        g->addWidget(label(107, "&Zip:", fra[0], 20609), row, 0);
        auto* zip = new QHBoxLayout;
        zip->addWidget(text(107, "zip", 7, fra[0]));
        qvtxt[107]->setMinimumWidth(modUI::TwipsRect(0, 0, 1335, 0).width());
        zip->addStretch(1);
        g->addLayout(zip, row++, 1);
        g->setRowStretch(row, 1);
        connect(qvcbol[1], &QvControl::Click, this, [this] { CountryChosen(); });
    }
    // Page two: telephones and notes.
    {
        auto* v = new QVBoxLayout(fra[1]);
        auto* g = new QGridLayout;
        auto phone = [&](int row, int labelIndex, const QString& caption, const QList<int>& boxes,
                         const QList<int>& separators, const QString& prefix, long help) {
            g->addWidget(label(labelIndex, caption, fra[1], help), row, 0);
            auto* line = new QHBoxLayout;
            const QStringList suffix = {"_a", "_b", "_c"};
            for (int k = 0; k < 3; ++k) {
                line->addWidget(text(boxes[k], prefix + suffix[k], k == 2 ? 4 : 3, fra[1]));
                if (k < 2)
                    line->addWidget(label(separators[k], k == 0 ? ":" : "-", fra[1], help));
            }
            line->addStretch(1);
            g->addLayout(line, row, 1);
        };
        phone(0, 108, "&Day Phone:", {108, 109, 110}, {109, 110}, "day_phone", 20610);
        phone(1, 0, "Night &Phone:", {111, 112, 113}, {112, 1}, "night_phone", 20611);
        v->addLayout(g);
        v->addWidget(label(123, "No&tes:", fra[1], 20612));
        qvtxtm[100] = new QvTextMultiline3(fra[1]);
        qvtxtm[100]->setObjectName("qvtxtm(100)");
        qvtxtm[100]->setTag("notes");
        v->addWidget(qvtxtm[100], 1);
    }

    auto* buttons = new QHBoxLayout;
    const QList<std::pair<int, QString>> captions = {
        {4, "&Help"}, {2, "< &Back"}, {3, "&Next >"}, {0, "&OK"}, {1, "&Cancel"}};
    for (const auto& [index, caption] : captions) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("cmd(%1)").arg(index));
        b->setAutoDefault(false);
        cmd[index] = b;
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i = index] { cmd_Click(i); });
    }
    cmd[2]->setEnabled(false);
    outer->addLayout(buttons);
}

void frmContactEditor::InitForm(const QString& strMode, std::optional<long> ContID) {
    m_mode = strMode;
    m_recordID = ContID.value_or(0);
    if (Same(strMode, "Edit")) {
        LoadContact();
        m_loadedFirst = qvtxt[101]->Text();
        m_loadedLast = qvtxt[103]->Text();
    }
}

QString frmContactEditor::GetNameAsListItem() const {
    return ListText(qvtxt.at(101)->Text(), qvtxt.at(102)->Text(), qvtxt.at(103)->Text());
}

int frmContactEditor::CurrentPage() const {
    return fra.at(1)->isVisibleTo(this) ? 1 : 0;
}

void frmContactEditor::ShowPage(int page) {
    if (CurrentPage() == page)
        return;
    fra[0]->setVisible(page == 0);
    fra[1]->setVisible(page == 1);
    cmd[2]->setEnabled(page == 1);
    cmd[3]->setEnabled(page == 0);
    if (page == 1)
        qvtxt[108]->setFocus();
    else if (qvtxt[100]->isEnabled())
        qvtxt[100]->setFocus();
    else if (qvtxt[115]->isEnabled())
        qvtxt[115]->setFocus();
}

void frmContactEditor::cmd_Click(int index) {
    switch (index) {
    case 0: OK(); break;
    case 1: Cancel(); break;
    case 2: ShowPage(0); break;
    case 3: ShowPage(1); break;
    case 4: vb::ShowHelpTopic("Quorv.chm", "UsingOtherContactEditor.htm"); break;
    default: break;
    }
}

void frmContactEditor::CountryChosen() {
    const bool us = Same(SelectedText(qvcbol[1]), "United States");
    qvlbl[106]->setCaption(us ? "Stat&e:" : "Stat&e/Province:");
    qvcbol[0]->setVisible(us);
    qvtxt[122]->setVisible(!us);
    qvlbl[106]->setWhatsThisHelpId(us ? 20608 : 20613);
    qvlbl[107]->setCaption(us ? "Zi&p:" : "&Postal Code:");
    qvtxt[107]->setMaxLength(us ? 10 : 255);
    qvlbl[107]->setWhatsThisHelpId(us ? 20609 : 20615);
    for (int i : {109, 112})
        qvlbl[i]->setCaption(us ? ":" : ".");
    for (int i : {108, 111})
        qvtxt[i]->setMaxLength(us ? 3 : 10);
    for (int i : {109, 112}) {
        qvtxt[i]->setMaxLength(us ? 3 : 16);
        qvtxt[i]->setMinimumWidth(modUI::TwipsRect(0, 0, us ? 735 : 1695, 0).width());
    }
    for (int i : {110, 113})
        qvtxt[i]->setVisible(us);
    qvlbl[110]->setVisible(us);
    qvlbl[1]->setVisible(us);
    m_us = us;
    modShell::FitControlsToLayout(this);
}

void frmContactEditor::FilterKey(int index, int16_t& keyAscii) {
    if (!m_us || index < 107 || index > 113)
        return;
    // The zip check accepts ZIP+4, so its hyphen may be typed.
    if (index == 107 && keyAscii == '-')
        return;
    modValidation::FilterKeyPress(qvtxt[index], QStringLiteral("Numeric"), keyAscii);
}

void frmContactEditor::LoadContact() {
    dao::RecordsetPtr rs;
    try {
        rs = modMain::gdbMain->OpenRecordset("SELECT * FROM [Contacts] WHERE [ID] = ?", dao::dbOpenForwardOnly,
                                             {vb::Variant(int32_t(m_recordID))});
        if (rs->IsEOF()) {
            rs->Close();
            return;
        }
    } catch (const std::exception& e) {
        modFileIO::LogError("Error in frmContactEditor LoadContact. " + QString::fromUtf8(e.what()));
        return;
    }
    auto read = [&](const QString& column) -> std::optional<QString> {
        try {
            if (!rs->HasField(column))
                return std::nullopt;
            const vb::Variant v = rs->Get(column);
            if (v.isNull() || v.isEmpty())
                return std::nullopt;
            return vb::TextOf(v);
        } catch (...) {
            return std::nullopt;
        }
    };
    for (QvText3* box : m_bound)
        if (const auto v = read(box->Tag()))
            box->setText(*v);
    if (const auto v = read("notes"))
        qvtxtm[100]->setText(*v);
    m_loadedCountry = read("country").value_or(QString());
    const QString state = read("state").value_or(QString());
    modUI::SelectListItemByText(*qvcbol[1], m_loadedCountry);
    if (Same(m_loadedCountry, "United States"))
        modUI::SelectListItemByText(*qvcbol[0], state);
    rs->Close();
}

bool frmContactEditor::Refuse(int page, bool missing, const QString& field, QWidget* box) {
    ShowPage(page);
    if (missing)
        modValidation::ShowMissingValueMsg(this, field, box);
    else
        modValidation::ShowInvalidValueMsg(this, field, box);
    return false;
}

bool frmContactEditor::ValidateContact() {
    for (int i : {100, 101, 102, 103, 115, 104, 105, 106, 107, 122}) {
        QString t = qvtxt[i]->Text();
        modValidation::TrimWhiteSpace(t);
        qvtxt[i]->setText(t);
    }
    auto text = [this](int i) { return qvtxt[i]->Text(); };
    auto blank = [&](int i) { return modValidation::IsBlank(text(i)); };
    auto shortText = [&](int i) { return !blank(i) && text(i).size() < 2; };

    if (shortText(104))
        return Refuse(0, false, "Address", qvtxt[104]);
    if (shortText(106))
        return Refuse(0, false, "City Name", qvtxt[106]);
    if (!m_us && shortText(122))
        return Refuse(0, false, "Region", qvtxt[122]);
    if (m_us && !blank(107) && !Matches(text(107), "^[0-9]{5}(-[0-9]{4}|)$"))
        return Refuse(0, false, "Zip Code", qvtxt[107]);
    if (!m_us && shortText(107))
        return Refuse(0, false, "Postal Code", qvtxt[107]);
    if (!blank(115) && !modValidation::IsValidEmail(text(115)))
        return Refuse(0, false, "Email Address", qvtxt[115]);
    struct Phone {
        int a, b, c;
        QString name;
    };
    for (const Phone& p : {Phone{108, 109, 110, "Day"}, Phone{111, 112, 113, "Night"}}) {
        if (blank(p.a) && blank(p.b) && blank(p.c))
            continue;
        if (m_us) {
            if (!Matches(text(p.a), "[0-9]{3}"))
                return Refuse(1, false, p.name + " Phone Area Code", qvtxt[p.a]);
            if (!Matches(text(p.b), "[0-9]{3}"))
                return Refuse(1, false, p.name + " Phone Number", qvtxt[p.b]);
            if (!Matches(text(p.c), "[0-9]{4}"))
                return Refuse(1, false, p.name + " Phone Number", qvtxt[p.c]);
        } else {
            if (blank(p.a))
                return Refuse(1, true, p.name + " Phone Prefix", qvtxt[p.a]);
            if (blank(p.b))
                return Refuse(1, true, "Second Field of the " + p.name + " Phone Number", qvtxt[p.b]);
        }
    }
    const bool nameChanged = !Same(text(103), m_loadedLast) || !Same(text(101), m_loadedFirst);
    if ((Same(m_mode, "New") || (Same(m_mode, "Edit") && nameChanged)) && IsDuplicateName()) {
        if (vb::MsgBox("Duplicate contact name." + kCrLf + kCrLf + "The contact name is already in the database.   " +
                           kCrLf + kCrLf + "Continue anyway?" + kCrLf + kCrLf,
                       vb::vbQuestion | vb::vbYesNo) != vb::vbYes) {
            ShowPage(0);
            qvtxt[101]->setFocus();
            return false;
        }
    }
    if (blank(101) && blank(103)) {
        ShowPage(0);
        qvtxt[101]->setFocus();
        modValidation::ShowMissingValueMsg(this, "First name or last name", qvtxt[101]);
        return false;
    }
    return true;
}

bool frmContactEditor::IsDuplicateName() const {
    try {
        return modMain::gdbMain
                   ->Scalar("SELECT Count(*) FROM [Contacts] WHERE [last_name] = ? COLLATE NOCASE AND "
                            "[first_name] = ? COLLATE NOCASE",
                            {qvtxt.at(103)->Text(), qvtxt.at(101)->Text()})
                   .toLong() > 0;
    } catch (...) {
        return false;
    }
}

namespace {
void ReportStoreFailure(const QString& what) {
    modFileIO::LogError("Error in frmContactEditor storing a contact. " + what);
    vb::MsgBox("Unable to save the contact." + kCrLf + kCrLf + "An error occurred while saving the contact.   " +
                   kCrLf + "Nothing was changed." + kCrLf + kCrLf,
               vb::vbCritical);
}
} // namespace

bool frmContactEditor::AddContact() {
    QStringList columns, marks;
    dao::Params values;
    for (QvText3* box : m_bound) {
        if (box == qvtxt[122])
            continue; // the state is decided below
        columns << "[" + box->Tag() + "]";
        values << vb::Variant(box->Text());
    }
    columns << "[notes]";
    values << vb::Variant(qvtxtm[100]->Text());
    const QString country = SelectedText(qvcbol[1]);
    if (qvcbol[1]->ListIndex() >= 0 && !Same(country, "United States")) {
        columns << "[country]" << "[state]";
        values << vb::Variant(country) << vb::Variant(qvtxt[122]->Text());
    } else {
        columns << "[state]";
        values << vb::Variant(SelectedText(qvcbol[0]));
    }
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    try {
        dao::Transaction transaction(*modMain::gdbMain);
        modMain::gdbMain->Execute("INSERT INTO [Contacts] (" + columns.join(", ") + ") VALUES (" + marks.join(", ") +
                                      ")",
                                  values);
        const long id = modMain::gdbMain->Scalar("SELECT last_insert_rowid()").toLong();
        transaction.Commit();
        m_recordID = id;
        return true;
    } catch (const std::exception& e) {
        ReportStoreFailure(QString::fromUtf8(e.what()));
        return false;
    }
}

int frmContactEditor::UpdateContact() {
    QStringList sets;
    dao::Params values;
    for (QvText3* box : m_bound) {
        if (box == qvtxt[122])
            continue;
        sets << "[" + box->Tag() + "] = ?";
        values << vb::Variant(box->Text());
    }
    sets << "[notes] = ?";
    values << vb::Variant(qvtxtm[100]->Text());
    const QString country = SelectedText(qvcbol[1]);
    if (qvcbol[1]->ListIndex() < 0 && !modValidation::IsBlank(m_loadedCountry)) {
        // A stored country the list does not offer stays, with its state.
        sets << "[state] = ?";
        values << vb::Variant(qvtxt[122]->Text());
    } else {
        sets << "[country] = ?" << "[state] = ?";
        values << vb::Variant(country)
               << vb::Variant(Same(country, "United States") ? SelectedText(qvcbol[0]) : qvtxt[122]->Text());
    }
    values << vb::Variant(int32_t(m_recordID));
    try {
        const long changed =
            modMain::gdbMain->Execute("UPDATE [Contacts] SET " + sets.join(", ") + " WHERE [ID] = ?", values);
        return changed > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        ReportStoreFailure(QString::fromUtf8(e.what()));
        return -1;
    }
}

void frmContactEditor::OK() {
    if (!ValidateContact())
        return;
    if (Same(m_mode, "New")) {
        if (AddContact())
            Finish("OK");
        return;
    }
    if (Same(m_mode, "Edit")) {
        if (vb::MsgBox("Confirm update contact." + kCrLf + kCrLf + "Are you sure you want to update   " + kCrLf +
                           "this contact?" + kCrLf + kCrLf + "Note:  Changes cannot be undone." + kCrLf + kCrLf,
                       vb::vbQuestion | vb::vbYesNo) != vb::vbYes)
            return;
        const int stored = UpdateContact();
        if (stored < 0)
            return;
        if (stored == 0) {
            vb::MsgBox("Contact not found." + kCrLf + kCrLf + "The contact is no longer in the contacts   " + kCrLf +
                           "database. Nothing was saved." + kCrLf + kCrLf,
                       vb::vbExclamation);
            Finish("Cancel");
            return;
        }
        Finish("OK");
        return;
    }
    Finish("OK");
}

void frmContactEditor::Cancel() {
    Finish("Cancel");
}
