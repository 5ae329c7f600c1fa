#pragma once
// Hours Editor: the regular and overtime hours of a manual pay check, with a
// running total. The caller fills qvtxt(0) and qvtxt(1), shows the dialog and
// reads Response, GetRegHours and GetOTHours. OK refuses hours that are no
// number, negative, above 9,999.99, or whose price at the caller's rates is no
// money value.
#include "platform/currency.h"
#include <QDialog>
#include <QString>
#include <map>

class QPushButton;
class QvCmd3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmGetHours : public QDialog {
    Q_OBJECT
public:
    explicit frmGetHours(QWidget* parent = nullptr);

    QString Response; // "OK" or "Cancel"; empty until either
    float GetRegHours() const;
    float GetOTHours() const;
    // The rates the hours are priced at, set by the caller before showing.
    vb::Currency RegRate, OTRate;

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QPushButton*> cmd;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateTotal();
    void BoxKeyPress(int index, int16_t& keyAscii);
    void Finish(const QString& response);
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
