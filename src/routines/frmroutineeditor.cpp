/*
 * A modal dialog that creates a routine or edits a stored one and writes the result itself.
 * RunRoutineEditor builds the window, has InitForm load it, shows it and returns the answer with
 * the name. InitForm sets the mode, the old name and the category list the rest works from: the
 * category buttons change that list in memory and redraw the locked box, and OK checks the entry
 * and hands it to the routine store. InitForm has to come before OK, which tells adding from
 * updating by the mode and finds the routine by its old name.
 */
#include "routines/frmroutineeditor.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/dataops.h"
#include "core/ui/dialogkit.h"
#include "core/ui/styleform.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/htmlhelp.h"
#include "model/schedule/routinemanager.h"
#include "model/schedule/routinetables.h"
#include "model/schedule/schedulestring.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "platform/vbdate.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QGroupBox>
#include <memory>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kSeparator = QStringLiteral(", ");

// Letter case is ignored, so "new" and "NEW" count as "New". InitForm and OK both test for that
// one word and treat whatever else the mode holds as an edit.
bool Is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
} // namespace

frmRoutineEditor::frmRoutineEditor(QWidget* parent) : QvResponseDialog(parent, false, false) {
    setObjectName("frmRoutineEditor");
    setWindowTitle("Routine Editor");
    setFixedSize(TwipsRect(0, 0, 7605, 5685).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(110, true)));
    fra[1] = new QGroupBox(this);
    fra[1]->setObjectName("fra(1)");
    fra[1]->setGeometry(TwipsRect(180, 120, 7215, 4815));
    fra[2] = new QGroupBox("Routine Details", fra[1]);
    fra[2]->setObjectName("fra(2)");
    fra[2]->setFlat(true);
    fra[2]->setGeometry(TwipsRect(120, 1080, 6975, 1425));
    fra[0] = new QGroupBox("Cate&gories", fra[1]);
    fra[0]->setObjectName("fra(0)");
    fra[0]->setFlat(true);
    fra[0]->setGeometry(TwipsRect(120, 2520, 6975, 2175));

    // The width of place picks the layout. Label 4, "Name:", passes width 0 and sizes itself to
    // its caption; label 0 passes 3135 and gets a fixed box in which its long text wraps.
    // Instruction texts get no rollover, while a field caption such as label 3 does, even though
    // it wraps.
    const auto label = [this](int i, QWidget* parent, const QString& caption, QRect place, bool instruction) {
        auto* l = new QvLabel3(parent);
        l->setObjectName(QString("qvlbl(%1)").arg(i));
        l->setCaption(caption);
        if (place.width() > 0) {
            l->setAutoSize(false);
            l->setWordWrap(true);
            l->setGeometry(place);
        } else {
            l->setAutoSize(true);
            l->move(place.topLeft());
        }
        l->setRolloverColor(65535);
        l->setRolloverActive(!instruction);
        qvlbl[i] = l;
        return l;
    };
    label(0, fra[1],
          "Type a simple label can be used to identify the activities associated with the routine. For example, "
          "Grocery Shopping or Yard Work.",
          TwipsRect(240, 150, 3135, 900), true);
    label(4, fra[1], "Name:", TwipsRect(3600, 195, 0, 0), false);
    qvtxt[0] = modDialogKit::MakeBox(fra[1], "qvtxt(0)");
    qvtxt[0]->setGeometry(TwipsRect(3600, 480, 3450, 375));
    label(1, fra[2],
          "Type the details an ordinary person would need to know in order to carry out the routine.  The details "
          "you type will appear on checklists and training manuals. ",
          TwipsRect(120, 240, 3000, 1140), true);
    label(5, fra[2], "Details:", TwipsRect(3480, 0, 0, 0), false);
    qvtxtm[0] = new QvTextMultiline3(fra[2]);
    qvtxtm[0]->setObjectName("qvtxtm(0)");
    qvtxtm[0]->setGeometry(TwipsRect(3480, 285, 3450, 1095));
    label(2, fra[0],
          "Associate the routine with one or more categories for easier selection from the master routines list, to "
          "prioritize your schedule, or for separate sections of training manuals or other documents. ",
          TwipsRect(120, 480, 2895, 1455), true);
    label(3, fra[0], "Categories (select and click below to modify the list):", TwipsRect(3480, 100, 3405, 495),
          false);
    qvcbol = new QvCboList3(fra[0]);
    qvcbol->setObjectName("qvcbol");
    qvcbol->setGeometry(TwipsRect(3495, 600, 3390, 375));
    const char* captions[] = {"&Add", "&Delete", "C&lear"};
    const char* tips[] = {"Add category", "Delete category", "Clear categories"};
    for (int i = 0; i < 3; ++i) {
        qvcmd[i] = modDialogKit::MakeButton(fra[0], QString("qvcmd(%1)").arg(i), captions[i]);
        qvcmd[i]->setGeometry(TwipsRect(3480 + 1095 * i, 1005, 1095, 420));
        qvcmd[i]->setToolTip(tips[i]);
        qvcmd[i]->setRolloverBevel(true);
    }
    connect(qvcmd[0], &QvControl::Click, this, [this] { AddCategory(); });
    connect(qvcmd[1], &QvControl::Click, this, [this] { DeleteCategory(); });
    connect(qvcmd[2], &QvControl::Click, this, [this] { ClearCategories(); });
    qvtxtm[1] = new QvTextMultiline3(fra[0]);
    qvtxtm[1]->setObjectName("qvtxtm(1)");
    qvtxtm[1]->setGeometry(TwipsRect(3480, 1440, 3450, 615));
    // Locked because the box is just a view of m_categories: text typed here would not be read
    // back, so changes go through the buttons and the list's keys.
    qvtxtm[1]->setLocked(true);
    modSchedule::AddOkCancelHelp(
        this, cmd, [](int i) { return QRect(3720 + 1260 * i, 5115, 1215, 375); }, [this] { OK(); },
        [this] { Cancel(); },
        [this] {
            modHTMLHelp::ShowHelpTopic(modSchedule::MainWindowOr(parentWidget()), "Quorv.chm",
                                       "UsingOtherRoutineEditor.htm");
        });
    connect(qvtxt[0], &QvControl::KeyPress, this, [this](int16_t& ascii) {
        if (ascii == modControls::vbKeyReturn) {
            ascii = 0;
            cmd[0]->setFocus();
            OK();
            return;
        }
        modValidation::FilterKeyPress(qvtxt[0], "Name", ascii);
    });
    connect(qvcbol, &QvControl::KeyPress, this, [this](int16_t& ascii) {
        if (ascii == modControls::vbKeySpace || ascii == modControls::vbKeyReturn) {
            ascii = 0;
            AddCategory();
        }
    });
    connect(qvcbol, &QvControl::KeyUp, this, [this](int16_t& code, int16_t&) {
        if (code == modControls::vbKeyDelete) {
            DeleteCategory();
            qvcbol->setFocus();
        }
    });
    // The frames too: a frame's letter ("Cate&gories") goes to the control after it.
    modDialogKit::NumberTabIndexes({fra[1], qvlbl[0], qvlbl[4], qvtxt[0], fra[2], qvlbl[1], qvlbl[5], qvtxtm[0], fra[0],
                                    qvlbl[2], qvlbl[3], qvcbol, qvcmd[0], qvcmd[1], qvcmd[2], qvtxtm[1], cmd[0], cmd[1], cmd[2]});
    modControls::ApplyTabOrder(this);
    modControls::EndRolloversOnMouseMove(this, {fra[0], fra[1], fra[2], qvlbl[0], qvlbl[1], qvlbl[2], qvlbl[3],
                                                qvlbl[4], qvlbl[5], qvtxtm[0], qvtxtm[1]});
    for (QvControl* c : std::initializer_list<QvControl*>{qvcbol, qvcmd[0], qvcmd[1], qvcmd[2], qvlbl[0], qvlbl[1],
                                                          qvlbl[2], qvlbl[3], qvlbl[4], qvlbl[5]})
        modControls::ShowHelpOnWhatsThis(c);
}

// Can be called again on the same window: the styling is kept, while the category choices, mode
// and list are set anew. The list is emptied before the routine is read, so a new routine, a
// failed read and a routine without a row all start from no categories.
bool frmRoutineEditor::InitForm(const QString& pMode, const QString& strRoutine) {
    if (!m_hotKeys)
        m_hotKeys = modDialogKit::StyleDialog(this);
    FillCategoryList(*qvcbol);
    m_mode = pMode;
    m_categories.clear();
    if (Is(pMode, "New")) {
        cmd[0]->setToolTip("Add routine");
        cmd[1]->setToolTip("Cancel new routine");
        qvtxt[0]->setText(QString());
        qvtxtm[0]->setText(QString());
    } else {
        cmd[0]->setToolTip("Update this routine");
        cmd[1]->setToolTip("Cancel routine editing");
        std::optional<RoutineRecord> row;
        // An exception from the read is logged and ends in false with the boxes emptied. A read
        // that works but finds no row is a different case: row stays empty and loading goes on.
        try {
            row = ReadRoutine(strRoutine);
        } catch (...) {
            modFileIO::LogCaught();
            // A window used before shows nothing of its last routine as this one's.
            qvtxt[0]->setText(QString());
            qvtxtm[0]->setText(QString());
            m_oldName.clear();
            ShowCategories();
            modRoutines::UnreadRoutineMsg(strRoutine);
            return false;
        }
        qvtxt[0]->setText(strRoutine);
        // The description of the row read; a routine without one tells what it is.
        qvtxtm[0]->setText(row ? row->description : GetRoutineDescription(strRoutine));
        if (row)
            m_categories = row->categories;
        // The name as loaded, kept apart from the box because the user may retype it. OK needs it
        // to let a routine keep its own name and to tell the update which routine is meant.
        m_oldName = strRoutine;
    }
    ShowCategories();
    return true;
}

QString frmRoutineEditor::RoutineName() const { return qvtxt.at(0)->Text(); }

// Goes one way, from list to box: "Home" and "Yard" show as "Home, Yard". The text is not split
// again, so a category with a comma in its own name stays one entry.
void frmRoutineEditor::ShowCategories() { qvtxtm[1]->setText(m_categories.join(kSeparator)); }

void frmRoutineEditor::AddCategory() {
    const QString category = qvcbol->ListIndex() >= 0 ? qvcbol->List(qvcbol->ListIndex()) : QString();
    if (qvcbol->ListIndex() < 0 || modValidation::IsBlank(category)) {
        modValidation::ShowInvalidSelectionMsg(this, "Category", qvcbol);
        return;
    }
    for (const QString& c : m_categories)
        if (SameText(c, category)) {
            vb::MsgBox("Duplicate Category." + kCrLf + kCrLf + "The " + category + " category has already been   " +
                           kCrLf + "selected for this routine." + kCrLf + kCrLf,
                       vb::vbExclamation);
            return;
        }
    m_categories << category;
    ShowCategories();
}

// The combo's selection names the category to remove. An empty list is reported before the
// selection is looked at, since there is nothing to delete whatever was chosen.
void frmRoutineEditor::DeleteCategory() {
    if (m_categories.isEmpty()) {
        vb::MsgBox("Unable to delete category." + kCrLf + kCrLf + "You have not selected any categories   " + kCrLf +
                       "to delete." + kCrLf + kCrLf,
                   vb::vbExclamation);
        return;
    }
    const QString category = qvcbol->ListIndex() >= 0 ? qvcbol->List(qvcbol->ListIndex()) : QString();
    if (qvcbol->ListIndex() < 0 || modValidation::IsBlank(category)) {
        modValidation::ShowInvalidSelectionMsg(this, "Category", qvcbol);
        return;
    }
    // Copies what is to stay instead of removing during the loop. With A, B and C on the list and
    // B selected, kept ends as A and C. A selection that is not on the list changes nothing and
    // gives no message.
    QStringList kept;
    for (const QString& c : m_categories)
        if (!SameText(c, category))
            kept << c;
    m_categories = kept;
    ShowCategories();
}

// Asks nothing first. Like adding and deleting, it touches just the list in memory; the stored
// routine changes when OK writes the record.
void frmRoutineEditor::ClearCategories() {
    m_categories.clear();
    ShowCategories();
}

void frmRoutineEditor::OK() {
    const QString name = qvtxt[0]->Text();
    const QString details = qvtxtm[0]->Text();
    if (modValidation::IsBlank(name)) {
        modValidation::ShowMissingValueMsg(this, "Routine Name", qvtxt[0]);
        return;
    }
    // The details are checked once the name has passed, as || stops at the first failure, so the
    // user gets one message at a time.
    if (!modValidation::ValidateNoBarOrQuote(name, true, this, "Routine Name", qvtxt[0]) ||
        !modValidation::ValidateNoBarOrQuote(details, true, this, "Routine Details", qvtxtm[0]))
        return;
    const bool edit = !Is(m_mode, "New");
    // "Departure" is the schedule's leaving time, never a routine of the library.
    const bool reserved = SameText(TrimBlanks(name), kDeparture);
    // A name already in use is refused, except for a routine keeping its own. Editing "Yard Work"
    // without renaming it counts 1, but matches m_oldName and passes; renaming it to an existing
    // "Grocery Shopping" counts 1 and is refused. For a new routine edit is false, so a count
    // above 0 is enough to refuse.
    if (reserved || (CountRoutinesNamed(name) > 0 && !(edit && SameText(name, m_oldName)))) {
        modValidation::ShowValueInUseMsg(this, "routine name", qvtxt[0]);
        return;
    }
    const RoutineRecord record{name, details, m_categories};
    if (!edit) {
        // A failed add returns without Finish, so the window stays open with the entry in place
        // for another try. A failed update, further down, ends with "Cancel" instead.
        if (!AddRoutineRecord(record)) {
            vb::MsgBox("Error adding routine." + kCrLf + kCrLf + "The routine could not be added.   " + kCrLf + kCrLf,
                       vb::vbCritical);
            modFileIO::LogError("Routine could not be added in cmd_click for ok in frmRoutineEditor with Mode equal "
                                "to New.");
            return;
        }
        Finish("OK");
        return;
    }
    // An answer other than Yes ends the editor with "Cancel"; it does not go back to editing.
    if (vb::MsgBox("Confirm update routine." + kCrLf + kCrLf + "Are you sure you want to update   " + kCrLf +
                       "this routine?" + kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes) {
        qvtxt[0]->setFocus();
        Finish("Cancel");
        return;
    }
    RoutineUpdate result = RoutineUpdate::Failed;
    {
        // The inner block ends the hourglass as soon as the update returns, before a message box
        // can open.
        vb::Hourglass busy;
        // The old name finds the routine and the record carries the name it is to have from now
        // on, which may be a different one.
        result = UpdateRoutineRecord(m_oldName, record, vb::Today());
    }
    if (result == RoutineUpdate::Saved) {
        Finish("OK");
        return;
    }
    // Nothing was written: the caller must not take the entry as saved.
    vb::MsgBox("Error updating routine." + kCrLf + kCrLf + "The routine could not be updated   " + kCrLf +
                   (result == RoutineUpdate::NotFound ? QString("because it was not found.")
                                                      : QString("because an error occurred.")) +
                   kCrLf + kCrLf,
               vb::vbCritical);
    modFileIO::LogError(result == RoutineUpdate::NotFound
                            ? "Routine could not be located in cmd_click for ok in frmRoutineEditor with Mode equal "
                              "to Edit."
                            : "Routine could not be updated in cmd_click for ok in frmRoutineEditor with Mode equal "
                              "to Edit.");
    Finish("Cancel");
}

namespace modRoutines {

RoutineEditorResult RunRoutineEditor(const QString& mode, const QString& routine, QWidget* owner) {
    QWidget* parent = modSchedule::MainWindowOr(owner);
    auto dialog = std::make_unique<frmRoutineEditor>(parent);
    // InitForm has already told the user why, so the caller just gets "Cancel" and no name.
    if (!dialog->InitForm(mode, routine))
        return {QStringLiteral("Cancel"), QString()};
    vb::ShowModal(dialog.get(), parent);
    // Both strings are taken before the dialog is destroyed at the return. The name is whatever
    // the box holds, after a cancel too, so a caller has to look at the response first.
    return {dialog->Response, dialog->RoutineName()};
}

void UnreadRoutineMsg(const QString& routine) {
    modValidation::ShowUnableToRead(modProbDomainScheduleRoutines::RoutineUnreadText(routine));
}

} // namespace modRoutines
