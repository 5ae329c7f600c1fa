/*
 * Keeps the program's named options as an ordered list of pairs that is read from and written to
 * one backtick-separated text, and copies the assistant permission flags out of a recordset row.
 * Init fills the list; any other access to an unfilled list first runs Init with a blank text,
 * which builds the defaults. One of those defaults is taken from gudtOptions at that moment, so
 * flags set later do not change it. Setting an option changes memory only, and GetMemoFieldData
 * gives the text to be stored.
 */
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/errorlog.h"
#include "core/folders.h"
#include "core/textfiles.h"
#include "core/validation.h"

namespace modMain {

MasterOptions gudtOptions;
clsAppOptions gAppOptions;

// Only a Boolean and a string are looked at, so a number is false even when it is 1 or -1. The
// text is not trimmed: "TRUE" is true, " True" is not.
bool OptionIsTrue(const vb::Variant& value) {
    try {
        if (value.varType() == vb::vbBoolean)
            return value.toBool();
        if (value.varType() == vb::vbString)
            return value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    } catch (...) {
        modFileIO::LogCaught();
    }
    return false;
}

} // namespace modMain

namespace {

const QChar kTick = QLatin1Char('`');

// Booleans are written as fixed words, which OptionIsTrue recognises when they come back as
// strings. A value that fails to convert becomes an empty text, so its name keeps a partner in the
// stored text.
QString ValueText(const vb::Variant& value) {
    try {
        if (value.varType() == vb::vbBoolean)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toDisplayString();
    } catch (...) {
        modFileIO::LogCaught();
        return QString();
    }
}

QString ReadDefaultOptionsFile() {
    return modFileIO::ReadTextFile(modMain::gstrProgramPath + "/" + modMain::kDefaultOptionsFileName);
}

} // namespace

void clsAppOptions::Init(const QString& strMemoFieldData) {
    QString text = strMemoFieldData;
    if (modValidation::IsBlank(text)) {
        // The built-in defaults, then the default options file as it stands:
        // its pairs are read only when its text begins with a backtick.
        text = QStringLiteral("AllowAssistantsToModifyMasterRoutinesList") + kTick +
               (modMain::gudtOptions.option_10 ? "True" : "False") + kTick + "RequireTimeSheetEntryAtLogoff" + kTick +
               "True" + kTick + "RecallDialogState" + kTick + "True" + ReadDefaultOptionsFile();
    }
    // Drops the former options and also marks the list as loaded, so a text without a single pair
    // leaves an empty list and EnsureLoaded does not bring in the defaults.
    dicProperties.emplace();
    QStringList items = text.split(kTick);
    // The empty item after a final backtick is no value: a name left before it has no partner.
    if (text.endsWith(kTick))
        items.removeLast();
    // Names sit at even places and values at odd ones. "A`1`B`" leaves A, 1, B after the removal
    // above and yields only A = 1; "A``" yields A with an empty value.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString& name = items.at(i);
        bool present = false;
        for (const auto& option : *dicProperties)
            if (option.first == name) {
                present = true;
                break;
            }
        // The first value of a name wins.
        if (!present)
            dicProperties->append({name, vb::Variant(items.at(i + 1))});
    }
}

void clsAppOptions::EnsureLoaded() {
    if (!dicProperties)
        Init(QString());
}

QString clsAppOptions::GetMemoFieldData() {
    EnsureLoaded();
    QString text;
    for (const auto& option : *dicProperties)
        text += option.first + kTick + ValueText(option.second) + kTick;
    return text;
}

// Overwriting in place keeps the option's position in the stored text. The value keeps its type
// here, but is a string once it has gone through the text and Init.
void clsAppOptions::SetProperty(const QString& name, const vb::Variant& varValue) {
    EnsureLoaded();
    for (auto& option : *dicProperties)
        if (option.first == name) {
            option.second = varValue;
            return;
        }
    dicProperties->append({name, varValue});
}

vb::Variant clsAppOptions::GetProperty(const QString& strKey) {
    EnsureLoaded();
    for (const auto& option : *dicProperties)
        if (option.first == strKey)
            return option.second;
    return vb::Variant();
}

bool clsAppOptions::IsTrue(const QString& strKey) {
    return modMain::OptionIsTrue(GetProperty(strKey));
}

namespace modDataOps {

MasterOptions ReadMasterOptions(dao::Recordset& rcsMaster) {
    MasterOptions options;
    try {
        // Both ends at once mean a recordset without rows, on which MoveFirst would raise an
        // error.
        if (rcsMaster.IsBOF() && rcsMaster.IsEOF())
            return MasterOptions();
        rcsMaster.MoveFirst();
        options.option_1 = rcsMaster.Get("option_1").toBool();
        options.option_2 = rcsMaster.Get("option_2").toBool();
        options.option_3 = rcsMaster.Get("option_3").toBool();
        options.option_4 = rcsMaster.Get("option_4").toBool();
        options.option_5 = rcsMaster.Get("option_5").toBool();
        options.option_6 = rcsMaster.Get("option_6").toBool();
        options.option_9 = rcsMaster.Get("option_9").toBool();
        options.option_10 = rcsMaster.Get("option_10").toBool();
    } catch (...) {
        // One unreadable column discards the flags already copied, so a caller gets the whole row
        // or no permission at all.
        modFileIO::LogCaught();
        return MasterOptions();
    }
    return options;
}

MasterOptions ReadMasterOptions() {
    if (!modMain::grcsMaster)
        return MasterOptions();
    return ReadMasterOptions(*modMain::grcsMaster);
}

} // namespace modDataOps
