#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/database/tables/exam_tables.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/exams/exam_statistics_tab.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;

class AppButton;
class AppSearchField;
class ExamScoresOverview;
class ExamsCubit;
class QuorviSegmentedTabBar;
class StudentScoreListItem;
class StudentsCubit;

/// The extra pushed with "/groups/<id>/exams/<examId>": the group and the
/// exam as the list showed them.
struct GroupExamRouteExtra {
  StudentGroup group;
  ExamData exam;
};

/// Records one exam's scores: a card per student of the group with score,
/// notes, presence and sharing, a live overview, a search, one save for the
/// whole group, and the statistics of the saved scores on a second tab.
///
/// A student's fields are filled once, from the loaded scores only: until the
/// exam's scores have loaded no field exists, and after a failed load the
/// page offers a retry and cannot save, so stored scores are never replaced
/// by empty rows.
class ExamScoresScreen final : public QWidget {
  Q_OBJECT
public:
  /// The labels of the grades and statistics tabs.
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);
  struct Services {
    /// Already loading the exam's scores.
    std::shared_ptr<ExamsCubit> exams;
    /// The account's students, asked to load.
    std::shared_ptr<StudentsCubit> students;
    std::function<void()> onBack;
    ExamStatisticsTab::OpenComposer openComposer;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  ExamScoresScreen(StudentGroup group, ExamData exam, Services services, QWidget* parent = nullptr);
  ~ExamScoresScreen() override;

  /// "loading", "empty", "failed" or "tabs".
  [[nodiscard]] QString mode() const;
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] StudentScoreListItem* card(const QString& studentId) const;
  [[nodiscard]] QLineEdit* scoreField(const QString& studentId) const;
  [[nodiscard]] QLineEdit* notesField(const QString& studentId) const;
  [[nodiscard]] bool isAbsent(const QString& studentId) const;
  [[nodiscard]] ExamScoresOverview* overview() const { return overview_; }
  [[nodiscard]] ExamStatisticsTab* statisticsTab() const { return stats_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  [[nodiscard]] QLineEdit* searchField() const;
  /// The group's students shown by the search, in order.
  [[nodiscard]] QStringList shownStudentIds() const;

  /// The digits and separator rule of typed scores.
  [[nodiscard]] static QString sanitizeInput(const QString& text);
  /// The message sent to a parent (always Arabic).
  [[nodiscard]] static QString shareMessage(const Student& student, const ExamData& exam, const QString& result,
                                            const QString& notes);
  /// The number to chat with: digits only, "01" + 9 digits gets "2" before it.
  [[nodiscard]] static QString whatsappNumber(const QString& phone);
  /// A stored score as the field shows it: 17 for 17.0, else the shortest text.
  [[nodiscard]] static QString scoreFieldText(std::optional<double> score);

  void setQuery(const QString& query);
  /// Flips a student's presence (not for a lesson's exam); absence clears the score.
  void toggleAbsent(const QString& studentId);
  /// Checks every student of the group and saves them all, or names the
  /// first one whose score is wrong and saves nothing.
  void saveScores();
  void shareViaWhatsApp(const QString& studentId);
  /// Asks for the exam's scores again.
  void retryLoad();

private:
  struct StudentFields {
    StudentScoreListItem* card = nullptr;
    bool absent = false;
    QString rowId;
    QDateTime createdAt;
  };

  void refresh();
  void initStudentFields(const Student& student, const std::vector<ExamScoreData>& scores);
  void rebuildStatistics();
  void onExamsState();
  [[nodiscard]] std::vector<Student> groupStudents() const;
  [[nodiscard]] bool linked() const { return exam_.sessionId.has_value(); }
  [[nodiscard]] bool allFieldsKnown(const std::vector<Student>& students) const;

  StudentGroup group_;
  ExamData exam_;
  Services services_;
  QHash<QString, StudentFields> fields_;
  std::vector<QString> fieldOrder_;
  /// The scores of the last successful load; the statistics follow them.
  std::optional<std::vector<ExamScoreData>> loadedScores_;
  QString query_;
  QuorviSegmentedTabBar* tabBar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* emptyPage_ = nullptr;
  QWidget* failedPage_ = nullptr;
  QStackedWidget* tabs_ = nullptr;
  QStackedWidget* gradesStack_ = nullptr;
  QWidget* noStudents_ = nullptr;
  QWidget* gradesPage_ = nullptr;
  QVBoxLayout* gradesColumn_ = nullptr;
  QVBoxLayout* cardsColumn_ = nullptr;
  QWidget* noMatch_ = nullptr;
  AppSearchField* search_ = nullptr;
  ExamScoresOverview* overview_ = nullptr;
  QStringList overviewIds_;
  QWidget* statsHost_ = nullptr;
  ExamStatisticsTab* stats_ = nullptr;
  AppButton* save_ = nullptr;
  AppButton* retry_ = nullptr;
  Subscription examsSubscription_;
  Subscription studentsSubscription_;
};

}  // namespace quorvi
