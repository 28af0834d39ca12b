/*
 * Maps each design value to its key, names, default accent, font, orientation and drawing object,
 * and turns card content into a finished scene. front() and back() follow one path: pick the
 * builder, let it create a canvas of the design's size, draw right to left, then let
 * CardCanvas::build mirror the result if needed. The two free functions at the end draw the QR and
 * teacher blocks that the backs place at their own positions.
 */
#include "features/student_id_card/engine/card_design.h"

#include "features/student_id_card/engine/card_designs.h"

namespace quorvi {

// The size comes from the design passed in, not from the builder itself, so the caller has to pair
// the two; front() and back() do so by taking both from the same CardDesign.
CardCanvas CardDesignBuilder::newCanvas(const CardDesign& design) const {
  return CardCanvas(design.widthMm(), design.heightMm());
}

const std::array<CardDesign, 10>& CardDesign::values() {
  // fromKey() searches this list, so a design left out of it can't be restored from its own key.
  static const std::array<CardDesign, 10> all{horizon, chalkboard, notebook, geometry,   orbit,
                                              classPass, academy, portraitId, journey, pure};
  return all;
}

CardDesign CardDesign::fromKey(const std::optional<QString>& key) {
  if (!key) return horizon;
  const QString k = key->trimmed();
  // These aliases equal no key() result. Without them "portraitModern", for example, would fall
  // through the loop and come back as horizon instead of portraitId.
  if (k == u"landscapeClassic" || k == u"quorviProMinimal") return horizon;
  if (k == u"portraitModern") return portraitId;
  if (k == u"emeraldModern") return journey;
  if (k == u"burgundyAcademic") return academy;
  if (k == u"graphitePro") return pure;
  for (const CardDesign design : values()) {
    // The comparison is case-sensitive: " orbit " matches after trimming, "Orbit" does not.
    if (design.key() == k) return design;
  }
  return horizon;
}

// fromKey() reads these strings back, so renaming one makes keys already stored under the old
// spelling resolve to horizon unless an alias is added there.
QString CardDesign::key() const {
  switch (value_) {
    case horizon: return QStringLiteral("horizon");
    case chalkboard: return QStringLiteral("chalkboard");
    case notebook: return QStringLiteral("notebook");
    case geometry: return QStringLiteral("geometry");
    case orbit: return QStringLiteral("orbit");
    case classPass: return QStringLiteral("classPass");
    case academy: return QStringLiteral("academy");
    case portraitId: return QStringLiteral("portraitId");
    case journey: return QStringLiteral("journey");
    case pure: return QStringLiteral("pure");
  }
  return {};
}

QString CardDesign::nameAr() const {
  switch (value_) {
    case horizon: return QStringLiteral("أفق");
    case chalkboard: return QStringLiteral("سبورة");
    case notebook: return QStringLiteral("كراسة");
    case geometry: return QStringLiteral("هندسي");
    case orbit: return QStringLiteral("مدار");
    case classPass: return QStringLiteral("تذكرة");
    case academy: return QStringLiteral("أكاديمي");
    case portraitId: return QStringLiteral("هوية طولية");
    case journey: return QStringLiteral("رحلة");
    case pure: return QStringLiteral("نقي");
  }
  return {};
}

QString CardDesign::nameEn() const {
  switch (value_) {
    case horizon: return QStringLiteral("Horizon");
    case chalkboard: return QStringLiteral("Chalkboard");
    case notebook: return QStringLiteral("Notebook");
    case geometry: return QStringLiteral("Geometry");
    case orbit: return QStringLiteral("Orbit");
    case classPass: return QStringLiteral("Class pass");
    case academy: return QStringLiteral("Academy");
    case portraitId: return QStringLiteral("Portrait ID");
    case journey: return QStringLiteral("Journey");
    case pure: return QStringLiteral("Pure");
  }
  return {};
}

quint32 CardDesign::accent() const {
  switch (value_) {
    case chalkboard: return 0xFF24463C;
    case notebook: return 0xFF1E3A8A;
    case orbit: return 0xFF0A1536;
    case academy: return 0xFF7A1F2B;
    case portraitId: return 0xFF0E8C7F;
    // Same blue as the default accent of CardStyle.
    default: return 0xFF2251C7;
  }
}

// Chalkboard and orbit draw in constant colours and ignore the style they are given. This flag
// only reports the rule; front() and back() pass on whatever style they receive.
bool CardDesign::accentEditable() const { return value_ != chalkboard && value_ != orbit && value_ != academy; }

CardFont CardDesign::font() const {
  switch (value_) {
    case notebook:
    case pure: return CardFont::tajawal;
    case geometry:
    case orbit:
    case academy: return CardFont::alexandria;
    default: return CardFont::cairo;
  }
}

// Also swaps widthMm() and heightMm(), so this design gets a canvas 53.98 wide and 85.6 high.
bool CardDesign::portrait() const { return value_ == portraitId; }

const CardDesignBuilder& CardDesign::builder() const {
  // One shared instance of each builder, created on the first call and alive until the program
  // ends, which keeps the returned reference valid. Sharing works because builders hold no state.
  static const HorizonDesign horizonBuilder;
  static const ChalkboardDesign chalkboardBuilder;
  static const NotebookDesign notebookBuilder;
  static const GeometryDesign geometryBuilder;
  static const OrbitDesign orbitBuilder;
  static const ClassPassDesign classPassBuilder;
  static const AcademyDesign academyBuilder;
  static const PortraitIdDesign portraitIdBuilder;
  static const JourneyDesign journeyBuilder;
  static const PureDesign pureBuilder;
  switch (value_) {
    case horizon: return horizonBuilder;
    case chalkboard: return chalkboardBuilder;
    case notebook: return notebookBuilder;
    case geometry: return geometryBuilder;
    case orbit: return orbitBuilder;
    case classPass: return classPassBuilder;
    case academy: return academyBuilder;
    case portraitId: return portraitIdBuilder;
    case journey: return journeyBuilder;
    case pure: return pureBuilder;
  }
  return horizonBuilder;
}

CardScene CardDesign::front(const CardContent& content, const CardStyle& style) const {
  const CardDesignBuilder& b = builder();
  CardCanvas canvas = b.newCanvas(*this);
  b.front(canvas, content, style);
  // Mirroring happens here, once, after all drawing; a builder that swapped sides itself would be
  // flipped twice. Only content.rtl decides it, not the language of the labels.
  return canvas.build(content.rtl);
}

CardScene CardDesign::back(const CardContent& content, const CardStyle& style) const {
  const CardDesignBuilder& b = builder();
  CardCanvas canvas = b.newCanvas(*this);
  b.back(canvas, content, style);
  return canvas.build(content.rtl);
}

void cardBackQr(CardCanvas& canvas, const CardContent& content, quint32 captionColor, quint32 qrColor,
                quint32 tileColor, double size, double x, double y, std::optional<quint32> border, double radius) {
  // The portal link wins when both links are present, and the same flag picks the caption, so link
  // and caption always agree.
  const bool portal = content.parentPortalUrl.has_value();
  const std::optional<QString> payload = portal ? content.parentPortalUrl : content.contactUrl;
  if (!payload) return;
  canvas.box(x, y, size, size,
             {.color = tileColor, .radius = radius, .borderColor = border, .borderWidth = border ? 0.3 : 0.0});
  // A 7 % margin on each side leaves a strip of the tile around the code: a 20 mm tile has 1.4 mm
  // margins and a 17.2 mm code.
  const double m = 0.07 * size;
  canvas.qr(*payload, qrColor, x + m, y + m, size - 2 * m);
  // The caption box is 2 mm wider than the tile on both sides and ends 4.2 mm below it; callers
  // have to keep that area free.
  canvas.text(portal ? content.labels.parentPortal : content.labels.scanToContact, x - 2, y + size + 0.8, size + 4,
              3.4, 6.2, {.weight = CardWeight::semibold, .color = captionColor, .align = CardAlign::center});
}

void cardTeacherBlock(CardCanvas& canvas, const CardContent& content, quint32 bodyColor, quint32 subtitleColor,
                      quint32 titleColor, double left, double right, double top) {
  const double w = right - left;
  canvas.text(content.brandName, left, top, w, 6.4, 11, {.minPt = 8, .weight = CardWeight::bold, .color = titleColor});
  canvas.text(content.subject, left, top + 6.2, w, 4, 7.5,
              {.minPt = 6.5, .weight = CardWeight::semibold, .color = subtitleColor});
  // The subject row is reserved even when there is no subject, while the phone row is not: with
  // top = 4.8 the address starts at 21.8 with phones and at 17.2 without.
  double y = top + 12.4;
  if (const std::optional<QString> phones = content.teacherPhones()) {
    canvas.text(phones, left, y, w, 4, 7.5,
                {.minPt = 6.5, .weight = CardWeight::semibold, .color = bodyColor, .ltr = true});
    y += 4.6;
  }
  canvas.text(content.address, left, y, w, 7.6, 7, {.minPt = 6, .color = bodyColor, .maxLines = 2});
}

}  // namespace quorvi
