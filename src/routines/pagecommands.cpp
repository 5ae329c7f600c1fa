// The Routine Manager's page commands: each page opened as a fixed file of the
// "Routines" folder or offered as a saved document there, and the button
// states that follow the lists.
#include "routines/frmmdiroutinemanager.h"
#include "routines/routinespages.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/errorlog.h"
#include "model/schedule/routinemanager.h"
#include "model/schedule/routinepages.h"
#include "model/schedule/schedulestring.h"
#include "platform/msgbox.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

namespace modRoutines {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The moment of the call as text, read afresh each time.
QString DateText() { return vb::TextOf(vb::Variant(vb::Now())); }

// Copies the rows in list order into plain strings, so the page builder needs no control. An empty
// list gives an empty result.
QStringList ItemsOf(const QvList3& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    return items;
}
} // namespace

// A page that could not be built is reported; nothing is written or shown.
static bool PageReady(QWidget* window, const std::optional<QString>& page, const char* where) {
    if (page)
        return true;
    modFileIO::LogError(QStringLiteral("Error in %1 in frmMDIRoutineManager. The routines could not be read.")
                            .arg(QLatin1String(where)));
    // A hidden window gets no box, so a command run without showing the window is not held up by
    // one. The log entry above is written either way.
    if (window->isVisible())
        vb::MsgBox("Unable to create the page." + kCrLf + kCrLf + "The routines could not be read.   " + kCrLf + kCrLf,
                   vb::vbCritical);
    return false;
}

QString frmMDIRoutineManager::BuildMasterListHtml(const QString& typeCode, const QString& assistant,
                                                  const QString& date) const {
    // A failed read arrives as an empty optional and leaves here as an empty string, the value
    // RoutinesPageBuilt tests for. The Open and Save commands below call the model's builder
    // themselves, so that PageReady can still tell a failure from a page.
    return modProbDomainScheduleRoutines::BuildMasterListHtml(typeCode, assistant, date).value_or(QString());
}

QString frmMDIRoutineManager::BuildCategoryListHtml(const QString& typeCode, const QString& assistant,
                                                    const QString& date) const {
    return modProbDomainScheduleRoutines::BuildCategoryListHtml(typeCode, assistant, date,
                                                                SelectedText(qvcbol.at(200)))
        .value_or(QString());
}

QString frmMDIRoutineManager::BuildPreferredScheduleHtml(const QString& typeCode, const QString& assistant,
                                                         const QString& date) const {
    // The page is made from what the tab holds now: the chosen assistant, the times text in box
    // 301 and the rows of list 300. ShowPreferredTimes derives that text from those rows, so the
    // two must be in step before this runs.
    return modProbDomainScheduleRoutines::BuildPreferredScheduleHtml(typeCode, assistant, date,
                                                                     SelectedText(qvcbol.at(300)),
                                                                     qvtxtm.at(301)->Text(), ItemsOf(*qvlst.at(300)))
        .value_or(QString());
}

void frmMDIRoutineManager::OpenMasterListAsWebPage() {
    const auto page = modProbDomainScheduleRoutines::BuildMasterListHtml(QStringLiteral("ml"),
                                                                         QStringLiteral("All Assistants"), DateText());
    // PageReady must come first, since *page on an empty optional is undefined behaviour. The file
    // name is fixed, so opening the page again reuses that name.
    if (PageReady(this, page, "OpenMasterListAsWebPage"))
        ShowRoutinesPage(*page, QStringLiteral("MasterList.htm"));
}

void frmMDIRoutineManager::SaveMasterListAsWebPage() {
    const auto page = modProbDomainScheduleRoutines::BuildMasterListHtml(QStringLiteral("ml"),
                                                                         QStringLiteral("All Assistants"), DateText());
    if (PageReady(this, page, "SaveMasterListAsWebPage"))
        SaveRoutinesPage(*page, QStringLiteral("Master List ") + modProbDomainScheduleRoutines::ProposedNameDate());
}

void frmMDIRoutineManager::OpenCategoryListAsWebPage() {
    const auto page = modProbDomainScheduleRoutines::BuildCategoryListHtml(
        QStringLiteral("cl"), QStringLiteral("All Assistants"), DateText(), SelectedText(qvcbol[200]));
    if (PageReady(this, page, "OpenCategoryListAsWebPage"))
        ShowRoutinesPage(*page, QStringLiteral("CategoryList.htm"));
}

void frmMDIRoutineManager::SaveCategoryListAsWebPage() {
    // Read once, so the page and the proposed name below speak of the same category.
    const QString category = SelectedText(qvcbol[200]);
    const auto page = modProbDomainScheduleRoutines::BuildCategoryListHtml(
        QStringLiteral("cl"), QStringLiteral("All Assistants"), DateText(), category);
    const QString d = modProbDomainScheduleRoutines::ProposedNameDate();
    // ListIndex is below 0 when nothing is selected, and the name then goes without a category.
    // With Bathing selected the proposal is "Bathing Category List " and the date; with nothing
    // selected it is "Category List " and the date.
    if (PageReady(this, page, "SaveCategoryListAsWebPage"))
        SaveRoutinesPage(*page, qvcbol[200]->ListIndex() >= 0 ? category + QStringLiteral(" Category List ") + d
                                                              : QStringLiteral("Category List ") + d);
}

void frmMDIRoutineManager::OpenPreferredScheduleAsWebPage() {
    const QString who = SelectedText(qvcbol[300]);
    const auto page = modProbDomainScheduleRoutines::BuildPreferredScheduleHtml(
        QStringLiteral("dl"), who, DateText(), who, qvtxtm[301]->Text(), ItemsOf(*qvlst[300]));
    if (PageReady(this, page, "OpenPreferredScheduleAsWebPage"))
        ShowRoutinesPage(*page, QStringLiteral("DefaultsList.htm"));
}

void frmMDIRoutineManager::SavePreferredScheduleAsWebPage() {
    const bool chosen = qvcbol[300]->ListIndex() >= 0;
    const QString who = SelectedText(qvcbol[300]);
    const QString d = modProbDomainScheduleRoutines::ProposedNameDate();
    // Blanks become semicolons in a copy, because replace changes the string it is called on and
    // who is still needed unchanged for the schedule and the name. "Night Staff" gives
    // "Night;Staff"; with no choice the argument is "All Assistants".
    const QString metaAssistant = chosen ? QString(who).replace(QLatin1Char(' '), QLatin1Char(';'))
                                         : QStringLiteral("All Assistants");
    const auto page = modProbDomainScheduleRoutines::BuildPreferredScheduleHtml(
        QStringLiteral("dl"), metaAssistant, DateText(), who, qvtxtm[301]->Text(), ItemsOf(*qvlst[300]));
    if (PageReady(this, page, "SavePreferredScheduleAsWebPage"))
        SaveRoutinesPage(*page, chosen ? who + QStringLiteral(" Preferred ") + d : QStringLiteral("Preferred Routines ") + d);
}

void frmMDIRoutineManager::SaveWorksheetAsWebPage() {
    // A selected worksheet lends its own name as it stands; the date is added just when nothing is
    // selected.
    const QString name = qvcbol[400]->ListIndex() >= 0
                             ? SelectedText(qvcbol[400])
                             : QStringLiteral("Assessment Wrksht ") + modProbDomainScheduleRoutines::ProposedNameDate();
    SaveRoutinesPage(m_worksheetTab->BuildWorksheetHtml(QStringLiteral("ws"), QStringLiteral("All Assistants"),
                                                        DateText()),
                     name);
}

void frmMDIRoutineManager::SaveJournalAsWebPage(const QString& assistant, const QString& startDate,
                                                const QString& endDate) {
    const QString d = modProbDomainScheduleRoutines::ProposedNameDate();
    // "All Assistants" stands for the whole list and is no one's name, so it is left out of the
    // proposal.
    const QString name = modProbDomainScheduleRoutines::SameText(assistant, QStringLiteral("All Assistants"))
                             ? QStringLiteral("Routine Journal ") + d
                             : assistant + QStringLiteral(" Routine Journal ") + d;
    // This builder takes the date before the assistant, the other way round from the page builders
    // above. All five arguments are strings, so a swap would still compile.
    SaveRoutinesPage(
        m_journalTab->BuildRoutineJournalHtml(QStringLiteral("rj"), DateText(), assistant, startDate, endDate), name);
}

void frmMDIRoutineManager::UpdateFileButtonState() {
    const auto set = [this](int index, bool on, bool always = false) {
        // find leaves qvcmd unchanged when an index has no button, and a missing or null button is
        // skipped.
        auto it = qvcmd.find(index);
        if (it == qvcmd.end() || !it->second)
            return;
        // A button already in the wanted state is left alone unless always is set.
        if (always || it->second->isEnabled() != on)
            it->second->setEnabledState(on);
    };
    set(403, qvcbol[400]->ListCount() > 0);
    for (int i = 101; i <= 104; ++i)
        set(i, qvlst[100]->ListCount() > 0);
    set(202, qvcbol[200]->ListCount() > 0);
    set(201, qvcbol[200]->ListCount() > 0);
    for (int i = 205; i <= 208; ++i)
        set(i, qvlst[200]->ListCount() > 0);
    // Must follow the loop above, which has just set 206 by the row count of list 200. The
    // category decides here instead: 206 is on when one is selected and HasDefaultCategory accepts
    // it, even if the list is empty.
    const QString category = SelectedText(qvcbol[200]);
    set(206, !category.isEmpty() && modProbDomainScheduleRoutines::HasDefaultCategory(category), true);
    set(204, qvcbol[200]->ListCount() > 0, true);
    for (int i = 300; i <= 302; ++i)
        set(i, qvcbol[300]->ListCount() > 0);
    for (int i = 602; i <= 604; ++i)
        set(i, qvlv[600]->ListItemsCount() > 0);
    // documents may be null; when present it updates its own buttons in the same pass.
    if (documents)
        documents->UpdateFileButtonState();
}

} // namespace modRoutines
