/*
 * Turns certificate payloads into PDF bytes in memory, one page per payload. The one-document and
 * the one-by-one paths both end in writePdf, which builds a node tree for each page through the
 * payload's template renderer, lays the tree out and then paints it. Fonts and decoded images are
 * shared by the pages of one call. Failures here leave as exceptions, and no partial bytes are
 * returned.
 */
#include "features/certificates/data/services/certificate_pdf_service.h"

#include "core/utils/pdf_page_size.h"
#include "core/utils/pdf_text_layer.h"
#include "features/certificates/data/templates/certificate_templates.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace quorvi {

QByteArray CertificatePdfService::writePdf(const std::vector<const CertificateRenderPayload*>& payloads,
                                           const CertificateFontSet& fonts, const QString& creator,
                                           int* embeddedImages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) throw std::runtime_error("the PDF buffer could not be opened");
  {
    // The inner scope destroys the painter and then the writer before the buffer is closed and its
    // bytes are read, since the writer still needs its device until then.
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // one device unit per point
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setCreator(creator);
    writer.setTitle(QString());
    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("the PDF writer could not be started");
    painter.setRenderHint(QPainter::Antialiasing, true);
    // One cache serves the whole document, so images asked for on several pages go through the
    // same store.
    CertificateImageCache images;
    bool first = true;
    for (const CertificateRenderPayload* payload : payloads) {
      // The writer starts with a page already open, so a new one is added only from the second
      // payload on. Three payloads call newPage twice.
      if (!first && !writer.newPage()) throw std::runtime_error("a PDF page could not be added");
      first = false;
      const CertificateTemplateRenderer& renderer = CertificateTemplateRegistry::resolve(payload->descriptor.id);
      const CertificateRenderContext context{*payload, fonts, renderer.palette(), images};
      // The writer is also the measuring device, so text is measured for the same output it is
      // painted on.
      const certlayout::LayoutEnv env{payload->isArabic, &writer};
      const certlayout::NodePtr page = renderer.build(context);
      // Layout must come before paint, because painting reads the sizes that layout stored.
      page->layout(env, CertificatePageFormat::width, CertificatePageFormat::height);
      page->paint(painter, env, QPointF(0, 0));
    }
    if (!painter.end()) throw std::runtime_error("the PDF could not be finished");
    if (embeddedImages) *embeddedImages = images.size();
  }
  buffer.close();
  // The writer rounds the page to whole points; the page is A4 exactly.
  return PdfTextLayer::finished(
      PdfPageSize::exact(bytes, QSizeF(CertificatePageFormat::width, CertificatePageFormat::height)));
}

QByteArray CertificatePdfService::buildDocument(const std::vector<CertificateRenderPayload>& payloads,
                                                const std::optional<CertificateFontSet>& fonts) const {
  if (payloads.empty()) {
    throw std::invalid_argument("payloads: Cannot build a certificate PDF with no recipients.");
  }
  CertificateFontSet set;
  if (fonts) {
    set = *fonts;
  } else {
    auto loaded = CertificateFonts::load();
    if (!loaded) throw std::runtime_error(("Certificate fonts failed to load: " + loaded.error()).toStdString());
    set = std::move(*loaded);
  }
  std::vector<const CertificateRenderPayload*> pages;
  pages.reserve(payloads.size());
  // Only pointers are collected, so no payload is copied; they stay valid because the caller's
  // vector outlives the call.
  for (const CertificateRenderPayload& p : payloads) pages.push_back(&p);
  return writePdf(pages, set, u"Quorvi"_s);
}

CertificateDocumentSequence CertificatePdfService::buildDocumentsIndividually(
    std::vector<CertificateRenderPayload> payloads, CertificateFontSet fonts) const {
  return CertificateDocumentSequence(std::move(payloads), std::move(fonts));
}

std::optional<CertificateDocument> CertificateDocumentSequence::next() {
  if (cancelled_ || position_ >= payloads_.size()) return std::nullopt;
  // The position moves on before the PDF is made, so if writePdf throws, the following call goes
  // on with the next payload.
  const CertificateRenderPayload& payload = payloads_[position_++];
  return CertificateDocument{payload, CertificatePdfService::writePdf({&payload}, fonts_, QString())};
}

}  // namespace quorvi
