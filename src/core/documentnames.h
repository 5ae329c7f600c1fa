#pragma once
// The fixed file names of the generated documents, which no saved document may
// take and which the document lists and the remote inbox copy pass over.
#include <QString>
#include <QStringList>

namespace modFileIO {

// True for the fixed file names of the generated documents (ignoring case).
bool IsReservedDocumentName(const QString& fileName);
const QStringList& ReservedDocumentNames();

} // namespace modFileIO
