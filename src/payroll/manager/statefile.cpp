// QuorvDovrick.tmp: the tab, the focus, every tab's choices and selections,
// the documents search and, for a "Manual" check, its period and hours (any
// other preset, on Check Stubs, the Journal or Statements, gives its period of the
// day the window opens). One line of "|"-terminated values; the boxes refuse "|"
// so no value shifts the others. An assistant, check, statement, folder or row
// chosen is named by its text or key, and found again wherever the next opening
// lists it; one gone leaves what the opening chose. The presets and document
// types, the program's own fixed lists, keep their places.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/statefiles.h"
#include "core/ui/listhelpers.h"
#include "core/ui/statechoices.h"
#include "core/validation.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/variant.h"
#include "platform/vbdate.h"
#include "shell/activecontrol.h"

#include <QApplication>
#include <QRegularExpression>
#include <algorithm>
#include <initializer_list>

namespace modPaymentManager {

namespace {
bool IsManual(const QvCboList3* presets) {
    return presets->ListIndex() >= 0 &&
           presets->List(presets->ListIndex()).compare(QLatin1String("Manual"), Qt::CaseInsensitive) == 0;
}
QString Hours(float hours) { return QString::number(double(hours), 'g', 7); }
} // namespace

QStringList frmMDIPaymentManager::StateValues() const {
    const auto index = [](const auto* list) { return QString::number(list ? list->ListIndex() : -1); };
    const auto name = [](const auto* list) { return modUI::StateChoiceValue(*list); };
    const auto row = modUI::StateRowValue;
    const auto date = [](const QvDT3* dt) {
        const auto d = vb::ParseDate(vb::TextOf(dt->Value()));
        return d ? modShell::StateDateText(d->toQDate()) : QString();
    };
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString focus = modShell::ActiveControlTabText(this, QStringLiteral("7"));
    // The paid check's line only while the check shown is that check: one
    // computed since for the assistant and period chosen is what the window
    // shows, and comes back computed rather than as the line's paid check.
    const auto paidCheck = [this, &name] {
        const QvCboList3* checks = qvcbol.at(102);
        const int line = checks->ListIndex();
        const bool shown = line >= 0 && (qvPayCheck->Paid() || qvPayCheck->Void()) &&
                           checks->List(line).section(QLatin1Char(' '), 0, 0) == qvPayCheck->CheckNumber();
        return shown ? name(checks) : QStringLiteral("-1");
    };
    QStringList v;
    v << QString::number(ShownPane()) << focus << name(qvcbol.at(100)) << index(qvcbol.at(101)) << date(qvdt.at(100))
      << date(qvdt.at(101)) << qvtxt.at(100)->Text() << paidCheck() << row(qvlv.at(100)) << name(qvcbol.at(500))
      << index(qvcbol.at(501)) << date(qvdt.at(500)) << date(qvdt.at(501)) << QStringLiteral(" ") << row(qvlv.at(501))
      << name(qvcbol.at(200)) << index(qvcbol.at(201)) << name(qvcbol.at(202)) << date(qvdt.at(200))
      << date(qvdt.at(201)) << QStringLiteral(" ") << row(qvlv.at(200)) << name(qvcbol.at(300)) << row(qvlv.at(301))
      << row(qvlv.at(300)) << flag(qvopt.at(400)->Value()) << flag(qvopt.at(401)->Value())
      << flag(qvopt.at(402)->Value()) << date(qvdt.at(400)) << index(qvcbol.at(400)) << row(qvlv.at(400))
      << qvtxt.at(400)->Text()
      << (DocumentSearchParams ? modFileIO::DocumentSearchToText(*DocumentSearchParams) : QString()) << name(qvlst);
    if (IsManual(qvcbol.at(101)))
        v << Hours(qvPayCheck->RegHours()) << Hours(qvPayCheck->OTHours());
    return v;
}

void frmMDIPaymentManager::QueryUnload(int unloadMode) { (void)unloadMode; }

void frmMDIPaymentManager::SaveState() {
    if (isVisible())
        QvManagerWindow::SaveState();
}

void frmMDIPaymentManager::RestoreState() {
    modShell::StateReader reader(modUI::ReadStateFile(StateFileName()), StateFileName());
    const auto outcome = reader.Run(
        [this](modShell::StateReader& s) {
            RestorePaneAndFocus(s, 5);
            PositionTaxToolBar();
            const auto pickDate = [](QvDT3* dt, const QDate& d) { dt->setValue(vb::Variant(vb::Date::fromQDate(d))); };
            // The entry or row a value names, where the list now has it.
            const auto choose = [&s](auto* list, int field) { modUI::ChooseStateEntry(*list, s.Text(field)); };
            const auto select = [&s](QvLV3* list, int field) { modUI::SelectStateRow(*list, s.Text(field)); };
            // A journal's or statement's preset names a period of today, as on Check Stubs:
            // the dates saved with it are of the day the window was left.
            const auto restorePeriod = [this, &pickDate](const QvCboList3* presets, QvDT3* start, QvDT3* end,
                                                         const QDate& savedStart, const QDate& savedEnd) {
                const QString preset = presets->ListIndex() >= 0 ? presets->List(presets->ListIndex()) : QString();
                m_quietPickers = true;
                if (!modValidation::IsBlank(preset) && !IsManual(presets)) {
                    modUI::SetDateRange(preset, *start, *end);
                } else {
                    pickDate(start, savedStart);
                    pickDate(end, savedEnd);
                }
                m_quietPickers = false;
            };
            // The load listed every view by the choices it shows: a view whose choices
            // the state leaves as they were is not read again (a choice the state
            // changes reads its view by its own Click, and again below, as before). A
            // view's choices: its lists' indices and its pickers' dates.
            const auto choices = [this](std::initializer_list<int> lists, std::initializer_list<int> pickers) {
                QStringList v;
                for (int i : lists)
                    v << QString::number(qvcbol[i]->ListIndex());
                for (int i : pickers)
                    v << vb::TextOf(qvdt[i]->Value());
                return v;
            };
            // The load's Click of a view's preset list read the view when both lists chose an item.
            const auto listed = [this](std::initializer_list<int> lists) {
                return std::all_of(lists.begin(), lists.end(), [this](int i) {
                    const QvCboList3* l = qvcbol[i];
                    return l->ListIndex() >= 0 && !modValidation::IsBlank(l->List(l->ListIndex()));
                });
            };
            const QStringList check = choices({100, 101}, {}), journal = choices({500, 501}, {500, 501}),
                              statement = choices({200, 201, 202}, {200, 201});
            const int timeSheets = qvcbol[300]->ListIndex();
            const bool checkListed = listed({100, 101}), journalListed = listed({500, 501}),
                       statementListed = listed({200, 201});
            choose(qvcbol[100], 2);
            qvcbol[101]->setListIndex(s.Int(3));
            if (checkListed && !IsManual(qvcbol[101]) && choices({100, 101}, {}) == check) {
                // The load computed this payee's check for this preset's period of today.
            } else if (qvcbol[101]->ListIndex() >= 0 && !IsManual(qvcbol[101])) {
                // Every preset but "Manual" names a period of today, which the saved dates
                // (of the day the window was left) need not be: applied as choosing it would.
                QvCboList3* payees = qvcbol[100];
                SetPeriodFromPreset(payees->ListIndex() >= 0 ? payees->List(payees->ListIndex()) : QString(),
                                    qvcbol[101]->List(qvcbol[101]->ListIndex()), qvdt[100], qvdt[101]);
                qvcbol_Click(100);
            } else {
                // The saved period as one change, computed once (a start moved before its end
                // would otherwise meet the old end).
                m_quietPickers = true;
                pickDate(qvdt[100], s.Date(4));
                pickDate(qvdt[101], s.Date(5));
                m_quietPickers = false;
                qvdt_KeyDown(101, 13, 0);
            }
            QString number = s.Text(6);
            number.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            qvtxt[100]->setText(number.left(9));
            choose(qvcbol[102], 7);
            select(qvlv[100], 8);
            if (IsManual(qvcbol[101]) && s.Count() >= 36 && vb::IsNumeric(vb::Variant(s.Text(34))) &&
                vb::IsNumeric(vb::Variant(s.Text(35))))
                RecomputeCheckHours(s.Text(34).toFloat(), s.Text(35).toFloat());
            choose(qvcbol[500], 9);
            qvcbol[501]->setListIndex(s.Int(10));
            restorePeriod(qvcbol[501], qvdt[500], qvdt[501], s.Date(11), s.Date(12));
            if (!journalListed || choices({500, 501}, {500, 501}) != journal)
                qvdt_KeyDown(501, 13, 0);
            select(qvlv[501], 14);
            choose(qvcbol[200], 15);
            qvcbol[201]->setListIndex(s.Int(16));
            choose(qvcbol[202], 17);
            restorePeriod(qvcbol[201], qvdt[200], qvdt[201], s.Date(18), s.Date(19));
            if (!statementListed || choices({200, 201, 202}, {200, 201}) != statement)
                qvdt_KeyDown(201, 13, 0);
            select(qvlv[200], 21);
            choose(qvcbol[300], 22);
            if (timeSheets < 0 || qvcbol[300]->ListIndex() != timeSheets)
                qvcbol_Click(300);
            else
                UpdateFileButtonState();
            select(qvlv[301], 23);
            select(qvlv[300], 24);
            const bool all = s.Bool(25), byType = s.Bool(26), byText = s.Bool(27);
            if (all)
                documents->SetMode(QvDocumentsPane::All);
            else if (byType)
                documents->SetMode(QvDocumentsPane::ByType);
            else if (byText)
                documents->SetMode(QvDocumentsPane::ByText);
            qvcbol[400]->setListIndex(s.Int(29));
            QString find = s.Text(31);
            find.remove(QLatin1Char('|'));
            qvtxt[400]->setText(find);
            choose(qvlst, 33);
            DocumentSearchParams = modFileIO::DocumentSearchFromText(s.Text(32));
            DoPreviousDocumentSearch();
            // The month as it was; the repeated search above already listed its documents.
            m_quietPickers = true;
            pickDate(qvdt[400], s.Date(28));
            m_quietPickers = false;
            select(qvlv[400], 30);
        },
        this);
    if (outcome == modShell::StateReader::Outcome::NoState) {
        // The first pane, with its button down and the caption naming it.
        qvcmd_click(0);
        qvcmd[0]->setValue(true);
    }
}

} // namespace modPaymentManager
