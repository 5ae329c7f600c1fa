#pragma once
// Small helpers shared by the document store's own files.
#include <QString>

namespace docstore_detail {

// The data folder joined with a relative path ("Employee Documents/x").
QString DataPath(const QString& relative);

} // namespace docstore_detail
