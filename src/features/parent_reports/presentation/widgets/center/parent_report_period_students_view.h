#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/groups/domain/student_group.h"
#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class AppEmptyState;
class CenterStatTiles;
class GroupFilterDropdown;
class ParentReportRosterList;
class RangeNavigatorBar;
class StyledText;

/// A group's students for one period: lessons, attendance and recitation
/// of each, who already got the period's report and who has no usable
/// parent number; opens one student's report for preview and sending and
/// sends one combined report to the group's WhatsApp chat. The period and
/// the search come from the page that places it; with a fixed group there is
/// no group picker.
class ParentReportPeriodStudentsView final : public QWidget {
  Q_OBJECT
public:
  /// Everything the roster reads and opens.
  struct Dependencies {
    /// Every live group as (id, name), by name.
    std::function<Result<std::vector<std::pair<QString, QString>>>()> loadGroupOptions;
    std::function<Result<StudentGroup>(const QString& groupId)> getGroupById;
    std::function<Result<std::vector<Student>>()> getAllStudents;
    /// A new batch state holder; the view closes it.
    std::function<std::unique_ptr<ParentReportGroupBatchCubit>()> batchCubit;
    /// Opens one student's built report in the preview sheet over a fresh
    /// report holder; completes when the sheet has closed.
    std::function<QFuture<void>(QWidget* context, const ParentDailyReport& report, const QString& parentPhone,
                                const QString& studentId, const QString& studentName)>
        openStudentPreview;
    /// Opens the combined text of a group in the preview sheet; completes
    /// when the sheet has closed.
    std::function<QFuture<void>(QWidget* context, const StudentGroup& group, const QString& text)> openGroupPreview;
    /// Opens an app location ("/students/<id>").
    std::function<void(const QString& location)> push;

    /// The account's services, through the container.
    [[nodiscard]] static Dependencies fromContainer(std::function<void(const QString&)> push);
  };

  struct Inputs {
    ParentReportPeriodType periodType = ParentReportPeriodType::thisWeek;
    QDateTime anchor;
    int weekEndsOn = 7;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::optional<StudentGroup> group;
    QString searchQuery;
    std::optional<QString> initialGroupId;
    std::function<void(const QString& groupId)> onGroupSelected;
  };

  ParentReportPeriodStudentsView(Inputs inputs, Dependencies dependencies, QWidget* parent = nullptr);
  ~ParentReportPeriodStudentsView() override;

  /// New period inputs: summarises again when any of them changed.
  void setPeriod(ParentReportPeriodType periodType, const QDateTime& anchor, int weekEndsOn);
  /// Filters the rows; never reloads.
  void setSearchQuery(const QString& query);
  void setOnPrevious(std::function<void()> onPrevious);
  void setOnNext(std::function<void()> onNext);
  void setOnGroupSelected(std::function<void(const QString&)> onGroupSelected);

  /// Picks a group as the picker does.
  void selectGroup(const QString& groupId);
  /// Summarises the selected group again (the banner's Retry).
  void summarize();
  /// One student's preview, as a tap on the row.
  void tapPreview(const QString& studentId);
  /// The combined send, as the overview's button.
  void openGroupPreview();

  [[nodiscard]] const ParentReportGroupBatchState& batchState() const;
  [[nodiscard]] const std::optional<QString>& selectedGroupId() const { return selectedGroupId_; }
  [[nodiscard]] bool isLoadingGroups() const { return loading_; }
  [[nodiscard]] bool isGroupSendBusy() const { return groupSendBusy_; }
  [[nodiscard]] const QSet<QString>& busyStudents() const { return busy_; }
  /// How many times the roster was summarised.
  [[nodiscard]] int summaryCount() const { return summaries_; }

  [[nodiscard]] GroupFilterDropdown* groupPicker() const { return picker_; }
  [[nodiscard]] RangeNavigatorBar* periodBar() const { return periodBar_; }
  [[nodiscard]] ParentReportRosterList* rosterList() const { return list_; }
  [[nodiscard]] QWidget* refreshBanner() const { return banner_; }
  [[nodiscard]] AppButton* groupSendButton() const { return groupSend_; }
  [[nodiscard]] CenterStatTiles* statTiles() const { return tiles_; }
  [[nodiscard]] QLabel* missingNote() const { return missingNote_; }
  [[nodiscard]] QProgressBar* refreshBar() const { return refreshBar_; }
  /// The text shown in place of the roster ("No groups yet", ...); empty
  /// while the roster or a progress indicator shows.
  [[nodiscard]] QString emptyText() const;
  /// Which body shows: "loadingGroups", "noGroups", "groupsFailed", "summarizing", "empty",
  /// "noMatch" or "roster".
  [[nodiscard]] QString shownBody() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void start();
  void showState();
  void rebuildOverview();
  void retranslate();
  [[nodiscard]] bool english() const;
  [[nodiscard]] QString rangeLabel() const;
  void setBusy(const QString& studentId, bool busy);
  void showError(const QString& text);

  Inputs inputs_;
  Dependencies deps_;
  std::unique_ptr<ParentReportGroupBatchCubit> batch_;
  bool loading_ = true;
  std::vector<std::pair<QString, QString>> options_;
  std::optional<QString> selectedGroupId_;
  QSet<QString> busy_;
  bool groupSendBusy_ = false;
  int summaries_ = 0;

  QVBoxLayout* column_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QProgressBar* refreshBar_ = nullptr;
  GroupFilterDropdown* picker_ = nullptr;
  RangeNavigatorBar* periodBar_ = nullptr;
  QWidget* banner_ = nullptr;
  StyledText* bannerText_ = nullptr;
  AppButton* bannerRetry_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* progress_ = nullptr;
  AppEmptyState* empty_ = nullptr;
  QWidget* roster_ = nullptr;
  QScrollArea* rosterScroll_ = nullptr;
  QWidget* overviewHost_ = nullptr;
  CenterStatTiles* tiles_ = nullptr;
  QLabel* missingNote_ = nullptr;
  AppButton* groupSend_ = nullptr;
  StyledText* heading_ = nullptr;
  QStackedWidget* listStack_ = nullptr;
  ParentReportRosterList* list_ = nullptr;
  AppEmptyState* noMatch_ = nullptr;
  AppEmptyState* noGroups_ = nullptr;
  QWidget* groupsLoading_ = nullptr;
  QPointer<QWidget> groupsError_;
  QWidget* content_ = nullptr;
  std::tuple<int, int, int, int> overviewShown_{-1, -1, -1, -1};
  bool overviewEnglish_ = false;
};

}  // namespace quorvi
