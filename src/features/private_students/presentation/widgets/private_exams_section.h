#pragma once

#include "core/bloc/cubit.h"
#include "core/database/daos/exams_dao.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class PrivateExams;

/// The "Exams" block of a private student's performance tab: every private
/// exam with its score and percentage, the average, and the way into the
/// exam sheet. Reloads when the exams change, the student changes or the
/// workspace hands it another lessons list.
class PrivateExamsSection final : public QWidget {
public:
  using Lessons = std::shared_ptr<const std::vector<Session>>;
  /// Opens the sheet; none for a new exam.
  using OpenSheet = std::function<void(QWidget* context, const Student&, std::optional<StudentExamResult>)>;

  PrivateExamsSection(Student student, Lessons lessons, PrivateExams* exams, OpenSheet openSheet = {},
                      QWidget* parent = nullptr);

  void setStudent(const Student& student);
  void setLessons(Lessons lessons);

  /// Absent until the first load completes.
  [[nodiscard]] const std::optional<std::vector<StudentExamResult>>& results() const { return results_; }
  [[nodiscard]] int loadCount() const { return loads_; }
  [[nodiscard]] QString averageText() const { return average_; }

private:
  void load();
  void rebuild();

  Student student_;
  Lessons lessons_;
  PrivateExams* exams_;
  OpenSheet openSheet_;
  Subscription revisionSubscription_;
  std::optional<std::vector<StudentExamResult>> results_;
  int loads_ = 0;
  QString average_;
  QVBoxLayout* body_ = nullptr;
};

}  // namespace quorvi
