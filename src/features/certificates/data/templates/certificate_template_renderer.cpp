/*
 * Decodes and caches certificate images, and assembles a page by stacking padded content over a
 * full-page background painter.
 */
#include "features/certificates/data/templates/certificate_template_renderer.h"

#include <QPainter>

namespace quorvi {

// The key is the buffer's address, so equal bytes held in another buffer are decoded separately.
QImage CertificateImageCache::of(const QByteArray& bytes) {
  const char* key = bytes.constData();
  if (const auto it = entries_.constFind(key); it != entries_.constEnd()) return it->image;
  QImage image = QImage::fromData(bytes);
  // Thrown before the insert, so a failed image leaves no entry behind.
  if (image.isNull()) throw std::runtime_error("a certificate image could not be decoded");
  entries_.insert(key, Entry{bytes, image});
  return image;
}

// Both layers get the full page size; the painter comes first in the stack and so ends up beneath
// the content.
certlayout::NodePtr CertificateTemplateRenderer::compose(GroundPainter painter, certlayout::NodePtr content,
                                                         const CertificateRenderContext&, CertificateInsets insets) {
  using namespace certlayout;
  constexpr double W = CertificatePageFormat::width;
  constexpr double H = CertificatePageFormat::height;
  return stack({canvas(W, H, std::move(painter)),
                sized(W, H, padding(insets.left, insets.top, insets.right, insets.bottom, std::move(content), true),
                      Align::start, Align::start)});
}

// The save and restore keep the pen and brush changes from leaking into later drawing.
void CertificateTemplateRenderer::paintGround(QPainter& canvas, QSizeF size, const CertificatePalette& palette) {
  canvas.save();
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(palette.ground);
  canvas.drawRect(QRectF(0, 0, size.width(), size.height()));
  canvas.restore();
}

}  // namespace quorvi
