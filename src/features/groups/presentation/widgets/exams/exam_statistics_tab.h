#pragma once

#include "core/database/tables/exam_tables.h"
#include "features/groups/domain/exams/exam_statistics_calculator.h"
#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace quorvi {

struct CertificateComposerArgs;

/// The statistics of one exam over its roster and stored score rows: the
/// result panel, the roster figures, top scorers (with certificates), the
/// lowest scores, the absent students and the score bands.
class ExamStatisticsTab : public QWidget {
  Q_OBJECT
public:
  using OpenComposer = std::function<void(const CertificateComposerArgs&)>;

  ExamStatisticsTab(StudentGroup group, ExamData exam, std::vector<Student> roster, std::vector<ExamScoreData> scores,
                    OpenComposer openComposer, QWidget* parent = nullptr);

  /// The calculator's entries: one per roster student, the later row of a
  /// student winning, a score on an absent row ignored.
  [[nodiscard]] static std::vector<ExamStudentScore> entries(const std::vector<Student>& roster,
                                                             const std::vector<ExamScoreData>& scores);
  [[nodiscard]] const ExamStatistics& statistics() const { return stats_; }
  /// Opens the composer for these students at its preview step.
  void printCertificates(const QStringList& studentIds);
  [[nodiscard]] static CertificateComposerArgs composerArgs(const QString& groupId, const QString& examId,
                                                            const QStringList& studentIds);

  /// Place texts of the ranks ("1st place"...).
  [[nodiscard]] static QString placeText(int rank, bool english);
  /// A medal colour blended with black by `amount` (0..1).
  [[nodiscard]] static QColor darken(const QColor& color, double amount);

private:
  QWidget* buildHero();
  QWidget* buildRoster();
  QWidget* buildTopScorers();
  QWidget* buildLowest();
  QWidget* buildAbsent();
  QWidget* buildDistribution();
  QWidget* note(const QString& text);

  StudentGroup group_;
  ExamData exam_;
  std::vector<Student> roster_;
  ExamStatistics stats_;
  OpenComposer openComposer_;
};

}  // namespace quorvi
