#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QVariantAnimation;

namespace quorvi {

/// The rounded segmented tab bar under page titles. Tabs share the width
/// equally, unless their labels do not fit (or `scrollable` is set): then they
/// take their natural widths from the start side and the strip scrolls. The
/// selected tab sits on a raised indicator that slides to a new selection.
///
/// The bar is its own tab controller (currentIndex / currentChanged); bind a
/// QStackedWidget with setController to keep both in step.
class QuorviSegmentedTabBar : public QWidget {
  Q_OBJECT
public:
  struct Options {
    bool scrollable = false;
    /// Outer padding; none gives start 20, top 4, end 20, bottom 8.
    std::optional<QMargins> padding;
    /// One brand glyph per label, or empty.
    QList<QuorviGlyph> icons;
  };

  QuorviSegmentedTabBar(const QStringList& labels, const Options& options, QWidget* parent = nullptr);
  explicit QuorviSegmentedTabBar(const QStringList& labels, QWidget* parent = nullptr)
      : QuorviSegmentedTabBar(labels, Options{}, parent) {}

  [[nodiscard]] int currentIndex() const { return current_; }
  void setCurrentIndex(int index);
  [[nodiscard]] int count() const { return labels_.size(); }
  [[nodiscard]] const QStringList& labels() const { return labels_; }
  /// New texts for the same tabs (a language change); the selection stays.
  /// A list of another length is ignored.
  void setLabels(const QStringList& labels);

  /// Follows and drives `stack`'s current page.
  void setController(QStackedWidget* stack);

  /// Whether the strip scrolls at the current width.
  [[nodiscard]] bool isScrolling() const;
  /// Whether it would scroll when offered `width` (the rule of the bar; an
  /// unbounded width, negative here, never scrolls unless scrollable is set).
  [[nodiscard]] bool shouldScroll(qreal width) const;
  /// The tab rectangles in widget coordinates (scroll offset applied).
  [[nodiscard]] QList<QRectF> tabRects() const;
  [[nodiscard]] int scrollOffset() const { return offset_; }
  [[nodiscard]] QMargins outerPadding() const;
  [[nodiscard]] qreal labelPadding() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kPreferredHeight = 64;
  static constexpr int kTrackHeight = 52;
  static constexpr int kTrackPadding = 4;

Q_SIGNALS:
  void currentChanged(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QFont labelFont(bool selected) const;
  [[nodiscard]] QRectF trackRect() const;
  /// Logical (left-to-right) rectangles before mirroring and scrolling.
  [[nodiscard]] QList<QRectF> logicalTabRects() const;
  [[nodiscard]] qreal contentWidth() const;
  [[nodiscard]] int maxOffset() const;
  [[nodiscard]] int tabAt(QPointF pos) const;
  void ensureVisible(int index);
  void animateIndicator(int from, int to);

  QStringList labels_;
  Options options_;
  int current_ = 0;
  int pressed_ = -1;
  int offset_ = 0;
  qreal indicatorFrom_ = 0;
  qreal indicatorProgress_ = 1.0;
  QVariantAnimation* slide_ = nullptr;
  QPointer<QStackedWidget> controller_;
};

}  // namespace quorvi
