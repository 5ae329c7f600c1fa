#pragma once
// Tip of the Day: one tip at a time from the tips file of the program folder
// (QuorvTOD.dll for the Master, QuorvTODA.dll for everyone else), with the
// "show at start-up" choice and the position kept per user name.
#include <QDialog>
#include <QStringList>
#include <map>

class QKeyEvent;
class QMouseEvent;
class QLabel;
class QPushButton;
class QvCmd3;
class QvChk3;
class clsLocIndepHotKeys;

class frmTip : public QDialog {
    Q_OBJECT
public:
    // Loads the window: reads the settings and the tips file and shows the
    // first tip due. Loaded() is false when the tips were missing (the warning
    // was shown and the settings saved); the caller then does not show it.
    explicit frmTip(QWidget* parent = nullptr);
    bool Loaded() const { return m_loaded; }

    bool LoadTips(const QString& path);
    void DisplayCurrentTip();
    bool ShowOnStartUp() const;
    // After the styler set a new font size: the tip text follows it, and the
    // controls and the window take the sizes their texts now need.
    Q_INVOKABLE void UpdateFont();
    // Done: save and close (also Enter and Esc).
    void Done();
    // An unload asked for by the program: saves like Done (the close box saves nothing).
    void Unload();

    clsLocIndepHotKeys* LocIndepHK = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    std::map<int, QvCmd3*> qvcmd; // 0 next, 1 previous
    QvChk3* chkLoadTipsAtStartup = nullptr;

    QStringList Tips() const { return m_tips; }
    int Position() const { return m_position; }
    static QString TipsFileName(const QString& user);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTipFont(); // the tip and its heading at the user's font size
    void NextTip();
    void PrevTip();
    void SaveTipSettings();
    // Ends the rollover of every program control but the source's (by TabIndex).
    void EndOtherRollovers(QWidget* source);

    QWidget* m_pic = nullptr;
    QStringList m_tips;
    int m_position = 0;
    bool m_loaded = false;
};
