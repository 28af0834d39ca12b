#pragma once

#include <QColor>
#include <QListView>
#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

struct HugeIcon;

/// One painted line of a long report list, laid out as `ReportListRow`: a
/// leading circle, the title over an optional subtitle and the value at the
/// end (with a chevron when the list has an action).
struct ReportLine {
  /// What the action is told (a student id, say).
  QString key;
  QString title;
  QString subtitle;
  QString value;
  QColor valueColor;
  /// The circle's colour: its letter or icon in it, on it at 0.14.
  QColor leadingColor;
  /// The avatar's letter; empty: the list's badge icon instead.
  QString letter;

  friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

/// A painted report list of equal lines, as tall as its lines up to a cap
/// and scrolling inside beyond it, so the card around it (and the card's
/// shadow) stays small whatever the list's length. The wheel passes on to
/// the page at either end.
class ReportBoundedListView : public QListView {
  Q_OBJECT
public:
  ReportBoundedListView(int maxVisibleRows, QWidget* parent);

  [[nodiscard]] int maxVisibleRows() const { return maxVisibleRows_; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  /// Sets the lines and their one height; the view keeps no height of its own.
  void setLines(QAbstractItemModel* model, int rowHeight);
  void wheelEvent(QWheelEvent* event) override;

private:
  int maxVisibleRows_;
  int rowHeight_ = 0;
};

/// A report list of any length through model/view: only the lines in view
/// are painted and no widget is made per line. Thin dividers part
/// neighbours when asked.
class ReportLineList final : public ReportBoundedListView {
  Q_OBJECT
public:
  static constexpr int kDefaultVisibleRows = 10;

  struct Config {
    /// The icon of lines without a letter (the expenses' receipt).
    const HugeIcon* badgeIcon = nullptr;
    qreal leadingSize = 40;
    bool dividers = false;
    /// A click on a line; none: the lines are not tappable.
    std::function<void(const ReportLine&)> onTap;
    /// The lines shown before the list scrolls inside its card.
    int maxVisibleRows = kDefaultVisibleRows;
  };

  ReportLineList(std::vector<ReportLine> lines, Config config, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<ReportLine>& lines() const;
  [[nodiscard]] int lineHeight() const { return lineHeight_; }
  [[nodiscard]] const Config& config() const { return config_; }
  /// Acts on line `row` as a click would.
  void activate(int row);

private:
  class Model;
  class Delegate;

  Config config_;
  Model* model_;
  int lineHeight_ = 0;
};

}  // namespace quorvi
