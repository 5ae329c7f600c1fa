#pragma once
// Contact texts of a person row (`Master`, `Assistants` or `Contacts`): names,
// address block, city line, e-mail and telephone lines. The recordset is read
// on its current row and neither moved nor changed. A blank field is left out;
// a field without a value (Null) counts as empty. United States formatting
// applies when `country` is "United States" in any letter case. With
// addLineBreak set, a result that is not blank ends with one CR LF.
#include "platform/dao/dao.h"
#include <QString>

namespace modDataOps {

QString FormatFullName(const dao::Recordset& rcs, bool addLineBreak);
QString FormatLastFirstName(const dao::Recordset& rcs, bool addLineBreak);
QString FormatAddress(const dao::Recordset& rcs, bool addLineBreak);
QString FormatCityStateZip(const dao::Recordset& rcs, bool addLineBreak);
QString FormatEmailLine(const dao::Recordset& rcs, bool addLineBreak);
QString FormatDayPhoneLine(const dao::Recordset& rcs, bool addLineBreak);
QString FormatNightPhoneLine(const dao::Recordset& rcs, bool addLineBreak);
QString FormatEmergencyPhoneLine(const dao::Recordset& rcs, bool addLineBreak);

} // namespace modDataOps
