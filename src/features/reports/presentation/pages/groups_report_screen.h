#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/reports/presentation/pages/finance_report_page.h"
#include "features/reports/presentation/pages/report_page_charts.h"
#include "features/reports/presentation/pages/report_page_support.h"

#include <QListView>
#include <QPointer>

#include <vector>

namespace quorvi {

class GroupsCubit;

/// How much the students of each group owe, paid and still owe in the
/// finance state holder's month, with a collection rate per group and for
/// all; its PDF is "groups_report.pdf". Reads the account's groups state
/// holder too (never owned). Base-currency lines make the figures and the
/// rates; lines of another currency are summed apart and shown with their
/// own code.
class GroupsReportScreen final : public FinanceReportPage {
  Q_OBJECT
public:
  /// One group's figures of the month.
  struct GroupAggregate {
    StudentGroup group;
    /// The group's student lines, of every currency.
    int lineCount = 0;
    /// Base currency.
    qint64 required = 0;
    qint64 collected = 0;
    qint64 remaining = 0;
    /// Lines of other currencies, by code.
    std::vector<ReportCurrencySums> otherCurrencies;

    /// Collected over required in percent, 0 without anything required.
    [[nodiscard]] double rate() const;
    friend bool operator==(const GroupAggregate&, const GroupAggregate&) = default;
  };

  /// The figures of every group of `groups`, required highest first (ties
  /// keep the list's order). A line counts in full in every listed group of
  /// its student, and nowhere when its student is in none.
  [[nodiscard]] static std::vector<GroupAggregate> aggregate(const FinanceLoaded& state,
                                                             const std::vector<StudentGroup>& groups);
  /// The sums over all aggregates (base currency) and their rate.
  [[nodiscard]] static ReportPageCollection overall(const std::vector<GroupAggregate>& groups,
                                                    const QString& currency);
  /// The other currencies over all aggregates.
  [[nodiscard]] static std::vector<ReportCurrencySums> otherCurrencies(const std::vector<GroupAggregate>& groups);

  GroupsReportScreen(Dependencies deps, std::shared_ptr<GroupsCubit> groups, QWidget* parent = nullptr);

  /// The list of group cards; null while not shown.
  [[nodiscard]] QListView* list() const { return list_; }
  /// The aggregates the list shows.
  [[nodiscard]] const std::vector<GroupAggregate>& shownGroups() const { return shown_; }

  static constexpr const char* kFileName = "groups_report.pdf";

protected:
  QWidget* buildBody(const FinanceLoaded& state, QWidget* parent) override;
  ReportPdfRequest exportRequest(const FinanceLoaded& state) override;
  QWidget* buildError(const QString& message, QWidget* parent) override;

private:
  /// The loaded groups; empty when not loaded.
  [[nodiscard]] std::vector<StudentGroup> currentGroups() const;

  std::shared_ptr<GroupsCubit> groups_;
  Subscription groupsChanges_;
  QPointer<QListView> list_;
  std::vector<GroupAggregate> shown_;
};

}  // namespace quorvi
