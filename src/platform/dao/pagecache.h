#pragma once
// The page cache of every connection to a data file.

namespace dao {

// In KiB. Every page read is decrypted: a cache that holds years of records
// keeps lists and statements from decrypting the same pages again on every
// command.
inline constexpr int kPageCacheKiB = 32768;

} // namespace dao
