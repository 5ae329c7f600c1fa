#pragma once
// System queries. Paths use "/" and carry no trailing separator.
#include <QString>

namespace vb {

// The data folder: $QUORV_DATA_DIR when set, else the user's XDG data home
// plus "/Quorvane". Never the program folder.
QString DataFolder();
// The program folder: $QUORV_PROGRAM_DIR when set, else the folder of the
// running executable.
QString ProgramFolder();
// The account's full name from the password database, else the user name; "" when neither.
QString RegisteredOwner();
// The user's locale name ("en_US") and its decimal separator.
QString UserLocaleName();
QString UserDecimalSeparator();
QString TempFolder();
// Operating system version as "major.minor" (the kernel's).
QString OSVersion();

} // namespace vb
