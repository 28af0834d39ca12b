#pragma once

#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace quorvi {

/// The period aggregates of a group's students from one read of the group's
/// lessons, and who of them got the period's report. Errors are thrown.
class ParentReportGroupPeriodSummaryService {
public:
  virtual ~ParentReportGroupPeriodSummaryService() = default;

  /// One entry for every id given.
  [[nodiscard]] virtual std::map<QString, ParentReportPeriodAggregate> summarize(const QString& groupId,
                                                                                 const QDate& groupStart,
                                                                                 const ParentReportPeriod& period,
                                                                                 const QStringList& studentIds) = 0;
  /// Students with a report of this group for exactly this period (its
  /// aggregate's type, start and end) that has an attempt other than failed.
  /// A daily report of a day inside the week does not count for the week.
  [[nodiscard]] virtual QSet<QString> deliveredStudentIds(const QString& groupId,
                                                          const ParentReportPeriod& period) = 0;
};

}  // namespace quorvi
