#include "core/database/tables/parent_report_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

QUORVI_DEFINE_TABLE(ParentDailyReportSnapshotsTable, "parent_daily_report_snapshots",
                    QUORVI_PARENT_DAILY_REPORT_SNAPSHOTS_COLUMNS,
                    TableOptions().uniqueKey({QStringLiteral("logical_report_id"), QStringLiteral("revision")}))
QUORVI_DEFINE_TABLE(ParentReportDeliveryAttemptsTable, "parent_report_delivery_attempts",
                    QUORVI_PARENT_REPORT_DELIVERY_ATTEMPTS_COLUMNS)
QUORVI_DEFINE_TABLE(ParentReportConfigurationsTable, "parent_report_configurations",
                    QUORVI_PARENT_REPORT_CONFIGURATIONS_COLUMNS)
QUORVI_DEFINE_TABLE(ParentReportPresetsTable, "parent_report_presets", QUORVI_PARENT_REPORT_PRESETS_COLUMNS)

ParentDailyReportSnapshotsCompanion ParentDailyReportSnapshotsCompanion::insert(
    QString id, QString logicalReportId, qint64 revision, QString studentId, QDateTime reportDate, QString lifecycle,
    qint64 snapshotSchemaVersion, QString snapshotJson, QDateTime createdAt, QDateTime updatedAt) {
  ParentDailyReportSnapshotsCompanion c;
  c.id = std::move(id);
  c.logicalReportId = std::move(logicalReportId);
  c.revision = revision;
  c.studentId = std::move(studentId);
  c.reportDate = std::move(reportDate);
  c.lifecycle = std::move(lifecycle);
  c.snapshotSchemaVersion = snapshotSchemaVersion;
  c.snapshotJson = std::move(snapshotJson);
  c.createdAt = std::move(createdAt);
  c.updatedAt = std::move(updatedAt);
  return c;
}

ParentReportDeliveryAttemptsCompanion ParentReportDeliveryAttemptsCompanion::insert(QString reportId, QString channel,
                                                                                    QDateTime requestedAt,
                                                                                    QString status) {
  ParentReportDeliveryAttemptsCompanion c;
  c.reportId = std::move(reportId);
  c.channel = std::move(channel);
  c.requestedAt = std::move(requestedAt);
  c.status = std::move(status);
  return c;
}

ParentReportConfigurationsCompanion ParentReportConfigurationsCompanion::insert(QString settingsJson,
                                                                                QDateTime updatedAt) {
  ParentReportConfigurationsCompanion c;
  c.settingsJson = std::move(settingsJson);
  c.updatedAt = std::move(updatedAt);
  return c;
}

ParentReportPresetsCompanion ParentReportPresetsCompanion::insert(QString id, QString name, QString presetJson,
                                                                  QDateTime createdAt, QDateTime updatedAt) {
  ParentReportPresetsCompanion c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.presetJson = std::move(presetJson);
  c.createdAt = std::move(createdAt);
  c.updatedAt = std::move(updatedAt);
  return c;
}

}  // namespace quorvi
