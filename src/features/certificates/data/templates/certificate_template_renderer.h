#pragma once

#include "features/certificates/data/services/certificate_fonts.h"
#include "features/certificates/data/templates/certificate_layout_tree.h"
#include "features/certificates/domain/entities/certificate_payload.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>

#include <functional>
#include <optional>

namespace quorvi {

/// The certificate page: A4 landscape in points, no margins.
struct CertificatePageFormat {
  static constexpr double width = 841.8897637795277;
  static constexpr double height = 595.2755905511812;
};

/// A template's colours; the last three exist in some palettes only.
struct CertificatePalette {
  QColor ground;
  QColor ink;
  QColor muted;
  QColor accent;
  QColor rule;
  std::optional<QColor> highlight;
  std::optional<QColor> onHighlight;
  std::optional<QColor> soft;
};

/// The images of one document, by the byte buffer they come from, so that
/// pages sharing a buffer embed one image.
class CertificateImageCache {
public:
  /// The image of `bytes` (PNG or JPEG), decoded once per buffer.
  [[nodiscard]] QImage of(const QByteArray& bytes);
  [[nodiscard]] int size() const { return static_cast<int>(entries_.size()); }

private:
  struct Entry {
    QByteArray bytes;  // keeps the buffer, and so its address, alive
    QImage image;
  };
  QHash<const char*, Entry> entries_;
};

/// What one page's blocks read.
struct CertificateRenderContext {
  const CertificateRenderPayload& payload;
  const CertificateFontSet& fonts;
  const CertificatePalette& palette;
  CertificateImageCache& images;

  [[nodiscard]] Qt::LayoutDirection direction() const {
    return payload.isArabic ? Qt::RightToLeft : Qt::LeftToRight;
  }
};

struct CertificateInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
};

/// The page design contract of the eight templates.
class CertificateTemplateRenderer {
public:
  virtual ~CertificateTemplateRenderer() = default;
  [[nodiscard]] virtual const CertificateTemplateDescriptor& descriptor() const = 0;
  [[nodiscard]] virtual const CertificatePalette& palette() const = 0;
  /// The page for one payload.
  [[nodiscard]] virtual certlayout::NodePtr build(const CertificateRenderContext& context) const = 0;

  using GroundPainter = std::function<void(QPainter&, QSizeF)>;
  /// The page root: the background painter under the padded content.
  [[nodiscard]] static certlayout::NodePtr compose(GroundPainter painter, certlayout::NodePtr content,
                                                   const CertificateRenderContext& context,
                                                   CertificateInsets insets);
  /// Fills the whole box with the ground colour.
  static void paintGround(QPainter& canvas, QSizeF size, const CertificatePalette& palette);
};

}  // namespace quorvi
