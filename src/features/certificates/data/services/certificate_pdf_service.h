#pragma once

#include "features/certificates/data/services/certificate_fonts.h"
#include "features/certificates/domain/entities/certificate_payload.h"

#include <QByteArray>

#include <optional>
#include <stdexcept>
#include <vector>

namespace quorvi {

/// One payload's own one-page PDF.
struct CertificateDocument {
  CertificateRenderPayload payload;
  QByteArray bytes;
};

/// The one-page documents of several payloads, each made only when asked
/// for; dropping or cancelling the sequence stops the work.
class CertificateDocumentSequence {
public:
  CertificateDocumentSequence(std::vector<CertificateRenderPayload> payloads, CertificateFontSet fonts)
      : payloads_(std::move(payloads)), fonts_(std::move(fonts)) {}
  /// The next document, or none at the end (or after cancel()).
  [[nodiscard]] std::optional<CertificateDocument> next();
  void cancel() { cancelled_ = true; }
  [[nodiscard]] size_t remaining() const { return cancelled_ ? 0 : payloads_.size() - position_; }

private:
  std::vector<CertificateRenderPayload> payloads_;
  CertificateFontSet fonts_;
  size_t position_ = 0;
  bool cancelled_ = false;
};

/// Lays payloads out as A4-landscape certificate pages and writes the PDF.
/// Stateless; safe on any thread.
class CertificatePdfService {
public:
  /// One PDF with a page per payload (creator "Quorvi", no title). Without
  /// fonts the bundled set is loaded. Throws std::invalid_argument with no
  /// payload, std::runtime_error when fonts or layout fail.
  [[nodiscard]] QByteArray buildDocument(const std::vector<CertificateRenderPayload>& payloads,
                                         const std::optional<CertificateFontSet>& fonts = std::nullopt) const;
  [[nodiscard]] CertificateDocumentSequence buildDocumentsIndividually(
      std::vector<CertificateRenderPayload> payloads, CertificateFontSet fonts) const;

  /// The PDF of `payloads` with its own image cache; `creator` may be empty.
  [[nodiscard]] static QByteArray writePdf(const std::vector<const CertificateRenderPayload*>& payloads,
                                           const CertificateFontSet& fonts, const QString& creator,
                                           int* embeddedImages = nullptr);
};

}  // namespace quorvi
