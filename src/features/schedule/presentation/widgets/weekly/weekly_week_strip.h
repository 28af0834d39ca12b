#pragma once

#include "features/schedule/presentation/models/weekly_schedule_layout.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

namespace quorvi {

/// A compact picture of the whole week: per day, in display order, the
/// number of slots, a box with one bar per slot inside the week's window,
/// and the short weekday name. Today's column is outlined.
class WeeklyWeekStrip final : public QWidget {
  Q_OBJECT
public:
  struct Entry {
    int dayOfWeek = 0;
    int startMinutes = 0;
    int durationMinutes = 60;
  };

  WeeklyWeekStrip(std::vector<Entry> entries, std::array<int, 7> displayOrder, int todayDayNumber,
                  QWidget* parent = nullptr);

  /// Minutes window of the strip.
  [[nodiscard]] const WeeklyStripWindow& window() const { return window_; }
  /// A bar inside its day's 112-high box: top and height.
  [[nodiscard]] std::pair<qreal, qreal> barSpan(const Entry& entry) const;
  /// The locale's abbreviated name of a day number.
  [[nodiscard]] QString shortName(int dayOfWeek) const;
  [[nodiscard]] QSize sizeHint() const override { return {420, 172}; }

  static constexpr qreal kBoxHeight = 112;
  static constexpr qreal kBoxWidth = 30;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<Entry> entries_;
  std::array<int, 7> order_;
  int today_;
  WeeklyStripWindow window_;
};

}  // namespace quorvi
