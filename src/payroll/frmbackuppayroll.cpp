/*
 * Backs up a period of payroll transactions to a page file, and opens or copies that file. Build
 * makes the controls and connects the buttons; the constructor then connects the period list and
 * the date pickers, sets defaults and lets RestoreState replace them with the saved state. Run
 * Backup goes from ConfirmBackup to WriteBackupPage, while Open and Copy As first ask
 * BackupExists. m_settingDates mutes DateChange while code sets the pickers, and m_focusPosition
 * carries the last focused control to ApplyRememberedFocus and to the state file. The state is
 * written once, from done.
 */
#include "payroll/frmbackuppayroll.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/tabkeys.h"
#include "core/datafile.h"
#include "core/folders.h"
#include "core/statefiles.h"
#include "core/ui/dialogkit.h"
#include "core/ui/listhelpers.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "core/validation.h"
#include "documents/doccommands.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "model/payroll/payrollbackup.h"
#include "platform/dao/dao.h"
#include "platform/help.h"
#include "platform/msgbox.h"
#include "platform/ui/fixedborder.h"
#include "platform/ui/modal.h"
#include "shell/controlfit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

using namespace modPayrollBackup;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Gives the day without its time, so DateDiff compares whole days. A value that cannot be read as
// a date is logged and becomes nullopt, which DateChange ignores, ConfirmBackup refuses and
// WriteState replaces with today.
std::optional<vb::Date> PickerDate(const QvDT3* picker) {
    try {
        return picker->Value().toDate().datePart();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

// Sets a flag for the life of the guard.
class FlagGuard {
public:
    // Remembers the earlier value instead of assuming false, so a guard inside another one leaves
    // the flag set when it ends. The destructor also restores it when an exception leaves the
    // block.
    explicit FlagGuard(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

// The order matters. The signals are connected before the list is filled, so that selecting a
// preset also sets the dates; the saved state comes after these defaults and overrides them; the
// size is fixed last, when the contents are complete.
frmBackupPayroll::frmBackupPayroll(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBackupPayroll");
    setWindowTitle("Payroll Backup");
    vb::SetFixedBorder(this);
    setWindowIcon(QIcon(modUI::LoadResPicture(1003, true)));
    Build();

    // Choosing a preset sets the pickers; "Today" is chosen by the filling.
    connect(qvcbol, &QvControl::Click, this, [this] { PeriodClick(); });
    for (int i = 0; i < 2; ++i)
        connect(qvdt[i], &QvControl::Change, this, [this, i] { DateChange(i); });
    modUI::FillDateRangeCombo(*qvcbol, 0);
    modUI::SelectListItemByText(*qvcbol, QStringLiteral("Last Pay Period"));
    qvchk->setValue(true);

    m_hotKeys = modDialogKit::StyleDialog(this);
    // Label 2, the explanatory note, is left out of this loop. The colours are set after
    // StyleDialog so that these values are the last ones applied.
    for (QvLabel3* l : {qvlbl[0], qvlbl[1], qvlbl[3]}) {
        l->setRolloverColor(65535);
        l->setForeColor(0);
    }
    qvchk->setRolloverColor(65535);
    qvchk->setForeColor(0);
    modShell::FitControlsToLayout(this);
    // The pickers keep their designed size: they offer the layout none of their own.
    for (QvDT3* picker : {qvdt[0], qvdt[1]})
        picker->setMinimumSize(modControls::TwipsToPixelsX(1815), modControls::TwipsToPixelsY(375));
    // Runs before the size is fixed and after the handlers are connected, so selecting the saved
    // period may still raise PeriodClick; RestoreState is ordered with that in mind.
    RestoreState();
    modShell::FixToLayoutSize(this);
}

frmBackupPayroll::~frmBackupPayroll() = default;

// Creates the controls under the index numbers the rest of the class uses. The maps insert a null
// pointer for a missing key, so each control has to exist before the lists further down name it.
void frmBackupPayroll::Build() {
    auto* outer = new QVBoxLayout(this);
    fra[1] = new QGroupBox("Backup Settings", this);
    fra[1]->setObjectName("fra(1)");
    auto* grid = new QGridLayout(fra[1]);

    // Makes a label and files it in qvlbl under its index. It returns the label so that the call
    // can sit directly inside addWidget.
    auto label = [this](int index, const QString& caption) {
        auto* l = new QvLabel3(fra[1]);
        l->setObjectName(QString("qvlbl(%1)").arg(index));
        l->setCaption(caption);
        qvlbl[index] = l;
        return l;
    };
    auto* note = label(2, "This dialog will backup financial transactions in the Payroll Manager and allow you to "
                          "view previous backups.");
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(label(3, "&Time Period:"));
    qvcbol = new QvCboList3(fra[1]);
    qvcbol->setObjectName("qvcbol");
    left->addWidget(qvcbol);
    left->addWidget(label(0, "&Start Period:"));
    // Picker 0 is followed by the End Period label and then picker 1, so each picker stands under
    // its own caption and creation order matches the layout.
    for (int i = 0; i < 2; ++i) {
        qvdt[i] = new QvDT3(fra[1]);
        qvdt[i]->setObjectName(QString("qvdt(%1)").arg(i));
        if (i == 0) {
            left->addWidget(qvdt[0]);
            left->addWidget(label(1, "&End Period:"));
        } else {
            left->addWidget(qvdt[1]);
        }
    }
    left->addStretch(1);
    grid->addLayout(left, 1, 0);

    fra[0] = new QGroupBox("Previous Backups", fra[1]);
    fra[0]->setObjectName("fra(0)");
    auto* previous = new QVBoxLayout(fra[0]);
    qvcmd[1] = modDialogKit::MakeButton(fra[0], "qvcmd(1)", "O&pen");
    qvcmd[1]->setToolTip("Open previous backup");
    qvcmd[2] = modDialogKit::MakeButton(fra[0], "qvcmd(2)", "&Copy As...");
    qvcmd[2]->setToolTip("Copy previous back as...");
    previous->addWidget(qvcmd[1]);
    previous->addWidget(qvcmd[2]);
    previous->addStretch(1);
    grid->addWidget(fra[0], 1, 1);

    qvchk = new QvChk3(fra[1]);
    qvchk->setObjectName("qvchk");
    qvchk->setCaption("&Append to previous backup");
    qvchk->setToolTipText("Append to previous");
    grid->addWidget(qvchk, 2, 0, 1, 2);
    qvcmd[0] = modDialogKit::MakeButton(fra[1], "qvcmd(0)", "&Run Backup");
    qvcmd[0]->setToolTip("Start backup");
    grid->addWidget(qvcmd[0], 3, 0);
    outer->addWidget(fra[1]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QStringList captions = {"&Done", "&Help"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(captions[i], this);
        cmd[i]->setObjectName(QString("cmd(%1)").arg(i));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
        // could then press Done and close the dialog.
        cmd[i]->setAutoDefault(false);
        buttons->addWidget(cmd[i]);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    outer->addLayout(buttons);

    for (QvCmd3* b : {qvcmd[0], qvcmd[1], qvcmd[2]})
        b->setRolloverActive(true);
    // The index is captured by value; a reference to i would dangle once the loop is over.
    for (int i = 0; i < 3; ++i)
        connect(qvcmd[i], &QvControl::Click, this, [this, i] { qvcmd_Click(i); });

    // Tab positions as the state file remembers them.
    const QList<QWidget*> order = {fra[1], qvlbl[3], qvcbol,  qvlbl[0], qvdt[0],  qvlbl[1], qvdt[1], qvchk,
                                   qvcmd[0], cmd[0],  cmd[1],  qvlbl[2], fra[0],   qvcmd[2], qvcmd[1]};
    // The numbers given here are what m_focusPosition holds and the state file stores. Reordering
    // the list makes a position saved earlier point at a different control.
    modDialogKit::NumberTabIndexes(order);
    modControls::ApplyTabOrder(this);

    // A label shares its id with the field it names, so both give the same help text. The note,
    // label 2, has no entry.
    const std::pair<QvControl*, long> help[] = {{qvlbl[3], 24400}, {qvcbol, 24400},   {qvlbl[0], 24401},
                                                {qvdt[0], 24401},  {qvlbl[1], 24402}, {qvdt[1], 24402},
                                                {qvchk, 24403},    {qvcmd[0], 24404}, {qvcmd[1], 24405},
                                                {qvcmd[2], 24406}};
    for (const auto& [control, id] : help)
        modDialogKit::AnswerWhatsThis(control, id);

    modControls::EndRolloversOnMouseMove(this, {fra[1], fra[0], qvlbl[0], qvlbl[1], qvlbl[2], qvlbl[3], qvcbol,
                                                qvdt[0], qvdt[1], qvchk, qvcmd[0], qvcmd[1], qvcmd[2]});

    // The focus memory: the last of these controls to take the focus.
    const QList<QWidget*> remembered = {qvcbol, qvdt[0], qvdt[1], qvchk, qvcmd[0], qvcmd[1], qvcmd[2]};
    // focusChanged reports for the whole application, so changes in other windows, or to no widget
    // at all, are dropped and the last position stays. Done and Help are not in the remembered
    // list, so clicking them does not replace the field the user was working in. OwningControl
    // turns an inner part, such as a picker's edit field, into the control that has the tab
    // number.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this, remembered](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        QWidget* owner = modControls::OwningControl(now, this);
        if (remembered.contains(owner))
            if (const std::optional<int> tab = modControls::ControlTabIndex(owner))
                m_focusPosition = *tab;
    });
}

// --- Period ----------------------------------------------------------------------------

void frmBackupPayroll::PeriodClick() {
    // A cleared selection gives -1 and a blank caption names no period; in both cases the pickers
    // keep their dates.
    const int index = qvcbol->ListIndex();
    if (index < 0)
        return;
    const QString preset = qvcbol->List(index);
    if (modValidation::IsBlank(preset))
        return;
    // The pickers are set one after the other: no warning for the moment between.
    FlagGuard settings(m_settingDates);
    modUI::SetDateRange(preset, *qvdt[0], *qvdt[1]);
}

// Keeps the end from falling before the start. The picker just changed gives way: with an end of 5
// March, moving the start to 10 March gives a difference of -5 days, so the user is warned and the
// start becomes 5 March. Equal dates give 0 and are accepted as a one-day period. An unreadable
// date passes quietly here and is refused when the backup is run.
void frmBackupPayroll::DateChange(int index) {
    if (m_settingDates)
        return;
    const std::optional<vb::Date> start = PickerDate(qvdt[0]), end = PickerDate(qvdt[1]);
    if (!start || !end || vb::DateDiff("d", *start, *end) >= 0)
        return;
    vb::MsgBox(InvalidPeriodOnChangeMessage(), vb::vbExclamation);
    {
        // Setting the picker can raise Change again; the guard makes that call return at once.
        FlagGuard settings(m_settingDates);
        qvdt[index]->setValue(vb::Variant(index == 0 ? *end : *start));
    }
    if (qvdt[index]->isVisible())
        qvdt[index]->setFocus();
}

// --- Run, open, copy -------------------------------------------------------------------

bool frmBackupPayroll::ConfirmBackup() {
    // Tests the period again, because DateChange lets an unreadable date through. The question is
    // put just for a period that holds, and mentions whether the page is appended.
    const std::optional<vb::Date> start = PickerDate(qvdt[0]), end = PickerDate(qvdt[1]);
    if (!start || !end || vb::DateDiff("d", *start, *end) < 0) {
        vb::MsgBox(InvalidPeriodOnRunMessage(), vb::vbExclamation);
        if (qvdt[0]->isVisible())
            qvdt[0]->setFocus();
        return false;
    }
    return vb::MsgBox(ConfirmBackupMessage(*start, *end, qvchk->Value()), vb::vbYesNo | vb::vbQuestion) == vb::vbYes;
}

// An empty reason means success throughout. A failed build fills it and so skips the storing,
// which leaves the existing backup file untouched; a failed store returns its own text. The
// hourglass ends with the inner block, before a message box opens.
bool frmBackupPayroll::WriteBackupPage(vb::Date start, vb::Date end) {
    QString reason;
    bool deniedShown = false;
    {
        vb::Hourglass busy;
        QString page;
        try {
            // Throwing here sends a missing data file through the same handler as a failed read,
            // so the user sees one message for both.
            if (!modMain::gdbMain)
                throw std::runtime_error("no data file");
            page = BuildPayrollBackupPage(*modMain::gdbMain, start, end, vb::Now());
        } catch (const std::exception&) {
            modFileIO::LogCaught();
            reason = QStringLiteral("The payment journal could not be read.");
        }
        // Nothing is stored unless the whole page was built.
        if (reason.isEmpty())
            reason = StorePayrollBackup(page, qvchk->Value(), &deniedShown);
    }
    if (reason.isEmpty())
        return true;
    // The access-denied box has told the user already.
    if (!deniedShown)
        vb::MsgBox(BackupFailedMessage(reason), vb::vbExclamation);
    return false;
}

// The folder is made sure of first, then the file is looked for. Open and Copy As both stop when
// this returns false, after the user has been told.
bool frmBackupPayroll::BackupExists() {
    modFileIO::EnsureDataFolder(QStringLiteral("Financial"));
    if (modFileIO::FileExists(BackupFilePath()))
        return true;
    vb::MsgBox(BackupMissingMessage(), vb::vbInformation);
    return false;
}

void frmBackupPayroll::OpenBackup() {
    if (BackupExists())
        modFileIO::ShowDocument(QStringLiteral("Financial"), QStringLiteral("Financial"), kBackupFileName);
}

void frmBackupPayroll::SaveBackupCopyAs() {
    if (!BackupExists())
        return;
    QFileDialog chooser(this, QStringLiteral("Save Copy As..."), modMain::gstrDataPath);
    chooser.setObjectName("cdlg");
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is the program's own box, below.
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilter(QStringLiteral("HTML (*.htm)"));
    // Qt appends this suffix when the typed name has none, so "march" is saved as "march.htm".
    chooser.setDefaultSuffix(QStringLiteral("htm"));
    chooser.selectFile(kBackupFileName);
    if (vb::ShowModal(&chooser, this) != QDialog::Accepted)
        return;
    const QStringList files = chooser.selectedFiles();
    if (files.isEmpty() || modValidation::IsBlank(files.first()))
        return;
    const QString target = files.first();
    const QFileInfo info(target);
    if (info.exists()) {
        const QString question = QStringLiteral("Confirm replace file.") + kCrLf + kCrLf + info.fileName() +
                                 QStringLiteral(" already exists.   ") + kCrLf +
                                 QStringLiteral("Do you want to replace it?") + kCrLf + kCrLf;
        // No is the default button, so a hasty Enter does not replace the file.
        if (vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
            return;
    }
    modFileIO::EnsureDataFolder(QStringLiteral("Financial"));
    bool copied = false;
    {
        vb::Hourglass busy;
        // The target must not be a folder, and its own folder must exist. If the target is the
        // backup file itself, the copy is skipped and counts as done, since replacing a file with
        // itself could destroy the source before it is read.
        copied = !info.isDir() && info.absoluteDir().exists() &&
                 (info.absoluteFilePath() == QFileInfo(BackupFilePath()).absoluteFilePath() ||
                  modFileIO::CopyFileReplacing(BackupFilePath(), info.absoluteFilePath()));
    }
    vb::MsgBox(copied ? CopyCompleteMessage() : CopyFailedMessage(), copied ? vb::vbInformation : vb::vbExclamation);
}

void frmBackupPayroll::qvcmd_Click(int index) {
    switch (index) {
    case 0: {
        if (!ConfirmBackup())
            return;
        // ConfirmBackup returns just yes or no, so the dates are read from the pickers a second
        // time. The completion message depends on WriteBackupPage, which has already reported a
        // failure of its own.
        const std::optional<vb::Date> start = PickerDate(qvdt[0]), end = PickerDate(qvdt[1]);
        if (start && end && WriteBackupPage(*start, *end))
            vb::MsgBox(BackupCompleteMessage(), vb::vbInformation);
        break;
    }
    case 1:
        OpenBackup();
        break;
    case 2:
        SaveBackupCopyAs();
        break;
    default:
        break;
    }
}

// Done sets m_response before done ends the dialog, so a caller finds the answer ready. Help
// leaves the dialog open and the response unchanged.
void frmBackupPayroll::cmd_Click(int index) {
    if (index == 0) {
        m_response = QStringLiteral("OK");
        hide();
        done(QDialog::Accepted);
    } else if (index == 1) {
        vb::ShowHelpTopic(QStringLiteral("Quorv.chm"), QStringLiteral("UsingOtherBackingup.htm"), this);
    }
}

void frmBackupPayroll::FraUpdate(QWidget* control) {
    modControls::EndRollovers(this, control);
}

// --- Focus memory and state ------------------------------------------------------------

void frmBackupPayroll::ApplyRememberedFocus() {
    // Zero means that no position is remembered, so the focus stays where Qt put it.
    if (m_focusPosition == 0)
        return;
    const int position = m_focusPosition;
    // Cleared first and set again when the control has been asked to take the focus. If the
    // control is disabled, hidden or gone, the position stays 0 and is not tried at the next
    // activation.
    m_focusPosition = 0;
    for (QWidget* w : modControls::WindowControls(this)) {
        const std::optional<int> tab = modControls::ControlTabIndex(w);
        if (tab && *tab == position) {
            // The control that takes the focus is remembered again, as its focus would. A
            // picker or a check box takes it in an inner part, where Tab enters it.
            QWidget* taker = modControls::FocusTaker(w);
            if (w->isEnabled() && w->isVisible() && taker->focusPolicy() != Qt::NoFocus) {
                taker->setFocus();
                m_focusPosition = position;
            }
            break;
        }
    }
}

// The base class runs first, because the isVisible test in ApplyRememberedFocus needs the dialog
// to be shown.
void frmBackupPayroll::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyRememberedFocus();
}

// Puts the focus back when the dialog becomes the active window again, for instance after a
// message box has closed.
void frmBackupPayroll::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ApplyRememberedFocus();
}

void frmBackupPayroll::keyPressEvent(QKeyEvent* event) {
    // Done is the cancel button: Esc presses it.
    if (event->key() == Qt::Key_Escape) {
        // Goes through the Done path, so Esc ends the dialog as accepted with the response "OK";
        // QDialog's own handling would reject it and leave the response empty.
        cmd_Click(0);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs once per dialog, however many closing paths reach it. A position of 0 is stored as 3, and
// an unreadable picker is stored as today's date, so the line has a value for each of them.
void frmBackupPayroll::WriteState() {
    if (m_stateWritten)
        return;
    m_stateWritten = true;
    BackupState state;
    state.focusPosition = m_focusPosition == 0 ? 3 : m_focusPosition;
    state.periodIndex = qvcbol->ListIndex();
    state.start = PickerDate(qvdt[0]).value_or(vb::Today());
    state.end = PickerDate(qvdt[1]).value_or(vb::Today());
    state.append = qvchk->Value();
    modFileIO::WriteTextFile(BackupStateLine(state), modMain::gstrDataPath + QLatin1Char('/') + kStateFileName);
}

// Done, Esc and the close box all end here, as QDialog turns a close into reject and that into
// done. The state is taken before the base class finishes the dialog.
void frmBackupPayroll::done(int result) {
    WriteState();
    QDialog::done(result);
}

// Without a saved state the constructor's defaults stand. A damaged file is deleted so that the
// next opening does not meet it again, and the defaults stand then too.
void frmBackupPayroll::RestoreState() {
    const BackupStateRead read = ReadBackupState(modUI::ReadStateFile(kStateFileName));
    if (read.kind == BackupStateRead::NoState)
        return;
    if (read.kind == BackupStateRead::Damaged) {
        modUI::DeleteStateFile(kStateFileName);
        unsetCursor();
        return;
    }
    const BackupState& s = read.state;
    m_focusPosition = s.focusPosition;
    // The period goes first, because selecting it can run PeriodClick, which sets both dates from
    // the preset. The saved dates then replace those; in the opposite order, dates the user had
    // chosen by hand would be lost.
    qvcbol->setListIndex(s.periodIndex);
    {
        // Between the two settings the new start may lie after the old end, which would otherwise
        // bring up the period warning.
        FlagGuard settings(m_settingDates);
        qvdt[0]->setValue(vb::Variant(s.start));
        qvdt[1]->setValue(vb::Variant(s.end));
    }
    qvchk->setValue(s.append);
}

void frmBackupPayroll::UpdateFont() { modShell::RefitToFont(this); }
