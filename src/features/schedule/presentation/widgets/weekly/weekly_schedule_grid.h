#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "features/schedule/presentation/models/weekly_schedule_layout.h"

#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QScrollArea;
class QTextLayout;

namespace quorvi {

/// What one block of the week grid shows.
struct WeeklyGridEntry {
  QString name;
  QColor color;
  QString timeText;
  friend bool operator==(const WeeklyGridEntry&, const WeeklyGridEntry&) = default;
};

/// A block's name shaped once for its width: up to two lines, the last one
/// elided, placed at the start side; drawing it shapes nothing again.
struct WeeklyGridShapedName {
  QStringList lines;
  std::shared_ptr<QTextLayout> main;
  /// How many of `main`'s lines are drawn.
  int mainLines = 0;
  /// The elided last line, when the name did not fit.
  std::shared_ptr<QTextLayout> elided;

  [[nodiscard]] static WeeklyGridShapedName shape(const QString& text, const QFont& font, qreal width, int maxLines,
                                                  Qt::LayoutDirection direction, qreal lineHeight,
                                                  qreal baseline = -1);
  void draw(QPainter& painter, const QPointF& origin) const;
};

/// The week grid as one painted surface: the header of day names, the hour
/// labels and every slot's block. Hundreds of slots cost one widget; the
/// geometry is worked out once per content or width change, mirrored for
/// right to left. Each block has a tooltip of its name and start.
class WeeklyGridCanvas final : public QWidget {
  Q_OBJECT
public:
  explicit WeeklyGridCanvas(QWidget* parent = nullptr);

  /// `entries` runs parallel to `slots`; `dayNames` is indexed by day number;
  /// `hourLabels[h]` labels hour h (0..23).
  void setContent(std::vector<RecurringScheduleData> slots, std::vector<WeeklyGridEntry> entries,
                  QStringList dayNames, int todayDayNumber, QStringList hourLabels);
  /// Lays the grid out for `availableWidth` (the columns grow to fill it).
  void relayout(qreal availableWidth);

  [[nodiscard]] const WeeklyGridGeometry& geometry() const { return geometry_; }
  /// The block rectangles, parallel to the slots.
  [[nodiscard]] const std::vector<QRectF>& blockRects() const { return blocks_; }
  /// The lines of a block's name as drawn (one or two, elided).
  [[nodiscard]] QStringList nameLinesOf(int slot) const;
  [[nodiscard]] bool showsTimeOf(int slot) const;
  /// The start time as drawn (elided to the block), empty when not shown.
  [[nodiscard]] QString shownTimeOf(int slot) const;
  /// The step of the name lines and the height of the time line.
  [[nodiscard]] qreal nameLineHeight() const { return nameLineHeight_; }
  [[nodiscard]] qreal timeLineHeight() const { return timeLineHeight_; }
  /// The font of the hour labels, shrunk until the widest fits its column.
  [[nodiscard]] const QFont& hourFont() const { return hourFont_; }
  /// The tooltip text of the block under `pos`, or empty.
  [[nodiscard]] QString tooltipAt(QPointF pos) const;

  [[nodiscard]] QSize sizeHint() const override;
  /// Paints what lies in `exposed` (the paint event's work, callable on
  /// any painter).
  void paintGrid(QPainter& painter, const QRect& exposed) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::vector<RecurringScheduleData> slots_;
  std::vector<WeeklyGridEntry> entries_;
  QStringList dayNames_;
  QStringList hourLabels_;
  std::vector<bool> dayHasSlots_;
  int today_ = 0;
  qreal availableWidth_ = 0;
  WeeklyGridGeometry geometry_;
  std::vector<QRectF> blocks_;
  std::vector<WeeklyGridShapedName> names_;
  QHash<QString, QStaticText> times_;
  /// Per block, the time text drawn; empty when it does not fit.
  std::vector<QString> shownTimes_;
  qreal nameLineHeight_ = 16;
  /// From a name line's top to its baseline.
  qreal nameBaseline_ = 12;
  qreal timeLineHeight_ = 14;
  /// From the time line's top to where its prepared text is drawn.
  qreal timeTextTop_ = 0;
  QFont hourFont_;
};

/// The week grid inside its card, scrolling sideways when it does not fit.
class WeeklyScheduleGrid final : public QWidget {
  Q_OBJECT
public:
  explicit WeeklyScheduleGrid(QWidget* parent = nullptr);

  [[nodiscard]] WeeklyGridCanvas* canvas() const { return canvas_; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fit();

  QScrollArea* scroll_ = nullptr;
  WeeklyGridCanvas* canvas_ = nullptr;
};

}  // namespace quorvi
