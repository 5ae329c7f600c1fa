#pragma once
// Spans of minutes as hours rounded to the quarter hour.
#include <cstdint>

namespace modDataOps {

// Minutes past the whole hour: 0-6 drop, 7-22 a quarter, 23-37 a half,
// 38-52 three quarters, 53-59 a full hour. 6 minutes or less (and negative
// spans) give 0.
double MinutesToHours(int32_t minutes);

} // namespace modDataOps
