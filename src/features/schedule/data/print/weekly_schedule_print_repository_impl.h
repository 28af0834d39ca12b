#pragma once

#include "features/schedule/domain/repositories/weekly_schedule_print_repository.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class TeacherDao;
class WeeklySchedulePdfService;
class WeeklySchedulePrinter;

/// Prints the weekly timetable: the teacher's name from the database, the
/// document built once as a PDF, then the same layout painted through the
/// printer. Errors (fonts, database, printer) reach the caller.
class WeeklySchedulePrintRepositoryImpl final : public WeeklySchedulePrintRepository {
public:
  struct Dependencies {
    TeacherDao* teachers = nullptr;
    std::shared_ptr<WeeklySchedulePdfService> pdf;
    /// Made per print; empty: the system's print dialog.
    std::function<std::unique_ptr<WeeklySchedulePrinter>()> printer;
  };

  explicit WeeklySchedulePrintRepositoryImpl(Dependencies deps);

  [[nodiscard]] QFuture<bool> print(const WeeklySchedulePrintData& data) override;

  /// The PDF last built by `print`.
  [[nodiscard]] const QByteArray& lastDocument() const { return lastDocument_; }

private:
  Dependencies deps_;
  QByteArray lastDocument_;
};

}  // namespace quorvi
