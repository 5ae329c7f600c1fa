/*
 * Edits one recruitment contact on two pages, name and address first, then telephones and notes.
 * The text boxes carry their column name as tag and sit together in m_bound, from which loading,
 * inserting and updating work; notes, country and state are handled apart. InitForm must run
 * before the dialog is shown, as it sets the mode and loads the row for "Edit". The chosen country
 * switches labels, lengths and visible boxes through CountryChosen, and m_us carries that choice
 * on to key filtering and validation. OK validates, stores by mode and finishes with a response
 * the caller reads.
 */
#include "recruiting/contacts/frmcontacteditor.h"

#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/referencelists.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/vberror.h"
#include "recruiting/recruitshared.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;
using modUI::TwipsRect;
using modRecruiting::DataFile;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// The telephone boxes of page two: left edges and widths in twips. The gap
// before the middle box is 120 twips, not 105: the separator's ":" stands 60
// twips in from its label's edge and needs the pixel more.
const int kPhoneLeft[] = {1830, 2565, 3390};
// The first box ends at 1830 + 615 = 2445 and the second at 2565 + 615 = 3180, which leaves gaps
// of 120 and 210 twips for the two separators.
const int kPhoneWidth[] = {615, 615, 735};

// Gives an empty text when nothing is selected, so "no country" compares as different from "United
// States".
QString SelectedText(const QvCboList3* combo) {
    return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}
// The pattern may match anywhere in the text unless it brings its own ^ and $, as the zip pattern
// does.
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
    // The comma is there when both names are, so the MI follows only a full name: "Ann", "B",
    // "Lee" gives "Lee, Ann B", while "Lee" and "B" without a first name give "Last Name: Lee".
    if (text.contains(QLatin1Char(',')) && !modValidation::IsBlank(mi))
        text += " " + mi;
    return text;
}
} // namespace

// BuildWindow comes first because all that follows, from tab order and styling to the filling of
// the two lists, works on the controls it makes.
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
            // This moves the shared master recordset to its first record. The count is checked
            // before, since an empty recordset has no record to move to or read.
            modMain::grcsMaster->MoveFirst();
            m_us = modUI::SameText(vb::TextOf(modMain::grcsMaster->Get("country")), "United States");
        }
    } catch (...) {
        modFileIO::LogCaught();
        // An unreadable master record counts as another country, so keys are not limited to digits
        // on its account. Choosing a country sets m_us anew.
        m_us = false;
    }
    modUI::FillStateCodeCombo(*qvcbol[0]);
    modUI::FillCountryCombo(*qvcbol[1]);
}

void frmContactEditor::BuildWindow() {
    setFixedSize(TwipsRect(0, 0, 4980, 5085).size());
    // Both frames take the same place in the window and only the first is visible; ShowPage swaps
    // them.
    for (int i = 0; i < 2; ++i) {
        auto* f = new QGroupBox(this);
        f->setObjectName(QString("fra(%1)").arg(i));
        f->setGeometry(TwipsRect(120, 60, 4695, 4425));
        f->setVisible(i == 0);
        fra[i] = f;
    }

    // Labels size themselves to their captions from their top left corner.
    auto label = [this](int index, const QString& caption, QWidget* parent, long help, QPoint twips) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        l->move(TwipsRect(twips.x(), twips.y(), 0, 0).topLeft());
        l->setCaption(caption);
        l->setWhatsThisHelpId(help);
        qvlbl[index] = l;
        modControls::ShowHelpOnWhatsThis(l);
        return l;
    };
    // Each box made here joins m_bound, so its tag must be the name of a column in Contacts:
    // LoadContact reads by it and the two store methods build their SQL from it. The parent widget
    // owns the box; m_bound and qvtxt only point to it. The index is captured by value because the
    // key handler runs long after this call.
    auto text = [this](int index, const QString& tag, int maxLength, QWidget* parent, QRect twips) {
        auto* t = new QvText3(parent);
        t->setObjectName(QString("qvtxt(%1)").arg(index));
        t->setGeometry(TwipsRect(twips));
        t->setTag(tag);
        t->setMaxLength(maxLength);
        qvtxt[index] = t;
        m_bound.append(t);
        connect(t, &QvControl::KeyPress, this, [this, index](int16_t& key) { FilterKey(index, key); });
        return t;
    };
    // The lists do not join m_bound: country and state depend on each other and are stored by
    // rules of their own.
    auto list = [this](int index, const QString& tag, long help, QRect twips) {
        auto* c = new QvCboList3(fra[0]);
        c->setObjectName(QString("qvcbol(%1)").arg(index));
        c->setGeometry(TwipsRect(twips));
        c->setTag(tag);
        c->setWhatsThisHelpId(help);
        modControls::ShowHelpOnWhatsThis(c);
        qvcbol[index] = c;
        return c;
    };

    // Page one: a row every 400 twips from 240; labels at 210, 60 twips below the
    // row's top, boxes at 1800 and lists at 1830.
    {
        QWidget* f = fra[0];
        // Row 3 starts at 240 + 1200 = 1440 with its label at 1500; the last, row 9, starts at
        // 3840 and its box ends at 4215, inside the frame's 4425.
        auto row = [](int n) { return 240 + 400 * n; };
        auto at = [&](int n) { return QPoint(210, row(n) + 60); };
        label(100, "&Title:", f, 20600, at(0));
        text(100, "title", 0, f, {1800, row(0), 855, 375});
        label(101, "&First:", f, 20601, at(1));
        text(101, "first_name", 0, f, {1800, row(1), 1335, 375});
        label(102, "&MI:", f, 20602, {3240, row(1) + 60});
        text(102, "mi", 0, f, {3720, row(1), 495, 375});
        label(103, "&Last:", f, 20603, at(2));
        text(103, "last_name", 0, f, {1800, row(2), 2415, 375});
        label(115, "&Email:", f, 20604, at(3));
        text(115, "email", 0, f, {1800, row(3), 2415, 375});
        label(104, "Street &Addr:", f, 20605, at(4));
        text(104, "address1", 0, f, {1800, row(4), 2415, 375});
        // From here label and box numbers part: label 12 belongs to box 105, label 105 to box 106
        // and label 106 to the state list and box 122. Don't take one for the other.
        label(12, "Second Line:", f, 20606, at(5));
        text(105, "address2", 0, f, {1800, row(5), 2415, 375});
        label(105, "C&ity:", f, 20607, at(6));
        text(106, "city", 0, f, {1800, row(6), 2415, 375});
        label(2, "&Country/Region:", f, 20614, at(7));
        list(1, "country", 20614, {1830, row(7), 2415, 360});
        label(106, "&State:", f, 20608, at(8));
        list(0, "state", 20608, {1830, row(8), 975, 360});
        // The region box stands in the state list's place for other countries.
        text(122, "state", 255, f, {1800, row(8), 2415, 375});
        // This box has the same tag as the state list, "state". Hidden at first, it is swapped
        // with the list by CountryChosen, and AddContact and UpdateContact skip it in their loops.
        qvtxt[122]->setVisible(false);
        label(107, "&Zip:", f, 20609, at(9));
        text(107, "zip", 7, f, {1800, row(9), 1335, 375});
        connect(qvcbol[1], &QvControl::Click, this, [this] { CountryChosen(); });
    }
    // Page two: telephones and notes.
    {
        QWidget* f = fra[1];
        // Makes one telephone row of three boxes with two separators between them. The tags come
        // from the prefix and a suffix, so "day_phone" gives the columns day_phone_a, day_phone_b
        // and day_phone_c.
        auto phone = [&](int top, int labelIndex, const QString& caption, const QList<int>& boxes,
                         const QList<int>& separators, const QString& prefix, long help) {
            label(labelIndex, caption, f, help, {120, top + 60});
            const QStringList suffix = {"_a", "_b", "_c"};
            for (int k = 0; k < 3; ++k) {
                text(boxes[k], prefix + suffix[k], k == 2 ? 4 : 3, f,
                     {kPhoneLeft[k], top, kPhoneWidth[k], 375});
                if (k < 2) {
                    auto* s = label(separators[k], k == 0 ? ":" : "-", f, help, {0, top + 60});
                    // Automatic sizing is turned off because PlaceSeparators gives these labels
                    // their real place and width; the left edge of 0 is only a start.
                    s->setAutoSize(false);
                    s->setAlignment(2);
                }
            }
        };
        phone(240, 108, "&Day Phone:", {108, 109, 110}, {109, 110}, "day_phone", 20610);
        phone(660, 0, "Night &Phone:", {111, 112, 113}, {112, 1}, "night_phone", 20611);
        // Has to follow both phone rows, as it reads the geometry of all six boxes.
        PlaceSeparators();
        label(123, "No&tes:", f, 20612, {120, 1140});
        // The notes box is of another type and not in m_bound, so loading, clearing and storing
        // each name it separately.
        qvtxtm[100] = new QvTextMultiline3(f);
        qvtxtm[100]->setObjectName("qvtxtm(100)");
        qvtxtm[100]->setGeometry(TwipsRect(270, 1500, 4215, 2655));
        qvtxtm[100]->setTag("notes");
    }

    const QList<std::tuple<int, QString, int, int>> buttons = {
        {4, "&Help", 120, 735}, {2, "< &Back", 1320, 855}, {3, "&Next >", 2175, 855},
        {0, "&OK", 3120, 855},  {1, "&Cancel", 3990, 855}};
    for (const auto& [index, caption, left, width] : buttons) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString("cmd(%1)").arg(index));
        // Qt lets Enter press an autoDefault button of a dialog, so this is turned off for all
        // five.
        b->setAutoDefault(false);
        b->setGeometry(TwipsRect(left, 4605, width, 375));
        cmd[index] = b;
        // The index is copied under a name of its own because a structured binding can't be
        // captured directly before C++20.
        connect(b, &QPushButton::clicked, this, [this, i = index] { cmd_Click(i); });
    }
    // The dialog starts on page one, where there is nothing to go back to.
    cmd[2]->setEnabled(false);
}

// A separator fills the gap between the boxes beside it, its sign centred, so a
// box that widens with the country's layout never covers it.
void frmContactEditor::PlaceSeparators() {
    const std::pair<int, std::pair<int, int>> separators[] = {
        {109, {108, 109}}, {110, {109, 110}}, {112, {111, 112}}, {1, {112, 113}}};
    for (const auto& [sep, boxes] : separators) {
        const QRect left = qvtxt[boxes.first]->geometry();
        const int right = qvtxt[boxes.second]->x();
        // QRect::right() is the last pixel inside the box, hence the + 1 and - 1: a box from 100
        // with width 40 has right() 139, so with the next box at 148 the separator starts at 140
        // and is 8 wide. Outside the United States the middle box reaches 2565 + 1695 = 4260
        // twips, past the third box at 3390; max keeps that width from going negative.
        qvlbl[sep]->setGeometry(left.right() + 1, left.y() + TwipsToPixelsY(60), std::max(0, right - left.right() - 1),
                                TwipsToPixelsY(255));
    }
}

// Returns false only when the contact of an "Edit" could not be read, and the user has then been
// told. Other modes leave the boxes as they are and don't clear them, so a new contact needs a
// newly made editor.
bool frmContactEditor::InitForm(const QString& strMode, std::optional<long> ContID) {
    m_mode = strMode;
    m_recordID = ContID.value_or(0);
    m_unread = false;
    cmd[0]->setEnabled(true);
    if (modUI::SameText(strMode, "Edit")) {
        if (!LoadContact()) {
            // Said; no boxes left empty or of another contact stand for this one,
            // and OK stores nothing over it.
            m_unread = true;
            m_recordID = 0;
            cmd[0]->setEnabled(false);
            modValidation::ShowUnableToRead(modRecruiting::ContactsUnreadText());
            return false;
        }
        // The names as loaded are kept for ValidateContact, which asks about duplicates in an edit
        // only when one of them was changed.
        m_loadedFirst = qvtxt[101]->Text();
        m_loadedLast = qvtxt[103]->Text();
    }
    return true;
}

// Reads the boxes as they stand, so after OK it gives the trimmed names that were stored. The tab
// uses the text to find the contact in its list again.
QString frmContactEditor::GetNameAsListItem() const {
    return ListText(qvtxt.at(101)->Text(), qvtxt.at(102)->Text(), qvtxt.at(103)->Text());
}

int frmContactEditor::CurrentPage() const {
    // isVisibleTo(this) also answers correctly before the dialog itself is on screen, when
    // isVisible() would be false for both frames.
    return fra.at(1)->isVisibleTo(this) ? 1 : 0;
}

// Asking for the page already shown does nothing, not even to the focus. After a change the focus
// goes to the first telephone box, or on page one to the title box, or the e-mail box if the title
// is disabled.
void frmContactEditor::ShowPage(int page) {
    if (CurrentPage() == page)
        return;
    modControls::ShowOnlyPage({fra[0], fra[1]}, fra[page]);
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
    // The numbers are those of the button table in BuildWindow and do not run from left to right:
    // 4 is Help, 2 Back, 3 Next, 0 OK and 1 Cancel.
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
    // With no country selected the text is empty, so the layout for other countries applies:
    // region box instead of state list, and free postal code.
    const bool us = modUI::SameText(SelectedText(qvcbol[1]), "United States");
    qvlbl[106]->setCaption(us ? "Stat&e:" : "Stat&e/Province:");
    qvcbol[0]->setVisible(us);
    qvtxt[122]->setVisible(!us);
    qvlbl[106]->setWhatsThisHelpId(us ? 20608 : 20613);
    qvlbl[107]->setCaption(us ? "Zi&p:" : "&Postal Code:");
    // Ten characters hold a full ZIP+4 such as 12345-6789.
    qvtxt[107]->setMaxLength(us ? 10 : 255);
    qvlbl[107]->setWhatsThisHelpId(us ? 20609 : 20615);
    for (int i : {109, 112})
        qvlbl[i]->setCaption(us ? ":" : ".");
    for (int i : {108, 111})
        qvtxt[i]->setMaxLength(us ? 3 : 10);
    // For other countries the middle box takes the rest of the number, up to 16 characters, and is
    // widened over the place of the third box, which is hidden below with its separator.
    for (int i : {109, 112}) {
        qvtxt[i]->setMaxLength(us ? 3 : 16);
        qvtxt[i]->resize(TwipsToPixelsX(us ? 735 : 1695), qvtxt[i]->height());
    }
    for (int i : {110, 113})
        qvtxt[i]->setVisible(us);
    qvlbl[110]->setVisible(us);
    qvlbl[1]->setVisible(us);
    m_us = us;
    // Must come after the boxes were resized, since the separators are fitted to the gaps between
    // them.
    PlaceSeparators();
}

void frmContactEditor::FilterKey(int index, int16_t& keyAscii) {
    // The numbers 107 to 113 are the zip box and the six telephone boxes; the other boxes and
    // other countries take any key.
    if (!m_us || index < 107 || index > 113)
        return;
    // The zip check accepts ZIP+4, so its hyphen may be typed.
    if (index == 107 && keyAscii == '-')
        return;
    modValidation::FilterKeyPress(qvtxt[index], QStringLiteral("Numeric"), keyAscii);
}

// Every box empty and no country chosen: what a contact with no values shows.
void frmContactEditor::ClearBoxes() {
    for (QvText3* box : m_bound)
        box->setText(QString());
    qvtxtm[100]->setText(QString());
    m_loadedCountry.clear();
    qvcbol[0]->setListIndex(-1);
    // The layout needs resetting only when a country had been selected; CountryChosen then runs
    // with no selection.
    if (qvcbol[1]->ListIndex() >= 0) {
        qvcbol[1]->setListIndex(-1);
        CountryChosen();
    }
}

bool frmContactEditor::LoadContact() {
    // A column that holds nothing shows nothing, never the contact shown before.
    ClearBoxes();
    dao::RecordsetPtr rs;
    try {
        rs = DataFile().OpenRecordset("SELECT * FROM [Contacts] WHERE [ID] = ?", dao::dbOpenForwardOnly,
                                             {vb::Variant(int32_t(m_recordID))});
        // A contact that no longer exists counts as read and leaves the boxes empty. Nothing can
        // be stored over it: the UPDATE then finds no row and OK reports that the contact was not
        // found.
        if (rs->IsEOF()) {
            rs->Close();
            return true;
        }
    } catch (const std::exception& e) {
        modFileIO::LogCaught(e);
        return false;
    }
    // A missing column, a null and an empty value all give none, and the box keeps the blank that
    // ClearBoxes put there.
    auto read = [&](const QString& column) -> std::optional<QString> {
        if (!rs->HasField(column))
            return std::nullopt;
        const vb::Variant v = rs->Get(column);
        if (v.isNull() || v.isEmpty())
            return std::nullopt;
        return vb::TextOf(v);
    };
    try {
        // The loop also puts the state into the region box, which has the tag "state"; the state
        // list is set further down, and only for the United States.
        for (QvText3* box : m_bound)
            if (const auto v = read(box->Tag()))
                box->setText(*v);
        if (const auto v = read("notes"))
            qvtxtm[100]->setText(*v);
        // Kept as stored even when the country list has no such entry; UpdateContact needs it to
        // tell an unlisted country from none.
        m_loadedCountry = read("country").value_or(QString());
        const QString state = read("state").value_or(QString());
        modUI::SelectListItemByText(*qvcbol[1], m_loadedCountry);
        if (modUI::SameText(m_loadedCountry, "United States"))
            modUI::SelectListItemByText(*qvcbol[0], state);
        rs->Close();
    } catch (const std::exception& e) {
        // Part of a row stands for none of it.
        modFileIO::LogCaught(e);
        ClearBoxes();
        return false;
    }
    return true;
}

// Turns to the page of the box before the message, so the user sees the box in question. Always
// returns false, which lets ValidateContact return the call itself.
bool frmContactEditor::Refuse(int page, bool missing, const QString& field, QWidget* box) {
    ShowPage(page);
    if (missing)
        modValidation::ShowMissingValueMsg(this, field, box);
    else
        modValidation::ShowInvalidValueMsg(this, field, box);
    return false;
}

bool frmContactEditor::ValidateContact() {
    // The trimmed texts are written back to the boxes, so the checks, the stored values and the
    // list text all use the same text. The telephone boxes and the notes are not trimmed.
    for (int i : {100, 101, 102, 103, 115, 104, 105, 106, 107, 122}) {
        QString t = qvtxt[i]->Text();
        modValidation::TrimWhiteSpace(t);
        qvtxt[i]->setText(t);
    }
    auto text = [this](int i) { return qvtxt[i]->Text(); };
    auto blank = [&](int i) { return modValidation::IsBlank(text(i)); };
    // A single character is refused but a blank box passes, so these fields stay optional.
    auto shortText = [&](int i) { return !blank(i) && text(i).size() < 2; };

    if (shortText(104))
        return Refuse(0, false, "Address", qvtxt[104]);
    if (shortText(106))
        return Refuse(0, false, "City Name", qvtxt[106]);
    if (!m_us && shortText(122))
        return Refuse(0, false, "Region", qvtxt[122]);
    // "12345" and "12345-6789" pass; "1234" and "12345-" do not.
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
        // A number left wholly blank is fine. Once one of its boxes is filled, the United States
        // needs all three parts, other countries the first two.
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
    const bool nameChanged = !modUI::SameText(text(103), m_loadedLast) || !modUI::SameText(text(101), m_loadedFirst);
    // IsDuplicateName counts every row with the name, also the one being edited. An edit with
    // unchanged names would therefore always find itself, so the question is limited to new
    // contacts and changed names.
    if ((modUI::SameText(m_mode, "New") || (modUI::SameText(m_mode, "Edit") && nameChanged)) && IsDuplicateName()) {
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

// SQLite's NOCASE ignores case for the ASCII letters only, so "ann LEE" matches "Ann Lee". If the
// query fails, the error is logged and the name counts as new: the check only leads to a question
// and must not stop the save.
bool frmContactEditor::IsDuplicateName() const {
    try {
        return DataFile()
                   .Scalar("SELECT Count(*) FROM [Contacts] WHERE [last_name] = ? COLLATE NOCASE AND "
                            "[first_name] = ? COLLATE NOCASE",
                            {qvtxt.at(103)->Text(), qvtxt.at(101)->Text()})
                   .toLong() > 0;
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
}

namespace {
// The log gets the database's own words and the user a plain message; both store methods come
// here, so their callers need not report again.
void ReportStoreFailure(const QString& what) {
    modFileIO::LogError("Error in frmContactEditor storing a contact. " + what);
    vb::MsgBox("Unable to save the contact." + kCrLf + kCrLf + "An error occurred while saving the contact.   " +
                   kCrLf + "Nothing was changed." + kCrLf + kCrLf,
               vb::vbCritical);
}
} // namespace

// Columns and values are appended side by side and the marks are counted from the columns, so the
// three must stay equal in number and order. The values are bound, never written into the SQL.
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
    // For another country both columns are named, with the region box as state. Otherwise only the
    // state is named, from the state list, and [country] takes the column's default.
    if (qvcbol[1]->ListIndex() >= 0 && !modUI::SameText(country, "United States")) {
        columns << "[country]" << "[state]";
        values << vb::Variant(country) << vb::Variant(qvtxt[122]->Text());
    } else {
        columns << "[state]";
        values << vb::Variant(SelectedText(qvcbol[0]));
    }
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    try {
        dao::Transaction transaction(DataFile());
        DataFile().Execute("INSERT INTO [Contacts] (" + columns.join(", ") + ") VALUES (" + marks.join(", ") +
                                      ")",
                                  values);
        // The new ID has to be read before anything else inserts on this connection. m_recordID is
        // set only after the commit, so a failed insert leaves it unchanged.
        const long id = DataFile().Scalar("SELECT last_insert_rowid()").toLong();
        transaction.Commit();
        m_recordID = id;
        return true;
    } catch (const std::exception& e) {
        ReportStoreFailure(QString::fromUtf8(e.what()));
        return false;
    }
}

// Returns 1 when the row was stored, 0 when no row has the ID any more, and -1 on an error that
// has already been reported.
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
        // Here the country is always written, as an empty text when none is selected, and the
        // state comes from the control that fits the country.
        sets << "[country] = ?" << "[state] = ?";
        values << vb::Variant(country)
               << vb::Variant(modUI::SameText(country, "United States") ? SelectedText(qvcbol[0]) : qvtxt[122]->Text());
    }
    // The ID must be the last value, because its mark stands last in the statement, in the WHERE.
    values << vb::Variant(int32_t(m_recordID));
    try {
        const long changed =
            DataFile().Execute("UPDATE [Contacts] SET " + sets.join(", ") + " WHERE [ID] = ?", values);
        return changed > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        ReportStoreFailure(QString::fromUtf8(e.what()));
        return -1;
    }
}

void frmContactEditor::OK() {
    // A contact that could not be read is never written over.
    if (m_unread)
        return;
    if (!ValidateContact())
        return;
    if (modUI::SameText(m_mode, "New")) {
        // If the insert fails the dialog stays open with all that was typed, and the user can try
        // again.
        if (AddContact())
            Finish("OK");
        return;
    }
    if (modUI::SameText(m_mode, "Edit")) {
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
            // Ends as cancelled because nothing was stored, so the caller gets no list text to
            // select.
            Finish("Cancel");
            return;
        }
        Finish("OK");
        return;
    }
    // A mode other than "New" and "Edit" stores nothing and just closes with "OK" after the
    // checks.
    Finish("OK");
}

void frmContactEditor::Cancel() {
    // Closes without a question or a save; changes in the boxes are dropped with the dialog.
    Finish("Cancel");
}
