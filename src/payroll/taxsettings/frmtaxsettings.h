#pragma once
// Tax Settings: the editor of the one Tax Settings row. Tabs for the payroll
// calendar and its pay end dates, the state income, unemployment and disability
// taxes (United States only), the user taxes and the links to tax tables. The
// row is written once, when the Master confirms OK.
#include "model/payroll/paydates.h"
#include "payroll/taxsettings/taxsettingskit.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <map>

class QFrame;
class QTabBar;
class QvCboList3;
class QvChk3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvList3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

namespace modTaxSettings {
struct TaxSettingsRecord;
}

class frmTaxSettings : public taxsettingskit::AnsweringDialog {
    Q_OBJECT
    Q_PROPERTY(QString Response MEMBER Response)
public:
    explicit frmTaxSettings(QWidget* parent = nullptr);
    // After the main window restyled it: the size it opens with at the new font.
    Q_INVOKABLE void UpdateFont();
    ~frmTaxSettings() override;
    // False when the Tax Settings row could not be read: the window has said so
    // and is not shown, so that no defaults are saved over the row.
    bool Loaded() const { return m_loaded; }

    // Selects the tab the state file names.
    void RestoreState();
    // Shows one user tax's description on the User Taxes page.
    void ShowWithholdingForName(const QString& name);
    void FillUserTaxList();
    void EditWithholding(const QString& mode);
    void DeleteWithholding();

    void SelectCurrentPayDate();
    void FillOrdinalCombo(QvCboList3* combo);

    // False, with the message, the tab and the focus of the first fault.
    bool ValidateStateTaxes();
    // Writes the row; false (reported) when nothing could be written.
    bool SaveTaxSettings();
    void SaveTaxReferenceLinks();

    // The tab strip by position from 1.
    int ShownTab() const;
    int TabCount() const;
    // Brings a tab to the front; the tab already there is left as it is. The
    // period list's check runs unless a message of its own follows (quiet).
    void SelectTab(int position, bool quiet = false);
    bool UsMode() const { return m_usMode; }

    QString Withholdings; // the working withholding list

    QTabBar* ts = nullptr;
    std::map<int, QFrame*> fra;
    std::map<int, QvList3*> lst;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvChk3*> qvchk;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    QvList3* qvlst = nullptr;
    QvTextMultiline3* qvtxtm = nullptr;

protected:
    void done(int result) override;

private:
    // The controls' least sizes for the layout at the current font.
    void FitControls();
    void Build();
    void BuildCalendarPage();
    void BuildStatePages();
    void BuildUserTaxesPage();
    void BuildTablesPage();
    QvLabel3* Label(QWidget* parent, int index, const QString& caption);
    QvText3* Box(QWidget* parent, int index, const QString& tag, bool nameBox = false);
    void SetUpCalendar();
    void LoadRecord();
    void ApplyFifteenthMode();
    // The tab strip's Click; the period list's check only when asked for.
    void TabClick(bool checkPeriod = true);
    void PeriodClick();
    void ComboClick(int index);
    void FirstOrdinalClick();
    void RefreshPayDates(int period);
    // Pay end dates of one year into lst(1), after the inputs are checked.
    void FillPayDates(int period, int year, bool clearFirst);
    bool CalendarInputsChosen(int period);
    modPayDates::CalendarRule RuleFromControls() const;
    void ProgramButtonClick(int index);
    void UpdateUserTaxButtons();
    void UserTaxKeyUp(int16_t keyCode);
    void OK();
    // False, with the message and the tab, while a box whose stored value could
    // not be read is still empty and in use.
    bool UnreadBoxesFilled();
    // Whether a box counts for OK: a calendar box only for the period chosen.
    bool InUse(const QWidget* box) const;
    void WriteState();
    QWidget* Control(const QString& name) const;

    bool m_usMode = true;
    bool m_loading = false;
    bool m_stateWritten = false;
    bool m_quietTabClick = false; // a tab brought forward for a message of its own
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_loaded = true;
    // The bound boxes whose stored value could not be read, left empty.
    QList<QWidget*> m_unread;
};
