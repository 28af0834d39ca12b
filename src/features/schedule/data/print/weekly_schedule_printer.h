#pragma once

#include "features/schedule/domain/services/weekly_schedule_printer.h"

#include <QString>

namespace quorvi {

/// Prints to a PDF file through the printer path, landscape A4.
class PdfFileWeeklySchedulePrinter final : public WeeklySchedulePrinter {
public:
  explicit PdfFileWeeklySchedulePrinter(QString path) : path_(std::move(path)) {}
  [[nodiscard]] bool print(const QString& jobName, const PagePainter& paint) override;

private:
  QString path_;
};

}  // namespace quorvi
