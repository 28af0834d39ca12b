/*
 * Turns certificate payloads into PDF bytes, then into PNG images, saved files, shares or print
 * jobs. Rendering, rasterising and writing are separate synchronous steps, and each tags its
 * errors with its own failure kind; export, preview and printing are built from them. The async
 * variants run the same steps on one small shared thread pool, each on its own copy of the
 * service. Thumbnails go through that pool too, but from a queue that starts the next job only
 * when the previous one has completed, and their results are cached by template and draft.
 */
#include "features/certificates/data/services/certificate_export_service.h"

#include "core/di/app_shutdown.h"
#include "core/di/async_support.h"
#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/utils/pdf_text_layer.h"
#include "features/certificates/data/templates/certificate_templates.h"
#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>
#include <QCoreApplication>
#include <QThreadPool>

#include <cmath>
#include <deque>
#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

QString certExceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Rendering runs on threads of its own that end as soon as they are idle:
// a thread keeps per-thread font engines, which must be released while the
// application (and its font database) still exists, not at process exit.
// For the same reason the application's end drops the queued renders and
// waits for the running ones (app_shutdown.h).
QThreadPool& certificateRenderPool() {
  // Both statics are initialised once even if two threads get here first together, so the pool is
  // configured before anyone receives it and is registered for draining a single time.
  static QThreadPool pool;
  static const bool configured = [] {
    pool.setObjectName(u"QuorviCertificateRender"_s);
    pool.setExpiryTimeout(0);
    pool.setMaxThreadCount(2);
    drainAtShutdown(pool);
    return true;
  }();
  (void)configured;
  return pool;
}

// Runs `body`, turning anything it throws (but an export exception) into
// one of `failure`.
template <class F>
auto certAsExportFailure(CertificateExportFailure failure, F&& body) -> decltype(body()) {
  // The export exception must be caught before std::exception, its base class. An error already
  // tagged by an inner step then keeps its own kind instead of being relabelled with `failure`.
  try {
    return body();
  } catch (const CertificateExportException&) {
    throw;
  } catch (const std::exception& e) {
    throw CertificateExportException(failure, certExceptionText(e));
  } catch (...) {
    throw CertificateExportException(failure, u"unknown error"_s);
  }
}

// PDF sizes are in points, 72 to the inch, so pixels are points * dpi / 72: a page 720 points wide
// at 150 dpi becomes 1500 pixels. Each side is at least 1 pixel, which keeps a tiny page from
// asking for an empty image.
QImage certRenderPdfPage(QPdfDocument& document, int page, int dpi) {
  const QSizeF points = document.pagePointSize(page);
  const QSize pixels(qMax(1, int(std::lround(points.width() * dpi / 72.0))),
                     qMax(1, int(std::lround(points.height() * dpi / 72.0))));
  QImage image = document.render(page, pixels);
  if (image.isNull()) throw std::runtime_error("the PDF page could not be rasterised");
  return image;
}

}  // namespace

QString certificateExportFailureName(CertificateExportFailure failure) {
  switch (failure) {
    case CertificateExportFailure::render: return u"render"_s;
    case CertificateExportFailure::raster: return u"raster"_s;
    case CertificateExportFailure::write: return u"write"_s;
    case CertificateExportFailure::handoff: return u"handoff"_s;
  }
  // Reached only by a value outside the enum; with no default label in the switch, compilers can
  // still warn about a newly added kind.
  return u"render"_s;
}

// The text is built from the two members before it, so it must stay declared last in the class.
// Storing it as bytes gives what() a pointer that lives as long as the exception.
CertificateExportException::CertificateExportException(CertificateExportFailure failure, std::optional<QString> cause)
    : failure_(failure), cause_(std::move(cause)), text_(toString().toUtf8()) {}

QString CertificateExportException::toString() const {
  return u"CertificateExportException("_s + certificateExportFailureName(failure_) + u", "_s +
         cause_.value_or(u"null"_s) + u')';
}

void paintCertificatePdfOnPrinter(const QByteArray& pdf, QPrinter& printer) {
  // QBuffer needs a byte array it may modify, hence the copy. The copy and the buffer are declared
  // before the document so that they outlive it, since the document reads from them while pages
  // are rendered.
  QByteArray copy = pdf;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
    throw std::runtime_error("the certificate PDF could not be read for printing");
  }
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("the printer could not be started");
  // This limits only the resolution of the page image, to 150 to 300 dpi: a 1200 dpi printer gets
  // a 300 dpi image, which bounds memory. Placement below still uses the printer's real
  // resolution, and drawImage scales between the two.
  const int dpi = std::min(300, std::max(150, printer.resolution()));
  for (int page = 0; page < document.pageCount(); ++page) {
    // Starting the painter already opened the first page, so a new one is requested only from the
    // second onwards.
    if (page > 0 && !printer.newPage()) throw std::runtime_error("a printed page could not be added");
    const QImage image = certRenderPdfPage(document, page, dpi);
    const QRectF target = printer.pageLayout().fullRectPixels(printer.resolution());
    // The image keeps its proportions and is centred. A square image on a 3508 x 2480 target
    // becomes 2480 x 2480, with 514 pixels free on the left and right.
    const QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF place(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.drawImage(place.translated(-target.topLeft()), image);
  }
  // Ended explicitly because the painter's destructor would drop the result, and a document that
  // failed to finish would count as printed.
  if (!painter.end()) throw std::runtime_error("the printed document could not be finished");
}

// The page is A4 landscape with no margins, and full-page mode puts the painter's origin at the
// paper's corner. There is no dialog to decline, so the result is true or an exception.
bool PdfFileCertificatePrinter::print(const QByteArray& pdf, const QString& jobName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path_);
  printer.setDocName(jobName);
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  paintCertificatePdfOnPrinter(pdf, printer);
  return true;
}

// ---- Export service ---------------------------------------------------------

QString CertificateExportService::defaultOutputFolder() {
  return QDir(AppDirectories::exportsPath()).filePath(u"certificates"_s);
}

// Fills in whichever dependencies the caller left empty, so the other methods call them unchecked.
// The printer gets no default; printDocument tests for it.
CertificateExportService::CertificateExportService(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.outputFolder) deps_.outputFolder = [] { return defaultOutputFolder(); };
  if (!deps_.fonts) deps_.fonts = [] { return CertificateFonts::load(); };
  if (!deps_.share) {
    deps_.share = [](const QString& path) -> std::expected<bool, QString> {
      auto outcome = ShareService::shareFile(nullptr, path, QFileInfo(path).fileName());
      if (!outcome) return std::unexpected(outcome.error());
      // Any outcome other than a cancelled one counts as shared; an error travels separately as
      // the unexpected value.
      return *outcome != ShareService::Outcome::cancelled;
    };
  }
}

// Fonts passed in are used as they are, which lets a caller load them once for several renders.
// Without them the loader runs on each call, except for an empty payload list, which is handed to
// the PDF service without loading any.
QByteArray CertificateExportService::render(const std::vector<CertificateRenderPayload>& payloads,
                                            const std::optional<CertificateFontSet>& fonts) const {
  return certAsExportFailure(CertificateExportFailure::render, [&] {
    if (fonts) return deps_.pdf.buildDocument(payloads, fonts);
    if (payloads.empty()) return deps_.pdf.buildDocument(payloads, std::nullopt);
    auto loaded = deps_.fonts();
    if (!loaded) throw std::runtime_error(("Certificate fonts failed to load: " + loaded.error()).toStdString());
    return deps_.pdf.buildDocument(payloads, *loaded);
  });
}

QByteArray CertificateExportService::rasterizeFirstPage(const QByteArray& pdf, int dpi) const {
  return certAsExportFailure(CertificateExportFailure::raster, [&] {
    QByteArray copy = pdf;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) throw std::runtime_error("the PDF could not be read");
    // Already an export exception, so it passes through the wrapper unchanged and carries no
    // cause; its text shows "null" there.
    if (document.pageCount() == 0) throw CertificateExportException(CertificateExportFailure::raster);
    const QImage image = certRenderPdfPage(document, 0, dpi);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG")) throw std::runtime_error("the page image could not be encoded");
    return png;
  });
}

// Creates the folder if needed, picks a free name and returns the full path actually used, which
// may differ from `name`. Callers must keep the returned path rather than rebuild it.
QString CertificateExportService::writeFile(const QString& name, const QByteArray& bytes) const {
  return certAsExportFailure(CertificateExportFailure::write, [&] {
    const QString folder = deps_.outputFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) throw std::runtime_error("the output folder could not be made");
    std::vector<QString> taken;
    // Hidden and system files are listed as well, because their names are just as occupied as
    // those of ordinary files.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      taken.push_back(f.fileName());
    }
    const QString path = QDir(folder).filePath(CertificateFilename::deduplicate(name, taken));
    // QSaveFile writes to a temporary file and moves it into place on commit. If a write falls
    // short or an error is thrown before that, no partial certificate appears under the final
    // name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
    if (file.write(bytes) != bytes.size()) throw std::runtime_error(file.errorString().toStdString());
    if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
    return path;
  });
}

// No payloads gives an empty result that is not marked cancelled, and nothing is loaded or
// written. Otherwise the fonts are loaded once and shared by every document. A single PDF is named
// after its student and title when there is one payload, and after the batch when there are more.
CertificateExportResult CertificateExportService::exportPayloads(const std::vector<CertificateRenderPayload>& payloads,
                                                                 CertificateExportMode mode, bool isArabic,
                                                                 const QDate& date,
                                                                 const QString& batchScopeName) const {
  if (payloads.empty()) return {};
  auto fonts = deps_.fonts();
  if (!fonts) {
    qDebug().noquote() << u"Certificate fonts failed to load: "_s + fonts.error();
    throw CertificateExportException(CertificateExportFailure::render, fonts.error());
  }
  CertificateExportResult result;
  if (mode == CertificateExportMode::singlePdf) {
    const QByteArray pdf = render(payloads, *fonts);
    const QString name =
        payloads.size() == 1
            ? CertificateFilename::forCertificate(u"pdf"_s, payloads.front().studentName, payloads.front().title)
            : CertificateFilename::forBatch(isArabic, date, batchScopeName);
    result.files << writeFile(name, pdf);
    return result;
  }
  const bool images = mode == CertificateExportMode::images;
  // Documents are pulled one by one, and each is written before the next is requested. When a
  // later one fails, the files already written stay in the folder, but the caller receives the
  // exception instead of their paths.
  CertificateDocumentSequence documents = deps_.pdf.buildDocumentsIndividually(payloads, *fonts);
  try {
    while (true) {
      std::optional<CertificateDocument> doc =
          certAsExportFailure(CertificateExportFailure::render, [&] { return documents.next(); });
      if (!doc) break;
      const QByteArray bytes = images ? rasterizeFirstPage(doc->bytes, 150) : doc->bytes;
      // The extension is added after sanitising, so cleaning the name cannot affect it. Title "
      // Honour " and student "Sara" are joined as "Honour Sara" before sanitising.
      const QString name =
          CertificateFilename::sanitize(doc->payload.title.trimmed() + u' ' + doc->payload.studentName.trimmed()) +
          (images ? u".png"_s : u".pdf"_s);
      result.files << writeFile(name, bytes);
    }
  } catch (...) {
    // Stops the sequence before the error leaves, whichever of the three steps failed: rendering,
    // rasterising or writing.
    documents.cancel();
    throw;
  }
  return result;
}

QFuture<CertificateExportResult> CertificateExportService::exportAsync(std::vector<CertificateRenderPayload> payloads,
                                                                       CertificateExportMode mode, bool isArabic,
                                                                       QDate date, QString batchScopeName) const {
  // The task captures a copy of the service, not `this`, so the caller may destroy the service
  // while the work is still queued. Copies share the same printer object, as it is held by shared
  // pointer.
  CertificateExportService copy = *this;
  return runOnPool(certificateRenderPool(), [copy, payloads = std::move(payloads), mode, isArabic, date, batchScopeName] {
    return copy.exportPayloads(payloads, mode, isArabic, date, batchScopeName);
  });
}

QFuture<QByteArray> CertificateExportService::renderAsync(std::vector<CertificateRenderPayload> payloads) const {
  CertificateExportService copy = *this;
  return runOnPool(certificateRenderPool(), [copy, payloads = std::move(payloads)] { return copy.render(payloads); });
}

QFuture<QByteArray> CertificateExportService::previewAsync(std::vector<CertificateRenderPayload> payloads,
                                                           std::optional<CertificateFontSet> fonts, int dpi) const {
  CertificateExportService copy = *this;
  return runOnPool(certificateRenderPool(), [copy, payloads = std::move(payloads), fonts = std::move(fonts), dpi] {
    // The failure kind tells the two halves apart: `render` when the PDF could not be built,
    // `raster` when its first page could not be turned into a PNG.
    return copy.rasterizeFirstPage(copy.render(payloads, fonts), dpi);
  });
}

// Shares the files in order and stops at the first one that fails or is cancelled. A cancel
// returns no files at all, even if earlier ones in the list were already shared.
CertificateExportResult CertificateExportService::shareFiles(const QStringList& files) const {
  if (files.isEmpty()) return {};
  for (const QString& file : files) {
    std::expected<bool, QString> shared;
    try {
      shared = deps_.share(file);
    } catch (const std::exception& e) {
      throw CertificateExportException(CertificateExportFailure::handoff, certExceptionText(e));
    }
    if (!shared) throw CertificateExportException(CertificateExportFailure::handoff, shared.error());
    if (!*shared) return {.cancelled = true, .files = {}};
  }
  return {.cancelled = false, .files = files};
}

bool CertificateExportService::printDocument(const QByteArray& pdf, const QString& jobName) const {
  return certAsExportFailure(CertificateExportFailure::handoff, [&] {
    if (!deps_.printer) throw std::runtime_error("no printer is available");
    return deps_.printer->print(pdf, jobName);
  });
}

// Building the PDF fails as `render` and printing it as `handoff`. The first payload's title
// becomes the name of the whole job.
bool CertificatePrintService::print(const std::vector<CertificateRenderPayload>& payloads) const {
  const QByteArray pdf = exports_->render(payloads);
  return exports_->printDocument(pdf, payloads.front().title);
}

// ---- Thumbnails -------------------------------------------------------------

struct CertificateThumbnailService::State {
  std::shared_ptr<const CertificateExportService> exports;
  std::map<QString, QByteArray> cache;
  // Holds queued jobs as well as the running one, so repeated requests for a key share one future.
  std::map<QString, QFuture<std::optional<QByteArray>>> inFlight;
  struct Job {
    QString key;
    CertificateRenderPayload payload;
    QString templateId;
    std::shared_ptr<QPromise<std::optional<QByteArray>>> promise;
  };
  std::deque<Job> queue;
  bool running = false;
  int started = 0;
  std::mutex fontsMutex;
  std::optional<CertificateFontSet> fonts;
};

CertificateThumbnailService::CertificateThumbnailService(std::shared_ptr<const CertificateExportService> exports)
    : state_(std::make_shared<State>()) {
  state_->exports = std::move(exports);
}

int CertificateThumbnailService::rendersStarted() const { return state_->started; }

namespace {

void pumpCertificateThumbnails(const std::shared_ptr<CertificateThumbnailService::State>& state);

}  // namespace

// Answers from the cache, then from a pending job, and only then queues a new render. The key is
// template and draft, such as "classic::42", and does not include the payload's content: a changed
// payload needs a new draft key, or the old image comes back.
QFuture<std::optional<QByteArray>> CertificateThumbnailService::thumbnail(const QString& draftKey,
                                                                          const CertificateRenderPayload& payload,
                                                                          const QString& templateId) {
  const QString key = templateId + u"::"_s + draftKey;
  if (const auto hit = state_->cache.find(key); hit != state_->cache.end()) {
    return readyFuture<std::optional<QByteArray>>(hit->second);
  }
  if (const auto running = state_->inFlight.find(key); running != state_->inFlight.end()) return running->second;
  auto promise = std::make_shared<QPromise<std::optional<QByteArray>>>();
  promise->start();
  QFuture<std::optional<QByteArray>> future = promise->future();
  // Registered before the pump runs, because the completion handler removes this entry and must
  // find it.
  state_->inFlight.emplace(key, future);
  state_->queue.push_back({key, payload, templateId, promise});
  pumpCertificateThumbnails(state_);
  return future;
}

namespace {

// Starts at most one job, and does nothing while one is running. The completion handler calls it
// again, which is how the queue drains without a loop.
void pumpCertificateThumbnails(const std::shared_ptr<CertificateThumbnailService::State>& state) {
  if (state->running || state->queue.empty()) return;
  state->running = true;
  ++state->started;
  auto job = std::make_shared<CertificateThumbnailService::State::Job>(std::move(state->queue.front()));
  state->queue.pop_front();
  QFuture<QByteArray> work = runOnPool(certificateRenderPool(), [state, job]() -> QByteArray {
    CertificateFontSet fonts;
    {
      // The first successful load is kept for later thumbnails; a failed one leaves `fonts` empty,
      // so the next job tries again. The set is copied out so that the lock is not held during
      // rendering.
      std::lock_guard lock(state->fontsMutex);
      if (!state->fonts) {
        auto loaded = state->exports->loadFonts();
        if (!loaded) throw CertificateExportException(CertificateExportFailure::render, loaded.error());
        state->fonts = std::move(*loaded);
      }
      fonts = *state->fonts;
    }
    const CertificateTemplateDescriptor& descriptor = CertificateTemplateRegistry::descriptorFor(job->templateId);
    const QByteArray pdf = state->exports->render({job->payload.copyWithTemplate(job->templateId, descriptor)}, fonts);
    // At 36 dpi a point is half a pixel, so a page 842 points wide gives an image 421 pixels wide.
    return state->exports->rasterizeFirstPage(pdf, 36);
  });
  // A failure is logged and delivered as an empty result, not as an exception. Its key is then in
  // neither map, so a later request renders it again.
  whenFinished(work, [state, job](const QFuture<QByteArray>& done) {
    state->inFlight.erase(job->key);
    if (const std::exception_ptr error = futureError(done)) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        qDebug().noquote() << u"Certificate thumbnail failed: "_s + QString::fromUtf8(e.what());
      } catch (...) {
      }
      job->promise->addResult(std::nullopt);
    } else {
      state->cache[job->key] = done.result();
      job->promise->addResult(std::optional<QByteArray>(done.result()));
    }
    job->promise->finish();
    // Cleared only after the promise is finished, so a request made in response to that result
    // just joins the queue. The pump that follows picks it up.
    state->running = false;
    pumpCertificateThumbnails(state);
  });
}

}  // namespace

}  // namespace quorvi
