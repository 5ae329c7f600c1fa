#pragma once
// The one-field name dialog: a new name for a routine category (or a new name
// for one, which it renames itself), a worksheet, a preferences worksheet, an
// interview sheet or a saved time sheet, checked as the caller's mode says.
#include "core/ui/responsedialog.h"

#include <QString>
#include <map>
#include <optional>

class QPushButton;
class QGroupBox;
class QvCmd3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmCategory : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmCategory(QWidget* parent = nullptr);

    void InitForm(const QString& pMode, const QString& strCaption, const QString& strLbl,
                  const std::optional<QString>& strDefault = std::nullopt);
    // The table whose names the typed name may not repeat, where it is not the mode's own
    // ("Interviews" for a completed interview filed under a new name).
    void SetNameTable(const QString& table) { m_table = table; }

    QvLabel3* qvlbl = nullptr;
    QvText3* qvtxt = nullptr;
    std::map<int, QPushButton*> cmd;
    QGroupBox* fra = nullptr;

protected:
private:
    void OK() override;
    void Refuse(const QString& message);
    QString m_mode;
    QString m_oldName;
    QString m_table;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
