/*
 * Builds one student's report and leads it either to a preview sheet or straight to sharing as a
 * PDF. Both entry points make a holder, build and save behind a progress dialog, run their own
 * last step, then close the holder and finish the future they returned. They own the holder
 * through a shared pointer, while the preview and share steps take a reference and keep raw
 * pointers. The holder must therefore live until the future of that step has finished. Outside
 * calls go through the services struct, whose defaults come from the service locator.
 */
#include "features/parent_reports/presentation/services/parent_report_fast_send.h"

#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/parent_reports/domain/image/parent_report_image_data_mapper.h"
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/pdf/parent_report_pdf_builder.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/widgets/parent_report_build_progress.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <stdexcept>

namespace quorvi {

namespace {

QFuture<void> fastSendDone() { return readyFuture(); }

/// Builds the report on `holder` and saves it as a draft; tells `done`
/// whether a report was built (a failed save does not change that).
void fastSendBuildAndSave(const QPointer<QWidget>& context, const std::shared_ptr<ParentDailyReportCubit>& holder,
                  const std::optional<QString>& groupId, ParentReportPeriodType periodType, const Student& student,
                  const ParentReportFastSendServices& services, std::function<void(bool)> done) {
  AppDialogOverlay::Options options;
  // The user cannot close the progress dialog by a click outside or with Escape; it goes away when
  // the build step dismisses it.
  options.barrierDismissible = false;
  options.escapeDismissible = false;
  QPointer<AppDialogOverlay> progress =
      context ? AppDialogOverlay::open(context, new ParentReportBuildProgress, options) : nullptr;
  // Taken before the build is deferred, so the period follows the moment of the request. A daily
  // report asked for just before midnight still covers that day if the build starts after it.
  const QDateTime now = services.now ? services.now() : QDateTime::currentDateTime();
  // A private student is reported without a group.
  std::optional<QString> group = groupId;
  // Without a group from the caller the student's first one is used: for ids g1 and g2 that is g1.
  // A student with no groups keeps an empty value.
  if (!group && !student.groupIds.isEmpty()) group = student.groupIds.front();
  const QString studentId = student.id;
  // The build runs after the ring had its first paint.
  QTimer::singleShot(0, [context, holder, group, periodType, now, studentId, progress, done = std::move(done)] {
    // Everything here works on captured copies, as the caller's function has returned by now. The
    // context and the dialog are weak pointers and may have become null in the meantime.
    bool built = false;
    if (holder) {
      try {
        holder->generate(group, ParentReportPeriodResolver::resolve(periodType, now), studentId);
        // The outcome is read from the holder right after generate returns, and it needs both the
        // loaded status and a report.
        built = holder->state().status == ParentDailyReportStatus::loaded && holder->state().report.has_value();
        // built is settled before the save, so a save that fails without throwing leaves it true.
        // An exception from either call ends in the catch and makes it false.
        if (built) holder->saveDraft();
      } catch (...) {
        qWarning().noquote() << "[PARENT_REPORTS] fast_send_build failed=" << errorText(std::current_exception());
        built = false;
      }
    }
    // The dialog is dismissed before done runs, so the error notice or the preview sheet does not
    // open beneath it.
    if (progress) progress->dismiss();
    if (!built) {
      qWarning().noquote() << "[PARENT_REPORTS] fast_send_build built=false student=" << studentId
                           << "error=" << (holder ? holder->state().errorMessage.value_or(QString()) : QString());
      if (context) {
        AppSnackBar::showError(context, AppLocalizations::of(context).pick(u"تعذر إنشاء التقرير",
                                                                           u"Could not generate the report"));
      }
    }
    // Reached on success, on failure, without a holder and after a caught exception. The callers
    // finish their promise from here, so a path that skipped this call would leave them waiting.
    done(built);
  });
}

}  // namespace

ParentReportFastSendServices ParentReportFastSendServices::defaults() {
  ParentReportFastSendServices services;
  services.makeHolder = []() -> std::shared_ptr<ParentDailyReportCubit> {
    // Registration is checked when the function is called, not when the defaults are made. A null
    // holder is a valid answer: the build step then reports that the report could not be
    // generated.
    if (!sl().isRegistered<ParentDailyReportCubit>()) return nullptr;
    return std::shared_ptr<ParentDailyReportCubit>(sl().create<ParentDailyReportCubit>());
  };
  services.now = [] { return QDateTime::currentDateTime(); };
  services.renderPdf = [](const AppLocalizations& l10n, QStringView languageCode,
                          const ParentDailyReport& report) -> QFuture<QByteArray> {
    if (!sl().isRegistered<ParentReportPdfBuilder>()) {
      // The missing builder comes back as a failed future and not as a thrown error, so it is
      // handled where a failed rendering is handled.
      return failedFuture<QByteArray>(std::make_exception_ptr(std::runtime_error("pdf_unavailable")));
    }
    return sl().get<ParentReportPdfBuilder>().build(l10n, languageCode, report);
  };
  services.sharePdf = [](const QByteArray& bytes, const QString& fileName) {
    if (!sl().isRegistered<ReportShareService>()) return ReportShareResult::failed(QStringLiteral("share_unavailable"));
    return sl().get<ReportShareService>().shareFile(bytes, fileName);
  };
  services.sheet = ReportPreviewSheet::Dependencies::defaults();
  return services;
}

namespace {

QString fastSendPdfFileName(const AppLocalizations& l10n, const ParentDailyReport& report) {
  const QString prefix = l10n.isEnglish() ? QStringLiteral("Quorvi Daily Report") : QStringLiteral("تقرير Quorvi اليومي");
  // Named after the report's own date and student, so a report of an earlier day does not get
  // today's date.
  return ParentReportFileName::build(prefix, report.reportDate, report.facts.student.name);
}

}  // namespace

QFuture<void> openParentReportFastSend(QWidget* context, const Student& student, const std::optional<QString>& groupId,
                                       ParentReportPeriodType periodType, ParentReportFastSendServices services) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> finished = promise->future();
  std::shared_ptr<ParentDailyReportCubit> holder = services.makeHolder ? services.makeHolder() : nullptr;
  QPointer<QWidget> guard(context);
  fastSendBuildAndSave(guard, holder, groupId, periodType, student, services,
               [guard, holder, student, services, promise](bool built) {
                 // Closes the holder before finishing the promise, so code waiting on the returned
                 // future finds the work over. The lambda's copy of the shared pointer is what
                 // keeps the holder alive until then.
                 const auto finish = [holder, promise] {
                   if (holder) holder->close();
                   promise->finish();
                 };
                 // With no report or no widget left there is nothing to preview, but the holder
                 // must still be closed and the future finished.
                 if (!built || !guard) return finish();
                 // The sheet gets the holder by reference and keeps its address. The finish
                 // callback, which owns a share in the holder, is tied to the sheet's future, so
                 // the holder stays open while the sheet can still call it.
                 whenFinished(openCanonicalReportPreviewSheet(guard, *holder, student.parentPhone, student.id,
                                                              student.name, services),
                              [finish](QFuture<void>) { finish(); });
               });
  return finished;
}

QFuture<void> generateAndSharePdf(QWidget* context, ParentReportPeriodType periodType, const Student& student,
                                  const std::optional<QString>& groupId, ParentReportFastSendServices services) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> finished = promise->future();
  std::shared_ptr<ParentDailyReportCubit> holder = services.makeHolder ? services.makeHolder() : nullptr;
  QPointer<QWidget> guard(context);
  fastSendBuildAndSave(guard, holder, groupId, periodType, student, services,
               [guard, holder, student, services, promise](bool built) {
                 const auto finish = [holder, promise] {
                   if (holder) holder->close();
                   promise->finish();
                 };
                 if (!built || !guard) return finish();
                 // Same pattern as for the preview, with sharing as the last step: the holder
                 // stays open until the share attempt has been recorded on it.
                 whenFinished(shareReportAsPdf(guard, *holder, student.parentPhone, services),
                              [finish](QFuture<void>) { finish(); });
               });
  return finished;
}

QFuture<void> openCanonicalReportPreviewSheet(QWidget* context, ParentDailyReportCubit& holder,
                                              const std::optional<QString>& parentPhone,
                                              const std::optional<QString>& studentId, const QString& title,
                                              ParentReportFastSendServices services) {
  const std::optional<ParentDailyReport>& held = holder.state().report;
  // Without a report or a widget no sheet is opened, and the caller gets a finished future so that
  // its cleanup still runs.
  if (!held || !context) return fastSendDone();
  const AppLocalizations& l10n = AppLocalizations::of(context);
  const QString languageCode = l10n.localeName();
  ReportPreviewSheet::Inputs inputs;
  inputs.isGroupReport = false;
  inputs.title = title;
  // Rendered once: the preview keeps these while the holder's report moves on.
  inputs.reportText = ParentReportMessageRenderer::render(l10n, languageCode, *held);
  inputs.imageData = ParentReportImageDataMapper::fromCanonical(l10n, languageCode, *held);
  inputs.parentPhone = parentPhone;
  inputs.studentId = studentId;
  // False when the report has no resolved config, so publishing has to be chosen in that case.
  inputs.publishToPortalByDefault = held->resolvedConfig && held->resolvedConfig->publishToPortalByDefault;
  // The callbacks below keep this address and that of the localizations, not copies. Whoever calls
  // this function must keep the holder alive until the returned future has finished.
  ParentDailyReportCubit* h = &holder;
  const AppLocalizations* language = &l10n;
  auto renderPdf = services.renderPdf;
  inputs.pdfBytesBuilder = [h, language, languageCode, renderPdf]() -> QFuture<QByteArray> {
    // Looks the report up at call time, unlike the text and the image above. If the holder's
    // report has changed since the sheet opened, the PDF and its file name follow the newer one.
    const std::optional<ParentDailyReport>& report = h->state().report;
    if (!report || !renderPdf) {
      return failedFuture<QByteArray>(std::make_exception_ptr(std::runtime_error("no_report")));
    }
    return renderPdf(*language, languageCode, *report);
  };
  inputs.pdfFileNameBuilder = [h, language]() -> std::optional<QString> {
    const std::optional<ParentDailyReport>& report = h->state().report;
    if (!report) return std::nullopt;
    return fastSendPdfFileName(*language, *report);
  };
  inputs.textShareOverride = [h, language, languageCode](ReportShareChannel channel,
                                                         const std::optional<QString>& phone) {
    // Text sharing goes through the holder and not through the rendered text above, so it works on
    // the holder's state at that moment.
    return h->share(channel, *language, languageCode, phone);
  };
  inputs.onDeliveryAttempt = [h, parentPhone](ParentReportDeliveryChannel channel, ParentReportDeliveryStatus status,
                                              const std::optional<QString>& error) {
    // Uses the phone number given when the sheet was opened, because the sheet's callback supplies
    // just the channel, status and error.
    h->recordExternalDeliveryAttempt(channel, status, parentPhone, error);
  };
  inputs.onPublishToPortal = [h] { return h->publishAndShareToPortal(); };
  return ReportPreviewSheet::show(context, std::move(inputs), services.sheet, services.sheetOpened);
}

QFuture<void> shareReportAsPdf(QWidget* context, ParentDailyReportCubit& holder,
                               const std::optional<QString>& parentPhone, ParentReportFastSendServices services) {
  const std::optional<ParentDailyReport>& held = holder.state().report;
  // A holder that is still submitting is left alone: the call returns a finished future and
  // neither shares nor records anything.
  if (!held || holder.state().isSubmitting || !context) return fastSendDone();
  const AppLocalizations& l10n = AppLocalizations::of(context);
  // A copy, since rendering finishes later and the holder's report may change by then. The bytes
  // and the file name thus come from the same report.
  const ParentDailyReport report = *held;
  QFuture<QByteArray> bytes;
  try {
    if (!services.renderPdf) throw std::runtime_error("pdf_unavailable");
    bytes = services.renderPdf(l10n, l10n.localeName(), report);
  } catch (...) {
    // A missing renderer and one that throws at once both become a failed future, so the
    // continuation below is the single place where failures are handled.
    bytes = failedFuture<QByteArray>(std::current_exception());
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> finished = promise->future();
  ParentDailyReportCubit* h = &holder;
  QPointer<QWidget> guard(context);
  const AppLocalizations* language = &l10n;
  whenFinished(bytes, [h, guard, language, report, parentPhone, services, promise](QFuture<QByteArray> done) {
    std::optional<QString> error;
    bool shared = false;
    if (std::exception_ptr failure = futureError(done)) {
      error = errorText(failure);
    } else {
      try {
        const ReportShareResult result =
            services.sharePdf ? services.sharePdf(done.result(), fastSendPdfFileName(*language, report))
                              : ReportShareResult::failed(QStringLiteral("share_unavailable"));
        shared = result.success;
        error = result.error;
      } catch (...) {
        // Caught here so that the record and the promise below are still reached when sharing
        // throws.
        error = errorText(std::current_exception());
      }
    }
    // Recorded for every outcome, even when the widget is gone. A cancelled save has no error text
    // but is still stored as failed; a successful share is stored as shareInitiated with its error
    // dropped.
    h->recordExternalDeliveryAttempt(ParentReportDeliveryChannel::pdf,
                                     shared ? ParentReportDeliveryStatus::shareInitiated
                                            : ParentReportDeliveryStatus::failed,
                                     parentPhone, shared ? std::nullopt : error);
    // A cancelled save is no error: nothing to say.
    if (!shared && error && guard) {
      AppSnackBar::showError(guard, language->pick(u"تعذر فتح التطبيق", u"Could not open the app"));
    }
    // Comes last because finishing the promise lets generateAndSharePdf close the holder, and the
    // attempt above has to be recorded before that.
    promise->finish();
  });
  return finished;
}

}  // namespace quorvi
