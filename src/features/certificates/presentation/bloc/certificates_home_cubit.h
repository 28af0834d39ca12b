#pragma once

#include "core/bloc/cubit.h"
#include "core/database/daos/certificate_history_filter.h"
#include "features/certificates/domain/entities/certificate_enums.h"
#include "features/certificates/domain/entities/certificate_record.h"
#include "features/certificates/domain/repositories/certificates_repository.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;

enum class CertificatesHomeStatus { loading, ready, error };

struct CertificatesHomeState {
  CertificatesHomeStatus status = CertificatesHomeStatus::loading;
  std::vector<CertificateHistoryRow> certificates;
  CertificateHistoryFilter filter;
  std::optional<QString> errorMessage;

  [[nodiscard]] bool isEmpty() const {
    return certificates.empty() && filter.isEmpty() && status == CertificatesHomeStatus::ready;
  }
  [[nodiscard]] bool isFilteredEmpty() const {
    return certificates.empty() && !filter.isEmpty() && status == CertificatesHomeStatus::ready;
  }
  friend bool operator==(const CertificatesHomeState& a, const CertificatesHomeState& b) {
    if (a.status != b.status || a.errorMessage != b.errorMessage || a.filter.query != b.filter.query ||
        a.filter.certificateType != b.filter.certificateType || a.certificates.size() != b.certificates.size()) {
      return false;
    }
    for (size_t i = 0; i < a.certificates.size(); ++i) {
      if (!(a.certificates[i] == b.certificates[i])) return false;
    }
    return true;
  }
};

/// The live certificate history with its search and type filter.
class CertificatesHomeCubit final : public SafeEmitMixin<Cubit<CertificatesHomeState>> {
public:
  /// The history read beside the UI thread: it grows with the account.
  struct WorkerReads {
    std::shared_ptr<DatabaseReadWorker> worker;
    /// Speaks when listened to and after every write to the certificates.
    std::function<QueryStream<bool>()> writes;
    /// The filtered history over the worker's connection.
    std::function<Result<std::vector<CertificateHistoryRow>>(DatabaseConnection&, const CertificateHistoryFilter&)>
        read;
  };

  /// Without a worker the repository's stream is read on this thread.
  explicit CertificatesHomeCubit(std::shared_ptr<CertificatesRepository> repository, WorkerReads reads = {});
  ~CertificatesHomeCubit() override;

  void load();
  void search(const QString& text);
  void filterByType(std::optional<CertificateType> type);
  void clearFilters();
  /// False when the repository refused; its message is then the error.
  bool deleteCertificate(const QString& id);
  void clearError();
  void close() override;

private:
  void applyFilter(const CertificateHistoryFilter& filter);
  void watch();
  void readOnWorker();
  void showRows(std::vector<CertificateHistoryRow> rows);
  void showFailure();

  std::shared_ptr<CertificatesRepository> repository_;
  WorkerReads reads_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  Subscription subscription_;
};

}  // namespace quorvi
