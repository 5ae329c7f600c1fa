/*
 * Asks for one name in a text box and closes with "OK" after the name has passed the checks chosen
 * by a mode string. AskName builds the dialog, calls InitForm and, if given one, SetNameTable,
 * then shows it modally and returns the response with the text. OK runs the checks in a fixed
 * order, and a failing check leaves the dialog open. In mode "Edit" OK also carries out the rename
 * itself, so the old name must reach InitForm as the default.
 */
#include "schedule/frmcategory.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/schedule/namedrecords.h"
#include "core/ui/dialogkit.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"
#include "schedule/scheduleforms.h"

#include <QPushButton>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;
using namespace modProbDomainScheduleRoutines;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool Is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// What one mode asks of a name. An empty reserved list or an empty table switches that check off.
struct NameRule {
    QStringList reserved;
    QString reservedHead; // first line of the reserved-name warning
    QString reservedTail; // its last lines
    QString table;        // "" for no existence test
    QString field;        // of the in-use message
};

// Maps a mode to its rule, ignoring case. A mode not matched here, such as "Save Time Sheet", gets
// an empty rule: no reserved names, and no lookup unless SetNameTable supplied a table.
NameRule RuleOf(const QString& mode) {
    const QString differentName = "Type a different name and try" + kCrLf + "again.";
    if (Is(mode, "New") || Is(mode, "Edit"))
        // "Master List" stands for every routine in the choosers: never a stored category.
        return {{"Master List"}, "Invalid category name.", differentName, "Routine Categories", "category name"};
    if (Is(mode, "Worksheet") || Is(mode, "New Worksheet"))
        return {{}, {}, {}, "Worksheets", "worksheet name"};
    if (Is(mode, "Preferences") || Is(mode, "New Preference"))
        return {{"Sample", "Sample Live In"},
                "Invalid worksheet name.",
                "Type a different worksheet name and" + kCrLf + "try again.",
                "Preferences",
                "worksheet name"};
    if (Is(mode, "Save Interview") || Is(mode, "New Interview"))
        return {{"Sample Telephone Screening", "Sample Reference Check", "Sample Employer Reference Check"},
                "Invalid interview name.",
                differentName,
                "Interview Sheets",
                "interview sheet name"};
    return {};
}
} // namespace

frmCategory::frmCategory(QWidget* parent) : QvResponseDialog(parent, true, false) {
    setObjectName("frmCategory");
    setFixedSize(TwipsRect(0, 0, 3645, 1740).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 60, 3375, 945));
    qvlbl = new QvLabel3(fra);
    qvlbl->setObjectName("qvlbl");
    qvlbl->setGeometry(TwipsRect(150, 120, 3015, 255));
    qvlbl->setAutoSize(true);
    qvtxt = modDialogKit::MakeBox(fra, "qvtxt");
    qvtxt->setGeometry(TwipsRect(180, 400, 3015, 375));
    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = modDialogKit::MakeCommandButton(this, QString("cmd(%1)").arg(i), captions[i]);
        modDialogKit::SetGreyButtonFace(cmd[i]);
        cmd[i]->setGeometry(TwipsRect(947 + 896 * i, 1245, 855, 372));
        // i is captured by value because the click comes long after the loop has ended.
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { i == 0 ? OK() : Cancel(); });
    }
    modDialogKit::NumberTabIndexes({qvlbl, qvtxt, cmd[0], cmd[1]});
    modControls::ApplyTabOrder(this);
    modControls::EndRolloversOnMouseMove(this, {fra, qvtxt});
    modControls::ShowHelpOnWhatsThis(qvlbl);
}

// Must run before the dialog is shown, since OK reads m_mode. Without a default the box is left as
// it is and m_oldName stays empty.
void frmCategory::InitForm(const QString& pMode, const QString& strCaption, const QString& strLbl,
                           const std::optional<QString>& strDefault) {
    m_mode = pMode;
    setWindowTitle(Is(pMode, "Edit") ? QStringLiteral("Rename Category") : strCaption);
    qvlbl->setCaption(strLbl);
    if (strDefault) {
        qvtxt->setText(*strDefault);
        if (Is(pMode, "Edit"))
            m_oldName = *strDefault;
    }
    m_hotKeys = modDialogKit::StyleDialog(this);
}

// Warns and puts the focus back in the box. It does not close the dialog, so the caller must
// return straight after it.
void frmCategory::Refuse(const QString& message) {
    vb::MsgBox(message, vb::vbExclamation);
    qvtxt->setFocus();
}

void frmCategory::OK() {
    QString name = qvtxt->Text();
    modValidation::TrimWhiteSpace(name);
    // The trimmed name goes back into the box because AskName reads its result from there, not
    // from this local.
    qvtxt->setText(name);
    if (!modValidation::ValidateNoBarOrQuote(name, true, this, "Name", qvtxt))
        return;
    if (modValidation::IsBlank(name)) {
        Refuse("Invalid name." + kCrLf + kCrLf + "An empty string is not permitted.   ");
        return;
    }
    // The name of a saved time sheet becomes a file name.
    if (Is(m_mode, "Save Time Sheet") && !modValidation::IsValidFileName(name)) {
        modValidation::ShowInvalidNameCharsMsg(this, "Name", qvtxt);
        return;
    }
    NameRule rule = RuleOf(m_mode);
    // A caller's table replaces just the place searched. The reserved names and the wording of the
    // in-use message still come from the mode.
    if (!m_table.isEmpty())
        rule.table = m_table;
    for (const QString& reserved : rule.reserved)
        if (name.compare(reserved, Qt::CaseInsensitive) == 0) {
            Refuse(rule.reservedHead + kCrLf + kCrLf + "The name you typed is reserved for use by   " + kCrLf +
                   "the program." + kCrLf + kCrLf + rule.reservedTail + kCrLf + kCrLf);
            return;
        }
    const bool edit = Is(m_mode, "Edit");
    // Renaming "Bath" to "bath" compares equal to the old name, so the lookup is skipped;
    // otherwise the category could be reported as in use by itself.
    if (!rule.table.isEmpty() && !(edit && name.compare(m_oldName, Qt::CaseInsensitive) == 0)) {
        // Three outcomes: true is taken, false is free, and an empty optional is a failed lookup,
        // which has to be tested before the value is read.
        const std::optional<bool> inUse =
            NameInUse(rule.table, rule.table == "Routine Categories" ? "name" : "Name", name);
        if (!inUse) {
            // A lookup that failed is no proof that the name is free.
            modFileIO::LogError("Unable to look up the name \"" + name + "\" in " + rule.table + ".");
            vb::MsgBox("Unable to check the name." + kCrLf + kCrLf + "The names in use could not be read.   " + kCrLf +
                           "Try again." + kCrLf + kCrLf,
                       vb::vbCritical);
            return;
        }
        if (*inUse) {
            modValidation::ShowValueInUseMsg(this, rule.field, qvtxt);
            return;
        }
    }
    // The rename comes after every check and before Finish, so in mode "Edit" an "OK" response
    // means that the rename succeeded. After a failure the dialog stays open for another try or
    // Cancel.
    if (edit && !RenameRoutineCategory(m_oldName, name)) {
        vb::MsgBox("Unable to rename the category." + kCrLf + kCrLf + "An error occurred while renaming the   " +
                       kCrLf + "category. Nothing was changed." + kCrLf + kCrLf,
                   vb::vbCritical);
        return;
    }
    Finish("OK");
}

namespace modSchedule {

// The text is returned whatever the response, so after "Cancel" it may hold a half-typed name.
// Callers must test the response first.
NameAnswer AskName(QWidget* owner, const QString& mode, const QString& caption, const QString& label,
                   const std::optional<QString>& initial, const QString& nameTable) {
    // The inner block ends the hourglass before ShowModal, which does not return until the user
    // has answered.
    frmCategory dialog(owner);
    {
        vb::Hourglass busy;
        dialog.InitForm(mode, caption, label, initial);
        if (!nameTable.isEmpty())
            dialog.SetNameTable(nameTable);
    }
    vb::ShowModal(&dialog, owner);
    return {dialog.Response, dialog.qvtxt->Text()};
}

} // namespace modSchedule
