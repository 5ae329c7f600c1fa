#pragma once
// Federal Tax Editor: the federal figures of one tax year (exemption allowance,
// FICA and FUTA bases and rates, advance EIC limits and the FIT and EIC tables),
// read from and written back to the federal tax file, with the two EIC options
// of Tax Settings, plausibility checks on OK and a copy store for tables.
#include <QDialog>
#include <QString>
#include <array>
#include <map>
#include <vector>

class QPushButton;
class QvCboList3;
class QvCmd3;
class QvDT3;
class QvLabel3;
class QvOpt3;
class QFrame;
class QvText3;
class QTabBar;
class clsLocIndepHotKeys;

class frmFederalTaxes : public QDialog {
    Q_OBJECT
public:
    explicit frmFederalTaxes(QWidget* parent = nullptr);
    ~frmFederalTaxes() override;

    // Loads the federal tax file and the EIC options into the controls (run on construction).
    void Init();
    // Writes the federal tax file, then the EIC options; false (reported) when the file was not written.
    bool SaveFederalTaxes();
    // Reselects the tab saved when the dialog last closed.
    void RestoreState();
    bool ValidateFederalTaxes();
    bool ValidateFITTables();
    bool ValidateEICTables();

    QString Response; // "OK" after a confirmed save
    QString m_FilePath;
    std::array<QString, 3> FITTables, EICTables;
    int16_t CurrentFITIndex = 0, CurrentEICIndex = 0;
    QString CopiedFITTable, CopiedEICTable;

    QTabBar* ts = nullptr;
    std::map<int, QFrame*> fra;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvOpt3*> qvopt;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvDT3*> qvdt;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    // The tab shown (1 to 5).
    int ShownTab() const;
    void SelectTab(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    QvText3* AddBox(QWidget* parent, int index, const QString& tag);
    QvLabel3* AddLabel(QWidget* parent, const QString& caption, long helpId);
    void AddInput(QWidget* control); // an input control, next in the Enter order
    void BoxKeyPress(QvText3* box, int16_t& keyAscii);
    void ShowFITTable(int index);
    void ShowEICTable(int index);
    QString GetFITTableFromGrid() const;
    QString GetEICTableFromGrid() const;
    void ShowTable(const QString& table, int firstBox, int rows, bool eic);
    QString TableFromGrid(int firstBox, int rows) const;
    void FITStatusClick();
    void EICStatusClick();
    void OK();
    void ShowHelp();
    static bool IsFigure(const QString& text);
    QString FieldName(int index) const;
    bool CheckFigures();
    void CopyTable();
    void PasteTable();
    void FocusNextField(QWidget* from);
    bool Irregular(const QString& question, int tab, QWidget* box);
    void WriteState();
    std::vector<QWidget*> m_order; // input controls in tab order
    std::map<QWidget*, int> m_tabOf;
    std::map<QObject*, int> m_boxOfInner; // inner text box -> box index
    QList<QWidget*> m_labels;
    QList<QWidget*> m_tabSequence; // labels and inputs in tab index order
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    bool m_stateWritten = false;
    bool m_refusing = false; // the invalid-value message is up
};
