#pragma once
// The page cache of every connection to a data file.

namespace dao {

// In KiB. Every page read is decrypted: a cache that holds years of records
// keeps lists and statements from decrypting the same pages again on every
// command.
inline constexpr int kPageCacheKiB = 32768;

// In KiB, for a connection that reads the file once and closes: a whole-file
// check or copy would otherwise fill the large cache with pages nobody reads
// again, beside the session's own.
inline constexpr int kPassingPageCacheKiB = 2000;

} // namespace dao
