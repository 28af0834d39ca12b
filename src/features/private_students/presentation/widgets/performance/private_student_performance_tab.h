#pragma once

#include "core/error/result.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/widgets/private_exams_section.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/students/domain/student.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class PeriodMonthNavigator;
class PrivateExams;
class PrivateScoreChart;

/// The performance view of a private student's workspace: the student's
/// exams, then one month at a time a summary of the lesson scores and
/// homework (against the month before), the score chart and one card per
/// lesson. Everything comes from the lessons' own fields; it writes nothing.
class PrivateStudentPerformanceTab final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// A month outside the workspace's window, read on demand.
    std::function<Result<std::vector<Session>>(const GetStudentSessionsParams&)> readLessons;
    /// Null: the exams section shows nothing to list.
    PrivateExams* exams = nullptr;
    /// Empty: the exam sheet.
    PrivateExamsSection::OpenSheet openExamSheet;
    std::function<QDateTime()> now;

    /// GetStudentSessions and the private exam service of the container.
    [[nodiscard]] static Dependencies fromContainer();
  };

  /// `lessonsWindow`: the bounds the host's list was read for; none: the
  /// window around the clock.
  PrivateStudentPerformanceTab(const QString& studentId, const Student& student, QList<Session> lessons,
                               Dependencies dependencies, QWidget* parent = nullptr,
                               std::optional<LessonWindow> lessonsWindow = std::nullopt);
  ~PrivateStudentPerformanceTab() override;

  /// New host data; another lesson list empties the months read on demand.
  void setData(const Student& student, QList<Session> lessons,
               std::optional<LessonWindow> lessonsWindow = std::nullopt);

  /// The month shown (its first day).
  [[nodiscard]] QDate month() const { return month_; }
  void setMonth(QDate month);
  [[nodiscard]] PeriodMonthNavigator* navigator() const { return navigator_; }
  [[nodiscard]] PrivateExamsSection* examsSection() const { return exams_; }
  /// Null unless drawn (two scored lessons or more).
  [[nodiscard]] PrivateScoreChart* chart() const { return chart_; }
  /// "loading", "empty" or "month".
  [[nodiscard]] QString shownPart() const { return part_; }
  /// How many on-demand reads ran (tests).
  [[nodiscard]] int readCount() const { return reads_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  /// The lessons of a month: from the host list inside the window, else read
  /// (none while the read is pending; empty after a failed read).
  [[nodiscard]] std::optional<std::vector<Session>> lessonsOf(QDate month);
  [[nodiscard]] bool inWindow(QDate month) const;
  void rebuild();

  QString studentId_;
  Student student_;
  std::shared_ptr<const std::vector<Session>> lessons_;
  std::optional<LessonWindow> lessonsWindow_;
  Dependencies deps_;
  QDate month_;
  std::map<QDate, std::vector<Session>> cache_;
  std::set<QDate> failed_;
  std::set<QDate> running_;
  int generation_ = 0;
  int reads_ = 0;
  QString part_;

  PrivateExamsSection* exams_ = nullptr;
  PeriodMonthNavigator* navigator_ = nullptr;
  QVBoxLayout* monthHost_ = nullptr;
  QWidget* monthPart_ = nullptr;
  PrivateScoreChart* chart_ = nullptr;
};

}  // namespace quorvi
