#pragma once
// Errors carry a number and a description, as the program's messages show
// them ("Number: " and the number). Keep the numbers the rest of the program
// relies on: 3021 no current record, 3024 file not found, 13 type mismatch...
#include <QString>
#include <stdexcept>

namespace vb {

enum ErrorNumber : int {
    errInvalidProcedureCall = 5,
    errOverflow = 6,
    errDivisionByZero = 11,
    errSubscriptOutOfRange = 9,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errFileAlreadyOpen = 55,
    errFileAlreadyExists = 58,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidUseOfNull = 94,
    errInvalidPatternString = 93,
    // Data-access errors.
    errNoCurrentRecord = 3021,
    errDataFileNotFound = 3024,
    errNotADatabase = 3343,  // damaged or unrecognised data file
    errWrongPassword = 3031, // "Not a valid password."
    errItemNotFound = 3265,
    errUpdateWithoutEdit = 3020,
    errFileLocked = 3045,
    errSql = 3061,
};

class VBError : public std::runtime_error {
public:
    VBError(int number, const QString& description, const QString& source = QString())
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};

} // namespace vb
