#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"

#include <optional>

namespace quorvi {

/// The lesson a USB scan marks without a tap: the primary lesson of an
/// active-lesson resolution that has no attendance status yet; none
/// otherwise.
[[nodiscard]] std::optional<AttendanceScanSession> usbAutoRecordSession(const AttendanceScanResolution& resolution);

}  // namespace quorvi
