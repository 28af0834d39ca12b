/*
 * Builds the blocks that the certificate templates share, as node trees made from the payload,
 * fonts and palette in the render context. Nothing is painted here: the nodes hold what they need
 * until the page is laid out and painted. Names and paragraphs first get a font size from the text
 * fitter and are then wrapped in a box of the requested width. Absent optional blocks come back as
 * null, which the row, column, stack and wrap nodes drop. The signature band and its column count
 * use the same column builder, so they agree on which columns exist.
 */
#include "features/certificates/data/templates/certificate_layout.h"

#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using CertificateLayoutKey = CertificateFieldKey;

// Shared by the date and both signers, so the columns of a band are equally wide.
constexpr double kCertSignatureColumnWidth = certlayout::mm(52);

// Colours already resolved against the palette, so the column builders need no fallback of their
// own.
struct certSignatureColumnColors {
  QColor ink, label, rule;
};

// Text made only of whitespace counts as absent, just like an unset value.
bool certHasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// Builds one signer from top to bottom: image slot, rule, name, caption. It needs an image or a
// name; a caption alone gives null, so no empty rule is left on the page.
certlayout::NodePtr certSignatureColumn(const CertificateRenderContext& ctx, const std::optional<QByteArray>& imageBytes,
                        const std::optional<QString>& caption, double width, const std::optional<QString>& name,
                        const certSignatureColumnColors& colors) {
  const bool hasImage = imageBytes && !imageBytes->isEmpty();
  if (!hasImage && !certHasText(name)) return nullptr;
  std::vector<certlayout::NodePtr> items;
  // The slot keeps its 13 mm height even without an image, so the rule sits at the same depth in
  // signed and unsigned columns. An image is aligned to the bottom of the slot, next to the rule.
  items.push_back(certlayout::sized(width, certlayout::mm(13),
                        hasImage ? certlayout::image(ctx.images.of(*imageBytes), width, certlayout::mm(13), certlayout::Align::center, certlayout::Align::end)
                                 : nullptr));
  items.push_back(certlayout::gap(0, certlayout::mm(1.5)));
  items.push_back(certlayout::bar(0.78 * width, 0.7, colors.rule));
  items.push_back(certlayout::gap(0, certlayout::mm(2)));
  if (certHasText(name)) {
    items.push_back(certlayout::text(name->trimmed(), {ctx.fonts.bold.get(), 10, colors.ink, 1.3}, certlayout::Align::center, 2));
  }
  if (certHasText(caption)) {
    items.push_back(certlayout::gap(0, certlayout::mm(0.8)));
    items.push_back(certlayout::text(caption->trimmed(), {ctx.fonts.regular.get(), 8, colors.label, 1.3}, certlayout::Align::center));
  }
  // The negative height lets the column take its height from its content.
  return certlayout::sized(width, -1, certlayout::column(std::move(items), certlayout::MainAlign::start, certlayout::Align::center));
}

// The date has no image, but its first two gaps repeat the slot and spacing of a signer's column.
// Change them together with certSignatureColumn, or the rules no longer line up.
certlayout::NodePtr certDateColumn(const CertificateRenderContext& ctx, const certSignatureColumnColors& colors) {
  const CertificateRenderPayload& p = ctx.payload;
  std::vector<certlayout::NodePtr> items = {
      certlayout::gap(0, certlayout::mm(13)),
      certlayout::gap(0, certlayout::mm(1.5)),
      certlayout::bar(0.78 * kCertSignatureColumnWidth, 0.7, colors.rule),
      certlayout::gap(0, certlayout::mm(2)),
      certlayout::text(p.dateText.trimmed(), {ctx.fonts.bold.get(), 10, colors.ink, 1.3}, certlayout::Align::center),
      certlayout::gap(0, certlayout::mm(0.8)),
      certlayout::text(p.isArabic ? u"التاريخ"_s : u"Date"_s, {ctx.fonts.regular.get(), 8, colors.label, 1.3}, certlayout::Align::center),
  };
  return certlayout::sized(kCertSignatureColumnWidth, -1, certlayout::column(std::move(items), certlayout::MainAlign::start, certlayout::Align::center));
}

// Collects the columns in logical order: date, teacher, second signer. The order is not reversed
// for Arabic here, as the row node mirrors its children on a right-to-left page.
std::vector<certlayout::NodePtr> certSignatureColumns(const CertificateRenderContext& ctx, const certSignatureColumnColors& colors) {
  const CertificateRenderPayload& p = ctx.payload;
  std::vector<certlayout::NodePtr> columns;
  if (p.shows(CertificateLayoutKey::issueDate)) columns.push_back(certDateColumn(ctx, colors));
  const QString teacherCaption = p.signatureLabel ? *p.signatureLabel : (p.isArabic ? u"المعلم"_s : u"Teacher"_s);
  // Image and name are switched off separately, so hiding one still leaves a column with the
  // other. With neither, the builder gives null and no teacher column is added, although the
  // caption is always set.
  if (certlayout::NodePtr teacher = certSignatureColumn(
          ctx, p.shows(CertificateLayoutKey::signature) ? p.signature : std::nullopt, teacherCaption,
          kCertSignatureColumnWidth, p.shows(CertificateLayoutKey::teacherName) ? p.teacherName : std::nullopt, colors)) {
    columns.push_back(std::move(teacher));
  }
  // A name is enough to try this column even when the signature field is not shown; the image is
  // then withheld and the slot above the rule stays empty.
  if (p.shows(CertificateLayoutKey::secondarySignature) || certHasText(p.secondarySignatureName)) {
    if (certlayout::NodePtr second = certSignatureColumn(
            ctx, p.shows(CertificateLayoutKey::secondarySignature) ? p.secondarySignature : std::nullopt,
            p.secondarySignatureLabel, kCertSignatureColumnWidth, p.secondarySignatureName, colors)) {
      columns.push_back(std::move(second));
    }
  }
  return columns;
}

}  // namespace

// An explicit minimum is returned as it is, without being held to maxSize. Otherwise a maximum of
// 40 gives 22.4, and 20 gives 17 because 11.2 is too small. For a maximum of 12 the inner min
// lowers the floor to 12, since std::clamp needs its low bound not to exceed the high one.
double CertificateLayout::nameLowerBound(double maxSize, std::optional<double> minSize) {
  if (minSize) return *minSize;
  return std::clamp(0.56 * maxSize, std::min(17.0, maxSize), maxSize);
}

certlayout::NodePtr CertificateLayout::studentName(const CertificateRenderContext& ctx, double width, double maxSize,
                                       const NameOptions& options) {
  const double lower = nameLowerBound(maxSize, options.minSize);
  const CertificateTextFit fit = CertificateTextFitter::fitName(ctx.payload.studentName, width, lower, maxSize);
  const certlayout::TextStyle style{options.font ? options.font : ctx.fonts.bold.get(), fit.fontSize,
                        options.color.value_or(ctx.palette.ink), 1.24};
  // The box height comes from the fitter's line count and the same 1.24 line height as the style,
  // so both must change together. Two lines at size 30 reserve 74.4 units.
  return certlayout::sized(width, 1.24 * fit.fontSize * fit.lines, certlayout::text(ctx.payload.studentName, style, options.textAlign),
               options.alignment, certlayout::Align::center);
}

certlayout::NodePtr CertificateLayout::reason(const CertificateRenderContext& ctx, double width, double maxSize,
                                  std::optional<QColor> color, certlayout::Align textAlign) {
  return fittedParagraph(color.value_or(ctx.palette.muted), ctx.fonts.regular.get(), ctx.payload.reason, textAlign,
                         width, maxSize);
}

// Picks a size from a ladder between 9.5 and maxSize, then wraps the text with the given face at
// that size.
certlayout::NodePtr CertificateLayout::fittedParagraph(const QColor& color, const ArabicPdfFont* face, const QString& content,
                                           certlayout::Align textAlign, double width, double maxSize) {
  const CertificateTextFit fit = CertificateTextFitter::fit(CertificateTextFitter::ladder(9.5, maxSize), content, width);
  // The line limit is one above the fitter's count, which leaves room when the real face wraps
  // into one line more. The text node is only as wide as its longest line, so the alignment is
  // given twice: once for the lines within the block and once for the block within the width.
  return certlayout::sized(width, -1, certlayout::text(content, {face, fit.fontSize, color, 1.55}, textAlign, fit.lines + 1), textAlign,
               certlayout::Align::start);
}

// Takes height before width, while the node factory takes width first; the call swaps them.
certlayout::NodePtr CertificateLayout::fittedLine(const certlayout::TextStyle& style, const QString& content, double height, double width) {
  return certlayout::fittedLine(content, style, width, height);
}

certlayout::NodePtr CertificateLayout::details(const CertificateRenderContext& ctx) {
  const std::vector<CertificateDetail> lines = ctx.payload.details();
  if (lines.empty()) return nullptr;
  std::vector<certlayout::NodePtr> items;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      // The bullet is a wrap item of its own with 3 mm on both sides, so the wrap itself adds no
      // spacing between items. When the line is full, a break can fall before or after a bullet.
      items.push_back(certlayout::padding(certlayout::mm(3), 0, certlayout::mm(3), 0,
                              certlayout::richLine({{u"•"_s, {ctx.fonts.regular.get(), 9.5, ctx.palette.accent, 1.4}}})));
    }
    // Label and value form one rich line, so a line break cannot separate them.
    items.push_back(certlayout::richLine({{lines[i].label + u": "_s, {ctx.fonts.regular.get(), 9.5, ctx.palette.muted, 1.4}},
                              {lines[i].value, {ctx.fonts.bold.get(), 9.5, ctx.palette.ink, 1.4}}}));
  }
  return certlayout::wrap(std::move(items), 0, certlayout::mm(1.5));
}

// Relies on shows(logo) being true only when the payload holds logo bytes, as they are
// dereferenced without a further check. The width of -1 makes the image node derive it from the
// picture's proportions.
certlayout::NodePtr CertificateLayout::logo(const CertificateRenderContext& ctx, std::optional<double> heightOverride) {
  if (!ctx.payload.shows(CertificateLayoutKey::logo)) return nullptr;
  const double height = heightOverride.value_or(certlayout::mm(certificateLogoHeightMm(ctx.payload.config.logoSize)));
  return certlayout::image(ctx.images.of(*ctx.payload.logo), -1, height);
}

// Builds the real columns and counts them, giving 0 to 3. The colours passed have no influence on
// the count.
int CertificateLayout::signatureColumnCount(const CertificateRenderContext& ctx) {
  return static_cast<int>(certSignatureColumns(ctx, {ctx.palette.ink, ctx.palette.muted, ctx.palette.rule}).size());
}

certlayout::NodePtr CertificateLayout::signatureBand(const CertificateRenderContext& ctx, double width, const BandColors& colors) {
  const certSignatureColumnColors resolved{colors.ink.value_or(ctx.palette.ink), colors.label.value_or(ctx.palette.muted),
                                       colors.rule.value_or(ctx.palette.rule)};
  std::vector<certlayout::NodePtr> columns = certSignatureColumns(ctx, resolved);
  if (columns.empty()) return nullptr;
  // A single column is centred; two or three are spread so that the outer ones touch the edges of
  // the band. The columns are aligned at their bottoms.
  const certlayout::MainAlign main = columns.size() == 1 ? certlayout::MainAlign::center : certlayout::MainAlign::spaceBetween;
  return certlayout::sized(width, -1, certlayout::row(std::move(columns), main, certlayout::Align::end, true));
}

QString CertificateLayout::presentedToPhrase(const CertificateRenderContext& ctx) {
  return ctx.payload.isArabic ? u"تُمنح هذه الشهادة إلى"_s : u"This certificate is awarded to"_s;
}

}  // namespace quorvi
