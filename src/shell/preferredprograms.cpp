#include "shell/preferredprograms.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "core/globals.h"
#include "core/validation.h"
#include "documents/taxreferences.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/ui/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

namespace modFileIO {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString ChooseFile(QWidget* owner, const QString& title, const QString& folder, const QString& filter,
                   int filterIndex) {
    QFileDialog dialog(owner, title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    const QStringList parts = filter.split('|');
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

void SelectPreferredProgram(QWidget* form, const QString& kind, QLineEdit* pathBox, bool documentsMode) {
    QString folder = pathBox->text();
    if (modValidation::IsBlank(folder))
        folder = documentsMode ? QDir::homePath() : QStringLiteral("/usr/bin");
    const QString filter =
        documentsMode ? QStringLiteral("Adobe Acrobat (*.pdf)|*.pdf|Word Document(*.doc)|*.doc|Rich Text "
                                       "(*.rtf)|*.rtf|Hyper Text (*.htm);*.html|*.htm;*.html|Plain Text (*.txt)|*.txt")
                      : QStringLiteral("All Files (*.*)|*.*|Executable Files (*.exe)|*.exe");
    const QString file = ChooseFile(form, "Select Preferred " + kind, folder, filter, documentsMode ? 0 : 1);
    if (!file.isEmpty())
        pathBox->setText(file);
}

void ClearPreferredProgramPath(QWidget*, const QString& kind, QLineEdit* pathBox, QvChk3* flagBox) {
    if (modValidation::IsBlank(pathBox->text()))
        return;
    if (vb::MsgBox("Confirm clear path to preferred   " + kCrLf + kind + "." + kCrLf + kCrLf +
                       "Are you sure you want to delete the   " + kCrLf + "path to your preferred " + kind + "?" +
                       kCrLf + kCrLf,
                   vb::vbYesNo | vb::vbQuestion) != vb::vbYes)
        return;
    pathBox->clear();
    if (flagBox)
        flagBox->setValue(false);
}

void SetTaxReferenceToolTips(QWidget* form) {
    for (int n = 1; n <= 4; ++n) {
        auto* button = form->findChild<QvCmd3*>(QString("qvcmd(%1)").arg(1000 + n));
        if (!button)
            continue;
        button->setForeColor(0x00FFFFFF);
        button->setToolTip(GetTaxReferenceToolTip(vb::GetSetting(TaxReferenceKey(n))));
    }
}

} // namespace modFileIO
