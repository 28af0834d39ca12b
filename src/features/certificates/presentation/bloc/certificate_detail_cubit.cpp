/*
 * Shows one stored certificate: load() gets the record by id, on the database worker or directly
 * through the repository, and hands it to render(), which builds a payload and has a preview drawn
 * asynchronously. Both report through publish(), which emits a changed copy of the state, so a
 * failure sets the status and message but leaves an earlier image in place. renderGeneration_ ties
 * a finished picture to the newest render() call, and alive_ tells a late callback that the cubit
 * is gone.
 */
#include "features/certificates/presentation/bloc/certificate_detail_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

const QString kDetailRenderFailed = u"تعذّر عرض الشهادة."_s;
const QString kDetailReadFailed = u"تعذّر فتح الشهادة."_s;

/// The record, or the repository's own message (not found, unreadable).
struct DetailRead {
  // load() fills exactly one of the two, so its reply may dereference record once failure is known
  // to be empty.
  std::optional<CertificateRecord> record;
  std::optional<Failure> failure;
};

}  // namespace

CertificateDetailCubit::CertificateDetailCubit(Dependencies deps)
    : SafeEmitMixin(CertificateDetailState{}), deps_(std::move(deps)) {
  // Calling an empty std::function throws, and payloads() does not catch that, so a missing
  // formatter falls back to the ISO year-month-day form.
  if (!deps_.formatDate) deps_.formatDate = [](const QDateTime& d) { return d.date().toString(Qt::ISODate); };
  // Unless both are given, channel_ stays null and load() reads through the repository on the
  // calling thread.
  if (deps_.worker && deps_.readById)
    channel_ = std::make_unique<DatabaseReadChannel>(deps_.worker, DatabaseReadWorker::ReadSize::bounded);
}

CertificateDetailCubit::~CertificateDetailCubit() { *alive_ = false; }

void CertificateDetailCubit::publish(const std::function<void(CertificateDetailState&)>& change) {
  CertificateDetailState next = state();
  change(next);
  emit(std::move(next));
}

void CertificateDetailCubit::load(const QString& id) {
  publish([](auto& s) { s.status = CertificateDetailStatus::loading; });
  if (channel_) {
    // The read lambda holds copies and not `this`, because it runs on the worker. A repository
    // failure travels inside a successful DetailRead, so an error in `done` itself means that the
    // worker failed.
    channel_->read<DetailRead>(
        [read = deps_.readById, id](DatabaseConnection& db) -> Result<DetailRead> {
          Result<CertificateRecord> record = read(db, id);
          if (!record) return DetailRead{.record = std::nullopt, .failure = record.error()};
          return DetailRead{.record = std::move(*record), .failure = std::nullopt};
        },
        [this](Result<DetailRead> done) {
          if (isClosed()) return;
          // The worker's own failure (its connection, a stray exception) is
          // technical text: the page says the certificate did not open.
          if (!done) showReadFailure(Failure(FailureKind::Database, kDetailReadFailed));
          else if (done->failure) showReadFailure(*done->failure);
          else render(*done->record);
        });
    return;
  }
  auto record = deps_.certificates->getCertificateById(id);
  if (!record) {
    showReadFailure(record.error());
    return;
  }
  render(*record);
}

void CertificateDetailCubit::showReadFailure(const Failure& failure) {
  publish([&](auto& s) {
    s.status = CertificateDetailStatus::error;
    s.errorMessage = failure.message();
  });
}

CertificateRenderPayload CertificateDetailCubit::payloadFor(const CertificateRecord& record) const {
  // Missing images or a failed read draw the certificate without them.
  const CertificateBranding branding =
      deps_.settings ? deps_.settings->loadBrandingForRecord(record).value_or(CertificateBranding{}) : CertificateBranding{};
  return CertificatePayloadBuilder::fromRecord(branding, deps_.formatDate(record.issueDate),
                                               CertificateTemplateRegistry::descriptorFor(record.config.templateId),
                                               deps_.isArabic, record);
}

void CertificateDetailCubit::render(const CertificateRecord& record) {
  // Decided before anything can fail, so the notice shows also after a failure.
  const bool replaced = !CertificateTemplateRegistry::isRegistered(record.config.templateId);
  // Outdates earlier renders, even if this one fails early: when a first call got 1 and a second
  // got 2, the first picture comes back with 1, differs from 2 and is dropped.
  const int generation = ++renderGeneration_;
  // Keeps the record in the state although its picture failed, so payloads() can still build from
  // it.
  auto fail = [this, record] {
    publish([&](auto& s) {
      s.status = CertificateDetailStatus::error;
      s.record = record;
      s.errorMessage = kDetailRenderFailed;
    });
  };
  std::optional<CertificateRenderPayload> payload;
  try {
    // An exception leaves payload empty, which the check below turns into the render error.
    payload = payloadFor(record);
  } catch (const std::exception& e) {
    qDebug().noquote() << u"[CertificateDetailCubit] payload failed: "_s + QString::fromUtf8(e.what());
  } catch (...) {
  }
  if (!payload || !deps_.exports) {
    fail();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  whenFinished(deps_.exports->previewAsync({*payload}),
               [this, alive, generation, record, replaced, fail](QFuture<QByteArray> done) {
                 // The expiry test must come first: once the cubit is destroyed, isClosed() and
                 // renderGeneration_ would be read through a dangling `this`.
                 if (alive.expired() || isClosed() || generation != renderGeneration_) return;
                 // Checked before result(), which would rethrow the render's exception out of this
                 // callback.
                 if (std::exception_ptr error = futureError(done)) {
                   try {
                     std::rethrow_exception(error);
                   } catch (const std::exception& e) {
                     qDebug().noquote() << u"[CertificateDetailCubit] render failed: "_s + QString::fromUtf8(e.what());
                   } catch (...) {
                   }
                   fail();
                   return;
                 }
                 const QByteArray png = done.result();
                 // One publish for all fields, so listeners never see the ready status with the
                 // previous picture.
                 publish([&](auto& s) {
                   s.status = CertificateDetailStatus::ready;
                   s.record = record;
                   s.image = png;
                   s.templateWasReplaced = replaced;
                   s.errorMessage.reset();
                 });
               });
}

std::vector<CertificateRenderPayload> CertificateDetailCubit::payloads() const {
  if (!state().record) return {};
  // Unlike in render(), an exception from payloadFor() reaches the caller here.
  return {payloadFor(*state().record)};
}

void CertificateDetailCubit::clearError() {
  publish([](auto& s) { s.errorMessage.reset(); });
}

// A picture still being drawn is not cancelled; the isClosed() check in render() discards it when
// it arrives.
void CertificateDetailCubit::close() {
  *alive_ = false;
  if (channel_) channel_->cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
