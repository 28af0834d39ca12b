/*
 * Narrows a scan resolution to the lesson that can be marked straight away, giving up at the first
 * check that fails.
 */
#include "features/attendance/presentation/widgets/usb_auto_record_session.h"

namespace quorvi {

std::optional<AttendanceScanSession> usbAutoRecordSession(const AttendanceScanResolution& resolution) {
  if (resolution.type != AttendanceScanResolutionType::activeSession) return std::nullopt;
  // The presence test comes first because the status is read through primary.
  if (!resolution.primary || resolution.primary->attendanceStatus.has_value()) return std::nullopt;
  return resolution.primary;
}

}  // namespace quorvi
