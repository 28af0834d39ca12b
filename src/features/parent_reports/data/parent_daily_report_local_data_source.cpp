/*
 * Stores each report as one row holding the full JSON document beside columns copied from the same
 * report, and rebuilds reports from that document. Writing a report checks the stored row first
 * and then inserts or replaces it, so one call serves both new and existing ids. Delivery attempts
 * go to their own rows and leave the report's row untouched.
 */
#include "features/parent_reports/data/parent_daily_report_local_data_source.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_daily_reports_dao.h"
#include "core/database/tables/parent_report_tables.h"

#include <stdexcept>

namespace quorvi {

namespace {

constexpr qint64 kStoredSnapshotSchemaVersion = 1;
// Must equal the text that parentDailyReportLifecycleName writes for a published report, since
// replaceMutable compares the stored column with it. If the two differed, published rows would no
// longer be recognised.
constexpr auto kPublishedLifecycle = "published";

}  // namespace

// Columns and document come from the same report here, which keeps them in step. Changing a column
// alone would alter how a row is found but not the report read back from it.
ParentDailyReportSnapshotRow ParentDailyReportLocalDataSource::rowOf(const ParentDailyReport& report) {
  ParentDailyReportSnapshotRow row;
  row.id = report.id;
  row.logicalReportId = report.logicalReportId;
  row.revision = report.revision;
  row.studentId = report.facts.student.id;
  row.groupId = report.facts.context.groupId;
  // A report without a lesson, such as one built for a longer period, stores a null session id.
  row.sessionId = report.facts.session ? std::optional<QString>(report.facts.session->id) : std::nullopt;
  row.reportDate = report.reportDate;
  row.lifecycle = parentDailyReportLifecycleName(report.lifecycle);
  row.snapshotSchemaVersion = kStoredSnapshotSchemaVersion;
  row.snapshotJson = report_json::compact(report.toJson());
  row.createdAt = report.createdAt;
  row.updatedAt = report.updatedAt;
  row.reviewedAt = report.reviewedAt;
  row.publishedAt = report.publishedAt;
  return row;
}

ParentDailyReport ParentDailyReportLocalDataSource::decode(const ParentDailyReportSnapshotRow& row) {
  return ParentDailyReport::fromJson(report_json::parseObject(row.snapshotJson));
}

std::optional<ParentDailyReport> ParentDailyReportLocalDataSource::getById(const QString& id) {
  const std::optional<ParentDailyReportSnapshotRow> row = database_.parentDailyReportsDao().getSnapshot(id);
  if (!row) return std::nullopt;
  return decode(*row);
}

std::optional<ParentDailyReport> ParentDailyReportLocalDataSource::getDraft(const QString& id) {
  const std::optional<ParentDailyReportSnapshotRow> row = database_.parentDailyReportsDao().getDraft(id);
  if (!row) return std::nullopt;
  return decode(*row);
}

std::vector<ParentDailyReport> ParentDailyReportLocalDataSource::getRecent() {
  std::vector<ParentDailyReport> reports;
  for (const ParentDailyReportSnapshotRow& row : database_.parentDailyReportsDao().getRecent())
    reports.push_back(decode(row));
  return reports;
}

// The check looks at the stored lifecycle, not the incoming one. A stored draft can thus be
// replaced by its published form, and the next write to that id throws.
void ParentDailyReportLocalDataSource::replaceMutable(const ParentDailyReport& report) {
  const ParentDailyReportSnapshotRow row = rowOf(report);
  ParentDailyReportsDao& dao = database_.parentDailyReportsDao();
  // The published check and the write share one transaction, so a report
  // published meanwhile is never overwritten.
  database_.transaction([&] {
    const std::optional<ParentDailyReportSnapshotRow> stored = dao.getSnapshot(row.id);
    if (stored && stored->lifecycle == QLatin1String(kPublishedLifecycle))
      throw std::logic_error("Published parent reports are immutable");
    if (!stored) {
      ParentDailyReportSnapshotsCompanion insert = ParentDailyReportSnapshotsCompanion::insert(
          row.id, row.logicalReportId, row.revision, row.studentId, row.reportDate, row.lifecycle,
          row.snapshotSchemaVersion, row.snapshotJson, row.createdAt, row.updatedAt);
      // The nullable columns are not among the arguments of insert and are set one by one; an
      // empty optional is passed on as an explicit null.
      insert.groupId = Value<std::optional<QString>>(row.groupId);
      insert.sessionId = Value<std::optional<QString>>(row.sessionId);
      insert.reviewedAt = Value<std::optional<QDateTime>>(row.reviewedAt);
      insert.publishedAt = Value<std::optional<QDateTime>>(row.publishedAt);
      dao.insertSnapshot(insert);
    } else {
      dao.replaceSnapshot(row);
    }
  });
}

// Each call inserts a new row under the attempt's own id; an earlier attempt is not looked up or
// updated here.
void ParentDailyReportLocalDataSource::recordDeliveryAttempt(const ParentReportDeliveryAttempt& attempt) {
  ParentReportDeliveryAttemptsCompanion row = ParentReportDeliveryAttemptsCompanion::insert(
      attempt.reportId, parentReportDeliveryChannelName(attempt.channel), attempt.requestedAt,
      parentReportDeliveryStatusName(attempt.status));
  row.id = Value<QString>(attempt.id);
  row.recipient = Value<std::optional<QString>>(attempt.recipient);
  // The attempt's external reference is written as null on every insert.
  row.externalReference = Value<std::optional<QString>>(std::nullopt);
  row.error = Value<std::optional<QString>>(attempt.error);
  database_.parentDailyReportsDao().insertDeliveryAttempt(row);
}

}  // namespace quorvi
