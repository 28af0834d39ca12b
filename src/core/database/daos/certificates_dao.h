#pragma once

#include "core/database/daos/certificate_history_filter.h"
#include "core/database/database_accessor.h"
#include "core/database/query_stream.h"
#include "core/database/tables/certificate_tables.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

/// What the certificate history shows of one row, with the settings text
/// its template is named by.
struct CertificateHistoryRowData {
  QString id;
  std::optional<QString> studentId;
  QString certificateType;
  QString templateId;
  QString templateConfigSnapshot;
  QString titleSnapshot;
  QString studentNameSnapshot;
  std::optional<QString> groupNameSnapshot;
  QDateTime issueDate;
};

/// The issued certificates (`certificates`, frozen copies, soft-deleted
/// only), the single row of certificate defaults (`certificate_settings`)
/// and the remembered reason texts (`certificate_reason_presets`). Nothing
/// is caught.
class CertificatesDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The source of "now" for deletes, settings saves and reason uses; the
  /// system clock by default.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  [[nodiscard]] const CertificatesTable& certificates() const;
  [[nodiscard]] const CertificateSettingsTable& certificateSettings() const;
  [[nodiscard]] const CertificateReasonPresetsTable& certificateReasonPresets() const;

  // Certificates.

  /// Inserts the rows in order in one transaction (all or none); an empty
  /// list runs nothing.
  void insertCertificates(const std::vector<CertificatesCompanion>& rows);
  /// The live (not deleted) certificate with that id.
  [[nodiscard]] std::optional<CertificateRecordData> getCertificateById(const QString& id);
  /// The live certificates that match the filter, latest issue date first,
  /// then latest created; again after every commit that touches the table.
  /// The search text (trimmed) is found literally, '%' and '_' included, in
  /// the student name, title or reason.
  [[nodiscard]] QueryStream<std::vector<CertificateRecordData>> watchCertificates(
      const CertificateHistoryFilter& filter);
  /// The same rows, read once.
  [[nodiscard]] std::vector<CertificateRecordData> getCertificates(const CertificateHistoryFilter& filter);
  /// The same rows with only the history's columns: a long history decodes
  /// a fraction of each row.
  [[nodiscard]] std::vector<CertificateHistoryRowData> getCertificateHistory(const CertificateHistoryFilter& filter);
  /// Speaks once when listened to and again after every commit (from any
  /// connection of the file) that touches the table; reads no rows, so a
  /// page can read the list elsewhere.
  [[nodiscard]] QueryStream<bool> watchCertificateWrites();
  /// Soft delete: marks the row deleted now (again when it already is).
  /// Returns the rows changed.
  qint64 deleteCertificateById(const QString& id);
  /// Every well-formed image id that any row names, deleted rows included.
  /// A malformed id is left out with a log line.
  [[nodiscard]] QSet<QString> getReferencedAssetIds();

  // Settings (the row with id 1).

  [[nodiscard]] std::optional<CertificateSettingsData> getSettings();
  /// Writes the entry as row 1 (whatever id it holds) with the update time
  /// now: inserted, or the present columns of the stored row replaced.
  /// Returns the row id, 1.
  qint64 saveSettings(const CertificateSettingsCompanion& entry);

  // Reason presets.

  /// Records one use of a reason text: a new unsaved (or, with `markSaved`,
  /// saved) row with count 1, or the text's row with the new label, count
  /// plus one, the use time now and saved kept once set. One transaction.
  void recordReasonUse(const QString& label, const QString& templateText, bool markSaved = false);
  /// A row whose text equals `templateText` exactly.
  [[nodiscard]] std::optional<CertificateReasonPresetData> findReasonPresetByTemplate(const QString& templateText);
  /// At most 30: saved first, then the latest used first.
  [[nodiscard]] std::vector<CertificateReasonPresetData> getReasonPresets();
  qint64 deleteReasonPreset(const QString& id);

private:
  [[nodiscard]] QDateTime now() const { return clock_(); }

  std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace quorvi
