#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/domain/student_group.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class ParentDailyReportCubit;
class ParentReportGroupPeriodSummaryService;

enum class ParentReportGroupBatchStatus { summarizing, ready };

/// One student of the roster. `aggregate` and `report` compare as the same
/// object, not by content.
struct ParentReportGroupBatchItem {
  QString studentId;
  QString studentName;
  std::optional<QString> parentPhone;
  bool delivered = false;
  std::shared_ptr<const ParentReportPeriodAggregate> aggregate;
  std::optional<QString> reportId;
  std::shared_ptr<const ParentDailyReport> report;

  [[nodiscard]] ParentReportGroupBatchItem copyWith(std::shared_ptr<const ParentDailyReport> built,
                                                    const QString& id) const;
  friend bool operator==(const ParentReportGroupBatchItem&, const ParentReportGroupBatchItem&) = default;
};

struct ParentReportGroupBatchState {
  ParentReportGroupBatchStatus status = ParentReportGroupBatchStatus::summarizing;
  std::optional<StudentGroup> group;
  std::vector<ParentReportGroupBatchItem> items;
  std::optional<ParentReportPeriod> period;
  bool isRefreshing = false;
  std::optional<QString> refreshError;

  [[nodiscard]] int readyCount() const;
  [[nodiscard]] int sentCount() const;
  [[nodiscard]] int missingDataCount() const;

  friend bool operator==(const ParentReportGroupBatchState&, const ParentReportGroupBatchState&) = default;
};

/// The rosters of the account, kept for the account scope.
class ParentReportGroupSummaryCache {
public:
  /// Type name, start, end (ISO local with milliseconds) and group id, by "|".
  [[nodiscard]] static QString keyFor(const QString& groupId, const ParentReportPeriod& period);
  [[nodiscard]] std::optional<ParentReportGroupBatchState> read(const QString& key) const;
  void write(const QString& key, ParentReportGroupBatchState state);

private:
  std::map<QString, ParentReportGroupBatchState> entries_;
};

/// A group's roster for one period: each student's period aggregate,
/// whether the period's report reached the family, and the drafts built on
/// demand. Overlapping summaries are settled by a run counter: only the
/// latest may emit or write the cache.
class ParentReportGroupBatchCubit final : public SafeEmitMixin<Cubit<ParentReportGroupBatchState>> {
public:
  struct Dependencies {
    std::function<std::unique_ptr<ParentDailyReportCubit>()> reportCubit;
    ParentReportGroupPeriodSummaryService* summaries = nullptr;
    ParentReportGroupSummaryCache* cache = nullptr;
  };

  explicit ParentReportGroupBatchCubit(Dependencies dependencies);
  ~ParentReportGroupBatchCubit() override;

  void loadSummary(const QDateTime& anchor, const StudentGroup& group, ParentReportPeriodType periodType,
                   const std::vector<Student>& students, int weekEndsOn = 7);
  [[nodiscard]] std::shared_ptr<const ParentDailyReport> buildStudentReport(const QString& studentId);
  /// The reports of the students who had lessons in the period, in order.
  [[nodiscard]] std::vector<std::shared_ptr<const ParentDailyReport>> buildGroupReports();

  /// The number of the latest loadSummary; a result of an older run is dropped.
  [[nodiscard]] int runNumber() const { return run_; }

private:
  void updateItem(const QString& studentId, const std::function<ParentReportGroupBatchItem(const ParentReportGroupBatchItem&)>& change);

  Dependencies deps_;
  int run_ = 0;
  int summaryCounter_ = 0;
};

}  // namespace quorvi
