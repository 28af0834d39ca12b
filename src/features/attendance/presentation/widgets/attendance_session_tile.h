#pragma once

#include "features/attendance/domain/attendance_scan_resolution.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quorvi {

/// One lesson: a person or group icon, the group name (or "Private") and
/// its time range; on the end side a status label, or, when selectable, a
/// round marker filled while selected.
class AttendanceSessionTile final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    std::optional<QString> statusLabel;
    bool selectable = false;
    bool selected = false;
    std::function<void()> onTap;
  };

  AttendanceSessionTile(AttendanceScanSession session, Options options, QWidget* parent = nullptr);

  [[nodiscard]] const AttendanceScanSession& session() const { return session_; }
  [[nodiscard]] bool isSelected() const { return options_.selected; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString timeRange() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {160, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  AttendanceScanSession session_;
  Options options_;
};

}  // namespace quorvi
