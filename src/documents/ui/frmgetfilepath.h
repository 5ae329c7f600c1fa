#pragma once
// The file name and folder dialog: the user picks a folder of the document
// tree (item 0 the caller's own top-level folder, then the folders of
// "Employee Documents") and types a name without extension. OK checks the
// name (no path characters, no dot, not a reserved document name) and that a
// folder is selected; the dialog touches no file. The caller reads Response
// ("OK", "Cancel", or "" when the close box ended it), GetRelativePath,
// GetFileName and the copy box qvchk, which it may hide.
#include "documents/doccommands.h"

#include <QDialog>
#include <QString>
#include <map>

class QGroupBox;
class QPushButton;
class QvChk3;
class QvLabel3;
class QvList3;
class QvText3;
class clsLocIndepHotKeys;

class frmGetFilePath : public QDialog {
    Q_OBJECT
public:
    explicit frmGetFilePath(QWidget* parent = nullptr);
    ~frmGetFilePath() override;

    // Fills the folder list for the root folder, selects the item equal to
    // strPath (ignoring case; item 0 when none is) and puts the name in the box.
    void InitForm(const QString& strRootSubFolder, const QString& strPath, const QString& strFileName);
    // The selected folder item; "" when none is selected.
    QString GetRelativePath() const;
    // The name as typed; "" when it is blank.
    QString GetFileName() const;

    QString Response;
    clsLocIndepHotKeys* LocIndepHK = nullptr;

    QGroupBox* fra = nullptr;
    std::map<int, QvLabel3*> qvlbl; // 400 "&Folder:", 0 "&File Name (Without Extension):"
    QvList3* qvlst = nullptr;
    QvText3* qvtxt = nullptr;
    QvChk3* qvchk = nullptr;
    std::map<int, QPushButton*> cmd; // 0 OK, 1 Cancel

    // Asks through the dialog, shown modally over the main window: the answer
    // of the rename, send and save-as commands.
    static modFileIO::FilePathAnswer Ask(const modFileIO::FilePathRequest& request);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmd_Click(int index);
};

namespace modFileIO {
// Makes the dialog the document commands' way of asking for a name and folder.
void InstallFilePathDialog();
} // namespace modFileIO
