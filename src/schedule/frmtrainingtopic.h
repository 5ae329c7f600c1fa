#pragma once
// The titled-text item editor: a training topic or special instruction, an
// evaluation factor, a job description section or a job application question,
// checked, confirmed and stored as the caller's mode says.
#include "model/schedule/titleditems.h"

#include "core/ui/responsedialog.h"

#include <QString>
#include <map>
#include <optional>

class QPushButton;
class QGroupBox;
class QvCmd3;
class QvLabel3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmTrainingTopic : public QvResponseDialog {
    Q_OBJECT
public:
    explicit frmTrainingTopic(QWidget* parent = nullptr);

    void InitForm(const QString& strMode, const QString& vType, int LstIndex,
                  const std::optional<QString>& vSubject = std::nullopt,
                  const std::optional<QString>& vText = std::nullopt);

    std::map<int, QvLabel3*> qvlbl;
    QvText3* qvtxt = nullptr;
    QvTextMultiline3* qvtxtm = nullptr;
    std::map<int, QPushButton*> cmd;
    QGroupBox* fra = nullptr;

protected:
private:
    void OK() override;
    std::optional<modProbDomainScheduleRoutines::TitledMode> m_mode;
    QString m_oldTitle;
    int m_position = 0;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
