#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace quorvi {

/// What the time-of-day glyph shows for an hour.
enum class TimeOfDayKind { moon, sun, settingSun };

/// Paints the glyph of an hour: a crescent moon with two stars (18:00 to
/// 04:59), a sun (05:00 to 13:59) or a setting sun (14:00 to 17:59).
class TimeOfDayPainter final {
public:
  TimeOfDayPainter(int hour, QColor color) : hour_(hour), color_(color) {}

  [[nodiscard]] static TimeOfDayKind kindFor(int hour);

  void paint(QPainter& painter, const QSizeF& size) const;
  [[nodiscard]] bool shouldRepaint(const TimeOfDayPainter& old) const {
    return hour_ != old.hour_ || color_ != old.color_;
  }

private:
  int hour_;
  QColor color_;
};

/// A small square moon, sun or setting-sun glyph for an hour of the day.
class TimeOfDayGlyph final : public QWidget {
  Q_OBJECT

public:
  TimeOfDayGlyph(int hour, qreal size, QColor color, QWidget* parent = nullptr);

  [[nodiscard]] int hour() const { return hour_; }
  [[nodiscard]] TimeOfDayKind kind() const { return TimeOfDayPainter::kindFor(hour_); }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int hour_;
  qreal size_;
  QColor color_;
};

}  // namespace quorvi
