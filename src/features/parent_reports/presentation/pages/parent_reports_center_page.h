#pragma once

#include "core/bloc/cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class AppSearchField;
class ParentReportPeriodSelector;
class StyledText;

/// The starting point of parent reports: choose daily, weekly or monthly;
/// the day's follow-up for daily, the group roster with each student's
/// report status otherwise; the way to the report settings. Driven by the
/// account's one centre state holder, which it never closes, so the period,
/// group and search are still there on the next visit.
class ParentReportsCenterPage final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    ParentReportPeriodStudentsView::Dependencies roster;
    /// The body of the daily period.
    std::function<QWidget*(QWidget* parent)> dailyBody;
    std::function<void(const QString& location)> push;
    std::function<void()> onBack;
  };

  ParentReportsCenterPage(std::shared_ptr<ParentReportCenterCubit> cubit, Dependencies dependencies,
                          QWidget* parent = nullptr);

  [[nodiscard]] ParentReportPeriodSelector* periodSelector() const { return selector_; }
  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  /// Created the first time a period roster shows, then kept.
  [[nodiscard]] ParentReportPeriodStudentsView* roster() const { return roster_; }
  [[nodiscard]] QWidget* dailyBody() const { return daily_; }
  /// "loading", "failed" or "ready".
  [[nodiscard]] QString shownBody() const;
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  [[nodiscard]] QWidget* settingsButton() const { return settings_; }

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void showState(const ParentReportCenterState& state);
  void retranslate();

  std::shared_ptr<ParentReportCenterCubit> cubit_;
  Dependencies deps_;
  ParentReportCenterStatus lastStatus_ = ParentReportCenterStatus::initial;

  StyledText* title_ = nullptr;
  QWidget* settings_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* loadingPane_ = nullptr;
  QWidget* failedPane_ = nullptr;
  StyledText* failedText_ = nullptr;
  AppButton* retry_ = nullptr;
  QWidget* ready_ = nullptr;
  StyledText* intro_ = nullptr;
  ParentReportPeriodSelector* selector_ = nullptr;
  AppSearchField* search_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QPointer<QWidget> daily_;
  QPointer<ParentReportPeriodStudentsView> roster_;
};

}  // namespace quorvi
