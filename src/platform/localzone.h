#pragma once
// The local time zone, read once per process.

namespace vb {

// Without TZ the C library looks at /etc/localtime again at every conversion
// to or from local time (a file status check for each date a list shows); TZ
// naming that same file lets it keep the zone it has read. A TZ the user set is
// left alone. Call at the very start of a program, before any thread starts.
void KeepLocalTimeZoneLoaded();

} // namespace vb
