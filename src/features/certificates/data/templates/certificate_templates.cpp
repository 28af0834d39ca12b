/*
 * Defines the eight certificate page designs and the registry that finds one by id. A build()
 * turns the payload into a column of blocks and gaps, skipping the blocks that don't exist, and
 * hands it to compose() together with a background painter. The background painters run later,
 * when the tree is painted, so they hold copies or pointers into the static palette table, not
 * references to locals of build(). Palettes and renderers are function-local statics, created on
 * first use and only read afterwards. The palette indexes used by the templates must stay in step
 * with the table's rows.
 */
#include "features/certificates/data/templates/certificate_templates.h"

#include "features/certificates/data/templates/certificate_layout.h"
#include "features/certificates/data/templates/certificate_ornaments.h"
#include "features/certificates/domain/services/certificate_text_fitter.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using TemplateKey = CertificateFieldKey;

// The templates work out their column width as page width minus the two side insets given to
// compose(), so the two figures must be changed together.
constexpr double kCertPageW = CertificatePageFormat::width;
constexpr double kCertPageH = CertificatePageFormat::height;

// fromRgb ignores the alpha byte, so six-digit values such as 0x01112F come out fully opaque.
QColor certHexColor(QRgb rgb) { return QColor::fromRgb(rgb); }

// The result is dereferenced at once, so an id passed here must have an entry in the descriptor
// table. A new template needs its descriptor there first.
const CertificateTemplateDescriptor& certDescriptorById(const char16_t* id) {
  return *findCertificateTemplateDescriptor(QString::fromUtf16(id));
}

// ---- Shared pieces of the content columns -----------------------------------

struct certColumnBuilder {
  // Kept in top-to-bottom order. The column helpers move the list out, so a builder is finished
  // once it has been handed over.
  std::vector<certlayout::NodePtr> items;
  /// Adds the block and the gap after it, both only when the block exists.
  void add(certlayout::NodePtr block, double gapAfter = 0) {
    // A missing block takes its gap with it, so hiding a field closes up the column without
    // leaving a double space.
    if (!block) return;
    items.push_back(std::move(block));
    if (gapAfter > 0) items.push_back(certlayout::gap(0, gapAfter));
  }
  /// The gap before the block and the block, when it exists.
  void addAfterGap(double gapBefore, certlayout::NodePtr block) {
    // For optional blocks after the last fixed one: the space in front goes away with the block,
    // so none is left hanging at the end of the column.
    if (!block) return;
    items.push_back(certlayout::gap(0, gapBefore));
    items.push_back(std::move(block));
  }
  // Unlike the gaps tied to a block, this one stays whatever comes before or after it.
  void space(double h) { items.push_back(certlayout::gap(0, h)); }
  // Spacers here have equal weight, so two in one column take equal shares of the free height.
  void flexible() { items.push_back(certlayout::spacer()); }
};

// The style holds a raw font pointer and doesn't own the font, so the context's font set must
// outlive the layout tree.
certlayout::TextStyle certStyleOf(const std::shared_ptr<const ArabicPdfFont>& face, double size, const QColor& color,
                  double lineHeight = 1.3, double letterSpacing = 0) {
  return {face.get(), size, color, lineHeight, letterSpacing};
}

certlayout::NodePtr certCentreName(const CertificateRenderContext& ctx, certlayout::TextStyle style, certlayout::Align align = certlayout::Align::center,
                   int maxLines = 0) {
  // This test guards the dereference of centerName below. The null result tells the column builder
  // to skip both the block and its gap.
  if (!ctx.payload.shows(TemplateKey::centerName)) return nullptr;
  // Arabic letters join within a word, and extra spacing would pull the joins apart. The style is
  // passed by value, so the caller's own style is untouched.
  if (ctx.payload.isArabic) style.letterSpacing = 0;
  return certlayout::text(ctx.payload.centerName->trimmed(), style, align, maxLines);
}

// The colour comes from the context's palette, while the build() methods use their own palette().
// The two agree only when the context carries the palette of the template being built.
certlayout::NodePtr certPresentedTo(const CertificateRenderContext& ctx, double size) {
  return certlayout::text(CertificateLayout::presentedToPhrase(ctx), certStyleOf(ctx.fonts.regular, size, ctx.palette.muted));
}

// The line is centred on the inset, so half its width falls outside: a 1.6 pt line at 9 mm covers
// 0.8 pt on either side. Taking the inset off twice keeps the frame equally far from all four
// edges.
void certStrokeInsetRect(CertificateCanvas& c, QSizeF size, double inset, const QColor& color, double width) {
  c.setStrokeColor(color);
  c.setLineWidth(width);
  c.drawRect(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
  c.strokePath();
}

/// A row of the logo at `logoHeight`, a gap after it, and the centre name.
certlayout::NodePtr certIdentityRow(const CertificateRenderContext& ctx, double logoHeight, const certlayout::TextStyle& nameStyle) {
  std::vector<certlayout::NodePtr> parts;
  if (certlayout::NodePtr logo = CertificateLayout::logo(ctx, logoHeight)) {
    parts.push_back(std::move(logo));
    // Added only when the name will follow; a trailing gap would push a lone logo off centre.
    if (ctx.payload.shows(TemplateKey::centerName)) parts.push_back(certlayout::gap(certlayout::mm(4), 0));
  }
  if (certlayout::NodePtr name = certCentreName(ctx, nameStyle)) parts.push_back(std::move(name));
  // Returns null and not an empty row, so the column drops the gap that goes with it as well.
  if (parts.empty()) return nullptr;
  return certlayout::row(std::move(parts), certlayout::MainAlign::center, certlayout::Align::center);
}

// Filling both axes gives the column the whole padded area, which is what the centring works
// against. The blocks sit in the middle of the page however many are missing.
certlayout::NodePtr certCentredColumn(certColumnBuilder&& b) {
  return certlayout::column(std::move(b.items), certlayout::MainAlign::center, certlayout::Align::center, true, true);
}

// Meant for columns that place their own spacers: the blocks start at the top and the spacers
// decide where the free height goes.
certlayout::NodePtr certTopDownColumn(certColumnBuilder&& b) {
  return certlayout::column(std::move(b.items), certlayout::MainAlign::start, certlayout::Align::center, true, true);
}

// ---- Palettes ---------------------------------------------------------------

const CertificatePalette& certPaletteOf(int index) {
  // Rows follow the index passed by the palette() methods, and the values follow the field order
  // of CertificatePalette. The last three may be empty, and templates dereference the ones they
  // use without a check, so a row must keep those filled; the first row, for example, needs
  // highlight and onHighlight. Being static, the table keeps its addresses, which the background
  // painters rely on.
  static const CertificatePalette palettes[kCertificateTemplateCount] = {
      {certHexColor(0xFFFFFF), certHexColor(0x01112F), certHexColor(0x4F5664), certHexColor(0xBD8605), certHexColor(0xD8DEE9),
       certHexColor(0x254F9D), certHexColor(0xFFFFFF), certHexColor(0xF3E7C6)},
      {certHexColor(0xFDFBF4), certHexColor(0x12233F), certHexColor(0x5A6478), certHexColor(0xB08A2E), certHexColor(0xE3D6B4),
       std::nullopt, std::nullopt, certHexColor(0xF4E9CE)},
      {certHexColor(0xFBF7EC), certHexColor(0x14432F), certHexColor(0x5A6B5F), certHexColor(0xC09A3E), certHexColor(0xDCCFA8),
       std::nullopt, std::nullopt, certHexColor(0xEADFBE)},
      {certHexColor(0xFFFFFF), certHexColor(0x17181A), certHexColor(0x6B7076), certHexColor(0x1F3A63), certHexColor(0x17181A),
       std::nullopt, std::nullopt, std::nullopt},
      {certHexColor(0xFFFDF7), certHexColor(0x23306B), certHexColor(0x5C6386), certHexColor(0xF2A83B), certHexColor(0xF3DFBC),
       certHexColor(0x2FA8A0), certHexColor(0xFFFFFF), certHexColor(0xFDEBCB)},
      {certHexColor(0x10151F), certHexColor(0xF4F1E8), certHexColor(0xA9B2C4), certHexColor(0xD9B45B), certHexColor(0x2A3346),
       std::nullopt, std::nullopt, certHexColor(0x6A5A31)},
      {certHexColor(0xFFFFFF), certHexColor(0x1B2430), certHexColor(0x616C7C), certHexColor(0x8C2F39), certHexColor(0xDDE1E7),
       certHexColor(0xC1912F), std::nullopt, certHexColor(0xF6E7C9)},
      {certHexColor(0xFFFFFF), certHexColor(0x000000), certHexColor(0x3D3D3D), certHexColor(0x000000), certHexColor(0x000000),
       std::nullopt, std::nullopt, std::nullopt},
  };
  // The index isn't checked; callers pass constants from 0 to 7.
  return palettes[index];
}

}  // namespace

// ---- Quorvi Modern ----------------------------------------------------------

const CertificateTemplateDescriptor& QuorviModernTemplate::descriptor() const {
  return certDescriptorById(u"quorvi_modern_v1");
}
const CertificatePalette& QuorviModernTemplate::palette() const { return certPaletteOf(0); }

certlayout::NodePtr QuorviModernTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  const double bandWidth = certlayout::mm(64);
  // The text width of the field beside the band: 297 mm of page less the 64 mm band and two 18 mm
  // insets leaves 197 mm.
  const double x = kCertPageW - bandWidth - certlayout::mm(36);

  certColumnBuilder band;
  // Tested before wrapping, because the padding is a block of its own and would leave an empty
  // white plate when there is no logo.
  if (certlayout::NodePtr logo = CertificateLayout::logo(ctx)) {
    band.add(certlayout::padding(certlayout::mm(3), certlayout::mm(3), certlayout::mm(3), certlayout::mm(3), std::move(logo), false, Qt::white, certlayout::mm(2)), certlayout::mm(8));
  }
  band.add(certCentreName(ctx, certStyleOf(ctx.fonts.bold, 14, *pal.onHighlight, 1.45), certlayout::Align::center, 3));
  // Takes up the free height, so the short bar and the caption below it sit at the foot of the
  // band.
  band.flexible();
  band.add(certlayout::bar(certlayout::mm(18), 2, pal.accent), certlayout::mm(4));
  band.add(certlayout::text(ctx.payload.isArabic ? u"شهادة معتمدة"_s : u"Issued certificate"_s,
                certStyleOf(ctx.fonts.regular, 8, *pal.onHighlight)));
  // The padding expands to the full box, so the highlight colour covers the band from top to
  // bottom even when the content is short.
  certlayout::NodePtr identity = certlayout::sized(bandWidth, kCertPageH,
                           certlayout::padding(certlayout::mm(10), certlayout::mm(16), certlayout::mm(10), certlayout::mm(16),
                                   certlayout::column(std::move(band.items), certlayout::MainAlign::start, certlayout::Align::center, true, true), true,
                                   *pal.highlight));

  certColumnBuilder field;
  field.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.bold, 27, pal.ink, 1.2), certlayout::Align::start), certlayout::mm(4));
  field.add(certlayout::bar(certlayout::mm(26), 2.4, pal.accent), certlayout::mm(11));
  field.add(certPresentedTo(ctx, 10.5), certlayout::mm(3.5));
  // The name may use the full field width. Both alignments are set to start, so the block and its
  // wrapped lines share the edge of the title above.
  field.add(CertificateLayout::studentName(
                ctx, x, 36, {.alignment = certlayout::Align::start, .color = pal.ink, .minSize = 21, .textAlign = certlayout::Align::start}),
            certlayout::mm(6));
  field.add(CertificateLayout::reason(ctx, x, 13, std::nullopt, certlayout::Align::start));
  // The rule belongs to the details, so both are added only when details exist. addAfterGap
  // handles a single block and couldn't carry the line along.
  if (certlayout::NodePtr details = CertificateLayout::details(ctx)) {
    field.space(certlayout::mm(7));
    field.add(certlayout::bar(x, 0.6, pal.rule), certlayout::mm(4));
    field.add(std::move(details));
  }
  if (certlayout::NodePtr signatures = CertificateLayout::signatureBand(ctx, x)) {
    field.space(certlayout::mm(12));
    field.add(std::move(signatures));
  }
  certlayout::NodePtr fieldBox = certlayout::sized(kCertPageW - bandWidth, kCertPageH,
                           certlayout::padding(certlayout::mm(18), certlayout::mm(16), certlayout::mm(18), certlayout::mm(16),
                                   certlayout::column(std::move(field.items), certlayout::MainAlign::center, certlayout::Align::start, true, true), true));

  // Points into the static palette table, so it is still valid when the painter runs after build()
  // has returned.
  const CertificatePalette* p = &pal;
  // The insets are zero because the band has to touch the page edges; the padding sits inside the
  // two boxes. The row starts at the start side, so the band moves to the right on a right-to-left
  // page.
  return compose([p](QPainter& painter, QSizeF size) { paintGround(painter, size, *p); },
                 certlayout::row({identity, fieldBox}, certlayout::MainAlign::start, certlayout::Align::start, true, true), ctx, {});
}

// ---- Royal Gold -------------------------------------------------------------

const CertificateTemplateDescriptor& RoyalGoldTemplate::descriptor() const { return certDescriptorById(u"royal_gold_v1"); }
const CertificatePalette& RoyalGoldTemplate::palette() const { return certPaletteOf(1); }

certlayout::NodePtr RoyalGoldTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less the 30 mm insets on both sides leaves 237 mm.
  const double x = kCertPageW - certlayout::mm(60);
  // The outer lambda runs only inside build(), so it may hold the palette by reference. The inner
  // one runs at paint time and therefore takes its colour and width by value.
  const auto taperedBlock = [&pal](double width, bool withDiamond) {
    const QColor color = pal.accent;
    // The 3 mm box is about 8.5 pt high. With a thickness of 1.1 the diamond is 2 x 2.6 x 1.1 =
    // 5.72 pt high, so it fits.
    return certlayout::canvas(width, certlayout::mm(3), [color, width, withDiamond](QPainter& painter, QSizeF size) {
      PainterCertificateCanvas c(painter);
      CertificateOrnaments::taperedRule(c, color, size.width() / 2, 1.1, width, size.height() / 2, withDiamond);
    });
  };
  certColumnBuilder b;
  b.add(CertificateLayout::logo(ctx), certlayout::mm(5));
  // The letter spacing of 1.6 applies to non-Arabic pages only; the helper resets it otherwise.
  b.add(certCentreName(ctx, certStyleOf(ctx.fonts.regular, 11, pal.muted, 1.3, 1.6)), certlayout::mm(7));
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.bold, 30, pal.ink, 1.18)), certlayout::mm(3));
  b.add(taperedBlock(certlayout::mm(62), true), certlayout::mm(8));
  b.add(certPresentedTo(ctx, 11), certlayout::mm(4));
  b.add(CertificateLayout::studentName(ctx, x, 38, {}), certlayout::mm(3));
  b.add(taperedBlock(certlayout::mm(46), false), certlayout::mm(7));
  // Narrower than the 237 mm name column, so a long reason wraps into shorter lines.
  b.add(CertificateLayout::reason(ctx, certlayout::mm(178), 13));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  b.addAfterGap(certlayout::mm(11), CertificateLayout::signatureBand(ctx, x));

  const CertificatePalette* p = &pal;
  return compose(
      [p](QPainter& painter, QSizeF size) {
        // The ground goes first because it covers the whole page and would hide any frame drawn
        // before it.
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        certStrokeInsetRect(c, size, certlayout::mm(9), p->accent, 1.6);
        certStrokeInsetRect(c, size, certlayout::mm(12.5), p->accent, 0.5);
        // At 17 mm the flourishes start inside the inner frame line, which lies at 12.5 mm.
        CertificateOrnaments::corners(c, p->accent, size.height(), certlayout::mm(17), certlayout::mm(20), size.width());
      },
      certCentredColumn(std::move(b)), ctx, {certlayout::mm(30), certlayout::mm(22), certlayout::mm(30), certlayout::mm(22)});
}

// ---- Arabic Classic ---------------------------------------------------------

const CertificateTemplateDescriptor& ArabicClassicTemplate::descriptor() const {
  return certDescriptorById(u"arabic_classic_v1");
}
const CertificatePalette& ArabicClassicTemplate::palette() const { return certPaletteOf(2); }

certlayout::NodePtr ArabicClassicTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less two 32 mm insets leaves 233 mm.
  const double x = kCertPageW - certlayout::mm(64);
  certColumnBuilder b;
  b.add(CertificateLayout::logo(ctx), certlayout::mm(4));
  b.add(certCentreName(ctx, certStyleOf(ctx.fonts.regular, 11, pal.muted)), certlayout::mm(6));
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.display, 28, pal.ink, 1.25)), certlayout::mm(8));
  b.add(certPresentedTo(ctx, 11), certlayout::mm(4));
  // Passes the display face as a raw pointer, so that the name matches the title; the font set
  // keeps ownership.
  b.add(CertificateLayout::studentName(ctx, x, 36, {.font = ctx.fonts.display.get()}), certlayout::mm(5));
  b.add(certlayout::bar(certlayout::mm(38), 1.2, pal.accent), certlayout::mm(7));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(172), 12.5));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  b.addAfterGap(certlayout::mm(10), CertificateLayout::signatureBand(ctx, x));

  const CertificatePalette* p = &pal;
  return compose(
      [p](QPainter& painter, QSizeF size) {
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        certStrokeInsetRect(c, size, certlayout::mm(10), p->rule, 0.6);
        // The two bands mirror each other, 18 mm from the top and bottom edges. Their rails reach
        // 8.5 pt, about 3 mm, to either side, so they end at 21 mm, clear of the content that
        // starts at 26 mm.
        CertificateOrnaments::geometricBand(c, p->accent, certlayout::mm(18), certlayout::mm(15), size.width(), size.height() - certlayout::mm(18));
        CertificateOrnaments::geometricBand(c, p->accent, certlayout::mm(18), certlayout::mm(15), size.width(), certlayout::mm(18));
        // With y growing upward, 0.545 of the height is about 9 mm above the middle of the page.
        // The medallion belongs to the background, so the text is painted over it.
        CertificateOrnaments::medallion(c, *p->soft, size.width() / 2, 0.545 * size.height(), certlayout::mm(36));
      },
      certCentredColumn(std::move(b)), ctx, {certlayout::mm(32), certlayout::mm(26), certlayout::mm(32), certlayout::mm(26)});
}

// ---- Minimal Academic -------------------------------------------------------

const CertificateTemplateDescriptor& MinimalAcademicTemplate::descriptor() const {
  return certDescriptorById(u"minimal_academic_v1");
}
const CertificatePalette& MinimalAcademicTemplate::palette() const { return certPaletteOf(3); }

certlayout::NodePtr MinimalAcademicTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less two 38 mm insets leaves 221 mm.
  const double x = kCertPageW - certlayout::mm(76);

  std::vector<certlayout::NodePtr> header;
  // The width left for the centre name; it stays the full column unless a logo takes part of it.
  double rest = x;
  if (ctx.payload.shows(TemplateKey::logo)) {
    const QImage img = ctx.images.of(*ctx.payload.logo);
    // Works out how wide the logo gets at 13 mm height. An image of 400 x 200 pixels gives 26 mm,
    // which leaves 221 - 26 - 6 = 189 mm for the name. The test avoids dividing by a zero height.
    const double logoWidth = img.height() > 0 ? certlayout::mm(13) * img.width() / img.height() : 0;
    header.push_back(CertificateLayout::logo(ctx, certlayout::mm(13)));
    header.push_back(certlayout::gap(certlayout::mm(6), 0));
    // A very wide logo could push this below zero, and a negative width would mean "the child's
    // own" to sized(), so it stops at zero.
    rest = std::max(0.0, x - logoWidth - certlayout::mm(6));
  }
  if (certlayout::NodePtr name = certCentreName(ctx, certStyleOf(ctx.fonts.bold, 11.5, pal.muted, 1.3, 1.4), certlayout::Align::start, 2)) {
    // The fixed width makes a long name wrap beside the logo instead of running past the column;
    // the height of -1 follows the text.
    header.push_back(certlayout::sized(rest, -1, std::move(name), certlayout::Align::start));
  }

  certColumnBuilder b;
  b.add(certlayout::row(std::move(header), certlayout::MainAlign::start, certlayout::Align::center));
  // This spacer and the one before the signatures share the free height equally. The header stays
  // at the top, the signatures at the foot, and the main block floats between them.
  b.flexible();
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.regular, 22, pal.muted, 1.2), certlayout::Align::start), certlayout::mm(6));
  b.add(CertificateLayout::studentName(
            ctx, x, 44, {.alignment = certlayout::Align::start, .color = pal.ink, .minSize = 24, .textAlign = certlayout::Align::start}),
        certlayout::mm(5));
  // Spans the whole column, so it also shows the text width shared by the name and the signatures.
  b.add(certlayout::bar(x, 1, pal.rule), certlayout::mm(6));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(168), 12.5, std::nullopt, certlayout::Align::start));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  b.flexible();
  b.add(CertificateLayout::signatureBand(ctx, x));

  const CertificatePalette* p = &pal;
  // Doesn't use the shared column helpers, because they centre their blocks across the page and
  // this design lines them up at the start side.
  return compose([p](QPainter& painter, QSizeF size) { paintGround(painter, size, *p); },
                 certlayout::column(std::move(b.items), certlayout::MainAlign::start, certlayout::Align::start, true, true), ctx,
                 {certlayout::mm(38), certlayout::mm(30), certlayout::mm(38), certlayout::mm(30)});
}

// ---- Kids Stars -------------------------------------------------------------

const CertificateTemplateDescriptor& KidsStarsTemplate::descriptor() const { return certDescriptorById(u"kids_stars_v1"); }
const CertificatePalette& KidsStarsTemplate::palette() const { return certPaletteOf(4); }

certlayout::NodePtr KidsStarsTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less two 33 mm insets leaves 231 mm.
  const double x = kCertPageW - certlayout::mm(66);
  // Copied so that the ribbon painter owns its colour at paint time.
  const QColor highlight = *pal.highlight;
  // Ribbon and title get boxes of the same size in one stack, so the title is centred on the band.
  // The tails bring the ribbon to 118 + 1.1 x 17 = 136.7 mm, inside the 142 mm box. The title's
  // 106 mm leaves 6 mm free at both ends of the band.
  certlayout::NodePtr ribbon = certlayout::sized(certlayout::mm(142), certlayout::mm(23),
                         certlayout::stack({certlayout::canvas(certlayout::mm(142), certlayout::mm(23),
                                       [highlight](QPainter& painter, QSizeF size) {
                                         PainterCertificateCanvas c(painter);
                                         CertificateOrnaments::ribbon(c, highlight, size.width() / 2,
                                                                      size.height() / 2, certlayout::mm(17), certlayout::mm(118));
                                       }),
                                certlayout::sized(certlayout::mm(142), certlayout::mm(23),
                                      CertificateLayout::fittedLine(certStyleOf(ctx.fonts.bold, 22, *pal.onHighlight, 1.2),
                                                                    ctx.payload.title, certlayout::mm(17), certlayout::mm(106)))}));
  certColumnBuilder b;
  b.add(std::move(ribbon), certlayout::mm(9));
  b.add(certPresentedTo(ctx, 11), certlayout::mm(3.5));
  b.add(CertificateLayout::studentName(ctx, x, 36, {}), certlayout::mm(6));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(162), 12.5));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  b.addAfterGap(certlayout::mm(10), CertificateLayout::signatureBand(ctx, x));
  // The logo and centre name close this page instead of opening it; the gap above disappears when
  // neither is shown.
  b.addAfterGap(certlayout::mm(6), certIdentityRow(ctx, certlayout::mm(13), certStyleOf(ctx.fonts.bold, 10, pal.muted)));

  const CertificatePalette* p = &pal;
  return compose(
      [p](QPainter& painter, QSizeF size) {
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        c.setStrokeColor(p->accent);
        c.setLineWidth(3.2);
        // Taking 22 mm off both sides keeps the frame 11 mm from all four edges.
        c.drawRRect(certlayout::mm(11), certlayout::mm(11), size.width() - certlayout::mm(22), size.height() - certlayout::mm(22), certlayout::mm(7), certlayout::mm(7));
        c.strokePath();
        // The end stars sit 30 mm below the top edge and the middle one 21 mm below it. This is
        // why the content's top inset is 34 mm against 24 mm at the bottom: text starts below the
        // lowest stars.
        CertificateOrnaments::starArc(c, p->accent, *p->highlight, size.height() - certlayout::mm(30), size.width() / 2, certlayout::mm(9),
                                      certlayout::mm(150));
      },
      certCentredColumn(std::move(b)), ctx, {certlayout::mm(33), certlayout::mm(34), certlayout::mm(33), certlayout::mm(24)});
}

// ---- Premium Dark -----------------------------------------------------------

const CertificateTemplateDescriptor& PremiumDarkTemplate::descriptor() const {
  return certDescriptorById(u"premium_dark_v1");
}
const CertificatePalette& PremiumDarkTemplate::palette() const { return certPaletteOf(5); }

certlayout::NodePtr PremiumDarkTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less two 36 mm insets leaves 225 mm.
  const double x = kCertPageW - certlayout::mm(72);
  certColumnBuilder b;
  // Paired with the spacer before the signatures: the main block floats in the middle and the
  // signatures stay at the foot.
  b.flexible();
  b.add(CertificateLayout::logo(ctx), certlayout::mm(5));
  b.add(certCentreName(ctx, certStyleOf(ctx.fonts.regular, 10.5, pal.muted, 1.3, 2)), certlayout::mm(8));
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.display, 26, pal.accent, 1.25)), certlayout::mm(10));
  b.add(certPresentedTo(ctx, 10.5), certlayout::mm(4));
  // The ink is named explicitly here, and the reason and signatures below get their colours the
  // same way, since this page has light text on a dark ground.
  b.add(CertificateLayout::studentName(ctx, x, 38, {.color = pal.ink}), certlayout::mm(4));
  b.add(certlayout::bar(certlayout::mm(44), 0.9, pal.accent), certlayout::mm(7));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(168), 12.5, pal.muted));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  // A minimum distance to the signatures that remains when the content leaves no free height for
  // the spacers.
  b.space(certlayout::mm(8));
  b.flexible();
  b.add(CertificateLayout::signatureBand(ctx, x, {.ink = pal.ink, .label = pal.muted, .rule = *pal.soft}));

  const CertificatePalette* p = &pal;
  return compose(
      [p](QPainter& painter, QSizeF size) {
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        const double i = certlayout::mm(12);
        certStrokeInsetRect(c, size, i, p->accent, 0.8);
        c.setStrokeColor(p->accent);
        // Set again because the frame call above left the width at 0.8; the corner marks are drawn
        // twice as heavy over the same lines.
        c.setLineWidth(1.6);
        const double l = 18;
        const double left = i, right = size.width() - i, bottom = i, top = size.height() - i;
        const std::pair<double, double> cornerPoints[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        for (const auto& [cx, cy] : cornerPoints) {
          // The exact comparison of doubles works because cx and cy are copies of left and bottom.
          // The signs turn both arms inward: at the top right, dx and dy are both -1, so the mark
          // runs left and down.
          const double dx = cx == left ? 1 : -1;
          const double dy = cy == bottom ? 1 : -1;
          c.moveTo(cx + dx * l, cy);
          c.lineTo(cx, cy);
          c.lineTo(cx, cy + dy * l);
          c.strokePath();
        }
        // At 21 mm below the top edge the rule lies between the frame at 12 mm and the content at
        // 26 mm. The diamond is drawn by default.
        CertificateOrnaments::taperedRule(c, *p->soft, size.width() / 2, 0.9, certlayout::mm(60), size.height() - certlayout::mm(21));
      },
      certTopDownColumn(std::move(b)), ctx, {certlayout::mm(36), certlayout::mm(26), certlayout::mm(36), certlayout::mm(26)});
}

// ---- Academic Medal ---------------------------------------------------------

double certificateMedalScale(const CertificateRenderPayload& payload) {
  // Uses the same width and the same sizes, 19 and 33, as the name block in build(); changing one
  // without the other would make the line count wrong. A name on more than one line shrinks the
  // medal box from 60 mm to 37.2 mm, which gives the text about 23 mm more height.
  const double x = kCertPageW - certlayout::mm(70);
  return CertificateTextFitter::fitName(payload.studentName, x, 19, 33).lines == 1 ? 1.0 : 0.62;
}

std::optional<QString> certificateMedalValue(const CertificateRenderPayload& payload) {
  // The first field shown wins: rank, then percentage, then score. A payload with both a rank and
  // a score shows the rank on the medal. The shows() tests also guard the dereferences.
  if (payload.shows(TemplateKey::rank)) return payload.rank->trimmed();
  if (payload.shows(TemplateKey::percentage)) return payload.percentage->trimmed();
  if (payload.shows(TemplateKey::score)) return payload.score->trimmed();
  return std::nullopt;
}

const CertificateTemplateDescriptor& AcademicMedalTemplate::descriptor() const {
  return certDescriptorById(u"academic_medal_v1");
}
const CertificatePalette& AcademicMedalTemplate::palette() const { return certPaletteOf(6); }

certlayout::NodePtr AcademicMedalTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // Must match the width in certificateMedalScale() and the two 35 mm insets below, which leave
  // 227 mm.
  const double x = kCertPageW - certlayout::mm(70);
  const double scale = certificateMedalScale(ctx.payload);
  const double r = certlayout::mm(17) * scale;
  // At full scale this is 2 x 17 + 26 = 60 mm. The extra 26 mm makes room for the laurel, which
  // stands outside the disc, and for the ribbon tails.
  const double side = 2 * r + certlayout::mm(26) * scale;
  const CertificatePalette* p = &pal;
  // Everything is captured by value; the palette pointer leads to static data, so painting after
  // build() has ended is fine.
  certlayout::NodePtr medalPainter = certlayout::canvas(side, side, [p, r, side](QPainter& painter, QSizeF) {
    PainterCertificateCanvas c(painter);
    // Raised by 3 mm because the ribbon tails hang 1.5r below the centre. At full scale they end
    // 33 - 25.5 = 7.5 mm above the bottom of the box.
    const double cx = side / 2, cy = side / 2 + certlayout::mm(3);
    // Drawn before the medal, so the disc and ribbon cover any leaf that reaches under them.
    CertificateOrnaments::laurel(c, *p->soft, cx, cy, 1.28 * r);
    CertificateOrnaments::medal(c, p->ground, p->accent, *p->highlight, cx, cy, r);
  });
  certlayout::NodePtr face;
  // Without a rank, percentage or score, a star takes the place of the text.
  if (const std::optional<QString> value = certificateMedalValue(ctx.payload)) {
    // A box of 1.32r by 0.78r has its corners about 0.77r from its centre, less than the face's
    // radius of 0.82r.
    face = CertificateLayout::fittedLine(certStyleOf(ctx.fonts.bold, 17, pal.ink, 1.2), *value, 0.78 * r, 1.32 * r);
  } else {
    const QColor highlight = *pal.highlight;
    // The box is exactly twice the star's outer radius, so the star needs no room beyond it.
    face = certlayout::canvas(1.1 * r, 1.1 * r, [highlight, r](QPainter& painter, QSizeF size) {
      PainterCertificateCanvas c(painter);
      CertificateOrnaments::star5(c, highlight, size.width() / 2, size.height() / 2, 0.55 * r);
    });
  }
  // The medal is first in the stack and the value or star is painted over it. Both layers use the
  // same box size, so the face scales with the medal.
  certlayout::NodePtr medalBlock =
      certlayout::sized(side, side, certlayout::stack({medalPainter, certlayout::padding(0, 0, 0, certlayout::mm(3), certlayout::sized(side, side - certlayout::mm(3), face), true)}));

  certColumnBuilder b;
  b.flexible();
  b.add(certIdentityRow(ctx, certlayout::mm(12), certStyleOf(ctx.fonts.bold, 10.5, pal.muted)), certlayout::mm(5));
  b.add(std::move(medalBlock), certlayout::mm(5));
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.bold, 23, pal.accent, 1.2)), certlayout::mm(6));
  b.add(CertificateLayout::studentName(ctx, x, 33, {.minSize = 19}), certlayout::mm(5));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(170), 12));
  b.addAfterGap(certlayout::mm(5), CertificateLayout::details(ctx));
  // Keeps the signatures at least this far from the text when the spacers shrink to nothing.
  b.space(certlayout::mm(6));
  b.flexible();
  b.add(CertificateLayout::signatureBand(ctx, x));

  return compose(
      [p](QPainter& painter, QSizeF size) {
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        const double from = certlayout::mm(16), span = size.width() - 2 * certlayout::mm(16);
        c.setFillColor(p->accent);
        // The y given is the lower edge, so the bars grow upward from it. Both are collected in
        // one path and filled by a single call because they share a colour.
        c.drawRect(from, size.height() - certlayout::mm(15), span, 2.2);
        c.drawRect(from, certlayout::mm(13), span, 2.2);
        c.fillPath();
        c.setFillColor(*p->highlight);
        // The thin lines lie on the content side of the thick bars: lower than the bar at the top,
        // higher than the bar at the bottom.
        c.drawRect(from, size.height() - certlayout::mm(16.6), span, 0.7);
        c.drawRect(from, certlayout::mm(15.4), span, 0.7);
        c.fillPath();
      },
      certTopDownColumn(std::move(b)), ctx, {certlayout::mm(35), certlayout::mm(20), certlayout::mm(35), certlayout::mm(20)});
}

// ---- Print Friendly ---------------------------------------------------------

const CertificateTemplateDescriptor& PrintFriendlyTemplate::descriptor() const {
  return certDescriptorById(u"print_friendly_v1");
}
const CertificatePalette& PrintFriendlyTemplate::palette() const { return certPaletteOf(7); }

certlayout::NodePtr PrintFriendlyTemplate::build(const CertificateRenderContext& ctx) const {
  const CertificatePalette& pal = palette();
  // 297 mm less two 32 mm insets leaves 233 mm.
  const double x = kCertPageW - certlayout::mm(64);
  certColumnBuilder b;
  b.add(CertificateLayout::logo(ctx, certlayout::mm(14)), certlayout::mm(4));
  b.add(certCentreName(ctx, certStyleOf(ctx.fonts.bold, 11, pal.muted)), certlayout::mm(7));
  b.add(certlayout::text(ctx.payload.title, certStyleOf(ctx.fonts.bold, 28, pal.ink, 1.2)), certlayout::mm(4));
  b.add(certlayout::bar(certlayout::mm(52), 1.6, pal.rule), certlayout::mm(9));
  b.add(certPresentedTo(ctx, 11), certlayout::mm(4));
  b.add(CertificateLayout::studentName(ctx, x, 36, {}), certlayout::mm(3.5));
  // Tied to the column width, about 144 mm of 233 mm, so it follows when the insets change.
  b.add(certlayout::bar(0.62 * x, 0.5, pal.rule), certlayout::mm(7));
  b.add(CertificateLayout::reason(ctx, certlayout::mm(168), 12.5));
  b.addAfterGap(certlayout::mm(6), CertificateLayout::details(ctx));
  b.addAfterGap(certlayout::mm(11), CertificateLayout::signatureBand(ctx, x));

  const CertificatePalette* p = &pal;
  return compose(
      [p](QPainter& painter, QSizeF size) {
        paintGround(painter, size, *p);
        PainterCertificateCanvas c(painter);
        // A heavy outer line and a light inner one, 2.5 mm apart. The content starts at 24 mm or
        // more, well inside both.
        certStrokeInsetRect(c, size, certlayout::mm(13), p->rule, 1.4);
        certStrokeInsetRect(c, size, certlayout::mm(15.5), p->rule, 0.4);
      },
      certCentredColumn(std::move(b)), ctx, {certlayout::mm(32), certlayout::mm(24), certlayout::mm(32), certlayout::mm(24)});
}

// ---- Registry ---------------------------------------------------------------

namespace {

// The instances are static, so the pointers stay valid until the program ends. A new template
// needs an entry in this array, a palette row and a matching count; a slot left unfilled would be
// a null pointer that find() dereferences.
const std::array<const CertificateTemplateRenderer*, kCertificateTemplateCount>& certificateTemplates() {
  static const QuorviModernTemplate modern;
  static const RoyalGoldTemplate royal;
  static const ArabicClassicTemplate classic;
  static const MinimalAcademicTemplate minimal;
  static const KidsStarsTemplate kids;
  static const PremiumDarkTemplate dark;
  static const AcademicMedalTemplate medal;
  static const PrintFriendlyTemplate print;
  static const std::array<const CertificateTemplateRenderer*, kCertificateTemplateCount> all = {
      &modern, &royal, &classic, &minimal, &kids, &dark, &medal, &print};
  return all;
}

}  // namespace

// Returns null both for no id and for an unknown one, so callers can't tell the two apart. Ids are
// compared exactly, including upper and lower case.
const CertificateTemplateRenderer* CertificateTemplateRegistry::find(const std::optional<QString>& id) {
  if (!id) return nullptr;
  for (const CertificateTemplateRenderer* t : certificateTemplates()) {
    if (t->descriptor().id == *id) return t;
  }
  return nullptr;
}

// Always yields a renderer: the requested one, else the default template, else a separate static
// instance. The last step keeps the returned reference valid even if the default id matches no
// registered template.
const CertificateTemplateRenderer& CertificateTemplateRegistry::resolve(const std::optional<QString>& id) {
  if (const CertificateTemplateRenderer* t = find(id)) return *t;
  if (const CertificateTemplateRenderer* t = find(certificateDefaultTemplateId())) return *t;
  static const QuorviModernTemplate fallback;
  return fallback;
}

}  // namespace quorvi
