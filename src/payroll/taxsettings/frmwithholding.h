#pragma once
// Tax Editor: one user tax in flat or rate form, checked on OK and put into the
// working withholding list handed in by the Tax Settings dialog (in front when
// new, in place when edited). It never writes the data file.
#include "payroll/taxsettings/taxsettingskit.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <map>

class QKeyEvent;
class QvChk3;
class QvCmd3;
class QvLabel3;
class QvOpt3;
class QvText3;
class clsLocIndepHotKeys;

class frmWithholding : public taxsettingskit::AnsweringDialog {
    Q_OBJECT
public:
    explicit frmWithholding(QWidget* parent = nullptr);
    ~frmWithholding() override;

    // Mode "New" or "Edit" (any case), the working list, and in "Edit" the tax's name.
    void InitForm(const QString& strMode, const QString& strWithholdings, const QString& strName);
    // Fills the fields from the first definition of the name, then applies its form.
    void ShowWithholdingForName(const QString& name);
    // The definition the fields give, every field followed by "|".
    QString GetWithholdingDefinition() const;

    QString Withholdings; // the working withholding list

    std::map<int, QvText3*> qvtxt;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvOpt3*> qvopt;
    QvChk3* qvchk = nullptr;
    std::map<int, QPushButton*> cmd;
    std::map<int, QvCmd3*> qvcmd;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void OptionClick(int index);
    void CheckClick();
    void OK();
    bool CheckEntries();
    QString TrimmedField(int index);
    QString m_mode;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
