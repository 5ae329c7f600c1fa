/*
 * Starts outside programs for the payroll windows, picking each program from stored settings. A
 * call carries an index: 1000 leads to the calculator, any other index to a reference path whose
 * file extension decides which setting names the program. Settings are read again on each call, so
 * a changed setting takes effect at the next click.
 */
#include "documents/taxreferences.h"

#include "core/programdetect.h"
#include "core/validation.h"
#include "core/textfiles.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/shell.h"

#include <QFileInfo>

namespace modFileIO {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

bool IsProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
} // namespace

// The number comes first in the key: 3 gives "3PathToRef". The range is not checked here.
QString TaxReferenceKey(int n) { return QString::number(n) + QStringLiteral("PathToRef"); }

QString GetShortPath(const QString& path) { return path; }

QString GetCalculatorPath() {
    const QString cached = vb::GetSetting("PathToCalc");
    // The cached path is tested on each call, so a calculator that was removed or moved since is
    // looked for again.
    if (!modValidation::IsBlank(cached) && IsProgram(cached))
        return cached;
    const QString found = modProgramDetect::DetectCalculator();
    // An empty result also replaces the stale path; the next call then finds it blank and detects
    // once more.
    vb::SaveSetting("PathToCalc", found);
    return found;
}

QString GetTaxReferenceToolTip(const QString& path) {
    if (modValidation::IsBlank(path))
        return QStringLiteral("Configure in Tax Settings");
    // Only the part after the last slash is passed on: "/home/tax/form.pdf" becomes "form.pdf".
    return GetFileBaseName(path.section('/', -1));
}

void OpenTaxReference(int index) {
    if (index == 1000) {
        const QString calculator = GetCalculatorPath();
        if (!calculator.isEmpty())
            vb::StartProgram(calculator);
        return;
    }
    // Index 1003 reads "3PathToRef".
    const QString reference = vb::GetSetting(TaxReferenceKey(index - 1000));
    if (modValidation::IsBlank(reference)) {
        vb::MsgBox("Target missing." + kCrLf + kCrLf + "Use the Tax Settings dialog to create   " + kCrLf +
                       "a convenient link to a preferred tax" + kCrLf + "reference source and try " + kCrLf +
                       "again." + kCrLf + kCrLf,
                   vb::vbInformation);
        return;
    }
    // Lower case lets "Form.PDF" match "pdf" below.
    const QString extension = GetFileExtension(reference).toLower();
    QString program, flagKey;
    if (extension == "pdf") {
        program = vb::GetSetting("PathToAcrobat");
        flagKey = "AcrobatUseShortFileName";
    } else if (extension == "rtf" || extension == "doc" || extension == "txt") {
        program = vb::GetSetting("PathToTextEditer");
        flagKey = "TextEditerUseShortFileName";
        const bool flag = vb::GetSetting(flagKey).compare("True", Qt::CaseInsensitive) == 0;
        if (!flag && (program.contains("wordpad", Qt::CaseInsensitive) || program.contains("winword", Qt::CaseInsensitive)))
            vb::SaveSetting(flagKey, "True");
    } else if (extension == "html" || extension == "htm") {
        program = vb::GetSetting("Browser");
        // The blank browser is handled here because the general check further down would end the
        // call without opening anything.
        if (modValidation::IsBlank(program)) {
            vb::ShellOpen(reference);
            return;
        }
    } else {
        return;
    }
    if (modValidation::IsBlank(program))
        return;
    vb::StartProgram(program, {GetShortPath(reference)});
}

} // namespace modFileIO
