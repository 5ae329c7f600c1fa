/*
 * Lets the user pick an assistant and a time of day, the time either from a list of quarter hours
 * or from a picker. The constructor builds the controls, connects them and fills both lists, so
 * the dialog can be used at once. The tick box decides which time control is enabled, and GetTime
 * reads the one in force. A caller may preset and lock the assistant with SetAssistant before
 * showing the dialog, then read GetAssistant and GetTime after an "OK" response.
 */
#include "schedule/frmgetassistantandtime.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "core/dataops.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "employees/employeeforms.h"
#include "model/employees/assistantrecords.h"
#include "core/ui/dialogkit.h"
#include "platform/format.h"
#include "platform/vbdate.h"

#include <QPushButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>

using modUI::TwipsRect;

frmGetAssistantAndTime::frmGetAssistantAndTime(QWidget* parent) : QvResponseDialog(parent, true, true) {
    setObjectName("frmGetAssistantAndTime");
    setWindowTitle("Select Assistant & Time");
    setFixedSize(TwipsRect(0, 0, 4620, 2910).size());
    setWindowIcon(QIcon(modUI::LoadResPicture(101, true)));
    fra = new QGroupBox(this);
    fra->setObjectName("fra");
    fra->setGeometry(TwipsRect(120, 60, 4335, 2295));
    const std::pair<int, const char*> labels[] = {{6, "Assistant:"}, {0, "Time:"}};
    for (const auto& [i, caption] : labels) {
        qvlbl[i] = new QvLabel3(fra);
        qvlbl[i]->setObjectName(QString("qvlbl(%1)").arg(i));
        qvlbl[i]->setCaption(caption);
        qvlbl[i]->setAutoSize(true);
        qvlbl[i]->setShowWhatsThisMenu(false);
    }
    qvlbl[6]->setGeometry(TwipsRect(240, 240, 900, 255));
    qvlbl[0]->setGeometry(TwipsRect(240, 840, 555, 255));
    for (int i : {1, 0}) {
        cbo[i] = new QvCboList3(fra);
        cbo[i]->setObjectName(QString("cbo(%1)").arg(i));
    }
    cbo[1]->setGeometry(TwipsRect(1440, 240, 2295, 390));
    cbo[1]->setShowWhatsThisMenu(false);
    cbo[0]->setGeometry(TwipsRect(1440, 840, 2295, 420));
    chk = new QvChk3(fra);
    chk->setObjectName("chk");
    chk->setGeometry(TwipsRect(1440, 1320, 1335, 255));
    chk->setCaption("&Exact time");
    chk->setToolTipText("Select exact time");
    dt = new QvDT3(fra);
    dt->setObjectName("dt");
    dt->setGeometry(TwipsRect(1440, 1680, 2295, 375));
    dt->setDateFormat(3);
    dt->setCustomFormat("h:mm tt");
    dt->setUpDown(true);
    dt->setToolTipText("Select time");
    // The picker starts disabled to match the unticked box; from then on ExactTimeClick keeps the
    // two time controls opposite.
    dt->setEnabledState(false);
    const char* captions[] = {"&OK", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmd[i] = modDialogKit::MakeCommandButton(this, QString("cmd(%1)").arg(i), captions[i]);
        cmd[i]->setGeometry(TwipsRect(1440 + 900 * i, 2445, 855, 375));
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { i == 0 ? OK() : Cancel(); });
    }
    modDialogKit::NumberTabIndexes({qvlbl[6], cbo[1], qvlbl[0], cbo[0], chk, dt, cmd[0], cmd[1]});
    modControls::ApplyTabOrder(this);
    // Each choice in the list is copied to the picker, so ticking "Exact time" after choosing 9:30
    // AM starts from 9:30 AM. Nothing here copies a picked time back to the list.
    connect(cbo[0], &QvControl::Click, this, [this] {
        if (cbo[0]->ListIndex() >= 0)
            dt->setValue(cbo[0]->List(cbo[0]->ListIndex()));
    });
    connect(chk, &QvControl::Click, this, [this] { ExactTimeClick(); });
    // Space or Enter in the time list or the picker answers as OK. Enter in the
    // picker reaches the dialog once the picker has taken what was typed; Space
    // answers only when no time is being typed, and is caught before the picker
    // would begin typing with it.
    for (QWidget* w : {static_cast<QWidget*>(cbo[0]->InnerBox()), static_cast<QWidget*>(dt),
                       static_cast<QWidget*>(dt->Picker())})
        w->installEventFilter(this);

    m_hotKeys = modDialogKit::StyleDialog(this);
    modDialogKit::EndRolloversOnFocus(this, {cbo[0], cbo[1], chk, dt, cmd[0], cmd[1]});
    modControls::EndRolloversOnMouseMove(this, {fra, cbo[0], cbo[1], dt});
    for (QvControl* c : std::initializer_list<QvControl*>{cbo[0], cbo[1], chk, dt})
        modControls::ShowHelpOnWhatsThis(c);

    modProbDomainEmployees::FillAssistantList(*cbo[1], QStringLiteral("Active"));
    LoadTimes();
}

// Steps through the day in minutes; 1425 is 23 hours 45 minutes, the last quarter hour. A date
// value counts in days, so 570 minutes become 570 / 1440.0 = 0.3958, shown as 9:30 AM. The divisor
// must stay a double, as integer division would give 0 for each entry.
QStringList frmGetAssistantAndTime::QuarterHours() {
    QStringList times;
    for (int minutes = 0; minutes <= 1425; minutes += 15)
        times << vb::FormatDate(vb::Date(minutes / 1440.0), QStringLiteral("h:Nn AMPM"));
    return times;
}

// The picker is given the list's first entry, 12:00 AM, so it holds a time before anything has
// been chosen. The list itself gets no selection here.
void frmGetAssistantAndTime::LoadTimes() {
    modDataOps::FillListItems(*cbo[0], QuarterHours());
    dt->setValue(cbo[0]->List(0));
}

// Empty when nothing is selected. The const method needs at(), because operator[] on a map can
// insert.
QString frmGetAssistantAndTime::GetAssistant() const {
    const int i = cbo.at(1)->ListIndex();
    return i >= 0 ? cbo.at(1)->List(i) : QString();
}

// With Editable false the list is locked, and OK then accepts it without asking for a selection,
// so the caller answers for strAssist being listed.
void frmGetAssistantAndTime::SetAssistant(const QString& strAssist, bool Editable) {
    modUI::SelectListItemByText(*cbo[1], strAssist);
    cbo[1]->setEnabledState(Editable);
}

// Both sources give text in the same format, so a caller need not know which was used. The result
// is empty with no list selection or a null picker value.
QString frmGetAssistantAndTime::GetTime() const {
    if (chk->Value()) {
        const vb::Variant v = dt->Value();
        return v.isNull() ? QString() : vb::FormatDate(vb::CDate(v), QStringLiteral("h:Nn AMPM"));
    }
    const int i = cbo.at(0)->ListIndex();
    return i >= 0 ? cbo.at(0)->List(i) : QString();
}

// The picker's state is derived from the list's, so exactly one of them is enabled, and the focus
// moves to that one.
void frmGetAssistantAndTime::ExactTimeClick() {
    cbo[0]->setEnabledState(!chk->Value());
    dt->setEnabledState(!cbo[0]->Enabled());
    if (cbo[0]->Enabled())
        cbo[0]->setFocus();
    else
        dt->setFocus();
}

// A disabled list is not checked: a locked assistant was set by the caller, and with "Exact time"
// ticked the list selection plays no part in the answer.
void frmGetAssistantAndTime::OK() {
    if (cbo[1]->Enabled() && (cbo[1]->ListIndex() < 0 || modValidation::IsBlank(GetAssistant()))) {
        modValidation::ShowInvalidSelectionMsg(this, "Assistant");
        return;
    }
    if (cbo[0]->Enabled() && cbo[0]->ListIndex() < 0) {
        modValidation::ShowInvalidSelectionMsg(this, "Time");
        return;
    }
    Finish("OK");
}

bool frmGetAssistantAndTime::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (watched == dt->Picker()) {
            // While a time is typed Space is its separator ("9:30 PM"); Enter
            // reaches the dialog once the picker has read what was typed.
            if (key != Qt::Key_Space || dt->ValueBeingTyped())
                return QDialog::eventFilter(watched, event);
            OK();
            return true;
        }
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true swallows the key, so the control does not act on it as well, even
            // when OK has refused the choice.
            OK();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
