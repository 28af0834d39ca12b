#pragma once

#include "features/schedule/domain/services/weekly_schedule_printer.h"

#include <QPointer>

class QWidget;

namespace quorvi {

/// The system's print dialog: A4 landscape to start with; false when the
/// user closes it without printing.
class DialogWeeklySchedulePrinter final : public WeeklySchedulePrinter {
public:
  explicit DialogWeeklySchedulePrinter(QWidget* parent = nullptr) : parent_(parent) {}
  [[nodiscard]] bool print(const QString& jobName, const PagePainter& paint) override;

private:
  QPointer<QWidget> parent_;
};

}  // namespace quorvi
