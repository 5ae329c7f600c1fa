#pragma once
// The job-board import dialog: imports one Nessary Page by screen name, or
// every page a search by kind, country, state and one search field finds. It
// checks the entries, runs the import (recruiting/jobboard) and keeps its
// fields in the state file "QuorvNessaryImport.tmp" between uses.
#include <QDialog>
#include <QString>
#include <map>

class QPushButton;
class QWidget;
class QvCboList3;
class QvCmd3;
class QvLabel3;
class QvOpt3;
class QvText3;
class clsLocIndepHotKeys;

class frmNessaryImport : public QDialog {
    Q_OBJECT
public:
    explicit frmNessaryImport(QWidget* parent = nullptr);
    ~frmNessaryImport() override;

    // "Screen Name" or "Search Results".
    void InitForm(const QString& pMode);
    void RestoreState();
    // Writes the state file; also done when the dialog closes or is destroyed.
    void WriteState();

    bool IsImportedContacts = false;
    // Each request's time limit (tests shorten it).
    int RequestTimeoutMs;

    void ImportPageByScreenName();
    void ImportSearchResults();
    void cbo_Click(int index);
    void qvopt_Click(int index);
    QString Mode() const { return m_mode; }

    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QvText3*> qvtxt;
    std::map<int, QvCboList3*> cbo;
    std::map<int, QvOpt3*> qvopt;
    std::map<int, QvCmd3*> qvcmd;
    std::map<int, QPushButton*> cmd;
    std::map<int, QWidget*> fra;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void SetHeight(int twips);
    // Keeps Close and Help at the bottom.
    void Form_Resize();
    void RunImport(const QString& url, QvLabel3* status);
    QString KindLetter(int comboIndex) const;

    QString m_mode;
    bool m_stateWritten = false;
    bool m_choosing = false;
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};
