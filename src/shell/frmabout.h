#pragma once
// The About box: title and version, the program's description, the product
// web site and the licence button.
#include <QDialog>
#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QvCmd3;
class clsLocIndepHotKeys;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The revision shown after the version text in the version line.
    explicit frmAbout(QWidget* parent = nullptr, int revision = 0);
    std::map<int, QLabel*> lbl;
    std::map<int, QvCmd3*> qvcmd;
    QPushButton* cmdOK = nullptr;
    // After the styler set a new font size: the controls and the box take the
    // sizes their texts now need.
    Q_INVOKABLE void UpdateFont();

    void ShowLicense();
    void OpenSite();

    static inline const QString kWebSite = QStringLiteral("https://www.quorvane.example");
    static inline const QString kDescription = QStringLiteral(
        "Quorvane is software to help manage all aspects of caregiving for those who need help to live.");
    // Opens the web site; the session's opener by default.
    std::function<void(const QString&)> openWebPage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ends the rollover of every program control but the source's (by TabIndex).
    void EndOtherRollovers(QWidget* source);
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    QWidget* m_fra = nullptr;
};
