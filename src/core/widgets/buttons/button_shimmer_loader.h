#pragma once

#include <QColor>
#include <QWidget>

#include <utility>

namespace quorvi {

class Shimmer;

/// The shimmering white bar a button shows in place of its icon or label
/// while its action runs: 20 (h) high, radius 8 (r), as wide as its parent
/// allows (or `width` when one is given).
class ButtonShimmerLoader : public QWidget {
  Q_OBJECT
public:
  explicit ButtonShimmerLoader(qreal width = -1, QWidget* parent = nullptr);

  /// Base and highlight of the shimmer in a theme.
  [[nodiscard]] static std::pair<QColor, QColor> shimmerColorsFor(bool dark);
  [[nodiscard]] Shimmer* shimmer() const { return shimmer_; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  Shimmer* shimmer_;
  qreal width_;
};

}  // namespace quorvi
