#pragma once

#include "features/groups/domain/student_group.h"
#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppSearchField;
class ParentReportConfigurationRepository;
class ParentReportPeriodSelector;
class StyledText;

/// The parent reports of one group: the group's daily follow-up for the
/// daily period, the group's roster for a week or a month. Opens on the
/// period type chosen last in the report settings and stores the type
/// chosen here for the next visit, here or in the centre.
class GroupParentReportsPage final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    ParentReportConfigurationRepository* configuration = nullptr;
    ParentReportPeriodStudentsView::Dependencies roster;
    /// The body of the daily period for the group.
    std::function<QWidget*(const StudentGroup& group, QWidget* parent)> dailyBody;
    std::function<void()> onBack;
    /// Local time.
    std::function<QDateTime()> clock;
  };

  GroupParentReportsPage(StudentGroup group, Dependencies dependencies, QWidget* parent = nullptr);

  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] ParentReportPeriodType periodType() const { return periodType_; }
  [[nodiscard]] const QDateTime& anchor() const { return anchor_; }
  [[nodiscard]] int weekEndsOn() const { return weekEndsOn_; }
  [[nodiscard]] const QString& searchText() const { return search_; }

  /// As the period selector does.
  void choosePeriodType(ParentReportPeriodType type);
  /// As the roster's previous (-1) and next (+1) do.
  void shiftPeriod(int steps);

  [[nodiscard]] ParentReportPeriodSelector* periodSelector() const { return selector_; }
  /// Null while the daily body shows.
  [[nodiscard]] ParentReportPeriodStudentsView* roster() const { return roster_; }
  /// Null while a period roster shows.
  [[nodiscard]] QWidget* dailyBody() const { return daily_; }
  [[nodiscard]] AppSearchField* searchField() const { return searchField_; }
  /// Shown when the settings could not be read.
  [[nodiscard]] QWidget* errorState() const { return error_; }

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void start();
  void showReady();
  void showBody();
  void retranslate();
  [[nodiscard]] QDateTime now() const;

  StudentGroup group_;
  Dependencies deps_;
  bool loading_ = true;
  ParentReportPeriodType periodType_ = ParentReportPeriodType::today;
  QDateTime anchor_;
  int weekEndsOn_ = 7;
  QString search_;

  QVBoxLayout* column_ = nullptr;
  StyledText* title_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* loadingPane_ = nullptr;
  QPointer<QWidget> error_;
  QWidget* ready_ = nullptr;
  ParentReportPeriodSelector* selector_ = nullptr;
  AppSearchField* searchField_ = nullptr;
  QVBoxLayout* bodyHost_ = nullptr;
  QPointer<ParentReportPeriodStudentsView> roster_;
  QPointer<QWidget> daily_;
};

}  // namespace quorvi
