// The Employee Manager's commands: the dispatcher table, the list handlers, the
// assistant, training, evaluation, list and document commands and the
// command state.
#include "employees/frmmdiemployees.h"

#include "controls/captiontext.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "documents/ui/docsearchui.h"
#include "documents/ui/listadapters.h"
#include "employees/employeeforms.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmevaluation.h"
#include "model/employees/assistantrecords.h"
#include "model/employees/autoevaluation.h"
#include "model/employees/employeedocuments.h"
#include "model/employees/evaluations.h"
#include "model/employees/training.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"
#include "shell/frmmdimain.h"

#include <QApplication>
#include <QGroupBox>
#include <QTabBar>
#include <memory>

namespace modEmployees {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kRoot = QStringLiteral("Employee Documents");

bool Same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
QWidget* Owner(QWidget* fallback) {
    if (auto* main = modShell::frmMDIMain::Instance())
        return main;
    return fallback;
}
void RefreshMain() {
    if (auto* main = modShell::frmMDIMain::Instance())
        main->RefreshScreen();
}
QString Today() {
    return vb::FormatDate(vb::Now(), QStringLiteral("m/d/yy"));
}
// Gives an empty string both for a null combo and for one without a selection, so callers test for
// an empty name instead of checking the index first.
QString Selected(const QvCboList3* combo) {
    return combo && combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : QString();
}
// Warns about a missing choice; true when the list has a current item.
template <class List> bool HasCurrentItem(QWidget* window, List* list, const QString& itemName) {
    if (list->ListIndex() >= 0)
        return true;
    modValidation::ShowInvalidSelectionMsg(window, itemName, list);
    return false;
}
// Runs the titled-text editor; the stored title when it answered "OK".
std::optional<QString> RunTopicEditor(QWidget* owner, const QString& mode, const QString& kind, int position,
                                      const std::optional<QString>& title = std::nullopt,
                                      const std::optional<QString>& text = std::nullopt) {
    // The main window is refreshed before the answer is looked at, so this happens after a
    // cancelled editor as well. An answer other than OK becomes nullopt, which callers take as a
    // sign to leave their list alone.
    const modSchedule::TitledItemAnswer answer = modSchedule::EditTitledItem(Owner(owner), mode, kind, position, title, text);
    RefreshMain();
    if (!Same(answer.response, QStringLiteral("OK")))
        return std::nullopt;
    return answer.title.trimmed();
}
} // namespace

// Ties command numbers to handlers: the 100s act on assistants, the 200s on training, the 300s on
// evaluations, the 400s on employee lists and the 500s on documents. The assistant commands ask
// CurrentAssistantCombo() when they run, not here, so they follow the combo that is current at the
// click. The second half connects keys and focus to controls looked up by index, so these must
// exist before this runs.
void frmMDIEmployees::BuildCommands() {
    SetCommand(100, [this] { AddNewAssistant(); });
    SetCommand(101, [this] { DeleteAssistantRecord(CurrentAssistantCombo()); });
    SetCommand(102, [this] {
        modProbDomainEmployees::EditSelectedAssistant(*this, CurrentAssistantCombo(), true, 100);
        UpdateFileButtonState();
    });
    SetCommand(103, [this] { OpenEmployeeCard(CurrentAssistantCombo()); });
    SetCommand(104, [this] { ToggleAssistantActive(CurrentAssistantCombo()); });
    SetCommand(107, [this] { SaveEmployeeCardAs(CurrentAssistantCombo()); });
    SetCommand(200, [this] { NewTopicItem(); });
    SetCommand(201, [this] { EditTopicItem(); });
    SetCommand(202, [this] { DeleteTopicItem(); });
    SetCommand(203, [this] { OpenTrainingManual(); });
    SetCommand(204, [this] { SaveTrainingManualAs(); });
    SetCommand(205, [this] { NewInstructionItem(); });
    SetCommand(206, [this] { EditInstructionItem(); });
    SetCommand(207, [this] { DeleteInstructionItem(); });
    SetCommand(208, [this] { OpenFiledDocument(qvlv[200], QStringLiteral("Training Manual")); });
    SetCommand(209, [this] { DeleteSelectedDocument(qvlv[200]); });
    SetCommand(210, [this] { LoadDefaultTopics(); });
    // Repeats the limit that enables button 211. Index 3 may move up to 2, but index 2 may not,
    // since it would land among the first two sections, which keep their places.
    SetCommand(211, [this] {
        if (qvlstchk[200]->ListIndex() >= 3)
            MoveListItemUp(qvlstchk[200], QStringLiteral("Topic"), QStringLiteral("Training"));
    });
    // An index of 2 or more may move down. The last item passes this test too; MoveListItem then
    // leaves it where it is because the target lies beyond the list.
    SetCommand(212, [this] {
        if (qvlstchk[200]->ListIndex() >= 2)
            MoveListItemDown(qvlstchk[200], QStringLiteral("Topic"), QStringLiteral("Training"));
    });
    SetCommand(213, [this] { EditFiledDocument(qvlv[200]); });
    SetCommand(214, [this] { modUI::CheckAllListItems(*qvlstchk[200], true); });
    SetCommand(215, [this] { modUI::CheckAllListItems(*qvlstchk[200], false); });
    SetCommand(300, [this] { StartEvaluation(); });
    // The last three items stay out of the moves. With 10 items, indexes 1 to 6 may go up: for 6,
    // p + 1 is 7 and c - 3 is 7, while index 7 gives 8 and is refused. Moving down stops one
    // earlier, at index 5, so that the target also lies above those three.
    SetCommand(301, [this] {
        const int p = qvlstchk[300]->ListIndex(), c = qvlstchk[300]->ListCount();
        if (p >= 1 && p + 1 <= c - 3)
            MoveListItemUp(qvlstchk[300], QStringLiteral("Evaluation Factor"), QStringLiteral("Evaluations"));
    });
    SetCommand(302, [this] {
        const int p = qvlstchk[300]->ListIndex(), c = qvlstchk[300]->ListCount();
        if (p >= 0 && p + 1 <= c - 4)
            MoveListItemDown(qvlstchk[300], QStringLiteral("Evaluation Factor"), QStringLiteral("Evaluations"));
    });
    SetCommand(303, [this] { NewEvaluationFactor(); });
    SetCommand(304, [this] { DeleteEvaluationFactor(); });
    SetCommand(305, [this] { EditEvaluationFactor(); });
    SetCommand(306, [this] { RestoreDefaultEvaluationFactors(); });
    SetCommand(307, [this] { OpenFiledDocument(qvlv[301], QStringLiteral("Document")); });
    SetCommand(308, [this] { EditFiledDocument(qvlv[301]); });
    SetCommand(309, [this] { DeleteSelectedDocument(qvlv[301]); });
    SetCommand(310, [this] { modUI::CheckAllListItems(*qvlstchk[300], true); });
    SetCommand(311, [this] { modUI::CheckAllListItems(*qvlstchk[300], false); });
    SetCommand(400, [this] { OpenEmployeeList(); });
    SetCommand(401, [this] { SaveEmployeeListAs(); });
    SetCommand(402, [this] { OpenFiledDocument(qvlv[401], QStringLiteral("Document")); });
    SetCommand(403, [this] { EditFiledDocument(qvlv[401]); });
    SetCommand(404, [this] { DeleteSelectedDocument(qvlv[401]); });
    SetCommand(501, [this] { documents->Search(); });
    SetCommand(502, [this] { documents->Clear(); });
    SetCommand(503, [this] { BrowseDocumentFolder(); });
    SetCommand(504, [this] { documents->Open(); });
    SetCommand(505, [this] { DeleteSelectedDocument(qvlv[500]); });
    SetCommand(506, [this] { documents->Edit(); });
    SetCommand(507, [this] { BrowseDocumentList(); });
    SetCommand(508, [this] { RenameOrSendDocument(); });

    // Double click, Space and Enter on the filed lists open the document; Delete deletes it.
    for (int i : {200, 301, 401, 500}) {
        QvLV3* lv = qvlv[i];
        const auto open = [this, i, lv] {
            if (i == 500) {
                if (qvcmd[504]->isEnabled())
                    qvcmd_click(504);
            } else if (lv->SelectedItem()) {
                modFileIO::ShowDocument(QStringLiteral("Employee"), kRoot, QvLV3::ItemKey(lv->SelectedItem()));
            }
        };
        if (i != 500) { // the documents pane opens and sorts its own list
            connect(lv, &QvControl::DblClick, this, open);
            connect(lv, &QvControl::KeyPress, this, [open](int16_t& key) {
                if (key == modControls::vbKeySpace || key == modControls::vbKeyReturn)
                    open();
            });
        }
        connect(lv, &QvControl::KeyUp, this, [this, lv](int16_t& key, int16_t&) {
            if (key != modControls::vbKeyDelete)
                return;
            DeleteSelectedDocument(lv);
            if (lv->isEnabled() && lv->isVisible())
                lv->setFocus();
        });
        if (i != 401 && i != 500)
            connect(lv, &QvLV3::ColumnClick, this,
                    [lv](int column) { modDataOps::SortListViewOnColumnClick(*lv, column, 3); });
    }
    // Delete in an assistant combo deletes after the question: in the Active combo
    // the current list's assistant, in the Inactive combo the one it shows.
    for (int i : {100, 101})
        connect(qvcbol[i], &QvControl::KeyUp, this, [this, i](int16_t& key, int16_t&) {
            if (key != modControls::vbKeyDelete)
                return;
            QvCboList3* combo = i == 100 ? CurrentAssistantCombo() : qvcbol[101];
            DeleteAssistantRecord(combo);
            if (combo->isVisible() && combo->isEnabled())
                combo->setFocus();
        });
    // Focus: the assistant combos choose the current list; the instruction combo and
    // its buttons show the instruction's text.
    for (int i : {100, 101})
        SetStatusText(qvcbol[i], [this, i] {
            // The flag has to be set first, because UpdateFileButtonState reads it for the caption
            // of button 104. Selecting the first entry raises the combo's Click; with a selection
            // already there, or no entries at all, the handler is called directly, so the panel is
            // refreshed on either path.
            ShowActiveAssistants = i == 100;
            UpdateFileButtonState();
            if (qvcbol[i]->ListCount() > 0 && qvcbol[i]->ListIndex() < 0)
                qvcbol[i]->setListIndex(0);
            else
                qvcbol_Click(i);
            return i == 100 ? QStringLiteral("Active assistants") : QStringLiteral("Inactive assistants");
        });
    SetStatusText(qvcbol[200], [this] {
        ShowInstructionText();
        return QStringLiteral("Special instructions");
    });
    for (int i : {205, 206, 207})
        SetStatusText(qvcmd[i], [this, i] {
            ShowInstructionText();
            return qvcmd[i]->toolTip();
        });
    // Text box 200 serves both training topics and instructions. When the focus leaves the combo
    // and its three buttons, the current topic's text and the topic caption are put back; a move
    // between these four changes nothing. A null new widget, as when the application loses the
    // focus, counts as leaving too.
    m_instructionsFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inInstructions = [this](QWidget* w) {
            if (!w)
                return false;
            // The focus may sit in a child of one of these controls, so descendants count as well
            // as the control itself.
            for (QWidget* c : {static_cast<QWidget*>(qvcbol[200]), static_cast<QWidget*>(qvcmd[205]),
                               static_cast<QWidget*>(qvcmd[206]), static_cast<QWidget*>(qvcmd[207])})
                if (c == w || c->isAncestorOf(w))
                    return true;
            return false;
        };
        if (inInstructions(old) && !inInstructions(now)) {
            qvlstchk_Click(200);
            if (!Same(qvlbl[200]->Caption(), QStringLiteral("Topic Te&xt:")))
                qvlbl[200]->setCaption(QStringLiteral("Topic Te&xt:"));
        }
    });
}

// Loads the instruction's text through the combo's own handler. The caption changes only if there
// is an instruction, so an empty combo does not put the instruction heading over a topic's text.
void frmMDIEmployees::ShowInstructionText() {
    qvcbol_Click(200);
    if (qvcbol[200]->ListCount() > 0 && !Same(qvlbl[200]->Caption(), QStringLiteral("Instruction Te&xt:")))
        qvlbl[200]->setCaption(QStringLiteral("Instruction Te&xt:"));
}

// ---- List handlers ----

void frmMDIEmployees::qvcbol_Click(int index) {
    // While IsLoading is set, clicks raised by code are dropped, so a fill or a date change does
    // not start a panel or report at each step. Code that sets it must call the handler itself
    // afterwards if the view has to follow.
    if (IsLoading)
        return;
    switch (index) {
    case 100:
    case 101:
        ShowActiveAssistants = index == 100;
        UpdateFileButtonState();
        fra[0]->update();
        modProbDomainEmployees::ShowAssistantPanel(*this, qvcbol[index], true);
        break;
    case 200: {
        const QString title = Selected(qvcbol[200]);
        if (!title.isEmpty())
            if (const auto text = modTraining::TrainingText(title))
                qvtxtm[200]->setText(*text);
        break;
    }
    case 302: {
        const QString name = Selected(qvcbol[302]);
        if (name.isEmpty())
            return;
        // The report refills the list, so the current row is remembered by number and set again.
        // It marks the same position, which after a change of dates can be a different entry.
        const int row = qvlv[300]->ListIndex();
        fra[301]->update();
        BuildAutoEvaluationReport(name, vb::TextOf(qvdt[302]->Value()), vb::TextOf(qvdt[303]->Value()));
        qvlv[300]->setListIndex(int16_t(row));
        break;
    }
    case 303: {
        const QString preset = Selected(qvcbol[303]);
        if (qvcbol[303]->ListIndex() < 0)
            return;
        // A blank preset leaves both pickers alone but still rebuilds the report from the dates
        // they hold. IsLoading can simply go back to false, since the handler would have returned
        // at the top had it been true.
        if (!modValidation::IsBlank(preset)) {
            IsLoading = true; // the pickers' changes wait for one report
            modUI::SetDateRange(preset, *qvdt[302], *qvdt[303]);
            IsLoading = false;
        }
        qvcbol_Click(302);
        break;
    }
    case 400:
        fra[3]->update();
        BuildEmployeeList();
        break;
    default:
        break;
    }
}

void frmMDIEmployees::qvlstchk_LockedClick(int index) {
    if (index != 100 || qvlstchk[100]->ListCount() == 0)
        return;
    const QString name = Selected(CurrentAssistantCombo());
    if (!name.isEmpty())
        modProbDomainEmployees::ShowWithholdingDetails(name, qvlstchk[100], qvlbl[104]);
}

// Shows the text that belongs to the current item and sets the buttons that act on it, for the
// training sections (200) and the evaluation factors (300). Code also calls it directly after a
// fill, since FillCheckList suppresses the clicks that would otherwise bring it here.
void frmMDIEmployees::qvlstchk_Click(int index) {
    if (IsLoading)
        return;
    QvListCheck3* list = qvlstchk[index];
    const int p = list->ListIndex();
    if (p < 0)
        return;
    if (index == 200) {
        const QString text = list->List(p);
        const QString kind = GetTrainingItemKind(text);
        // With 5 sections, index 2 can go down but not up, and index 4 up but not down, as 4 + 1
        // equals the count. Indexes 0 and 1 disable both buttons.
        qvcmd[211]->setEnabledState(p > 2);
        qvcmd[212]->setEnabledState(p > 1 && p + 1 != list->ListCount());
        const modTraining::SectionDescription d = modTraining::DescribeSection(kind, text);
        if (Same(kind, QStringLiteral("Topic")) && !d.text)
            return; // no row: box and buttons stay as they were
        if (d.text)
            qvtxtm[200]->setText(*d.text);
        qvcmd[202]->setEnabledState(d.editable);
        qvcmd[201]->setEnabledState(d.editable);
    } else if (index == 300) {
        const int c = list->ListCount();
        qvcmd[301]->setEnabledState(p + 1 <= c - 3 && p != 0);
        qvcmd[302]->setEnabledState(p + 1 <= c - 4);
        const QString name = list->List(p);
        bool namesRead = true;
        bool found = false;
        for (const QString& factor : modEvaluations::EvaluationFactorNames(&namesRead))
            found = found || Same(factor, name);
        // Starts from the result of the names read: if that failed and the name was not found, no
        // guidelines are asked for, and the failure still has to reach the message below instead
        // of passing for an unknown name.
        bool read = namesRead;
        const auto guidelines = found ? modEvaluations::FactorGuidelines(name, &read) : std::nullopt;
        if (!read) {
            // Neither the guidelines of the factor chosen before nor an option's text.
            qvtxtm[300]->setText(QString());
            FactorHasGuidelines = false;
            qvcmd[304]->setEnabledState(false);
            qvcmd[305]->setEnabledState(false);
            modValidation::ShowUnableToRead(modEvaluations::FactorUnreadText(name));
            return;
        }
        if (!found)
            return;
        // Guidelines mark a factor the user can edit or delete. A listed name without guidelines
        // is an option: it gets the fixed text, and FactorHasGuidelines turns both buttons off.
        if (guidelines) {
            qvtxtm[300]->setText(*guidelines);
            FactorHasGuidelines = true;
        } else {
            qvtxtm[300]->setText(QStringLiteral("This option will be included in the evaluation if checked."));
            FactorHasGuidelines = false;
        }
        qvcmd[304]->setEnabledState(FactorHasGuidelines);
        qvcmd[305]->setEnabledState(FactorHasGuidelines);
    }
}

// The option buttons are numbered from 500 in the order of the pane's Mode values, so the button
// number less 500 is the mode: 502 gives the mode with value 2.
void frmMDIEmployees::qvopt_Click(int index) {
    documents->OptionClick(QvDocumentsPane::Mode(index - 500));
}

void frmMDIEmployees::qvlst_Click() {
    if (IsLoading)
        return;
    documents->FolderClick();
}

// Tabs count from 0 and their frames from 100, with n one higher than the tab: tab 1 gives n = 2,
// which shows and raises frame 101. The status message is the tab's tooltip.
void frmMDIEmployees::ts_Click() {
    const int n = ts->currentIndex() + 1;
    fra[100]->setVisible(n == 1);
    fra[101]->setVisible(n == 2);
    fra[99 + n]->raise();
    if (auto* main = modShell::frmMDIMain::Instance())
        main->SetStatusMsg(ts->tabToolTip(n - 1));
}

// ---- Personal & Payroll ----

void frmMDIEmployees::AddNewAssistant() {
    const QString name = modProbDomainEmployees::AddAssistant(Owner(this));
    if (name.isEmpty())
        return;
    vb::Hourglass busy;
    // The new assistant can have been entered as inactive, so the stored status decides which
    // combo is refilled. The fill selects its first name; the new one is selected by text after
    // it.
    const bool active = modProbDomainEmployees::IsActiveAssistantName(name);
    QvCboList3* combo = qvcbol[active ? 100 : 101];
    combo->Clear();
    modProbDomainEmployees::FillAssistantList(*combo, active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    modUI::SelectListItemByText(*combo, name);
    qvcbol[302]->Clear();
    modProbDomainEmployees::FillAssistantList(*qvcbol[302], QStringLiteral("All"));
    // The flag keeps the folder list's own clicks from starting searches during the refill. The
    // previous search is then repeated once, when the list is complete.
    IsLoading = true;
    modFileIO::FillDocumentFolderList(kRoot, *qvlst);
    IsLoading = false;
    DoPreviousDocumentSearch();
    UpdateFileButtonState();
}

// Changes the records first and the window only when that worked, so a refused delete leaves the
// lists as they were. The question is skipped while the window is hidden; there the call deletes
// at once.
void frmMDIEmployees::DeleteAssistantRecord(QvCboList3* combo) {
    if (!combo)
        return;
    if (!HasCurrentItem(this, combo, QStringLiteral("Assistant")))
        return;
    const int index = combo->ListIndex();
    const QString name = combo->List(index);
    if (isVisible() && vb::MsgBox(modProbDomainEmployees::DeleteQuestion(name), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    if (!modProbDomainEmployees::DeleteAssistant(name)) {
        vb::MsgBox(QStringLiteral("Unable to delete the assistant.") + kCrLf + kCrLf +
                       QStringLiteral("The employee file could not be changed.   ") + kCrLf + kCrLf,
                   vb::vbExclamation);
        return;
    }
    vb::Hourglass busy;
    UpdatePreferredRoutinesSection(name, false);
    combo->RemoveItem(index);
    // The entry that moved into the gap is selected, or the new last one: removing index 4 of 5
    // leaves 4 entries, and min(4, 3) gives 3, while removing index 1 selects the former index 2.
    if (combo->ListCount() > 0)
        combo->setListIndex(std::min(index, combo->ListCount() - 1));
    // Called directly because an emptied combo has no selection to raise a click;
    // ShowAssistantPanel then clears the panel.
    qvcbol_Click(combo == qvcbol[100] ? 100 : 101);
    // The automatic report follows its assistant list: another assistant's report, or none.
    modUI::RemoveListItemByText(*qvcbol[302], name);
    if (qvcbol[302]->ListIndex() < 0)
        qvlv[300]->Reset();
    qvcbol_Click(302);
    UpdateFileButtonState();
    if (modProbDomainEmployees::AssistantNames(QStringLiteral("All")).isEmpty() && qvcmd[100]->isEnabled() &&
        qvcmd[100]->isVisible())
        qvcmd[100]->setFocus();
}

// Keeps the training section of one assistant in step with being active: removed when listed is
// false, appended when it is true and not there yet. A list with no items at all is left empty, so
// the section does not stand alone in it. The new order is not written here.
void frmMDIEmployees::UpdatePreferredRoutinesSection(const QString& name, bool listed) {
    QvListCheck3* list = qvlstchk[200];
    const QString item = QStringLiteral("Preferred Routines For ") + name;
    const bool shown = modUI::CountListItemsByText(*list, item) > 0;
    if (!listed && shown) {
        // Ticked, it would print a former assistant's schedule into the manual.
        modUI::RemoveListItemByText(*list, item);
        qvlstchk_Click(200);
    } else if (listed && !shown && list->ListCount() > 0) {
        // At the end, whether or not she has a preferred schedule yet.
        list->AddItem(item);
    }
}

// The combo decides the direction: an assistant in combo 100 is made inactive, one in the other
// combo active again. The record is changed before anything on the window, and a failure leaves
// both combos as they were.
void frmMDIEmployees::ToggleAssistantActive(QvCboList3* combo) {
    if (!combo)
        return;
    if (!HasCurrentItem(this, combo, QStringLiteral("Assistant")))
        return;
    const int index = combo->ListIndex();
    const QString name = combo->List(index);
    const bool deactivate = combo == qvcbol[100];
    if (isVisible() &&
        vb::MsgBox(deactivate ? modProbDomainEmployees::DeactivateQuestion(name)
                              : modProbDomainEmployees::ReactivateQuestion(name),
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    if (!modProbDomainEmployees::SetAssistantActive(name, !deactivate)) {
        vb::MsgBox(QStringLiteral("Unable to change the assistant's status.") + kCrLf + kCrLf +
                       QStringLiteral("The employee file could not be changed.   ") + kCrLf + kCrLf,
                   vb::vbExclamation);
        return;
    }
    UpdatePreferredRoutinesSection(name, !deactivate);
    // The index was taken before the question and still fits, as nothing up to here has changed
    // the combo. The move selects the name on the other side, whose Click makes that side the
    // current one.
    modProbDomainEmployees::MoveToOtherCombo(*this, combo, index, name);
    UpdateFileButtonState();
}

// Opens the assistant editor with the payroll item that is current in the Taxes list, then shows
// the panel again with the same position current. It works for active assistants only: combo 100
// must have a selection, and the name in the identification label must be an active one.
void frmMDIEmployees::OpenTaxesInEditor() {
    const QString caption = modControls::ShownCaption(qvlbl[103]->Caption());
    if (modValidation::IsBlank(caption))
        return;
    // Counted from 0, the name starts at character 15 and runs to the next carriage return, or to
    // the end if there is none. For a name of 7 letters the return is found at 22, and mid(15, 22
    // - 15) takes those 7.
    const int end = caption.indexOf(QLatin1Char('\r'), 16);
    const QString name = caption.mid(15, end < 0 ? -1 : end - 15).trimmed();
    if (qvcbol[100]->ListIndex() < 0 || modValidation::IsBlank(name))
        return;
    bool read = true;
    // A false answer has two causes: the assistant is not active, which ends quietly, or the
    // records could not be read, which is said.
    if (!modProbDomainEmployees::IsActiveAssistantName(name, &read)) {
        if (!read)
            modValidation::ShowUnableToRead(modProbDomainEmployees::AssistantUnreadText(name));
        return;
    }
    const int position = qvlstchk[100]->ListIndex();
    {
        frmAssistantInformationEditor editor(Owner(this));
        // A record that could not be read was said; no editor stands for it.
        if (!editor.InitForm(QStringLiteral("Edit"), Selected(qvcbol[100])))
            return;
        editor.cmd_Click(2);
        editor.cmd_Click(2);
        if (editor.qvlstchk.count(100) && position >= 0 && position < editor.qvlstchk[100]->ListCount())
            editor.qvlstchk[100]->setListIndex(position);
        editor.FocusOnPayrollItemList = true;
        vb::ShowModal(&editor, Owner(this));
        RefreshMain();
    }
    vb::Hourglass busy;
    modProbDomainEmployees::ShowAssistantPanel(*this, qvcbol[100], true);
    // A selection by code raises no click in the locked list: the details follow it.
    if (position >= 0 && position < qvlstchk[100]->ListCount())
        qvlstchk[100]->setListIndex(position);
    qvlstchk_LockedClick(100);
}

QString frmMDIEmployees::BuildEmployeeCardHtml(const QString& typeCode, const QString& assistant, const QString& date,
                                               QvCboList3* combo) const {
    const QString name = Selected(combo);
    if (name.isEmpty())
        return QString();
    return modEmployeeDocuments::BuildEmployeeCardHtml(typeCode, assistant, date, name);
}

// A blank page is how the builders say there is nothing to show. The folder is made before the
// file is written, and callers pass a fixed file name, so opening the same kind of page again
// writes to the same file.
void frmMDIEmployees::ShowWorkingPage(const QString& page, const QString& fileName) {
    if (modValidation::IsBlank(page))
        return;
    modFileIO::EnsureDataFolder(kRoot);
    QString text = page;
    modFileIO::WriteAndShowDocument(
        kRoot, kRoot, text, modMain::gstrDataPath + QStringLiteral("/") + kRoot + QStringLiteral("/") + fileName,
        fileName);
}

// The adapter lives in an optional so that it lasts through the save call when there is a filed
// list; a null pointer goes in when there is none, as for the employee card. No test for a blank
// page is made here, unlike in ShowWorkingPage, so callers must rule it out.
void frmMDIEmployees::SavePageAs(const QString& page, const QString& namePrefix, QvLV3* filed) {
    std::optional<QvLV3DocumentList> list;
    if (filed)
        list.emplace(*filed);
    QString text = page;
    modFileIO::SaveDocumentAsPrompt(modTraining::DatedDocumentName(namePrefix), kRoot, text, list ? &*list : nullptr,
                                    true, modFileIO::PreviousDocumentSearchOf(this));
}

void frmMDIEmployees::OpenEmployeeCard(QvCboList3* combo) {
    const QString name = Selected(combo);
    if (name.isEmpty())
        return;
    ShowWorkingPage(BuildEmployeeCardHtml(QStringLiteral("ec"), name, Today(), combo),
                    QStringLiteral("EmployeeCard.htm"));
}

void frmMDIEmployees::SaveEmployeeCardAs(QvCboList3* combo) {
    const QString name = Selected(combo);
    if (name.isEmpty())
        return;
    const QString page = BuildEmployeeCardHtml(QStringLiteral("ec"), name, Today(), combo);
    // SavePageAs would offer a blank page for saving, so it is stopped here.
    if (modValidation::IsBlank(page))
        return;
    SavePageAs(page, QStringLiteral("Card for ") + name + QStringLiteral(" "), nullptr);
}

// ---- Training Manuals ----

QString frmMDIEmployees::GetTrainingItemKind(const QString& text) const {
    return modTraining::GetTrainingItemKind(text);
}

// Finds the index that qvlstchk_Click needs from the list itself. A list other than 200 is taken
// for 300, so a further check list would need its own case.
int frmMDIEmployees::CheckListIndex(const QvListCheck3* list) const {
    return list == qvlstchk.at(200) ? 200 : 300;
}

// Refills a check list without its handler reacting to the items and the selection. The earlier
// IsLoading value is put back instead of false, so a fill inside a larger load does not end that
// load's protection. Callers run qvlstchk_Click afterwards to bring text and buttons into line.
void frmMDIEmployees::FillCheckList(QvListCheck3* list, const QStringList& items, bool selectFirst) {
    const bool loading = IsLoading;
    IsLoading = true;
    list->Clear();
    for (const QString& item : items)
        list->AddItem(item);
    if (selectFirst && list->ListCount() > 0)
        list->setListIndex(0);
    IsLoading = loading;
}

// The tick is read before the item goes, as removing it loses the tick. The target index counts in
// the list without the item: moving index 3 to 4 removes it, the old 4 becomes 3, and the item
// goes in behind it. With both indexes equal, the item is retitled in place.
void frmMDIEmployees::PlaceListItem(QvListCheck3* list, int from, int to, const QString& text) {
    const bool tick = list->Selected(from);
    list->RemoveItem(from);
    list->AddItem(text, to);
    list->setListIndex(to);
    list->setSelected(to, tick);
}

// The usual end of a change to a check list: text and buttons first, then the stored order. If the
// order cannot be written, SaveListOrder refills the list from the records, so the list can differ
// afterwards from what the caller put in it.
void frmMDIEmployees::ListOrderChanged(QvListCheck3* list, const QString& table) {
    qvlstchk_Click(CheckListIndex(list));
    SaveListOrder(list, table);
}

void frmMDIEmployees::InsertListItem(QvListCheck3* list, const QString& title, std::optional<int> position,
                                     const QString& table) {
    vb::Hourglass busy;
    list->AddItem(title, position);
    modUI::SelectListItemByText(*list, title);
    ListOrderChanged(list, table);
    UpdateFileButtonState();
}

// An absent title means the editor was cancelled. Otherwise the item is replaced at its own
// position, which keeps its tick and its place in the order.
void frmMDIEmployees::RetitleListItem(QvListCheck3* list, int position, const std::optional<QString>& title,
                                      const QString& table) {
    if (!title)
        return;
    vb::Hourglass busy;
    PlaceListItem(list, position, position, *title);
    ListOrderChanged(list, table);
}

void frmMDIEmployees::FillTrainingSections() {
    bool read = true;
    FillCheckList(qvlstchk[200], modTraining::TrainingSectionItems(&read), true);
    if (!read)
        modValidation::ShowUnableToRead(QStringLiteral("training topics"), {"The training topics could not be read   ",
                                                                            "from your records."});
    qvlstchk_Click(200);
}

// Unlike the check lists, this fill does not set IsLoading, so selecting the first title runs the
// combo's handler and puts that instruction's text in the shared box.
void frmMDIEmployees::FillInstructionList() {
    QvCboList3* combo = qvcbol[200];
    combo->Clear();
    bool read = true;
    for (const QString& title : modTraining::InstructionTitles(&read))
        combo->AddItem(title);
    if (!read)
        modValidation::ShowUnableToRead(QStringLiteral("special instructions"),
                                        {"The special instructions could not be read   ", "from your records."});
    if (combo->ListCount() > 0)
        combo->setListIndex(0);
}

// Writes the titles in the order on screen. On failure the list is loaded again so that it does
// not show an order that was not stored; the Fill methods used for that do not save, so this
// cannot loop. A table name other than exactly "Training" means the evaluation factors.
void frmMDIEmployees::SaveListOrder(QvListCheck3* list, const QString& table) {
    QStringList items;
    for (int i = 0; i < list->ListCount(); ++i)
        items << list->List(i);
    if (modTraining::SaveListOrder(table, items))
        return;
    vb::MsgBox(QStringLiteral("Unable to save the list order.") + kCrLf + kCrLf +
                   QStringLiteral("The order could not be written; the list   ") + kCrLf +
                   QStringLiteral("shows the stored order again.") + kCrLf + kCrLf,
               vb::vbExclamation);
    if (table == QLatin1String("Training"))
        FillTrainingSections();
    else
        FillEvaluationFactors();
}

void frmMDIEmployees::RefuseSection(const QString& message) {
    if (!isVisible())
        return;
    vb::MsgBox(message, vb::vbOKOnly | vb::vbCritical);
    if (qvlstchk[200]->isVisible())
        qvlstchk[200]->setFocus();
}

void frmMDIEmployees::NewTopicItem() {
    QvListCheck3* list = qvlstchk[200];
    // The first two sections keep their places: with nothing current or one of them
    // current, the new section goes to position 2.
    int p = std::max(list->ListIndex(), 0);
    // With 6 sections and index 1 current, index 2 becomes current before the editor opens, and
    // the new title goes in front of that item. An index of 4 stays 4, and the new title takes
    // that place.
    if (p == 0 || p == 1) {
        p = 2;
        if (list->ListCount() > 2)
            list->setListIndex(2);
    }
    const auto title = RunTopicEditor(this, QStringLiteral("New"), QStringLiteral("Topic"), p);
    if (!title)
        return;
    InsertListItem(list, *title, list->ListIndex() < 0 ? std::nullopt : std::optional<int>(list->ListIndex()),
                   QStringLiteral("Training"));
}

void frmMDIEmployees::EditTopicItem() {
    QvListCheck3* list = qvlstchk[200];
    if (!HasCurrentItem(this, list, QStringLiteral("Training Topic")))
        return;
    const QString refusal = modTraining::EditRefusal(GetTrainingItemKind(list->List(list->ListIndex())));
    if (!refusal.isEmpty()) {
        RefuseSection(refusal);
        return;
    }
    const int p = list->ListIndex();
    const QString title = list->List(p);
    // The shared text box may be showing an instruction, so the handler is run to load this
    // topic's text before it is read from the box.
    qvlstchk_Click(200);
    QString text = qvtxtm[200]->Text();
    // This prompt stands in for missing text and must not open in the editor as if the user had
    // typed it.
    if (text == QLatin1String("Click 'Edit' to type instructions."))
        text.clear();
    RetitleListItem(list, p, RunTopicEditor(this, QStringLiteral("Edit"), QStringLiteral("Topic"), p, title, text),
                    QStringLiteral("Training"));
}

// The refusal comes before the question, so nobody confirms a delete that will not be done. The
// stored rows go before the list item, and the order is saved last, from the shortened list.
void frmMDIEmployees::DeleteTopicItem() {
    QvListCheck3* list = qvlstchk[200];
    if (!HasCurrentItem(this, list, QStringLiteral("Training Topic")))
        return;
    const QString title = list->List(list->ListIndex());
    const QString refusal = modTraining::DeleteRefusal(GetTrainingItemKind(title));
    if (!refusal.isEmpty()) {
        RefuseSection(refusal);
        return;
    }
    if (isVisible() &&
        vb::MsgBox(QStringLiteral("Confirm delete training") + kCrLf + QStringLiteral("topic.") + kCrLf + kCrLf +
                       QStringLiteral("Are you sure you want to delete") + kCrLf + QStringLiteral("this training topic?") +
                       kCrLf + kCrLf + QStringLiteral("Note: The delete cannot be undone.   ") + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    if (!modTraining::DeleteTrainingRows(title)) {
        vb::MsgBox(QStringLiteral("Unable to delete the training topic.") + kCrLf + kCrLf, vb::vbExclamation);
        return;
    }
    modUI::RemoveListItemByText(*list, title);
    ListOrderChanged(list, QStringLiteral("Training"));
    UpdateFileButtonState();
}

void frmMDIEmployees::NewInstructionItem() {
    // The title is not added to the combo here: the combo is filled again from the records, and
    // the new title is then found by its text.
    const auto title = RunTopicEditor(this, QStringLiteral("New"), QStringLiteral("Instruction"), 0);
    if (!title)
        return;
    vb::Hourglass busy;
    FillInstructionList();
    modUI::SelectListItemByText(*qvcbol[200], *title);
    UpdateFileButtonState();
}

void frmMDIEmployees::EditInstructionItem() {
    QvCboList3* combo = qvcbol[200];
    if (!HasCurrentItem(this, combo, QStringLiteral("Instruction")))
        return;
    const int p = combo->ListIndex();
    const QString title = combo->List(p);
    qvcbol_Click(200);
    const QString text = qvtxtm[200]->Text();
    if (!RunTopicEditor(this, QStringLiteral("Edit"), QStringLiteral("Instruction"), p, title, text))
        return;
    vb::Hourglass busy;
    FillInstructionList();
    combo->setListIndex(p);
    if (combo->isVisible())
        combo->setFocus();
}

void frmMDIEmployees::DeleteInstructionItem() {
    QvCboList3* combo = qvcbol[200];
    if (!HasCurrentItem(this, combo, QStringLiteral("Instruction")))
        return;
    const int p = combo->ListIndex();
    const QString title = combo->List(p);
    if (isVisible() &&
        vb::MsgBox(QStringLiteral("Confirm delete instruction.") + kCrLf + kCrLf +
                       QStringLiteral("Are you sure you want to delete") + kCrLf + QStringLiteral("this instruction?") +
                       kCrLf + kCrLf + QStringLiteral("Note: The delete cannot be undone.   ") + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    // Counts the deleted rows, and 0 covers three failures: no open database, an error in the
    // statement, or no matching row. They end in the same message and log entry, and the combo
    // keeps its item.
    long deleted = 0;
    try {
        // Title and type must both match, without regard to case, so a topic of the same name
        // stays, while instructions whose titles differ only in case are deleted together.
        if (modMain::gdbMain)
            deleted = modMain::gdbMain->Execute(
                QStringLiteral("DELETE FROM [Training] WHERE [F1] = ? COLLATE NOCASE AND [Type] = 'Instruction' "
                               "COLLATE NOCASE"),
                {title});
    } catch (...) {
        modFileIO::LogCaught();
        deleted = 0;
    }
    if (deleted == 0) {
        if (isVisible())
            vb::MsgBox(QStringLiteral("Error deleting instruction.") + kCrLf + kCrLf +
                           QStringLiteral("An unexpected error occurred deleting   ") + kCrLf +
                           QStringLiteral("the instruction.  Data not found.") + kCrLf + kCrLf,
                       vb::vbOKOnly | vb::vbCritical);
        modFileIO::LogError(QStringLiteral("Data item not found in DeleteInstructionItem in frmMDIEmployees."));
        return;
    }
    modProbDomainEmployees::RequerySession(modMain::grcsTraining);
    combo->RemoveItem(p);
    UpdateFileButtonState();
}

// Asks only when the window is visible and not in the middle of activating, so a load during
// activation goes ahead without a question.
void frmMDIEmployees::LoadDefaultTopics() {
    if (isVisible() && !IsActivating &&
        vb::MsgBox(QStringLiteral("Confirm load default training topics.") + kCrLf + kCrLf +
                       QStringLiteral("Default training topics will be incorporated into") + kCrLf +
                       QStringLiteral("the list of available topics.") + kCrLf + kCrLf +
                       QStringLiteral("User defined topics will not be deleted and") + kCrLf +
                       QStringLiteral("the current text of default topics will not   ") + kCrLf +
                       QStringLiteral("be overwritten.") + kCrLf + kCrLf +
                       QStringLiteral("Continue to load default training") + kCrLf + QStringLiteral("topics?") + kCrLf +
                       kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    if (!modTraining::CopyDefaultTrainingRows())
        vb::MsgBox(QStringLiteral("Unable to load the default training topics.") + kCrLf + kCrLf +
                       QStringLiteral("The topics could not be written.   ") + kCrLf + kCrLf,
                   vb::vbExclamation);
    QvListCheck3* list = qvlstchk[200];
    // No selection is made yet: SaveListOrder may refill the list when the write fails, so the
    // first item is selected and the handler run after it.
    FillCheckList(list, modTraining::DefaultSectionItems(), false);
    SaveListOrder(list, QStringLiteral("Training"));
    if (list->ListCount() > 0)
        list->setListIndex(0);
    qvlstchk_Click(200);
    UpdateFileButtonState();
}

// Moves the current item by step, -1 for up and +1 for down, keeping title and tick. At either end
// of the list it stays put: index 0 with -1 gives -1 and fails the test. The order is saved even
// then. Narrower limits, such as the fixed first sections, are tested by the commands, not here.
void frmMDIEmployees::MoveListItem(QvListCheck3* list, const QString& itemName, const QString& table, int step) {
    if (!HasCurrentItem(this, list, itemName)) {
        if (list->ListCount() > 0 && list->isVisible())
            list->setFocus();
        return;
    }
    vb::Hourglass busy;
    const int p = list->ListIndex();
    if (p + step >= 0 && p + step < list->ListCount())
        PlaceListItem(list, p, p + step, list->List(p));
    // Up reruns the list's Click also when nothing moved; Down's new current item raises it.
    if (step < 0)
        qvlstchk_Click(CheckListIndex(list));
    SaveListOrder(list, table);
}

void frmMDIEmployees::MoveListItemUp(QvListCheck3* list, const QString& itemName, const QString& table) {
    MoveListItem(list, itemName, table, -1);
}

void frmMDIEmployees::MoveListItemDown(QvListCheck3* list, const QString& itemName, const QString& table) {
    MoveListItem(list, itemName, table, +1);
}

QList<modTraining::ManualItem> frmMDIEmployees::SectionItems() const {
    QList<modTraining::ManualItem> items;
    const QvListCheck3* list = qvlstchk.at(200);
    for (int i = 0; i < list->ListCount(); ++i)
        items.append({list->List(i), list->Selected(i)});
    return items;
}

bool frmMDIEmployees::IsTrainingItemSelected(const QString& text) const {
    return modTraining::IsTrainingItemSelected(SectionItems(), text);
}

bool frmMDIEmployees::ValidateTopicSelection() {
    if (modUI::CountCheckedItems(*qvlstchk[200]) > 0)
        return true;
    modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Topic"), qvlstchk[200]);
    return false;
}

QString frmMDIEmployees::BuildTrainingManualHtml(const QString& typeCode, const QString& assistant,
                                                 const QString& date, const QString& subtitle) const {
    return modTraining::BuildTrainingManualHtml(SectionItems(), typeCode, assistant, date, subtitle);
}

namespace {
QString AskSubtitle() {
    return vb::InputBox(QStringLiteral("Type a subtitle") + kCrLf + QStringLiteral("for your manual, e.g.:") + kCrLf +
                            kCrLf + QStringLiteral("Personal Assistant") + kCrLf + QStringLiteral("  Training Manual") +
                            kCrLf + QStringLiteral("    Your Subtitle") + kCrLf + kCrLf,
                        QStringLiteral("Manual Subtitle"), QStringLiteral("My Manual Subtitle"));
}
} // namespace

// Open and Save share this page. An empty result stands for no ticked topic, which has been said
// by then, or for a blank subtitle, and both callers stop on it. The hourglass starts after the
// question, so it does not show while the user types.
QString frmMDIEmployees::TrainingManualPage() {
    if (!ValidateTopicSelection())
        return QString();
    const QString subtitle = AskSubtitle();
    if (modValidation::IsBlank(subtitle))
        return QString();
    vb::Hourglass busy;
    return BuildTrainingManualHtml(QStringLiteral("tm"), QStringLiteral("All Assistants"), Today(), subtitle);
}

void frmMDIEmployees::OpenTrainingManual() {
    ShowWorkingPage(TrainingManualPage(), QStringLiteral("TrainingManual.htm"));
}

void frmMDIEmployees::SaveTrainingManualAs() {
    const QString page = TrainingManualPage();
    if (modValidation::IsBlank(page))
        return;
    SavePageAs(page, QStringLiteral("Training Manual "), qvlv[200]);
}

// ---- Performance Evaluations ----

void frmMDIEmployees::FillEvaluationFactors() {
    bool read = true;
    FillCheckList(qvlstchk[300], modEvaluations::EvaluationFactorNames(&read), true);
    if (!read)
        modValidation::ShowUnableToRead(QStringLiteral("evaluation factors"),
                                        {"The evaluation factors could not be read   ", "from your records."});
    qvlstchk_Click(300);
}

void frmMDIEmployees::NewEvaluationFactor() {
    QvListCheck3* list = qvlstchk[300];
    // With 9 items and an option at index 7 current, a p of 5 equals 9 - 4 and lies above the
    // option, so item 5 becomes current first.
    const int p = modEvaluations::NewFactorPosition(list->ListIndex(), list->ListCount());
    // With an option current, the new factor goes above the options: the item
    // it goes in front of becomes current, its guidelines shown, before the editor.
    if (list->ListIndex() > p && p == list->ListCount() - 4)
        list->setListIndex(p);
    const auto title = RunTopicEditor(this, QStringLiteral("New Evaluation Factor"), QString(), p);
    if (!title)
        return;
    InsertListItem(list, *title, std::min(p, list->ListCount()), QStringLiteral("Evaluations"));
}

void frmMDIEmployees::EditEvaluationFactor() {
    QvListCheck3* list = qvlstchk[300];
    if (!HasCurrentItem(this, list, QStringLiteral("Evaluation Factor")))
        return;
    const int p = list->ListIndex();
    const QString title = list->List(p);
    bool read = true;
    // Guidelines are read from the records, not from the text box. An absent value with read still
    // true marks an option; with read false it would only mean that the records failed, so that is
    // tested first.
    const auto guidelines = modEvaluations::FactorGuidelines(title, &read);
    if (!read) {
        modValidation::ShowUnableToRead(modEvaluations::FactorUnreadText(title));
        return;
    }
    if (!guidelines)
        return; // the options are not edited
    RetitleListItem(list, p,
                    RunTopicEditor(this, QStringLiteral("Edit Evaluation Factor"), QString(), p, title, *guidelines),
                    QStringLiteral("Evaluations"));
}

void frmMDIEmployees::DeleteEvaluationFactor() {
    QvListCheck3* list = qvlstchk[300];
    if (!HasCurrentItem(this, list, QStringLiteral("Evaluation Factor")))
        return;
    const int p = list->ListIndex();
    const QString title = list->List(p);
    bool read = true;
    const bool factor = modEvaluations::FactorGuidelines(title, &read).has_value();
    if (!read) {
        modValidation::ShowUnableToRead(modEvaluations::FactorUnreadText(title));
        return;
    }
    if (!factor)
        return; // the options stay
    if (isVisible() && vb::MsgBox(modEvaluations::DeleteFactorQuestion(), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    if (!modEvaluations::DeleteEvaluationFactor(title)) {
        vb::MsgBox(QStringLiteral("Unable to delete the evaluation factor.") + kCrLf + kCrLf, vb::vbExclamation);
        return;
    }
    list->RemoveItem(p);
    ListOrderChanged(list, QStringLiteral("Evaluations"));
    UpdateFileButtonState();
}

void frmMDIEmployees::RestoreDefaultEvaluationFactors() {
    if (isVisible() && !IsActivating &&
        vb::MsgBox(modEvaluations::RestoreFactorsQuestion(), vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    vb::Hourglass busy;
    if (!modEvaluations::RestoreDefaultEvaluationFactors()) {
        vb::MsgBox(QStringLiteral("Unable to load the default factors.") + kCrLf + kCrLf +
                       QStringLiteral("The factors could not be written.   ") + kCrLf + kCrLf,
                   vb::vbExclamation);
        return;
    }
    FillEvaluationFactors();
    UpdateFileButtonState();
}

void frmMDIEmployees::StartEvaluation() {
    // The options (comments, signatures) only add to an evaluation: one factor must be ticked.
    QvListCheck3* factors = qvlstchk[300];
    bool factorTicked = false;
    for (int i = 0; i < factors->ListCount() && !factorTicked; ++i)
        factorTicked = factors->Selected(i) && !modEvaluations::IsEvaluationOption(factors->List(i));
    if (!factorTicked) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Evaluation Factor"), qvlstchk[300]);
        return;
    }
    std::unique_ptr<frmEvaluation> wizard;
    {
        vb::Hourglass busy;
        wizard = std::make_unique<frmEvaluation>(Owner(this), modFileIO::PreviousDocumentSearchOf(this));
        wizard->LoadFactors(*qvlstchk[300]);
    }
    vb::ShowModal(wizard.get(), Owner(this));
    RefreshMain();
    wizard.reset();
    ListFiled(qvlv[301], QStringLiteral("Evaluations"));
    DoPreviousDocumentSearch(); // an evaluation saved in the wizard shows in the documents list too
    UpdateFileButtonState();
}

void frmMDIEmployees::BuildAutoEvaluationReport(const QString& assistant, const QString& start, const QString& end) {
    // Kept in one string, in the order assistant, start, end, so that DoPreviousAutoReport can run
    // the same report again. It is set before the read, so a report that failed can be repeated
    // too.
    AutoReportParams = modUI::JoinStateFields({assistant, start, end});
    vb::Hourglass busy;
    QvLV3ScheduleRows rows(*qvlv[300]);
    bool read = true;
    {
        QvLV3::RowBatch batch(*qvlv[300]);
        read = modEvaluations::BuildAutoEvaluationReport(rows, assistant, start, end);
    }
    if (!read)
        modValidation::ShowUnableToRead(QStringLiteral("evaluation report"),
                                        {"The visits and schedules the report is made", "from could not be read."});
}

void frmMDIEmployees::DoPreviousAutoReport() {
    if (AutoReportParams.isEmpty())
        return;
    // The fields come back in the order in which BuildAutoEvaluationReport joined them; with fewer
    // than three of them no report is built.
    const QStringList parts = modUI::SplitStateFields(AutoReportParams);
    if (parts.size() >= 3)
        BuildAutoEvaluationReport(parts[0], parts[1], parts[2]);
}

// ---- Employee Lists ----

void frmMDIEmployees::BuildEmployeeList() {
    if (m_boxes.count(400))
        m_boxes[400]->update();
    // Assistants the data file refuses are said so, not taken for none.
    bool read = true;
    // An empty answer can also come from a failed read, so read is tested before none is believed.
    const bool none = modProbDomainEmployees::AssistantNames(QStringLiteral("All"), &read).isEmpty();
    if (!read) {
        ShowEmployeeListNotRead();
        return;
    }
    if (none) {
        // Adding is offered only while the list combo is on screen. The names are counted again
        // after the loop, because the user can leave it without adding anybody; then the list is
        // cleared and the method ends. If someone was added, it goes on and builds the list.
        bool added = false;
        if (qvcbol[400]->isVisible() &&
            vb::MsgBox(QStringLiteral("Unable to create employee list because there   ") + kCrLf +
                           QStringLiteral("are no attendants in the program.") + kCrLf + kCrLf +
                           QStringLiteral("Add a new attendant now?   ") + kCrLf + kCrLf,
                       vb::vbYesNo | vb::vbExclamation) == vb::vbYes) {
            modProbDomainEmployees::AddAssistantsLoop(Owner(this));
            added = !modProbDomainEmployees::AssistantNames(QStringLiteral("All")).isEmpty();
            if (added)
                UpdateViewForNewAssistantAdded();
        }
        if (!added) {
            qvlv[400]->Reset();
            return;
        }
    }
    if (qvcbol[400]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("List"), qvcbol[400]);
        qvlv[400]->Reset();
        return;
    }
    const QString kind = Selected(qvcbol[400]);
    if (modValidation::IsBlank(kind))
        return;
    vb::Hourglass busy;
    qvlv[400]->Reset();
    const QStringList lines = modEmployeeDocuments::EmployeeListLines(kind, &read);
    if (!read) {
        ShowEmployeeListNotRead();
        return;
    }
    for (const QString& line : lines)
        qvlv[400]->AddEntry(line);
    if (qvlv[400]->ListItemsCount() > 0)
        qvlv[400]->setListIndex(int16_t(1));
}

void frmMDIEmployees::ShowEmployeeListNotRead() {
    // Cleared first, so that names from an earlier fill are not left standing as if they were
    // current.
    qvlv[400]->Reset();
    if (qvcbol[400]->isVisible())
        modValidation::ShowUnableToRead(QStringLiteral("employee list"),
                                        {"The assistants could not be read from   ", "your records."});
}

QString frmMDIEmployees::BuildEmployeeListHtml(const QString& typeCode, const QString& assistant,
                                               const QString& date) const {
    const QvCboList3* kind = qvcbol.at(400);
    if (kind->ListIndex() < 0)
        return QString();
    QStringList lines;
    const QvLV3* lv = qvlv.at(400);
    // The lines are taken from the list on screen, not read again, so the page matches what the
    // user sees. Rows run from 1 to the count, and column 0 holds the text.
    for (int i = 1; i <= lv->ListItemsCount(); ++i)
        lines << lv->ListItem(i)->text(0);
    return modEmployeeDocuments::BuildEmployeeListHtml(Selected(kind), lines, typeCode, assistant, date);
}

void frmMDIEmployees::OpenEmployeeList() {
    if (!HasCurrentItem(this, qvcbol[400], QStringLiteral("List")))
        return;
    ShowWorkingPage(BuildEmployeeListHtml(QStringLiteral("el"), QStringLiteral("All Assistants"), Today()),
                    QStringLiteral("EmployeeLists.htm"));
}

void frmMDIEmployees::SaveEmployeeListAs() {
    // Nothing to save: the same warning as Open, not an empty page.
    if (!HasCurrentItem(this, qvcbol[400], QStringLiteral("List")))
        return;
    SavePageAs(BuildEmployeeListHtml(QStringLiteral("el"), QStringLiteral("All Assistants"), Today()),
               QStringLiteral("Employee List  "), qvlv[401]);
}

// ---- Documents ----

void frmMDIEmployees::ListFiled(QvLV3* list, const QString& type) {
    modFileIO::SearchDocuments(this, *list, kRoot, QString(), type, QString(), QString(), nullptr, false);
}

void frmMDIEmployees::OpenFiledDocument(QvLV3* list, const QString& itemName) {
    if (!list->SelectedItem()) {
        modValidation::ShowInvalidSelectionMsg(this, itemName, list);
        return;
    }
    modFileIO::ShowDocument(QStringLiteral("Employee"), kRoot, QvLV3::ItemKey(list->SelectedItem()));
}

void frmMDIEmployees::EditFiledDocument(QvLV3* list) {
    QvLV3DocumentList docs(*list);
    modFileIO::EditSavedDocument(QStringLiteral("Employee"), kRoot, QString(), &docs);
}

void frmMDIEmployees::DeleteSelectedDocument(QvLV3* list) {
    if (!list || !list->SelectedItem()) {
        modValidation::ShowInvalidSelectionMsg(this, QStringLiteral("Document"), list);
        return;
    }
    // The key is read before the delete, since the selected row may be gone or a different one
    // afterwards; the folder below is taken early for the same reason.
    const QString key = QvLV3::ItemKey(list->SelectedItem());
    // The folder the row's file lies in: the filed lists show the root folder,
    // the documents list the folder chosen there.
    const QString folderOfRow = list == qvlv[500] ? modFileIO::GetSelectedFolderName(*qvlst) : QString();
    QvLV3DocumentList docs(*list);
    QvListFolderList folders(*qvlst);
    const bool deleted = modFileIO::DeleteSavedDocument(QStringLiteral("Employee"), kRoot, QString(), &docs,
                                                        list == qvlv[500] ? &folders : nullptr);
    // An empty folder name stands for the root folder. The filed lists show that folder alone, so
    // a file deleted from a subfolder has no rows to remove in them.
    if (deleted && folderOfRow.isEmpty()) {
        // Only lists showing the root folder name that file.
        const bool documentsShowRoot = modFileIO::GetSelectedFolderName(*qvlst).isEmpty();
        for (int i : {200, 401, 500, 301}) {
            QvLV3* other = qvlv[i];
            // The list deleted from is passed over because the delete call was given it directly.
            // The documents list is skipped while it shows a subfolder, where a row with this key
            // would be another file.
            if (other == list || (i == 500 && !documentsShowRoot))
                continue;
            QvLV3DocumentList ref(*other);
            modFileIO::RemoveListViewItemByKey(ref, key);
        }
    }
    UpdateFileButtonState();
}

void frmMDIEmployees::BrowseDocumentList() {
    documents->BrowseDocumentList();
}

void frmMDIEmployees::BrowseDocumentFolder() {
    documents->BrowseFolder();
}

void frmMDIEmployees::RenameOrSendDocument() {
    documents->RenameSend();
    ListFiled(qvlv[200], QStringLiteral("Training Manuals"));
    ListFiled(qvlv[401], QStringLiteral("Employee Lists"));
    UpdateFileButtonState();
}

// ---- Command state ----

void frmMDIEmployees::SetEnabledIfChanged(int button, bool on) {
    // Uses find so that a number without a button is ignored and adds no empty entry to the map,
    // as [] would. The state is set only when it differs.
    auto it = qvcmd.find(button);
    if (it != qvcmd.end() && it->second->isEnabled() != on)
        it->second->setEnabledState(on);
}

// Works out the command states afresh from what the lists hold, so it can be called repeatedly and
// needs no hint of what changed; it has to run after entries are added or removed. It returns
// early while the assistant combos or button 104 do not exist yet.
void frmMDIEmployees::UpdateFileButtonState() {
    if (qvcbol.count(100) == 0 || qvcbol.count(101) == 0 || !qvcmd.count(104))
        return;
    const QString caption = ShowActiveAssistants ? QStringLiteral("Dea&ctivate") : QStringLiteral("Rea&ctivate");
    if (!Same(qvcmd[104]->Caption(), caption))
        qvcmd[104]->setCaption(caption);
    const bool assistants = CurrentAssistantCombo()->ListCount() != 0;
    for (int b : {102, 101, 103, 107, 104})
        SetEnabledIfChanged(b, assistants);

    const QvListCheck3* sections = qvlstchk[200];
    const bool hasSections = sections->ListCount() != 0;
    SetEnabledIfChanged(201, hasSections);
    SetEnabledIfChanged(202, hasSections);
    const int p = sections->ListIndex(), count = sections->ListCount();
    // The same limits as in qvlstchk_Click, repeated because a changed count can alter them
    // without a click: at index 3 of 4 items down is off, and a fifth item turns it on.
    qvcmd[211]->setEnabledState(hasSections && p > 2);
    qvcmd[212]->setEnabledState(hasSections && p > 1 && p + 1 != count);
    const bool instructions = qvcbol[200]->ListCount() != 0;
    SetEnabledIfChanged(206, instructions);
    SetEnabledIfChanged(207, instructions);
    const bool manuals = qvlv[200]->ListItemsCount() != 0;
    for (int b : {208, 213, 209})
        SetEnabledIfChanged(b, manuals);

    const QvListCheck3* factors = qvlstchk[300];
    const int fp = factors->ListIndex(), fc = factors->ListCount();
    // With 9 items, up is on for indexes 1 to 5 and down for 0 to 4, matching the tests in
    // commands 301 and 302.
    qvcmd[301]->setEnabledState(fp != 0 && fp + 1 <= fc - 3 && fc != 0);
    qvcmd[302]->setEnabledState(fp + 1 <= fc - 4 && fc != 0);
    const bool evaluations = qvlv[301]->ListItemsCount() != 0;
    for (int b : {307, 308, 309})
        SetEnabledIfChanged(b, evaluations);

    const bool lists = qvlv[401]->ListItemsCount() != 0;
    for (int b : {402, 403, 404})
        SetEnabledIfChanged(b, lists);

    const bool docs = qvlv[500]->ListItemsCount() != 0;
    for (int b : {504, 505, 506, 507, 508})
        SetEnabledIfChanged(b, docs);
    // Off in one case: option 500 is chosen and the documents list is empty. With that option not
    // chosen, the command stays on for an empty list too.
    SetEnabledIfChanged(503, !(qvopt[500]->Value() && !docs));

    // The five panes have menu entries 10, 20, 30, 40 and 50, so pane 2 ticks entry 30 and the
    // others are unticked. A window without a module menu, or an entry that is not there, is
    // passed over.
    if (ModuleMenu()) {
        const int shown = ShownPane();
        for (int i = 0; i < 5; ++i)
            if (auto it = ModuleMenu()->find(10 * (i + 1)); it != ModuleMenu()->end() && it->second) {
                it->second->setCheckable(true);
                it->second->setChecked(i == shown);
            }
    }
}

} // namespace modEmployees
