/*
 * Feeds the certificate history list and turns each outcome into a new emitted state. load and the
 * filter setters end in watch(), which replaces the single subscription. Rows then come from the
 * repository's stream on this thread or, when a read channel exists, from a worker read started by
 * each write signal. Both paths meet in showRows and showFailure. The filter lives in the state,
 * so it has to be emitted before watch() reads it.
 */
#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

#include "core/database/database_read_worker.h"

using namespace Qt::StringLiterals;

namespace quorvi {

CertificatesHomeCubit::CertificatesHomeCubit(std::shared_ptr<CertificatesRepository> repository, WorkerReads reads)
    : SafeEmitMixin(CertificatesHomeState{}), repository_(std::move(repository)), reads_(std::move(reads)) {
  // All three parts are needed; with one missing, channel_ stays null and watch() falls back to
  // the repository's stream.
  if (reads_.worker && reads_.writes && reads_.read) channel_ = std::make_unique<DatabaseReadChannel>(reads_.worker);
}

CertificatesHomeCubit::~CertificatesHomeCubit() { subscription_.cancel(); }

void CertificatesHomeCubit::load() {
  CertificatesHomeState next = state();
  next.status = CertificatesHomeStatus::loading;
  emit(std::move(next));
  watch();
}

void CertificatesHomeCubit::watch() {
  // The old watch ends first, so no list of an older filter arrives later.
  subscription_.cancel();
  if (channel_) {
    // The channel drops a list read for an older filter or write.
    subscription_ = reads_.writes().listen([this](const bool&) { readOnWorker(); },
                                           [this](std::exception_ptr) { showFailure(); });
    return;
  }
  subscription_ = repository_->watchCertificates(state().filter)
                      .listen(
                          [this](const std::vector<CertificateRecord>& records) {
                            std::vector<CertificateHistoryRow> rows;
                            rows.reserve(records.size());
                            for (const CertificateRecord& r : records)
                              rows.push_back(CertificateHistoryRow::of(r));
                            showRows(std::move(rows));
                          },
                              [this](std::exception_ptr) { showFailure(); });
}

void CertificatesHomeCubit::readOnWorker() {
  if (isClosed()) return;
  // The filter is copied into the job, so the read does not touch state() from the worker.
  channel_->read<std::vector<CertificateHistoryRow>>(
      [read = reads_.read, filter = state().filter](DatabaseConnection& db) { return read(db, filter); },
      [this](Result<std::vector<CertificateHistoryRow>> rows) {
        // The result arrives later, and the cubit may have closed since.
        if (isClosed()) return;
        if (rows) showRows(std::move(*rows));
        else showFailure();
      });
}

void CertificatesHomeCubit::showRows(std::vector<CertificateHistoryRow> rows) {
  // Not a copy of the state: the list it replaces may be long.
  CertificatesHomeState next;
  // Nothing but the filter is carried over, so a successful read also drops an earlier
  // errorMessage.
  next.filter = state().filter;
  next.status = CertificatesHomeStatus::ready;
  next.certificates = std::move(rows);
  emit(std::move(next));
}

void CertificatesHomeCubit::showFailure() {
  // Starts from a copy: the last rows and the filter stay beside the error.
  CertificatesHomeState next = state();
  next.status = CertificatesHomeStatus::error;
  next.errorMessage = u"تعذّر تحميل سجل الشهادات."_s;
  emit(std::move(next));
}

void CertificatesHomeCubit::applyFilter(const CertificateHistoryFilter& filter) {
  CertificatesHomeState next = state();
  // The status is left alone, so the old rows stay in the state until the new read arrives.
  next.filter = filter;
  emit(std::move(next));
  watch();
}

void CertificatesHomeCubit::search(const QString& text) { applyFilter(state().filter.copyWith(text)); }

void CertificatesHomeCubit::filterByType(std::optional<CertificateType> type) {
  applyFilter(type ? state().filter.copyWith(std::nullopt, certificateTypeName(*type))
                   : state().filter.copyWith(std::nullopt, std::nullopt, true));
}

void CertificatesHomeCubit::clearFilters() { applyFilter(CertificateHistoryFilter{}); }

bool CertificatesHomeCubit::deleteCertificate(const QString& id) {
  auto done = repository_->deleteCertificate(id);
  // A refusal changes errorMessage alone. On success nothing is emitted here; a shorter list can
  // only come through the running watch.
  if (!done) {
    CertificatesHomeState next = state();
    next.errorMessage = done.error().message();
    emit(std::move(next));
    return false;
  }
  return true;
}

void CertificatesHomeCubit::clearError() {
  CertificatesHomeState next = state();
  next.errorMessage.reset();
  emit(std::move(next));
}

void CertificatesHomeCubit::close() {
  subscription_.cancel();
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
