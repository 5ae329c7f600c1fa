#pragma once
// User Settings: the Master row (name, address, phones, employer numbers,
// urgent contacts, login, remote workstation), its ten permission flags, the
// assistant-policy and window options, the per-document header options and
// the four preferred programs. In the first run it is the "First Run Wizard"
// and detects the programs as it loads.
//
// Use: construct (the load runs), RestoreState(), show modally, read Response
// ("OK" after a saved OK, "Cancel" after Cancel or a title-bar close), delete
// (the state file is written then).
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <map>

class QPushButton;
class QTabBar;
class QvChk3;
class QvCmd3;
class QvCboList3;
class QvControl;
class QvLabel3;
class QvText3;
class QvTextMultiline3;
class clsLocIndepHotKeys;

class frmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmUserInfo(QWidget* parent = nullptr);
    ~frmUserInfo() override;

    QString Response;
    void RestoreState();
    // False when the Master row could not be read: the window has said so and is
    // not shown, so that no blank boxes are stored over the row.
    bool Loaded() const { return m_loaded; }
    // After the styler set a new font size: the tab captions follow it, and the
    // controls and the window take the sizes their texts now need.
    Q_INVOKABLE void UpdateFont();

    static QString GetAutoDetectBrowser();
    static QString GetAutoDetectHTMLEditor();
    static QString GetAutoDetectTextEditor();
    static QString GetAutoDetectAcrobatReader();
    // The first run's search for the preferred programs is still running.
    bool DetectingPrograms() const { return m_detecting; }
    // The searches of every wizard not yet ended, those of closed wizards too
    // (the program waits for them as it ends).
    static int ProgramSearchesRunning();

signals:
    // The first run's search has filled the program boxes it found.
    void ProgramsDetected();

public:

    // The document-type list of the Documents tab, 43 entries.
    static QStringList DocumentTypes();
    static bool IsDocumentKind(const QString& entry);

    // Buttons (the dialog's own handlers, also for tests).
    void ClickOK();
    void ClickCancel();
    void CommandClick(int index); // qvcmd(index)
    void SelectTab(int tab);      // 1 to 6
    int SelectedTab() const;

    std::map<int, QvText3*> qvtxt;
    std::map<int, QvTextMultiline3*> qvtxtm;
    std::map<int, QvChk3*> qvchk;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QWidget*> fra;
    std::map<int, QPushButton*> cmd;
    QTabBar* ts = nullptr;

    // The state file of the dialog in the data folder.
    static inline const QString kStateFile = QStringLiteral("QuorvUserSettings.tmp");

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void LoadSettings();
    bool ValidateUserSettings();
    bool ValidateProgramPath(const QString& kind, QvText3* box);
    bool SaveUserSettings();
    void DropOptionChanges();
    void CountryChanged();
    void DocumentTypeChanged();
    void CheckClick(int index);
    void EnableDocumentOptionBoxes(bool enabled);
    void SetDocumentOptionBoxes(const bool values[6]);
    void RestoreDefaultDocumentOptions();
    void SelectRemoteProgramFolder();
    void AutoDetectPreferredPrograms(const QString& kind);
    void StartProgramDetection();
    // A detected program into its box; "before" was the box's text when the search began.
    void ApplyDetectedProgram(int box, const QString& found, const QString& before);
    void WriteStateFile();
    // Ends the rollover of every program control but the source's (by TabIndex).
    void EndOtherRollovers(QWidget* source);
    // Which controls end the others' rollovers (on focus, on mouse moves) and
    // which answer What's This.
    void WireRollovers();
    void WatchRollover(QWidget* control, bool onFocus, bool onMouseMove);

    struct RolloverWatch {
        QWidget* source;
        bool focus, move;
    };
    std::map<QObject*, RolloverWatch> m_watched;
    bool mbLoading = false;
    bool m_loaded = true;
    // The stored options as last read (at opening, the session's): put back on leaving.
    QString m_storedOptions;
    // The option boxes whose stored value could not be read, left greyed.
    QList<QWidget*> m_unread;
    bool m_detecting = false;
    bool m_stateWritten = false;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
    // A country change's refit waiting for the layouts, and what the user gave
    // the dialog beyond its layout's size before the change.
    bool m_countryRefitPending = false;
    QSize m_addedToLayoutSize;
};
