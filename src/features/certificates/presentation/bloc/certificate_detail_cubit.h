#pragma once

#include "core/bloc/cubit.h"
#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/entities/certificate_payload.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/repositories/certificate_settings_repository.h"
#include "features/certificates/domain/repositories/certificates_repository.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;

enum class CertificateDetailStatus { loading, ready, error };

struct CertificateDetailState {
  CertificateDetailStatus status = CertificateDetailStatus::loading;
  std::optional<CertificateRecord> record;
  /// PNG of the rendered first page.
  std::optional<QByteArray> image;
  bool templateWasReplaced = false;
  std::optional<QString> errorMessage;

  friend bool operator==(const CertificateDetailState&, const CertificateDetailState&) = default;
};

/// One issued certificate drawn again from its stored values, with the
/// payload its exports and prints use.
class CertificateDetailCubit final : public SafeEmitMixin<Cubit<CertificateDetailState>> {
public:
  struct Dependencies {
    std::shared_ptr<CertificatesRepository> certificates;
    std::shared_ptr<CertificateSettingsRepository> settings;
    std::shared_ptr<const CertificateExportService> exports;
    /// The printed issue date (the medium date of the page's language).
    std::function<QString(const QDateTime&)> formatDate;
    bool isArabic = true;
    /// With both set, load() reads the record on the worker.
    std::shared_ptr<DatabaseReadWorker> worker;
    std::function<Result<CertificateRecord>(DatabaseConnection&, const QString&)> readById;
  };

  explicit CertificateDetailCubit(Dependencies deps);
  ~CertificateDetailCubit() override;

  /// Reads the record, then renders it.
  void load(const QString& id);
  /// Renders a record handed over by the history, without reading it again.
  /// The picture is made on a worker thread and arrives through the event loop.
  void render(const CertificateRecord& record);
  /// The record's payload with the branding read now; empty without a record.
  [[nodiscard]] std::vector<CertificateRenderPayload> payloads() const;
  void clearError();
  void close() override;

  [[nodiscard]] const std::shared_ptr<const CertificateExportService>& exports() const { return deps_.exports; }

private:
  [[nodiscard]] CertificateRenderPayload payloadFor(const CertificateRecord& record) const;
  void publish(const std::function<void(CertificateDetailState&)>& change);

  void showReadFailure(const Failure& failure);

  Dependencies deps_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  int renderGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
