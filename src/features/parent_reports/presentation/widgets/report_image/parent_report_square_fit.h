#pragma once

#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <functional>

namespace quorvi {

/// Keeps a child of any length inside a fixed square: when the child needs
/// more height than the square has, it is laid out in a larger square and
/// drawn scaled down, never cut off. Pointer events are mapped through the
/// same scale, so the child is hit where it is drawn.
class ParentReportSquareFit final : public QWidget {
public:
  /// The side the content is laid out at, and how many heights it asked for.
  struct Fit {
    double side = 0;
    int measurements = 0;
  };

  /// Takes ownership of `child`.
  ParentReportSquareFit(int side, QWidget* child, QWidget* parent = nullptr);

  /// Starts at `side`; while the height needed at the current side is more
  /// than half a pixel above it, moves to the geometric mean of the two (at
  /// most six times); then takes the larger of the side and the height needed
  /// there. Never below `side`.
  [[nodiscard]] static Fit fitSide(double side, const std::function<double(double width)>& minHeightAt);

  [[nodiscard]] int side() const { return side_; }
  [[nodiscard]] QWidget* content() const { return child_; }
  /// The side the content is laid out at (whole pixels).
  [[nodiscard]] int contentSide();
  /// side ÷ the content side; 1 when the content fits.
  [[nodiscard]] double scale();
  /// Content coordinates to this widget's coordinates.
  [[nodiscard]] QTransform contentTransform();
  /// Measures and lays the content out again (after it changed).
  void refit();

  [[nodiscard]] QSize sizeHint() const override { return {side_, side_}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ensureFitted();
  [[nodiscard]] bool forwardMouse(QEvent* event);

  int side_;
  QWidget* child_;
  int contentSide_ = 0;
  bool dirty_ = true;
  QPointer<QWidget> pressed_;
};

}  // namespace quorvi
