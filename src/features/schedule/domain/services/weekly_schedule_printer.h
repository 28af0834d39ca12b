#pragma once

#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace quorvi {

/// Where the printed timetable goes: the system's print dialog in the app, a
/// PDF file in tests. `paint` draws every page on a 72-unit-per-inch
/// painter, calling the given new-page function between pages.
class WeeklySchedulePrinter {
public:
  using PagePainter = std::function<void(QPainter& painter, const std::function<bool()>& newPage)>;
  virtual ~WeeklySchedulePrinter() = default;
  /// True when printed, false when the user closed the dialog; throws when
  /// the printer cannot be used.
  [[nodiscard]] virtual bool print(const QString& jobName, const PagePainter& paint) = 0;
};

/// Paints every page on `printer` at one device unit per point; throws when
/// the printer cannot be used.
void paintWeeklyScheduleOnPrinter(QPrinter& printer, const WeeklySchedulePrinter::PagePainter& paint);

}  // namespace quorvi
