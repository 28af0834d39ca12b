/*
 * Declares the building blocks that templates combine into a page, each returning a node for the
 * caller to place in its own tree. Unset colours and fonts fall back to the render context's
 * palette and font set. The nodes keep plain font pointers, so the faces must live until the page
 * has been painted.
 */
#pragma once

#include "features/certificates/data/templates/certificate_template_renderer.h"

#include <optional>

namespace quorvi {

/// The shared blocks of the templates; each gives nothing (null) where its
/// content is absent.
class CertificateLayout final {
public:
  CertificateLayout() = delete;

  struct NameOptions {
    // Places the text block within the given width; textAlign below places the lines within the
    // block.
    certlayout::Align alignment = certlayout::Align::center;
    std::optional<QColor> color;
    // Null selects the bold face of the context. The pointer is borrowed, not owned.
    const ArabicPdfFont* font = nullptr;
    // Unset means the bound is derived from the maximum size by nameLowerBound.
    std::optional<double> minSize;
    certlayout::Align textAlign = certlayout::Align::center;
  };
  /// The lower bound of a name: `minSize`, else 0.56 × max within 17…max.
  [[nodiscard]] static double nameLowerBound(double maxSize, std::optional<double> minSize);
  [[nodiscard]] static certlayout::NodePtr studentName(const CertificateRenderContext& context, double width,
                                                       double maxSize, const NameOptions& options);
  [[nodiscard]] static certlayout::NodePtr reason(const CertificateRenderContext& context, double width,
                                                  double maxSize, std::optional<QColor> color = std::nullopt,
                                                  certlayout::Align textAlign = certlayout::Align::center);
  // The size is chosen between 9.5 and maxSize; the height follows from the wrapped lines.
  [[nodiscard]] static certlayout::NodePtr fittedParagraph(const QColor& color, const ArabicPdfFont* face,
                                                           const QString& text, certlayout::Align textAlign,
                                                           double width, double maxSize);
  [[nodiscard]] static certlayout::NodePtr fittedLine(const certlayout::TextStyle& style, const QString& text,
                                                      double height, double width);
  [[nodiscard]] static certlayout::NodePtr details(const CertificateRenderContext& context);
  // Without an override the height comes from the logo size in the payload's configuration.
  [[nodiscard]] static certlayout::NodePtr logo(const CertificateRenderContext& context,
                                                std::optional<double> heightOverride = std::nullopt);

  // Unset members take the palette's ink, muted and rule colours, in that order.
  struct BandColors {
    std::optional<QColor> ink;
    std::optional<QColor> label;
    std::optional<QColor> rule;
  };
  [[nodiscard]] static certlayout::NodePtr signatureBand(const CertificateRenderContext& context, double width,
                                                         const BandColors& colors = {});
  /// How many columns the band has (date, teacher, second signer).
  [[nodiscard]] static int signatureColumnCount(const CertificateRenderContext& context);
  [[nodiscard]] static QString presentedToPhrase(const CertificateRenderContext& context);
};

}  // namespace quorvi
