#pragma once

#include <QStringView>

namespace quorvi {

/// For which session statuses attendance may be written. Whether the lesson
/// has started is a separate question (SessionTimeWindow::canRecordAt).
class AttendanceWritePolicy final {
public:
  AttendanceWritePolicy() = delete;

  /// True exactly for "scheduled", "attended", "absent" and "excused".
  [[nodiscard]] static bool canWriteForSessionStatus(QStringView status);
};

}  // namespace quorvi
