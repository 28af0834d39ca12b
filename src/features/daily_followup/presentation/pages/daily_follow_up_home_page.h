#pragma once

#include "features/daily_followup/presentation/bloc/daily_follow_up_home_state.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCalendarWidget;
class QDialog;
class QStackedWidget;

namespace quorvi {

class AppEmptyState;
class AppIconButton;
class DailyFollowUpHomeCubit;
class DailyFollowUpHomeList;
class FilterChoiceChip;
class GroupFilterDropdown;
class RangeNavigatorBar;

/// The home's summary: complete lessons of all listed, a bar and the
/// completed and pending counts.
class DailyFollowUpHomeSummaryCard final : public QWidget {
  Q_OBJECT
public:
  explicit DailyFollowUpHomeSummaryCard(QWidget* parent = nullptr);
  void setSessions(const std::vector<DailyFollowUpSessionSummary>& sessions);
  [[nodiscard]] int complete() const { return complete_; }
  [[nodiscard]] int total() const { return total_; }
  [[nodiscard]] bool allDone() const { return complete_ == total_; }
  /// "1 of 3 sessions complete" / "١ من ٣ حصة مكتملة".
  [[nodiscard]] QString lineText() const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int complete_ = 0;
  int total_ = 0;
};

/// The home's body over its state holder: the filters, the date navigator
/// (by date), then the lessons grouped by day (recent) or of one date.
/// Refresh (F5 or the refresh button) reloads with the same choices.
class DailyFollowUpHomeBody final : public QWidget {
  Q_OBJECT
public:
  DailyFollowUpHomeBody(std::shared_ptr<DailyFollowUpHomeCubit> cubit,
                        std::function<void(const QString& location)> push, QWidget* parent = nullptr);
  ~DailyFollowUpHomeBody() override;

  /// "loading", "failure", "empty" or "list".
  [[nodiscard]] QString shownPart() const;
  [[nodiscard]] GroupFilterDropdown* groupDropdown() const { return dropdown_; }
  [[nodiscard]] FilterChoiceChip* recentSegment() const { return recent_; }
  [[nodiscard]] FilterChoiceChip* byDateSegment() const { return byDate_; }
  [[nodiscard]] AppIconButton* refreshButton() const { return refresh_; }
  /// Hidden in recent mode.
  [[nodiscard]] RangeNavigatorBar* dateNavigator() const { return navigator_; }
  [[nodiscard]] AppIconButton* calendarButton() const { return calendar_; }
  [[nodiscard]] DailyFollowUpHomeSummaryCard* summaryCard() const { return summary_; }
  [[nodiscard]] DailyFollowUpHomeList* list() const { return list_; }
  [[nodiscard]] AppEmptyState* failureState() const { return failure_; }
  [[nodiscard]] AppEmptyState* emptyState() const { return empty_; }

  /// Opens the date picker; null once it closed.
  void pickDate();
  [[nodiscard]] QCalendarWidget* datePicker() const;
  /// The picker's range: 1 January 2020 to one year from now.
  [[nodiscard]] static QDate firstPickableDate();
  [[nodiscard]] static QDate lastPickableDate(const QDateTime& now);

protected:
  void changeEvent(QEvent* event) override;

private:
  void showState(const DailyFollowUpHomeState& state);
  void retranslate();

  std::shared_ptr<DailyFollowUpHomeCubit> cubit_;
  std::function<void(const QString&)> push_;
  GroupFilterDropdown* dropdown_ = nullptr;
  FilterChoiceChip* recent_ = nullptr;
  FilterChoiceChip* byDate_ = nullptr;
  AppIconButton* refresh_ = nullptr;
  RangeNavigatorBar* navigator_ = nullptr;
  AppIconButton* calendar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* loading_ = nullptr;
  AppEmptyState* failure_ = nullptr;
  AppEmptyState* empty_ = nullptr;
  QWidget* content_ = nullptr;
  DailyFollowUpHomeSummaryCard* summary_ = nullptr;
  DailyFollowUpHomeList* list_ = nullptr;
  QDialog* picker_ = nullptr;
  std::vector<std::pair<QString, QString>> shownOptions_;
  std::optional<std::optional<QString>> shownFilter_;
};

/// Creates the home's state holder, loads it with the given group at once
/// and shows the body; closes the holder when it goes.
class DailyFollowUpHomeView final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<std::unique_ptr<DailyFollowUpHomeCubit>()> makeCubit;
    std::function<void(const QString& location)> push;
    [[nodiscard]] static Dependencies fromContainer(std::function<void(const QString&)> push);
  };

  DailyFollowUpHomeView(std::optional<QString> groupId, std::optional<QString> groupName, Dependencies dependencies,
                        QWidget* parent = nullptr);

  [[nodiscard]] DailyFollowUpHomeBody* body() const { return body_; }
  [[nodiscard]] const std::shared_ptr<DailyFollowUpHomeCubit>& cubit() const { return cubit_; }

private:
  std::shared_ptr<DailyFollowUpHomeCubit> cubit_;
  DailyFollowUpHomeBody* body_ = nullptr;
};

/// The routed home: an app bar "Daily follow-up" over the view.
class DailyFollowUpHomePage final : public QWidget {
  Q_OBJECT
public:
  DailyFollowUpHomePage(std::optional<QString> groupId, std::optional<QString> groupName,
                        DailyFollowUpHomeView::Dependencies dependencies, std::function<void()> onBack,
                        QWidget* parent = nullptr);
  [[nodiscard]] DailyFollowUpHomeView* view() const { return view_; }

private:
  DailyFollowUpHomeView* view_ = nullptr;
};

}  // namespace quorvi
