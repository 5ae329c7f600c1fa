#pragma once
// The general pattern machinery of Format alone, past the direct writers of the
// plain patterns ("m/d/yyyy", two-decimal currency): tests hold the two together.
#include "platform/variant.h"

namespace vb::detail {

QString FormatDateByPattern(Date d, const QString& pattern);
QString FormatCurrencyByPattern(Currency amount, int decimals);

} // namespace vb::detail
