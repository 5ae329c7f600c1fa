#pragma once
// The program-wide options kept in the one `Master` row: the named options of
// `additional_options` (clsAppOptions) and the assistant permission flags
// (MasterOptions).
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// Eight of the ten yes/no columns of `Master`, copied at session start.
struct MasterOptions {
    bool option_1 = false;  // see other assistants on the Routine Calendar
    bool option_2 = false;  // see other assistants' day and monthly schedules
    bool option_3 = false;  // search other assistants' routine history
    bool option_4 = false;  // view other assistants' time sheet
    bool option_5 = false;  // view other assistants' personal, contact information
    bool option_6 = false;  // view own notes and the date of the last pay raise
    bool option_9 = false;  // allow one assistant to fill in for another
    bool option_10 = false; // allow assistants to modify the routine schedule
};

// Named options stored as the option text: name and value, each followed by a
// backtick. Names compare exactly, with case; options keep the order in which
// they were first added.
class clsAppOptions {
public:
    // The option text of every option, in order.
    QString GetMemoFieldData();
    // Replaces all options by those of the option text; a blank text loads the defaults.
    void Init(const QString& strMemoFieldData);
    // Sets the value, appending the option when it is new.
    void SetProperty(const QString& name, const vb::Variant& varValue);
    // The value, or Empty when there is no such option.
    vb::Variant GetProperty(const QString& strKey);
    // The value read as a yes/no: "True" (or a true flag) is true, anything else false.
    bool IsTrue(const QString& strKey);

private:
    void EnsureLoaded();
    std::optional<QList<QPair<QString, vb::Variant>>> dicProperties;
};

namespace modMain {

extern MasterOptions gudtOptions; // all false until session start
extern clsAppOptions gAppOptions; // loads the defaults on first use

// The default options file in the program folder.
inline const QString kDefaultOptionsFileName = QStringLiteral("qvdefpref.dll");

// An option's value as a yes/no: a true flag or the text "True" (any case).
bool OptionIsTrue(const vb::Variant& value);

} // namespace modMain

namespace modDataOps {

// The eight flags of the current row of `grcsMaster` (of the given recordset);
// all false when they cannot be read.
MasterOptions ReadMasterOptions();
MasterOptions ReadMasterOptions(dao::Recordset& rcsMaster);

} // namespace modDataOps
