#include "features/certificates/presentation/bloc/certificates_home_cubit.h"

using namespace Qt::StringLiterals;

namespace quorvi {

CertificatesHomeCubit::CertificatesHomeCubit(std::shared_ptr<CertificatesRepository> repository)
    : SafeEmitMixin(CertificatesHomeState{}), repository_(std::move(repository)) {}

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
  subscription_ = repository_->watchCertificates(state().filter)
                      .listen(
                          [this](const std::vector<CertificateRecord>& rows) {
                            CertificatesHomeState next = state();
                            next.status = CertificatesHomeStatus::ready;
                            next.certificates = rows;
                            next.errorMessage.reset();
                            emit(std::move(next));
                          },
                          [this](std::exception_ptr) {
                            CertificatesHomeState next = state();
                            next.status = CertificatesHomeStatus::error;
                            next.errorMessage = u"تعذّر تحميل سجل الشهادات."_s;
                            emit(std::move(next));
                          });
}

void CertificatesHomeCubit::applyFilter(const CertificateHistoryFilter& filter) {
  CertificatesHomeState next = state();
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
  SafeEmitMixin::close();
}

}  // namespace quorvi
