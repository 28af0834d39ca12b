#pragma once

#include "features/certificates/data/services/certificate_fonts.h"
#include "features/certificates/data/services/certificate_pdf_service.h"
#include "features/certificates/domain/entities/certificate_payload.h"

#include <QByteArray>
#include <QDate>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace quorvi {

enum class CertificateExportMode { singlePdf, separatePdfs, images };
enum class CertificateExportFailure { render, raster, write, handoff };

[[nodiscard]] QString certificateExportFailureName(CertificateExportFailure failure);

/// Why an export, share or print did not complete, with the error under it.
class CertificateExportException : public std::exception {
public:
  CertificateExportException(CertificateExportFailure failure, std::optional<QString> cause = std::nullopt);
  [[nodiscard]] CertificateExportFailure failure() const { return failure_; }
  [[nodiscard]] const std::optional<QString>& cause() const { return cause_; }
  /// "CertificateExportException(render, <cause>)".
  [[nodiscard]] QString toString() const;
  [[nodiscard]] const char* what() const noexcept override { return text_.constData(); }

private:
  CertificateExportFailure failure_;
  std::optional<QString> cause_;
  QByteArray text_;
};

struct CertificateExportResult {
  bool cancelled = false;
  QStringList files;
  [[nodiscard]] std::optional<QString> first() const {
    return files.isEmpty() ? std::nullopt : std::optional<QString>(files.first());
  }
  friend bool operator==(const CertificateExportResult&, const CertificateExportResult&) = default;
};

/// Prints a finished certificate PDF: the system print dialog in the app,
/// a PDF file in tests and tools.
class CertificateDocumentPrinter {
public:
  virtual ~CertificateDocumentPrinter() = default;
  /// True when the document was printed; false when the user declined.
  virtual bool print(const QByteArray& pdf, const QString& jobName) = 0;
};

/// Paints every page of `pdf` on the started printer, each scaled into the
/// printer's page (whatever format it has). Throws when a page cannot be drawn.
void paintCertificatePdfOnPrinter(const QByteArray& pdf, QPrinter& printer);

/// Prints into a PDF file at `path` (tests and tools).
class PdfFileCertificatePrinter final : public CertificateDocumentPrinter {
public:
  explicit PdfFileCertificatePrinter(QString path) : path_(std::move(path)) {}
  bool print(const QByteArray& pdf, const QString& jobName) override;

private:
  QString path_;
};

/// What screens call to turn payloads into files, shared files and prints.
class CertificateExportService {
public:
  using FontLoader = std::function<std::expected<CertificateFontSet, QString>()>;
  using FolderProvider = std::function<QString()>;
  /// Shares one file; the outcome says whether the user completed it.
  using FileSharer = std::function<std::expected<bool, QString>(const QString& path)>;

  struct Dependencies {
    CertificatePdfService pdf;
    /// The output folder; by default "certificates" in the documents folder.
    FolderProvider outputFolder;
    FontLoader fonts;
    FileSharer share;
    std::shared_ptr<CertificateDocumentPrinter> printer;
  };

  CertificateExportService() : CertificateExportService(Dependencies{}) {}
  explicit CertificateExportService(Dependencies deps);

  /// The default output folder: "certificates" inside the documents folder.
  [[nodiscard]] static QString defaultOutputFolder();

  /// One PDF of all payloads; any failure is a render exception.
  [[nodiscard]] QByteArray render(const std::vector<CertificateRenderPayload>& payloads,
                                  const std::optional<CertificateFontSet>& fonts = std::nullopt) const;
  /// Page 1 as PNG at `dpi`; raster exceptions.
  [[nodiscard]] QByteArray rasterizeFirstPage(const QByteArray& pdf, int dpi = 96) const;
  [[nodiscard]] CertificateExportResult exportPayloads(const std::vector<CertificateRenderPayload>& payloads,
                                                       CertificateExportMode mode, bool isArabic, const QDate& date,
                                                       const QString& batchScopeName) const;
  /// exportPayloads on a worker thread.
  [[nodiscard]] QFuture<CertificateExportResult> exportAsync(std::vector<CertificateRenderPayload> payloads,
                                                             CertificateExportMode mode, bool isArabic, QDate date,
                                                             QString batchScopeName) const;
  /// render on a worker thread.
  [[nodiscard]] QFuture<QByteArray> renderAsync(std::vector<CertificateRenderPayload> payloads) const;
  /// render then rasterizeFirstPage on a worker thread: the PNG of page 1.
  [[nodiscard]] QFuture<QByteArray> previewAsync(std::vector<CertificateRenderPayload> payloads,
                                                 std::optional<CertificateFontSet> fonts = std::nullopt,
                                                 int dpi = 96) const;
  /// Writes into the output folder under a name no file there has.
  [[nodiscard]] QString writeFile(const QString& name, const QByteArray& bytes) const;
  [[nodiscard]] CertificateExportResult shareFiles(const QStringList& files) const;
  [[nodiscard]] bool printDocument(const QByteArray& pdf, const QString& jobName) const;

  [[nodiscard]] std::expected<CertificateFontSet, QString> loadFonts() const { return deps_.fonts(); }
  [[nodiscard]] const CertificatePdfService& pdfService() const { return deps_.pdf; }

private:
  Dependencies deps_;
};

/// Prints a set of payloads as one document.
class CertificatePrintService {
public:
  explicit CertificatePrintService(std::shared_ptr<const CertificateExportService> exports)
      : exports_(std::move(exports)) {}
  /// Whether anything was printed; export exceptions otherwise.
  [[nodiscard]] bool print(const std::vector<CertificateRenderPayload>& payloads) const;

private:
  std::shared_ptr<const CertificateExportService> exports_;
};

/// Small previews of one payload in each template, rendered one at a time
/// and kept for the service's life.
class CertificateThumbnailService {
public:
  explicit CertificateThumbnailService(std::shared_ptr<const CertificateExportService> exports);
  /// PNG at 36 dpi, or none when the render failed (a later call retries).
  [[nodiscard]] QFuture<std::optional<QByteArray>> thumbnail(const QString& draftKey,
                                                             const CertificateRenderPayload& payload,
                                                             const QString& templateId);
  /// Renders started so far (tests).
  [[nodiscard]] int rendersStarted() const;

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace quorvi
