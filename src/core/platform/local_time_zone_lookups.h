#pragma once

namespace quorvi {

/// Makes local-time conversions cheap for the rest of the process. With TZ
/// unset, the C library looks at the system zone file again on every
/// conversion, and every date read from the database is one. Pointing TZ at
/// that same file keeps the zone and its rules; a change of the system zone
/// then applies from the next start. Does nothing when TZ is already set or
/// the platform keeps its zone elsewhere.
void pinLocalTimeZoneLookups();

}  // namespace quorvi
