#pragma once

#include "core/database/table.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// parent_daily_report_snapshots: one stored parent daily report, frozen as
// JSON, with the columns it is found and ordered by. A logical report has at
// most one row per revision.
// clang-format off
#define QUORVI_PARENT_DAILY_REPORT_SNAPSHOTS_COLUMNS(X)                                                   \
  X(QString,                  id,                    column().primaryKey())                             \
  X(QString,                  logicalReportId,       column())                                          \
  X(qint64,                   revision,              column())                                          \
  X(QString,                  studentId,             column())                                          \
  X(std::optional<QString>,   groupId,               column())                                          \
  X(std::optional<QString>,   sessionId,             column())                                          \
  X(QDateTime,                reportDate,            column())                                          \
  X(QString,                  lifecycle,             column())                                          \
  X(qint64,                   snapshotSchemaVersion, column())                                          \
  X(QString,                  snapshotJson,          column())                                          \
  X(QDateTime,                createdAt,             column())                                          \
  X(QDateTime,                updatedAt,             column())                                          \
  X(std::optional<QDateTime>, reviewedAt,            column())                                          \
  X(std::optional<QDateTime>, publishedAt,           column())
// clang-format on

QUORVI_DECLARE_TABLE(ParentDailyReportSnapshotsTable, ParentDailyReportSnapshotRow,
                     ParentDailyReportSnapshotsCompanion, QUORVI_PARENT_DAILY_REPORT_SNAPSHOTS_COLUMNS,
                     [[nodiscard]] static ParentDailyReportSnapshotsCompanion insert(
                         QString id, QString logicalReportId, qint64 revision, QString studentId,
                         QDateTime reportDate, QString lifecycle, qint64 snapshotSchemaVersion, QString snapshotJson,
                         QDateTime createdAt, QDateTime updatedAt);)

// parent_report_delivery_attempts: one attempt to send a stored report.
// report_id names the snapshot's id but is deliberately not a reference.
// clang-format off
#define QUORVI_PARENT_REPORT_DELIVERY_ATTEMPTS_COLUMNS(X)                                                 \
  X(QString,                id,                column().primaryKey().uuidV4Default())                   \
  X(QString,                reportId,          column())                                                \
  X(QString,                channel,           column())                                                \
  X(std::optional<QString>, recipient,         column())                                                \
  X(QDateTime,              requestedAt,       column())                                                \
  X(QString,                status,            column())                                                \
  X(std::optional<QString>, externalReference, column())                                                \
  X(std::optional<QString>, error,             column())
// clang-format on

QUORVI_DECLARE_TABLE(ParentReportDeliveryAttemptsTable, ParentReportDeliveryAttemptRow,
                     ParentReportDeliveryAttemptsCompanion, QUORVI_PARENT_REPORT_DELIVERY_ATTEMPTS_COLUMNS,
                     [[nodiscard]] static ParentReportDeliveryAttemptsCompanion insert(QString reportId,
                                                                                       QString channel,
                                                                                       QDateTime requestedAt,
                                                                                       QString status);)

// parent_report_configurations: the account's parent report settings as
// JSON, in the single row "default".
// clang-format off
#define QUORVI_PARENT_REPORT_CONFIGURATIONS_COLUMNS(X)                                                    \
  X(QString,   id,            column().primaryKey().defaultValue(u"default"))                           \
  X(qint64,    schemaVersion, column().defaultValue(1))                                                 \
  X(QString,   settingsJson,  column())                                                                 \
  X(QDateTime, updatedAt,     column())
// clang-format on

QUORVI_DECLARE_TABLE(ParentReportConfigurationsTable, ParentReportConfigurationRow,
                     ParentReportConfigurationsCompanion, QUORVI_PARENT_REPORT_CONFIGURATIONS_COLUMNS,
                     [[nodiscard]] static ParentReportConfigurationsCompanion insert(QString settingsJson,
                                                                                     QDateTime updatedAt);)

// parent_report_presets: the teacher's own report presets as JSON; the ids
// are the caller's.
// clang-format off
#define QUORVI_PARENT_REPORT_PRESETS_COLUMNS(X)                                                           \
  X(QString,   id,         column().primaryKey())                                                       \
  X(QString,   name,       column())                                                                    \
  X(QString,   presetJson, column())                                                                    \
  X(QDateTime, createdAt,  column())                                                                    \
  X(QDateTime, updatedAt,  column())
// clang-format on

QUORVI_DECLARE_TABLE(ParentReportPresetsTable, ParentReportPresetRow, ParentReportPresetsCompanion,
                     QUORVI_PARENT_REPORT_PRESETS_COLUMNS,
                     [[nodiscard]] static ParentReportPresetsCompanion insert(QString id, QString name,
                                                                              QString presetJson,
                                                                              QDateTime createdAt,
                                                                              QDateTime updatedAt);)

}  // namespace quorvi
