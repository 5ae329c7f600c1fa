/*
 * Fills a dialog's path box from a file chooser or empties it after a question, and sets the tool
 * tips of the tax reference buttons. The box may be a QvText3 or a QLineEdit; the public overloads
 * wrap either in a PathBox, so SelectInto and ClearPath hold the logic once. Choosing and clearing
 * change just the controls, so storing the path is left to the caller.
 */
#include "shell/preferredprograms.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "core/validation.h"
#include "documents/taxreferences.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <functional>
#include <QStringList>

namespace modFileIO {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString ChooseFile(QWidget* owner, const QString& title, const QString& folder, const QString& filter,
                   int filterIndex) {
    QFileDialog dialog(owner, title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Keeps the user from renaming or deleting files inside the Qt dialog.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    const QStringList parts = filter.split('|');
    // Captions and patterns come in pairs, and a caption left without a pattern is dropped. Qt
    // wants the patterns in brackets with spaces between: "Hyper Text (*.htm);*.html" with
    // "*.htm;*.html" becomes "Hyper Text (*.htm *.html)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Programs here carry no extension: the executable filter shows every file.
        const QString pattern = parts[i + 1] == "*.exe" ? QStringLiteral("*") : QString(parts[i + 1]).replace(';', ' ');
        filters << parts[i].section('(', 0, 0).trimmed() + " (" + pattern + ")";
    }
    dialog.setNameFilters(filters);
    if (filterIndex >= 0 && filterIndex < filters.size())
        dialog.selectNameFilter(filters[filterIndex]);
    if (vb::ShowModal(&dialog, owner) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

namespace {

// A path box of either kind, read and written through its text.
struct PathBox {
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
};

void SelectInto(QWidget* form, const QString& kind, const PathBox& box, bool documentsMode) {
    QString folder = box.text();
    if (modValidation::IsBlank(folder))
        folder = documentsMode ? QDir::homePath() : QStringLiteral("/usr/bin");
    const QString filter =
        documentsMode ? QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf|Word Document(*.doc)|*.doc|Rich Text "
                                       "(*.rtf)|*.rtf|Hyper Text (*.htm);*.html|*.htm;*.html|Plain Text (*.txt)|*.txt")
                      : QStringLiteral("All Files (*.*)|*.*|Executable Files (*.exe)|*.exe");
    // The start filter is PDF for documents (0) and the executable filter for programs (1), which
    // ChooseFile widens to every file.
    const QString file = ChooseFile(form, "Select Preferred " + kind, folder, filter, documentsMode ? 0 : 1);
    if (!file.isEmpty())
        box.setText(file);
}

// flagBox may be null. It is unticked together with the path, and an answer other than Yes leaves
// both as they were.
void ClearPath(const QString& kind, const PathBox& box, QvChk3* flagBox) {
    if (modValidation::IsBlank(box.text()))
        return;
    if (vb::MsgBox("Confirm clear path to preferred   " + kCrLf + kind + "." + kCrLf + kCrLf +
                       "Are you sure you want to delete the   " + kCrLf + "path to your preferred " + kind + "?" +
                       kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    box.setText(QString());
    if (flagBox)
        flagBox->setValue(false);
}

// The closures hold the bare pointer, so a PathBox must not outlive its control; here each one
// lasts for a single call.
PathBox Box(QvText3* t) {
    return {[t] { return t->Text(); }, [t](const QString& v) { t->setText(v); }};
}
PathBox Box(QLineEdit* t) {
    return {[t] { return t->text(); }, [t](const QString& v) { t->setText(v); }};
}

} // namespace

void SelectPreferredProgram(QWidget* form, const QString& kind, QvText3* pathBox, bool documentsMode) {
    SelectInto(form, kind, Box(pathBox), documentsMode);
}

void SelectPreferredProgram(QWidget* form, const QString& kind, QLineEdit* pathBox, bool documentsMode) {
    SelectInto(form, kind, Box(pathBox), documentsMode);
}

void ClearPreferredProgramPath(QWidget*, const QString& kind, QvText3* pathBox, QvChk3* flagBox) {
    ClearPath(kind, Box(pathBox), flagBox);
}

void ClearPreferredProgramPath(QWidget*, const QString& kind, QLineEdit* pathBox, QvChk3* flagBox) {
    ClearPath(kind, Box(pathBox), flagBox);
}

void SetTaxReferenceToolTips(QWidget* form) {
    // Buttons 1001 to 1004 pair with references 1 to 4, and a form may have just some of them. The
    // tips show the settings as they are now, so a changed reference needs another call.
    for (int n = 1; n <= 4; ++n) {
        auto* button = form->findChild<QvCmd3*>(QString("qvcmd(%1)").arg(1000 + n));
        if (!button)
            continue;
        button->setForeColor(0x00FFFFFF);
        button->setToolTip(GetTaxReferenceToolTip(vb::GetSetting(TaxReferenceKey(n))));
    }
}

} // namespace modFileIO
