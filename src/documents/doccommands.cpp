// Show, edit, delete, rename and send saved documents.
#include "documents/doccommands.h"

#include "core/folders.h"
#include "core/validation.h"
#include "documents/fileio.h"
#include "core/errorlog.h"
#include "core/textfiles.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <cstdio>
#include <QByteArray>

namespace modFileIO {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Only joins the parts; the callers test whether the file exists.
QString DocumentPath(const QString& folder, const QString& fileName) {
    return modMain::gstrDataPath + "/" + folder + "/" + fileName;
}

// The program that opens a document when no browser is set, or when the browser or editor that is
// set no longer exists.
QString OpenerPath() { return modMain::gstrProgramPath + "/QuorvUtil"; }

// A setting that was never saved reads as "False". Case is ignored, so "true" counts, while "1"
// does not.
bool SettingTrue(const QString& key) {
    return vb::GetSetting(key, "False").compare("True", Qt::CaseInsensitive) == 0;
}

// This file system has no short (8.3) names: the path itself is used, and
// programs get it as one argument, so blanks do no harm.
QString ShortPathOf(const QString& path) { return path; }

// The folder of a folder list's selection; false when nothing is selected.
bool FolderOfList(const FolderListRef* folderList, QString& folder) {
    // Without a list the folder the caller put in stays as it is and the call succeeds; with one,
    // the selection overwrites it.
    if (!folderList)
        return true;
    // Folder lists count from 0 and report no selection as a negative index, unlike the document
    // lists, whose rows count from 1.
    const int index = folderList->ListIndex();
    if (index < 0)
        return false;
    folder = RelativeFolderOfEntry(folderList->List(index), index);
    return true;
}

void Warn(const QString& text) { vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation); }

// The name dialog checks what the user types, but these routines also take
// answers from elsewhere: a name must stay a plain name, and the folder it goes
// into must lie inside the data folder. Refused with the dialog's own message.
bool IsDocumentPathInside(const QString& folder, const QString& name) {
    // Both paths are cleaned before they are compared, so ".." steps are resolved first: with
    // "/data" as the root, "/data/a/../../x" becomes "/x" and is refused. The "/" added to the
    // root keeps "/data2" from passing as a folder inside "/data".
    const QString root = QDir::cleanPath(modMain::gstrDataPath);
    const QString dir = QDir::cleanPath(folder);
    const bool inside = dir == root || dir.startsWith(root + "/");
    // The last test wants the joined path to stay the same when cleaned, so a name that would
    // change the path is refused.
    if (inside && modValidation::IsValidFileName(name) && QDir::cleanPath(dir + "/" + name) == dir + "/" + name)
        return true;
    Warn(modValidation::InvalidNameCharsText("File Name"));
    return false;
}
void Stop(const QString& text) { vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical); }

// Only builds the text; ShowDocument hands it to Warn. For number 53 the message holds the line
// "53: File not found.".
QString ShowFailure(int number, const QString& description) {
    QString text = "The document could not be displayed.   " + CRLF + CRLF + "An unexpected error occurred." + CRLF +
                   CRLF + QString::number(number) + ": " + description + "." + "   " + CRLF + CRLF;
    return text + "Try again." + CRLF + CRLF;
}

// The one asker that SetFilePathAsker and AskFilePath share. It is created on first use and stays
// empty until one is set.
FilePathAsker& Asker() {
    static FilePathAsker asker;
    return asker;
}

} // namespace

// Opens a saved document in the preferred browser, or with the program of OpenerPath when there is
// none to use. A folder list without a selection ends the call silently; a missing file or a
// program that cannot start ends it with a box. A browser path that no longer exists is reported,
// but the call goes on with the opener.
void ShowDocument(const QString& /*kind*/, const QString& folder, const QString& fileName,
                  const FolderListRef* folderList) {
    QString relative = folder;
    if (!FolderOfList(folderList, relative))
        return;
    QString path = DocumentPath(relative, fileName);
    if (!FileExists(path)) {
        Warn(ShowFailure(53, "File not found"));
        return;
    }
    const QString browser = vb::GetSetting("Browser", "");
    if (SettingTrue("BrowserUseShortFileName"))
        path = ShortPathOf(path);
    QString program = OpenerPath();
    // Having no browser set is a normal case: the branch is empty, so program keeps the opener and
    // no message appears.
    if (modValidation::IsBlank(browser)) {
    } else if (FileExists(browser)) {
        program = browser;
    } else {
        Warn("The path to your preferred web browser   " + CRLF + "is no longer valid." + CRLF + CRLF +
             "Use the User Settings dialog to update   " + CRLF + "the path to your preferred browser and   " + CRLF +
             "try again." + CRLF + CRLF + "The program will attempt to locate" + CRLF + "a browser and continue." +
             CRLF + CRLF);
        // Forgetting the path keeps the warning from coming back with the next document, since a
        // blank setting takes the silent branch above.
        vb::SaveSetting("Browser", "");
    }
    // A start that cannot be made at all names its failure.
    if (const vb::StartProblem problem = vb::ProgramStartProblem(program); problem.number != 0) {
        Warn(ShowFailure(problem.number, problem.description));
        return;
    }
    // The start can still fail after the check above found no problem; a result of 0 shows it.
    if (vb::StartProgram(program, {path}) == 0)
        Warn("Your browser could not be displayed." + CRLF + CRLF + "An unexpected error occurred." + CRLF +
             "Open your browser manually and point   " + CRLF + "to the file." + CRLF + CRLF);
}

// The text is written to path, but ShowDocument builds its own path from folder and fileName, so
// the caller must pass values that name the same file.
void WriteAndShowDocument(const QString& kind, const QString& folder, QString& text, const QString& path,
                          const QString& fileName) {
    // A failed write must not show whatever older file is at that place as
    // the new document; a denied access has already said so in its own box.
    bool deniedShown = false;
    if (!WriteTextFile(text, path, deniedShown)) {
        if (!deniedShown)
            Warn("The document could not be saved." + CRLF + CRLF +
                 "An unexpected error occurred writing the file   " + CRLF + path + CRLF + CRLF +
                 "Check the disk and try again." + CRLF + CRLF);
        return;
    }
    ShowDocument(kind, folder, fileName);
}

// Opens a document in the HTML editor from the settings. With a document list, the key of the
// selected row is the file name and fileName is not used; without one, fileName must be filled. A
// blank editor setting ends the call, whereas ShowDocument goes on without a browser; an editor
// path that no longer exists falls back to OpenerPath.
void EditSavedDocument(const QString& /*kind*/, const QString& folder, const QString& fileName,
                       DocumentListRef* documentList, const FolderListRef* folderList) {
    QString file = fileName;
    if (!documentList) {
        if (modValidation::IsBlank(file)) {
            Warn("Unable to edit document." + CRLF + CRLF + "An unexpected error has occurred.  File not found.   " +
                 CRLF + CRLF + "Edit this file manually or try again." + CRLF + CRLF);
            LogError("Unable to edit document.  modFileIO EditSavedDocument. strFile param is empty.");
            return;
        }
    } else {
        const int row = documentList->SelectedIndex();
        // Rows count from 1, so 0 or less means that nothing is selected. The focus goes back to
        // the list, where the user has to choose.
        if (row <= 0) {
            Warn("Invalid selection." + CRLF + CRLF + "You did not select a document." + CRLF + CRLF +
                 "Select a document and try again.   " + CRLF + CRLF);
            documentList->SetFocus();
            return;
        }
        file = documentList->Key(row);
        if (modValidation::IsBlank(file)) {
            Warn("Unable to edit document." + CRLF + CRLF + "An unexpected error has occurred.  File not found.   " +
                 CRLF + CRLF + "Edit this file manually or try again.   " + CRLF + CRLF);
            LogError("Unable to edit document.  modFileIO EditSavedDocument. SelectedItem.Key is empty.");
            documentList->SetFocus();
            return;
        }
    }
    QString relative = folder;
    if (!FolderOfList(folderList, relative))
        return;
    const QString editor = vb::GetSetting("HTMLEditer", "");
    if (modValidation::IsBlank(editor)) {
        Warn("HTML Editor not specified." + CRLF + CRLF + "You must select an HTML editor before   " + CRLF +
             "you can edit an HTML document." + CRLF + CRLF + "Select User Settings from the File Menu" + CRLF +
             "and specify a preferred HTML editor and" + CRLF + "try again." + CRLF + CRLF);
        return;
    }
    QString path = DocumentPath(relative, file);
    // Tested before the editor path, so a missing document leaves the editor setting alone.
    if (!FileExists(path)) {
        Warn("The HTML editor could not be started.   " + CRLF + CRLF + "An unexpected error occurred.  File" + CRLF +
             "not found." + CRLF + CRLF + "Select User Settings from the File Menu   " + CRLF +
             "to update the path to your HTML editor" + CRLF + "and try again." + CRLF + CRLF);
        LogError("File not found in EditEmployeeDocument in frmMDISchedule.  File: " + path);
        return;
    }
    if (SettingTrue("HTMLEditerUseShortFileName"))
        path = ShortPathOf(path);
    QString program = editor;
    if (!FileExists(editor)) {
        Warn("The path to your HTML editor" + CRLF + "is no longer valid." + CRLF + CRLF +
             "Select User Settings from the File Menu   " + CRLF + "to update the path to your HTML editor and" + CRLF +
             "try again." + CRLF + CRLF);
        // The old path is forgotten and the opener takes over for this call; the next call stops
        // at the message for a blank editor until a new one is chosen.
        vb::SaveSetting("HTMLEditer", "");
        program = OpenerPath();
    }
    // Tests the program finally chosen, be it the editor or the opener that replaced it.
    if (vb::ProgramStartProblem(program).number != 0) {
        Warn("The HTML editor could not be opened.   " + CRLF + CRLF + "An unexpected error occurred." + CRLF +
             "Application execution failure." + CRLF + CRLF + "You must open the file in your HTML   " + CRLF +
             "editor manually or try again." + CRLF + CRLF);
        return;
    }
    if (vb::StartProgram(program, {path}) == 0)
        Stop("Your HTML Editor could not be displayed.   " + CRLF + CRLF + "An unexpected error occurred." + CRLF +
             "You must open the file in your HTML" + CRLF + "editor manually." + CRLF + CRLF);
}

// Deletes a file even when it is marked read-only. A file that was not there to begin with counts
// as deleted.
bool DeleteFileForced(const QString& path) {
    QFileInfo info(path);
    // exists() follows a link and is false when the link's target is missing; isSymLink() still
    // finds such a link, so it goes on to be removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    // Some systems refuse to remove a read-only file, so the owner's write permission is added to
    // those the file has.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    file.remove();
    // The answer comes from the disk, not from the result of remove().
    return !QFileInfo::exists(path);
}

// Returns true only when the file was deleted; a missing selection, a "No" and a failure return
// false. The file name comes from the selected row when there is a list, else from fileName.
// Nothing on the disk or in the list changes before the user has confirmed.
bool DeleteSavedDocument(const QString& kind, const QString& folder, const QString& fileName,
                         DocumentListRef* documentList, const FolderListRef* folderList) {
    QString file = fileName;
    int row = 0;
    if (!documentList) {
        if (modValidation::IsBlank(file)) {
            Stop("Unable to delete document." + CRLF + CRLF + "An unexpected error has occurred.  Data not found.  " +
                 CRLF + CRLF + "Delete this file manually or   " + CRLF + "try again." + CRLF + CRLF);
            LogError("Unable to delete document.  modFileIO DeleteSavedDocument. strFile param is empty.");
            return false;
        }
    } else {
        row = documentList->SelectedIndex();
        if (row <= 0) {
            Stop("Invalid selection." + CRLF + CRLF + "You did not select a document to delete.   " + CRLF + CRLF +
                 "Select a document and try again.  " + CRLF + CRLF);
            // The focus moves only to a list that is on show; a hidden one is left alone.
            if (documentList->IsVisible())
                documentList->SetFocus();
            return false;
        }
        file = documentList->Key(row);
        if (modValidation::IsBlank(file)) {
            Stop("Unable to delete document." + CRLF + CRLF + "An unexpected error has occurred.  Data not found.   " +
                 CRLF + CRLF + "Delete this file manually or  " + CRLF + "try again." + CRLF + CRLF);
            LogError("Unable to delete document.  modFileIO DeleteSavedDocument. SelectedItem.Key is empty.");
            if (documentList->IsVisible())
                documentList->SetFocus();
            return false;
        }
    }
    QString relative = folder;
    if (!FolderOfList(folderList, relative))
        return false;
    const int answer = vb::MsgBox("Confirm delete " + kind.toLower() + CRLF + "document." + CRLF + CRLF +
                                      "Are you sure you want to delete the   " + CRLF + "selected document?" + CRLF +
                                      CRLF + "Note:  The delete cannot be undone." + CRLF + CRLF,
                                  vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1);
    if (answer != vb::vbYes)
        return false;
    // Declared after the question, so it does not exist while the user decides; it then lasts
    // until the method returns.
    vb::BusyPointer busy;
    const QString path = DocumentPath(relative, file);
    // DeleteFileForced would answer true for a missing file, so it is tested here first: the user
    // is told and the row stays.
    if (!FileExists(path)) {
        Stop("File not deleted." + CRLF + CRLF + "An unexpected error occurred.  File" + CRLF + "not found." + CRLF +
             CRLF + "You may delete the file manually   " + CRLF + "or try again." + CRLF + CRLF);
        LogError("File not found in DeleteSavedDocument in modFileIO.  File: " + path);
        return false;
    }
    // The row goes only with the file: a file that stays keeps its row.
    if (!DeleteFileForced(path)) {
        Stop("File not deleted." + CRLF + CRLF + "The file could not be deleted.  It may be" + CRLF +
             "in use by another program, or you may not" + CRLF + "have the rights to delete it." + CRLF + CRLF +
             "Close the program using it and try again." + CRLF + CRLF);
        LogError("Unable to delete file in DeleteSavedDocument in modFileIO.  File: " + path);
        return false;
    }
    // The row was read before the question was shown, so it is compared with the present count
    // before it is used.
    if (documentList && row > 0 && row <= documentList->Count())
        documentList->Remove(row);
    return true;
}

// Removes the first row whose key matches, case ignored; an empty list or a blank key does
// nothing. The search selects the rows it passes, so a key that is not found leaves the last row
// selected.
void RemoveListViewItemByKey(DocumentListRef& documentList, const QString& key) {
    const int count = documentList.Count();
    if (count == 0 || modValidation::IsBlank(key))
        return;
    for (int row = 1; row <= count; ++row) {
        documentList.Select(row);
        if (documentList.Key(row).compare(key, Qt::CaseInsensitive) == 0) {
            // The loop must end with the removal: the rows behind have moved up and count no
            // longer fits the list.
            documentList.Remove(row);
            return;
        }
    }
}

// ---- Rename and send ----

FilePathAsker SetFilePathAsker(FilePathAsker asker) {
    // Hands back the asker it replaces, so that the caller can set it again later.
    FilePathAsker previous = std::move(Asker());
    Asker() = std::move(asker);
    return previous;
}

FilePathAnswer AskFilePath(const FilePathRequest& request) {
    if (Asker())
        return Asker()(request);
    // With no asker set the answer is "Cancel", which the callers treat like a dialog the user
    // closed: nothing is renamed or saved.
    FilePathAnswer answer;
    answer.response = "Cancel";
    return answer;
}

// A coded name has exactly three parts between hyphens, and the first is a type code that has a
// title. If "A" has one, "A-1-Old;Plan.htm" is coded; "Plan.htm" with one part and
// "A-1-2-Plan.htm" with four are not.
bool IsCodedFileName(const QString& fileName) {
    const QStringList parts = fileName.split('-');
    return parts.size() == 3 && !modValidation::IsBlank(parts[0]) && !GetDocumentTypeTitle(parts[0]).isEmpty();
}

// Copies into a temporary file and renames it over the target as the last step, so the target
// holds either its old content or the complete copy. The returns before that step leave automatic
// removal on, and the partial file goes with the QTemporaryFile object.
bool CopyFileReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // Placed in the target's own folder because rename works only within one file system.
    QTemporaryFile temp(QFileInfo(target).absolutePath() + "/.quorv-copy-XXXXXX");
    if (!temp.open())
        return false;
    // Copies in blocks of at most 65536 bytes, so a large file is not held in memory whole. An
    // empty block with an error set is a failed read; a write that takes fewer bytes than the
    // block is a failed write. Both give up the copy.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (temp.write(block) != block.size())
            return false;
    }
    // Brings out a write error that buffering has held back while the target is still untouched.
    if (!temp.flush())
        return false;
    // QTemporaryFile gives access to the owner only, so the source's permissions are copied over.
    // The owner's read and write are added, so the copy of a read-only document can be changed.
    temp.setPermissions(in.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    temp.close();
    // rename(2) replaces an existing (also read-only) target in one step.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // The rename has taken the temporary name away, so the object must no longer try to remove a
    // file by it.
    temp.setAutoRemove(false);
    return true;
}

bool MoveFileReplacing(const QString& source, const QString& target) {
    // A missing source fails here, before the target is touched.
    if (!QFileInfo::exists(source))
        return false;
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // Another file system: a complete copy first, the source goes last.
    if (!CopyFileReplacing(source, target))
        return false;
    if (!DeleteFileForced(source)) {
        DeleteFileForced(target);
        return false;
    }
    return true;
}

// Renames, moves or copies the selected document to the folder and name that the dialog returns.
// The selections are checked first, then come the dialog, the new name, the path checks, the
// overwrite question and the work on the disk, and the list follows last. A return before the disk
// step therefore leaves the files and the list as they were.
void RenameOrSendDocument(const QString& /*kind*/, const QString& rootFolder, FolderListRef& folderList,
                          DocumentListRef& documentList) {
    const int row = documentList.SelectedIndex();
    if (row <= 0) {
        Warn("Invalid file selection." + CRLF + CRLF + "Select a file to rename and try again.   " + CRLF + CRLF);
        if (documentList.IsVisible())
            documentList.SetFocus();
        return;
    }
    const int folderIndex = folderList.ListIndex();
    if (folderIndex < 0) {
        Warn("Invalid folder selection." + CRLF + CRLF + "Select a folder and try again." + CRLF + CRLF);
        if (folderList.IsVisible())
            folderList.SetFocus();
        return;
    }
    const QString key = documentList.Key(row);
    QStringList parts = key.split('-');
    const QString currentItem = folderList.List(folderIndex);
    const bool coded = IsCodedFileName(key);
    QString proposed, extension;
    if (coded) {
        // The third part of a coded name holds semicolons where the user sees blanks, so the
        // dialog is given the readable form. The first two parts are kept and not offered for
        // change.
        proposed = GetFileBaseName(QString(parts[2]).replace(';', ' '));
    } else {
        proposed = GetFileBaseName(key);
        extension = GetFileExtension(key);
    }

    FilePathRequest request;
    request.caption = "Rename/Send to...";
    request.rootFolder = rootFolder;
    request.currentFolder = currentItem;
    request.proposedName = proposed;
    request.showCopyBox = true;
    const FilePathAnswer answer = AskFilePath(request);
    if (answer.response.compare("OK", Qt::CaseInsensitive) != 0)
        return;
    // Decides at the end whether the new row belongs in the list on show.
    const bool sameFolder = answer.relativePath.compare(currentItem, Qt::CaseInsensitive) == 0;
    // An empty text stands for the root folder, which lies directly below the data folder; other
    // choices lie below "Employee Documents".
    const QString chosen =
        answer.relativePath.compare(rootFolder, Qt::CaseInsensitive) == 0 ? QString() : answer.relativePath;

    QString newFile;
    if (coded) {
        // With "A-1-Old;Plan.htm" and the answer "New Plan", the third part becomes "New;Plan" and
        // the file "A-1-New;Plan.htm". The old extension went with the replaced part, so ".htm" is
        // added again.
        parts[2] = QString(answer.fileName).replace(' ', ';');
        newFile = parts.join('-') + ".htm";
    } else {
        newFile = answer.fileName + "." + extension.toLower();
    }
    const QString destinationFolder = chosen.isEmpty() ? modMain::gstrDataPath + "/" + rootFolder
                                                       : modMain::gstrDataPath + "/Employee Documents/" + chosen;
    // Checks the name as the user typed it, before the disk is touched.
    if (!IsDocumentPathInside(destinationFolder, answer.fileName))
        return;
    const QString destination = destinationFolder + "/" + newFile;
    const QString source = DocumentPath(RelativeFolderOfEntry(currentItem, folderIndex), key);

    const QString invalid = "Invalid file name or folder." + CRLF + CRLF +
                            "To rename or move a file, you must select a   " + CRLF +
                            "file name or folder different from the original.   " + CRLF + CRLF +
                            "Select a different file name or folder" + CRLF + "and try again." + CRLF + CRLF;
    // Case is ignored, so changing only "plan" to "Plan" is refused as the same file. A source
    // that is no longer on the disk gets the same box.
    if (destination.compare(source, Qt::CaseInsensitive) == 0 || !FileExists(source)) {
        Warn(invalid);
        return;
    }
    // Read now because a moved source cannot be asked afterwards. The new row shows this time, for
    // a copy as well.
    const QDateTime changed = QFileInfo(source).lastModified();
    if (QFileInfo::exists(destination)) {
        const int overwrite = vb::MsgBox("Confirm overwrite file." + CRLF + CRLF +
                                             "The new file already exists.  Do you want to  " + CRLF +
                                             "overwrite the existing file?" + CRLF + CRLF,
                                         vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1);
        if (overwrite != vb::vbYes)
            return;
    }
    // The old destination is replaced only by a complete new file; a failed
    // copy or move is reported and the lists stay as the disk is.
    const bool done = answer.copy ? CopyFileReplacing(source, destination) : MoveFileReplacing(source, destination);
    if (!done) {
        Warn("The file could not be " + QString(answer.copy ? "copied" : "moved") + "." + CRLF + CRLF +
             "The destination folder may be missing, the file may be   " + CRLF +
             "in use, or you may not have the rights to change it." + CRLF + CRLF + "Nothing was changed." + CRLF +
             CRLF);
        return;
    }
    // The old row goes first, while its number still holds; the changes to the list below move
    // rows. A copy leaves its source in place, so that row stays.
    if (!answer.copy)
        documentList.Remove(row);
    // Only a document that stays in the selected folder gets a new row; one sent elsewhere is not
    // part of this list.
    if (sameFolder) {
        // A replaced row of the same name must not show twice.
        RemoveListViewItemByKey(documentList, newFile);
        if (coded) {
            // The key stays the coded file name, while the text shown has its semicolons turned
            // back into blanks.
            documentList.AddEntry(newFile, QString(parts[2]).replace(';', ' ') + ".htm",
                                  {GetDocumentTypeTitle(parts[0]), QLocale().toString(changed, QLocale::ShortFormat)});
        } else {
            documentList.AddEntry(newFile, answer.fileName,
                                  {extension.toUpper(), changed.toString("M/d/yy h:mm AP")});
        }
    }
}

} // namespace modFileIO

namespace modFileIO {

// Finds a name, without the extension, that no .htm file in the folder has yet. A short ending
// after the last hyphen is taken off first, so that numbers do not pile up: "Report-2" starts
// again from "Report" and, if Report.htm exists, tries "Report-1", "Report-2" and so on.
// "Report-2024" keeps its ending, which is longer than two characters.
QString UniqueDocumentName(const QString& folder, const QString& fileName) {
    QString base = fileName;
    const int dash = base.lastIndexOf('-');
    if (dash >= 0 && base.size() - dash - 1 <= 2)
        base.truncate(dash);
    const QString dir = modMain::gstrDataPath + "/" + folder + "/";
    QString candidate = base;
    for (int n = 1; QFileInfo::exists(dir + candidate + ".htm"); ++n)
        candidate = base + "-" + QString::number(n);
    return candidate;
}

// Returns three texts in each case: the folder, the file name, and "True" or "False" for a copy.
// An answer other than "OK" gives three empty ones, so a caller can index the list without testing
// its size and read a blank folder as a cancel.
QStringList PromptForFilePath(const QString& rootFolder, const QString& folder, const QString& fileName,
                              bool showCopyBox) {
    FilePathRequest request;
    request.rootFolder = rootFolder;
    request.currentFolder = folder;
    // The dialog proposes only a name it takes itself.
    request.proposedName = UniqueDocumentName(folder, modValidation::ProposedFileName(fileName));
    request.showCopyBox = showCopyBox;
    const FilePathAnswer answer = AskFilePath(request);
    if (answer.response.compare("OK", Qt::CaseInsensitive) != 0)
        return {QString(), QString(), QString()};
    return {answer.relativePath, answer.fileName, answer.copy ? "True" : "False"};
}

// Asks for a place and writes the text there as an .htm file. The result 0 means only that the
// folder or the text was blank; 1 covers the rest, a cancel, a refused name and a failed write
// included. A caller can tell a saved document by its text, which is emptied only on success.
int SaveDocumentAs(const QString& folder, const QString& fileName, QString& text, DocumentListRef* documentList,
                   bool sameFolder) {
    if (modValidation::IsBlank(folder) || modValidation::IsBlank(text))
        return 0;
    EnsureDataFolder(folder);
    QStringList chosen;
    QString target, name, path;
    // Ends with a path that is free or that the user agreed to overwrite. Answering "No" to the
    // overwrite opens the dialog again.
    for (;;) {
        chosen = PromptForFilePath(folder, folder, fileName, false);
        if (modValidation::IsBlank(chosen[0]))
            return 1;
        target = chosen[0].compare(folder, Qt::CaseInsensitive) == 0 ? folder : "Employee Documents/" + chosen[0];
        name = chosen[1] + ".htm";
        // Comes before EnsureDataFolder, so that a refused answer leaves no new folder behind.
        if (!IsDocumentPathInside(modMain::gstrDataPath + "/" + target, chosen[1]))
            return 1;
        EnsureDataFolder(target);
        path = modMain::gstrDataPath + "/" + target + "/" + name;
        if (!QFileInfo::exists(path))
            break;
        const int overwrite =
            vb::MsgBox("Overwrite file?" + CRLF + CRLF + "The file already exists.  Do you want to   " + CRLF +
                           "overwrite the current file?" + CRLF + CRLF,
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton1);
        if (overwrite == vb::vbYes)
            break;
    }
    // The old file is replaced only once the new one is complete.
    const DocumentMeta meta = ParseDocumentMetaTags(text);
    // A denied access has already said so in its own box: one message, not two.
    bool deniedShown = false;
    if (!WriteTextFile(text, path, deniedShown)) {
        if (!deniedShown)
            Warn("The document could not be saved." + CRLF + CRLF + "An unexpected error occurred writing the file   " +
                 CRLF + path + CRLF + CRLF + "Check the disk and try again." + CRLF + CRLF);
        return 1;
    }
    // With sameFolder set, the row is added only when the document went into the folder first
    // asked for; without it, a document saved in another folder gets a row too.
    if (documentList && (!sameFolder || chosen[0].compare(folder, Qt::CaseInsensitive) == 0)) {
        // An overwritten document may already have a row, which would otherwise show twice.
        RemoveListViewItemByKey(*documentList, name);
        documentList->AddEntry(name, name, {GetDocumentTypeTitle(meta.typeCode), meta.date});
    }
    text.clear();
    return 1;
}

// Runs SaveDocumentAs and then repeats the caller's search. The search also runs after a cancel or
// a failed write, since those return 1 as well; only a blank folder or text leads to the log
// entry.
void SaveDocumentAsPrompt(const QString& fileName, const QString& folder, QString& text,
                          DocumentListRef* documentList, bool sameFolder,
                          const std::function<void()>& doPreviousSearch) {
    const int result = SaveDocumentAs(folder, fileName, text, documentList, sameFolder);
    // Clears the text whatever the outcome, whereas SaveDocumentAs keeps it after a failure; a
    // caller that wants to try again needs its own copy.
    text.clear();
    if (result != 0) {
        // Calling an empty std::function throws, so a caller without a search to repeat may pass
        // an empty one.
        if (doPreviousSearch)
            doPreviousSearch();
    } else {
        LogError("SaveDocumentAsPrompt failed when SaveDocumentAsPrompt was unsuccessful.");
    }
}

} // namespace modFileIO
