#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quorvi {

/// The three modes of the weekly views, in their order.
enum class WeeklyScheduleViewMode { days, grid, byClass };

/// The segmented switch of the weekly view's modes: equal segments, the
/// current one raised with its label bold in the primary colour; the
/// highlight moves over 200 ms. A press reports its mode, the current one
/// included.
class WeeklyViewModeSwitch final : public QWidget {
  Q_OBJECT
public:
  WeeklyViewModeSwitch(WeeklyScheduleViewMode current, QStringList labels,
                       std::function<void(WeeklyScheduleViewMode)> onChosen, QWidget* parent = nullptr);

  [[nodiscard]] WeeklyScheduleViewMode current() const { return current_; }
  void setCurrent(WeeklyScheduleViewMode mode);
  /// The segment of a mode, mirrored right to left.
  [[nodiscard]] QRectF segmentRect(WeeklyScheduleViewMode mode) const;
  /// Presses the segment of `mode`, as a tap would.
  void choose(WeeklyScheduleViewMode mode);

  [[nodiscard]] QSize sizeHint() const override { return {360, 48}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  WeeklyScheduleViewMode current_;
  QStringList labels_;
  std::function<void(WeeklyScheduleViewMode)> onChosen_;
  qreal highlight_ = 0;
  QVariantAnimation* slide_ = nullptr;
};

}  // namespace quorvi
