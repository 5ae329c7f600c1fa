#pragma once
// A household of years of records for timing the program on realistic data:
// the Master, assistants (some inactive), a routine library, preferred
// schedules, a day schedule for every day with the Work Journal rows its visits
// made, weekly pay checks posted through the program's own posting code, and
// saved documents in the data folder. The same options give the same file.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvbench {

struct HouseholdOptions {
    int years = 10;
    int assistants = 10;
    uint32_t seed = 1;
    int documents = 1000;
};

// What the generator made, for the commands that need a name or a day.
struct Household {
    QDate first;               // the first scheduled day
    QDate last;                // the last scheduled day ("today" of the benchmark)
    QStringList active;        // active assistants' friendly names
    QStringList inactive;      // inactive ones
    QStringList routines;      // the routine library's names
    QStringList categories;    // its categories
    QDate busyDay;             // a day with four visits
    int scheduleDays = 0;      // Routine Schedule rows
    int journalRows = 0;       // Work Journal rows
    int checks = 0;            // Payment Journal rows
    int documents = 0;         // files written under the data folder
    QString documentWord;      // a word found in about one document in ten
};

// The last day of every generated household: fixed so that a seed always
// gives the same file.
QDate LastDay();

// Sets up the session globals for the program folder (where the federal tax
// template is) and the data folder, and the clock at the household's last day.
void UseFolders(const QString& programFolder, const QString& dataFolder);

// Writes a new data file "Quorv.dat" in the data folder (replacing one there)
// and the documents. Needs UseFolders first. Throws on a failed write.
Household GenerateHousehold(const QString& dataFolder, const HouseholdOptions& options);

// The household a data file holds, read back from it (names, days, counts).
Household DescribeHousehold(const QString& dataFolder);

// Opens the data file as the session does and points the session's
// recordsets at it; CloseSession releases them.
void OpenSession(const QString& dataFolder);
void CloseSession();

} // namespace quorvbench
