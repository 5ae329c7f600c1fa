// The job-document tab: its controls, its load, the filed-documents list, the
// item click and its buttons' state.
#include "recruiting/window/jobdocstab.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/ui/docsearchui.h"
#include "platform/variant.h"
#include "recruiting/window/frmmdirecruit.h"
#include "recruiting/window/tabkit.h"

#include <QGroupBox>

namespace modRecruiting {

using modShell::TwipsRect;

// Every control built here is stored in the window's tables under a fixed index, and the methods
// below find it again by that index. An index changed here must be changed in those lookups and in
// the window's dispatcher too.
RecruitJobDocumentsTab::RecruitJobDocumentsTab(frmMDIRecruit& window) : w(window) {
    QWidget* pane = w.fra.at(4);
    QvLabel3* sectionsLabel = w.AddLabel(pane, 500, QStringLiteral("Secti&ons:"), {60, 60, 825, 240}, 14024);
    w.AddButtons(pane, {
                           {511, "&All", "Check all items on the list", {120, 360, 495, 300}, 0, 72},
                           {512, "&None", "Uncheck all items on the list", {615, 360, 735, 300}, 0, 73},
                       });
    auto* list = PlaceControl(new QvListCheck3(pane), QStringLiteral("qvlstchk(500)"), {60, 720, 1800, 3420}, 14024, 74);
    w.qvlstchk[500] = list;
    sectionsLabel->setBuddy(list);
    // The text is passed as a function because the same list serves both modes: JobDocumentMode is
    // read when the text is wanted, not when the control is built.
    w.SetStatusText(list, [this] {
        return w.JobDocumentMode == 0 ? QStringLiteral("Job description items") : QStringLiteral("Job application items");
    });
    w.RouteMouseUp(list);
    QObject::connect(list, &QvControl::Click, list, [this] { ItemClick(); });
    // The Delete key takes the dispatcher's route for button 504, so key and button run the same
    // command and the choice by mode stays in one place.
    QObject::connect(list, &QvControl::KeyUp, list, [this](int16_t& key, int16_t&) {
        if (key == modControls::vbKeyDelete)
            w.qvcmd_click(504);
    });

    QWidget* buttons = w.AddInnerFrame(pane, 502, QString(), {2040, 300, 2720, 3645});
    w.AddButtons(buttons, {
                              {506, "Create Document", "Create document", {0, 45, 2670, 420}, 14031, 76},
                              {507, "Save &As Web Page...", "Save document as Web page... ", {0, 465, 2670, 420},
                               14032, 77},
                              {500, "", "Move up", {0, 1080, 1335, 420}, 14025, 78},
                              {501, "", "Move down", {1335, 1080, 1335, 420}, 14026, 79},
                              {502, "&New...", "New section...", {120, 1530, 2415, 420}, 14027, 80},
                              {503, "&Edit...", "Edit section...", {240, 1980, 2175, 420}, 14028, 81},
                              {504, "De&lete", "Delete section", {360, 2430, 1935, 420}, 14029, 82},
                              {505, "Defa&ults", "Load default sections", {480, 2880, 1695, 420}, 14030, 83},
                          });
    // Buttons 500 and 501 were added with empty captions; the arrows set here are what tells them
    // apart, true for up and false for down.
    modUI::SetMoveArrow(*w.qvcmd.at(500), true);
    modUI::SetMoveArrow(*w.qvcmd.at(501), false);
    w.qvchk = new QvChk3(buttons);
    w.qvchk->setObjectName(QStringLiteral("qvchk"));
    w.qvchk->setCaption(QStringLiteral("Flyer"));
    w.qvchk->setToolTipText(QStringLiteral("Use flyer format"));
    w.qvchk->setGeometry(TwipsRect(960, 3360, 810, 285));
    w.qvchk->setWhatsThisHelpId(14065);
    w.qvchk->setTabIndex(84);
    w.SetStatusText(w.qvchk, QStringLiteral("Use flyer format"));
    w.RouteMouseUp(w.qvchk);
    // Builds a status text function from a pair of strings, the first for mode 0 and the second
    // for the other mode. The returned function keeps only the two pointers, so callers must pass
    // string literals, which live as long as the program; a temporary buffer would be gone when
    // the text is read.
    const auto modeText = [this](const char* descriptions, const char* applications) {
        return [this, descriptions, applications] {
            return QString::fromLatin1(w.JobDocumentMode == 0 ? descriptions : applications);
        };
    };
    w.SetStatusText(w.qvcmd.at(502), modeText("New section", "New section/question"), false);
    w.SetStatusText(w.qvcmd.at(503), modeText("Edit section", "Edit section/question"), false);
    w.SetStatusText(w.qvcmd.at(504), modeText("Delete section", "Delete section/question"), false);
    w.SetStatusText(w.qvcmd.at(505), modeText("Load default sections", "Load default sections/questions"), false);
    w.SetStatusText(w.qvcmd.at(506), modeText("Browse job description", "Browse job application"), false);

    QvLabel3* textLabel = w.AddLabel(pane, 501, QStringLiteral("Te&xt:"), {4890, 60, 510, 255}, 14033);
    auto* text = PlaceControl(new QvTextMultiline3(pane), QStringLiteral("qvtxtm(500)"), {4920, 360, 3000, 1815}, 14033, 86);
    textLabel->setBuddy(text);
    // The box only displays: its content comes from ItemClick and is emptied by UpdateButtons,
    // while changes to an item go through the Edit command.
    text->setLocked(true);
    w.qvtxtm[500] = text;
    w.SetStatusText(text, modeText("Job description item text", "Job application item text"));

    QWidget* filed = w.AddInnerFrame(pane, 500, QStringLiteral("Filed Job Descriptions"), {4920, 2280, 3015, 1896});
    auto* lv = PlaceControl(new QvLV3(filed), QStringLiteral("qvlv(500)"), {120, 240, 2775, 1215}, 14034, 88);
    w.qvlv[500] = lv;
    w.SetStatusText(lv, modeText("Saved job descriptions", "Saved job applications"));
    w.RouteMouseUp(lv);
    w.AddButtons(filed, {
                            {508, "O&pen", "Open document", {240, 1440, 855, 420}, 14035, 89},
                            {510, "Edi&t...", "Edit document...", {1095, 1440, 855, 420}, 14036, 90},
                            {509, "Delete", "Delete document", {1950, 1440, 855, 420}, 14037, 91},
                        });
}

RecruitJobDocumentsTab::~RecruitJobDocumentsTab() = default;

void RecruitJobDocumentsTab::Load() { modUI::SetDocumentListHeadings(*w.qvlv.at(500)); }

// SetJobDocumentMode, SaveCheckedItems and RestoreCheckedItems are the
// job-documents side's (recruiting/jobdocs/jobdocsentries.cpp).

void RecruitJobDocumentsTab::ListFiledDocuments() {
    // Both modes search the same Recruitment area and differ only in the document kind, so the
    // method must run again after a mode switch or the list would show the other wizard's
    // documents.
    modFileIO::SearchDocuments(&w, *w.qvlv.at(500), QStringLiteral("Recruitment"), QString(),
                               w.JobDocumentMode == 0 ? QStringLiteral("Job Descriptions")
                                                      : QStringLiteral("Job Applications"),
                               QString(), QString(), nullptr, false);
}

// Looks the selected item up by its list text in the recordset of the current mode and shows its
// stored text. The move buttons are set before the first return, so they are refreshed even when
// nothing is selected or no record is found.
void RecruitJobDocumentsTab::ItemClick() {
    QvListCheck3* list = w.qvlstchk.at(500);
    const int i = list->ListIndex(), n = list->ListCount();
    // Up needs an item above and Down an item below. With three items, index 0 gives Down only,
    // index 1 both, and index 2 Up only, since 2 + 1 equals 3. An empty list has index -1 and
    // count 0, which turns both off.
    w.qvcmd.at(500)->setEnabled(i > 0);
    w.qvcmd.at(501)->setEnabled(i + 1 != n);
    if (i == -1)
        return;
    const bool descriptions = w.JobDocumentMode == 0;
    // A reference to the window's own pointer, so the search below moves the shared recordset's
    // current row and not that of a private copy.
    dao::RecordsetPtr& rs = descriptions ? w.rcsJobDescription : w.rcsJobApplication;
    try {
        if (!rs)
            return;
        // Descriptions are keyed by Heading and applications by Item. The list text is passed as a
        // parameter, so an apostrophe in a heading cannot break the criterion.
        rs->FindFirst(descriptions ? QStringLiteral("[Heading] = ?") : QStringLiteral("[Item] = ?"),
                      {vb::Variant(list->List(i))});
        if (rs->NoMatch())
            return;
        const QString text = vb::TextOf(rs->Get(QStringLiteral("Text")));
        // A blank body is replaced on screen by a hint. The hint goes into the text box alone and
        // is not written to the record.
        if (modValidation::IsBlank(text))
            w.qvtxtm.at(500)->setText(descriptions ? QStringLiteral("Click 'Edit' to type the body of this heading.")
                                                   : QStringLiteral("Click 'Edit' to type the item."));
        else
            w.qvtxtm.at(500)->setText(text);
        // In application mode an item whose Type is Option, in whatever letter case, cannot be
        // edited, so compare returning 0 turns Edit off; other types turn it on again.
        if (!descriptions)
            w.qvcmd.at(503)->setEnabled(
                vb::TextOf(rs->Get(QStringLiteral("Type"))).compare(QStringLiteral("Option"), Qt::CaseInsensitive) != 0);
    } catch (const std::exception& caught) {
        // A database error while browsing is logged without a message, and the click simply ends.
        modFileIO::LogCaught(caught);
    }
}

// The commands, the default loaders, the checked-items test and the page
// builders are the job-documents side's (recruiting/jobdocs/jobdocsentries.cpp).

void RecruitJobDocumentsTab::UpdateButtons() {
    // Touches a button only when its state really changes, which spares needless updates as this
    // runs again and again.
    const auto set = [this](int i, bool v) {
        if (w.qvcmd.at(i)->isEnabled() != v)
            w.qvcmd.at(i)->setEnabled(v);
    };
    const bool filed = w.qvlv.at(500)->ListItemsCount() > 0;
    for (int i : {508, 510, 509})
        set(i, filed);
    QvListCheck3* list = w.qvlstchk.at(500);
    const bool items = list->ListCount() > 0;
    // This first pass depends only on whether the list has items. It also switches the move
    // buttons 500 and 501, so the position test below has to come after it.
    for (int i : {500, 501, 503, 504, 506, 507})
        set(i, items);
    const int i = list->ListIndex(), n = list->ListCount();
    // Narrows the move buttons to the selected position, by the same rule as in ItemClick: a
    // single item at index 0 leaves both off although the list is not empty.
    w.qvcmd.at(500)->setEnabled(i > 0);
    w.qvcmd.at(501)->setEnabled(i + 1 != n);
    // With no items left there is no click to replace the text, so the last item's text is removed
    // here.
    if (!items)
        w.qvtxtm.at(500)->setText(QString());
}

} // namespace modRecruiting
