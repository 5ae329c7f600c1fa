#pragma once
// Supplemental Payment Editor: names a payment paid besides the hours (a bonus,
// back pay, a tip...) and its amount, and returns it as one entry of the
// supplemental pay list with a copy of the payee's withholding list.
#include <QDialog>
#include <QString>
#include <map>

class QPushButton;
class QvCbo3;
class QvCmd3;
class QvLabel3;
class QvText3;
class clsLocIndepHotKeys;

class frmSelectSupplementalWage : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectSupplementalWage(QWidget* parent = nullptr);
    ~frmSelectSupplementalWage() override;

    // Keeps the withholding list of the assistant of that name (empty when none).
    // False, said "Unable to read", when the assistants could not be read.
    bool InitForm(const QString& strAtten);
    // Name ' amount ' withholding list ' — the amount as a plain number.
    QString GetTaxString() const;
    // "OK" after a valid OK, "Cancel" after Cancel, Esc or the close box.
    QString Response;

    QvCbo3* qvcbo = nullptr;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QPushButton*> cmd;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OK();
    bool Validate();
    void NameKeyPress(int16_t& keyAscii);
    void AmountKeyPress(int16_t& keyAscii);
    QString m_withholdings;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
