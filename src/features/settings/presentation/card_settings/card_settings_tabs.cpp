/*
 * Builds the design, content and details tabs of the card settings page and the sample card beside
 * them, and paints the tiles and colour swatches by hand. A tap in the design or content tab
 * copies the stored settings, changes one member and hands the copy to an update callback without
 * storing it. The owner must answer with setSettings, since the stored copy is the base of the
 * next edit and a stale one would undo the last. The preview follows the same loop: it asks for a
 * side through setSide_ and turns when setState is called. The details tab holds no settings; it
 * lays out fields made by its caller and reports logo clicks through two callbacks.
 */
#include "features/settings/presentation/card_settings/card_settings_tabs.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/settings/presentation/card_settings/card_settings_text.h"
#include "features/settings/presentation/card_settings/card_settings_kit.h"
#include "features/student_id_card/engine/card_scene_painter.h"
#include "features/student_id_card/engine/card_scene_view.h"
#include "features/student_id_card/presentation/student_card_view.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// Width over height of a landscape card in millimetres, about 1.586. Tile height and thumbnail
// frame both use it, so the picture keeps its shape at any tile width.
constexpr double kCardTabLandscapeRatio = 85.6 / 53.98;

// Prepares a tab's scroll area and returns the body its layout goes on. The body resizes with the
// viewport, so content wraps to the width and scrolls vertically; the horizontal bar is off.
QWidget* cardTabScrollBody(QScrollArea* area) {
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(area);
  body->setObjectName(QStringLiteral("CardSettingsTabBody"));
  area->setWidget(body);
  // This has to come after setWidget(), because QScrollArea turns background filling on for the
  // widget it is given. Done earlier, the body would still paint over what lies behind the tab.
  area->viewport()->setAutoFillBackground(false);
  body->setAutoFillBackground(false);
  return body;
}

QString cardTabText(const QWidget* w, QStringView ar, QStringView en) { return CardSettingsText::t(w, ar, en); }

// Blends each channel, alpha included, in a straight line: t of 0 gives `from`, 1 gives `to`.
// Nothing is clamped here, so t has to stay within 0 to 1.
QColor cardTabMix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t),
                          float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// A selected tile: tinted and outlined in the primary colour, `level` of the way there.
void paintCardTileFrame(QPainter& p, const QRectF& r, double level, double selectedPen, double radius) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Two blends are nested: the inner one fixes the fully selected fill, the outer one moves from
  // the plain card towards it by `level`. At level 0.5 the fill carries about 4 % of the primary.
  const QColor base = QuorviSurfaces::card(scheme);
  // The primary at 8 % over the card.
  const QColor fill = cardTabMix(base, cardTabMix(base, scheme.primary, 0.08), level);
  // The outline thickens along with its colour. With selectedPen 2 and level 0.5 the pen is 1 + (2
  // - 1) * 0.5 = 1.5 wide; at level 0 it is 1 whatever selectedPen is.
  p.setPen(QPen(cardTabMix(scheme.outlineVariant, scheme.primary, level), 1 + (selectedPen - 1) * level));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

}  // namespace

// ---- Samples -----------------------------------------------------------------

Student CardSettingsSamples::student() {
  // Made-up student for the preview card. Fixed values keep the sample the same from one setState
  // to the next, so what changes on the card comes from the settings.
  Student s;
  s.id = QStringLiteral("preview_id");
  s.teacherId = QStringLiteral("preview_teacher");
  s.code = QStringLiteral("100234");
  s.name = QStringLiteral("يوسف أحمد عبد الرحمن");
  s.phone = QStringLiteral("01012345678");
  s.grade = QStringLiteral("الصف الثالث الثانوي");
  s.status = student_values::kActive;
  s.enrollmentType = QStringLiteral("group");
  return s;
}

QString CardSettingsSamples::groupName() { return QStringLiteral("مجموعة السبت ٤ م"); }

// Content for the design thumbnails, Arabic and right to left whatever the app's language is. It
// is drawn once per tab and does not follow the teacher's own texts.
CardContent CardSettingsSamples::thumbnailContent() {
  CardContent c;
  c.rtl = true;
  c.labels = CardLabels::arabic();
  c.name = QStringLiteral("يوسف أحمد");
  c.initials = QStringLiteral("ي");
  c.grade = QStringLiteral("الصف الثالث الثانوي");
  c.groupLabel = QStringLiteral("مجموعة السبت");
  c.code = QStringLiteral("100234");
  // Holds the same digits as the printed code above; change both together so that the sample's
  // barcode and code agree.
  c.barcodeData = QStringLiteral("100234");
  c.brandName = QStringLiteral("سنتر النخبة");
  c.note = QString();
  return c;
}

QString CardSettingsSamples::tagline(CardDesign design, const QWidget* w) {
  // There is no default case, so a compiler with switch warnings can point at a design that has no
  // line here. Such a design would get the empty string below.
  switch (design) {
    case CardDesign::horizon: return cardTabText(w, u"الشكل الأساسي لكورفي", u"Quorvi default look");
    case CardDesign::chalkboard: return cardTabText(w, u"للعلوم والرياضيات", u"Science and maths");
    case CardDesign::notebook: return cardTabText(w, u"ابتدائي وإعدادي", u"Younger students");
    case CardDesign::geometry: return cardTabText(w, u"هوية قوية للسناتر", u"Bold centre identity");
    case CardDesign::orbit: return cardTabText(w, u"فخم للثانوي", u"Premium, secondary");
    case CardDesign::classPass: return cardTabText(w, u"للحضور بالسكانر", u"Fast scanner check-in");
    case CardDesign::academy: return cardTabText(w, u"رسمي زي الشهادات", u"Formal, diploma style");
    case CardDesign::portraitId: return cardTabText(w, u"للتعليق في الرقبة", u"For lanyards");
    case CardDesign::journey: return cardTabText(w, u"تحفيزي للطلاب", u"Motivating");
    case CardDesign::pure: return cardTabText(w, u"أقل حبر في الطباعة", u"Uses the least ink");
  }
  return {};
}

// ---- Design tile -------------------------------------------------------------

CardDesignTile::CardDesignTile(CardDesign design, QPixmap thumbnail, QWidget* parent)
    : QAbstractButton(parent), design_(design), thumbnail_(std::move(thumbnail)) {
  setObjectName(QStringLiteral("CardDesignTile"));
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(cardTabText(this, design.nameAr(), design.nameEn()));
  // Layouts ask heightForWidth() only when the size policy carries this flag; without it the
  // tile's height would not follow its column width.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  selection_ = new CardSelectionMotion(kSelectMs, this);
}

void CardDesignTile::setSelected(bool selected) {
  // The tab calls this on every tile after each settings change, so tiles whose state stays the
  // same leave here without a new motion target or a repaint.
  if (selected_ == selected) return;
  selected_ = selected;
  setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
  selection_->setTarget(selected);
  update();
}

int CardDesignTile::heightForWidth(int width) const {
  // Thumbnail height plus the fixed parts: 8 above the picture, 8 below it, 22 for the name, 18
  // for the tagline and 8 at the foot. A width of 156 gives round(140 / 1.586) = 88, plus 64, so
  // 152. paintEvent uses the same numbers; change them in both places.
  return int(std::lround((width - 16) / kCardTabLandscapeRatio)) + 8 + 8 + 22 + 18 + 8;
}

void CardDesignTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Pulled in by one pixel so that the outline, up to 2 wide and centred on this edge, is not cut
  // off by the widget's border.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double level = selection_->level();
  paintCardTileFrame(p, r, level, 2, 14);
  const double frameW = width() - 16;
  const QRectF frame(8, 8, frameW, frameW / kCardTabLandscapeRatio);
  QRectF thumb = frame;
  // A portrait card is fitted to the landscape frame's height and centred, so tiles of both kinds
  // line up. A frame 88 high gives a picture about 55.5 wide.
  if (design_.portrait()) {
    const double w = frame.height() * (53.98 / 85.6);
    thumb = QRectF(frame.center().x() - w / 2, frame.top(), w, frame.height());
  }
  p.drawPixmap(thumb, thumbnail_, QRectF(thumbnail_.rect()));
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const Qt::Alignment align = startSide(rtl) | Qt::AlignVCenter;
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(cardTabMix(scheme.onSurface, scheme.primary, level));
  QRectF nameRect(10, frame.bottom() + 8, width() - 20, 22);
  // The tick depends on selected_, not on level alone: it fades in when the tile is chosen and
  // goes at once when it is not, while the frame and name colour still follow the level.
  if (selected_) {
    // The tick sits at the far end of the name line: on the right in left-to-right layouts, on the
    // left in right-to-left ones. Both keep a 10 pixel margin; for example 18 wide starting at
    // width - 28.
    const QRectF check(rtl ? 10 : width() - 28, nameRect.top() + 2, 18, 18);
    p.save();
    p.setOpacity(level);
    p.setPen(Qt::NoPen);
    p.setBrush(scheme.primary);
    p.drawEllipse(check);
    p.setPen(QPen(scheme.onPrimary, 2));
    p.drawLine(QPointF(check.left() + 4.5, check.center().y()), QPointF(check.left() + 8, check.bottom() - 5));
    p.drawLine(QPointF(check.left() + 8, check.bottom() - 5), QPointF(check.right() - 4, check.top() + 5));
    p.restore();
    // Takes 24 pixels off the name on the tick's side, 18 for the tick and 6 as a gap, so the
    // name's box does not run under it.
    nameRect.adjust(rtl ? 24 : 0, 0, rtl ? 0 : -24, 0);
  }
  p.drawText(nameRect, align, cardTabText(this, design_.nameAr(), design_.nameEn()));
  p.setFont(font());
  p.setPen(scheme.onSurfaceVariant);
  // Starts again from the full width, because nameRect may have been narrowed for the tick. Its
  // bottom is unaffected by that, so the tagline keeps its place when the tile is selected.
  const QRectF tagRect(10, nameRect.bottom(), width() - 20, 18);
  p.drawText(tagRect, align, p.fontMetrics().elidedText(CardSettingsSamples::tagline(design_, this), Qt::ElideRight,
                                                         int(tagRect.width())));
}

// ---- Colour row --------------------------------------------------------------

namespace {
// Shared swatches as ARGB values with the alpha in the top byte, which is why painting uses
// QColor::fromRgba. Their order is the order on screen after the design's own accent.
constexpr std::array<quint32, 8> kCardSwatchColours = {0xFF2251C7, 0xFF0A2540, 0xFF0E8C7F, 0xFF2E7D32,
                                                       0xFF6A1B9A, 0xFFB4232C, 0xFFE07A1F, 0xFF37474F};
constexpr int kCardSwatchSize = 38;
constexpr int kCardSwatchGap = 10;
}  // namespace

CardColorRow::CardColorRow(CardSettingsUpdate update, QWidget* parent) : QWidget(parent), update_(std::move(update)) {
  setObjectName(QStringLiteral("CardColorRow"));
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(kCardSwatchSize + 4);
  // The own accent and eight more: nine swatches at most.
  for (int i = 0; i < 9; ++i) rings_.append(new CardSelectionMotion(kRingMs, this));
}

double CardColorRow::ringLevel(int index) const {
  return index >= 0 && index < rings_.size() ? rings_[index]->level() : 0.0;
}

// Puts the design's accent first and leaves it out of the shared eight, so no colour shows twice.
// An accent that is one of the eight gives 8 swatches, any other gives 9.
QList<quint32> CardColorRow::swatchesFor(CardDesign design) {
  QList<quint32> out{design.accent()};
  for (quint32 c : kCardSwatchColours) {
    if (c != design.accent()) out.append(c);
  }
  return out;
}

// Recomputes the swatches before looking up the colour in effect, since both the list and the
// positions in it depend on the design.
void CardColorRow::setSettings(const CardSettings& settings) {
  settings_ = settings;
  swatches_ = swatchesFor(settings.design);
  const quint32 inEffect = settings.accentInEffect();
  // indexOf gives -1 for a colour that is not in the row, and then no ring is lit. A colour picked
  // here comes from the shared eight or is the design's own accent, so it stays in the list after
  // a change of design.
  marked_ = int(swatches_.indexOf(inEffect));
  // Goes through all the rings, not just the swatches in use, so a ring left over from a longer
  // list is sent back to unlit.
  for (int i = 0; i < rings_.size(); ++i) rings_[i]->setTarget(i == marked_);
  setEnabled(settings.design.accentEditable());
  update();
}

// Asks for one line of at least eight swatches, even before setSettings has filled the list. Eight
// need 8 * 38 + 7 * 10 + 4 = 378 pixels, where the 4 is the 2 pixel inset on each side.
QSize CardColorRow::sizeHint() const {
  const int n = int(std::max<qsizetype>(swatches_.size(), 8));
  return {n * kCardSwatchSize + (n - 1) * kCardSwatchGap + 4, kCardSwatchSize + 4};
}

// Places a swatch by index and wraps to the width. Painting and hit testing both call this, so
// they cannot drift apart. At width 200, (200 + 10) / 48 gives 4 per row, so index 5 is column 1,
// row 1, at x 50 and y 50.
QRectF CardColorRow::swatchRect(int index) const {
  // The gap is added to the width because the last swatch in a row needs none after it. The lower
  // bound of 1 keeps the modulo and division below from dividing by zero in a very narrow row.
  const int perRow = std::max(1, (width() + kCardSwatchGap) / (kCardSwatchSize + kCardSwatchGap));
  const int column = index % perRow;
  const int row = index / perRow;
  const double x = 2 + column * (kCardSwatchSize + kCardSwatchGap);
  // Mirrored for right-to-left layouts, so the design's own accent comes first in reading order on
  // either side.
  const double left = layoutDirection() == Qt::RightToLeft ? width() - x - kCardSwatchSize : x;
  return {left, 2.0 + row * (kCardSwatchSize + kCardSwatchGap), double(kCardSwatchSize), double(kCardSwatchSize)};
}

void CardColorRow::tapSwatch(int index) {
  // The enabled state stops mouse taps on a fixed-colour design; this test also covers direct
  // calls and an index outside the current list.
  if (!settings_.design.accentEditable() || index < 0 || index >= swatches_.size()) return;
  CardSettings next = settings_;
  // The design's own accent is stored as no choice instead of as a colour. If it were stored, the
  // next design picked would inherit this design's accent as an override.
  if (swatches_[index] == settings_.design.accent()) next.accentColor.reset();
  else next.accentColor = swatches_[index];
  if (update_) update_(next);
}

void CardColorRow::mousePressEvent(QMouseEvent* event) {
  for (int i = 0; i < swatches_.size(); ++i) {
    // Tests the swatch's whole square, so the corners around the disc count as a tap; the 10 pixel
    // gaps between swatches do nothing.
    if (swatchRect(i).contains(event->position())) {
      tapSwatch(i);
      return;
    }
  }
}

void CardColorRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(isDimmed() ? 0.35 : 1.0);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  for (int i = 0; i < swatches_.size(); ++i) {
    const QRectF r = swatchRect(i);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(swatches_[i]));
    // The disc is inset by 4 and the 2 pixel ring is centred 1 pixel in, which leaves a 2 pixel
    // gap between them, so the ring stays visible against a disc of a similar colour.
    p.drawEllipse(r.adjusted(4, 4, -4, -4));
    const double ring = ringLevel(i);
    if (ring > 0) {
      QColor c = scheme.onSurface;
      // Fades the ring by scaling the theme colour's own alpha, so at level 1 it has exactly that
      // colour.
      c.setAlphaF(c.alphaF() * ring);
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(c, 2));
      p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
  }
}

// ---- Font tile ---------------------------------------------------------------

CardFontTile::CardFontTile(std::optional<CardFont> font, QWidget* parent) : QAbstractButton(parent), font_(font) {
  setObjectName(QStringLiteral("CardFontTile"));
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(78);
  selection_ = new CardSelectionMotion(kSelectMs, this);
}

// Has to run before the tile is painted, as it sets both the sample font and the label. The tile
// without a font stands for "follow the design": its sample and label change whenever the design
// does.
void CardFontTile::setSettings(const CardSettings& settings) {
  shown_ = font_.value_or(settings.design.font());
  // A fixed tile is selected when the settings name its font, the design tile when they name none.
  // Choosing Cairo by hand therefore marks the Cairo tile even for a design whose own font is
  // Cairo.
  selected_ = font_ ? settings.font == font_ : !settings.font.has_value();
  selection_->setTarget(selected_);
  if (font_) {
    label_ = cardTabText(this, font_->labelAr(), font_->labelEn());
  } else {
    const CardFont own = settings.design.font();
    label_ = cardTabText(this, QString(QStringLiteral("خط التصميم (") + own.labelAr() + QStringLiteral(")")),
                         QString(QStringLiteral("Design font (") + own.labelEn() + QStringLiteral(")")));
  }
  setAccessibleName(label_);
  update();
}

void CardFontTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const double level = selection_->level();
  paintCardTileFrame(p, QRectF(rect()).adjusted(1, 1, -1, -1), level, 1.5, 12);
  // Comes before the font is built from its family name, because Qt quietly substitutes another
  // font for a family it does not know.
  CardFont::ensureRegistered();
  QFont sample(shown_.family());
  sample.setPixelSize(17);
  sample.setBold(true);
  p.setFont(sample);
  p.setPen(scheme.onSurface);
  p.drawText(QRectF(8, 8, width() - 16, 36), Qt::AlignCenter, QStringLiteral("يوسف أحمد 123"));
  QFont labelFont = font();
  labelFont.setBold(selected_);
  p.setFont(labelFont);
  p.setPen(cardTabMix(scheme.onSurfaceVariant, scheme.primary, level));
  p.drawText(QRectF(8, 44, width() - 16, 26), Qt::AlignCenter,
             p.fontMetrics().elidedText(label_, Qt::ElideRight, width() - 16));
}

// ---- Design tab --------------------------------------------------------------

CardDesignTab::CardDesignTab(const CardSettings& settings, CardSettingsUpdate update, bool showPrinting,
                             QWidget* parent)
    : QScrollArea(parent), settings_(settings), update_(std::move(update)) {
  setObjectName(QStringLiteral("CardDesignTab"));
  QWidget* body = cardTabScrollBody(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  // Has to come before the tiles are made: each takes thumbs_[i], and that list is filled in the
  // order of CardDesign::values(), the same order as the loop below.
  buildThumbs();

  QList<QWidget*> tiles;
  for (int i = 0; i < int(CardDesign::values().size()); ++i) {
    const CardDesign design = CardDesign::values()[std::size_t(i)];
    auto* tile = new CardDesignTile(design, thumbs_[i]);
    connect(tile, &QAbstractButton::clicked, this, [this, design] {
      // The copy is taken when the tile is clicked, not when it is built, so it carries the edits
      // made since. Only the design changes; a chosen accent or font is kept.
      CardSettings next = settings_;
      next.design = design;
      if (update_) update_(next);
    });
    designTiles_.append(tile);
    tiles.append(tile);
  }
  // Tiles follow CardDesign::values(), but the count of ten is written into this text in both
  // languages. Adding or removing a design means changing it here, and giving the design a
  // tagline.
  column->addWidget(new CardSettingsGroup(QuorviGlyph::idCard, cardTabText(this, u"اختار التصميم", u"Choose a design"),
                                          cardTabText(this, u"10 تصميمات، كلها بمقاس البطاقة القياسي",
                                                      u"10 designs, all at standard ID-card size"),
                                          new CardSettingsGrid(tiles, 140, 10, 2), body));

  // Passes the member, not the parameter: `update` was moved from in the initialiser list and must
  // not be used again here.
  colors_ = new CardColorRow(update_);
  colorGroup_ = new CardSettingsGroup(QuorviGlyph::image, cardTabText(this, u"اللون", u"Colour"), QString(), colors_, body);
  column->addWidget(colorGroup_);

  QList<QWidget*> fonts;
  // nullopt comes first and stands for the design's own font. Clicking that tile clears
  // settings.font, so later designs bring their own font again.
  const std::array<std::optional<CardFont>, 4> choices = {std::nullopt, CardFont(CardFont::cairo),
                                                          CardFont(CardFont::tajawal), CardFont(CardFont::alexandria)};
  for (const auto& choice : choices) {
    auto* tile = new CardFontTile(choice);
    connect(tile, &QAbstractButton::clicked, this, [this, choice] {
      CardSettings next = settings_;
      next.font = choice;
      if (update_) update_(next);
    });
    fontTiles_.append(tile);
    fonts.append(tile);
  }
  column->addWidget(new CardSettingsGroup(QuorviGlyph::notes, cardTabText(this, u"الخط", u"Font"),
                                          cardTabText(this, u"نفس الخط بالظبط في المعاينة وفي الطباعة",
                                                      u"Exactly the same font on screen and on paper"),
                                          new CardSettingsGrid(fonts, 150, 8, 4), body));
  // Without printing, sheetHolder_ stays null, and setSettings then skips the sheet thumbnail.
  if (showPrinting) {
    sheetHolder_ = new QWidget;
    auto* holderRow = new QVBoxLayout(sheetHolder_);
    holderRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new CardSettingsGroup(QuorviGlyph::printer, cardTabText(this, u"الطباعة", u"Printing"), QString(), sheetHolder_, body));
  }
  column->addStretch(1);
  // Comes last because setSettings uses colors_ and colorGroup_ without a null test, and fills the
  // tiles and sheet holder built above.
  setSettings(settings);
}

// Draws every design once with its own accent and font. The pictures do not depend on the
// settings, so later calls return at once and changing a colour never redraws them.
void CardDesignTab::buildThumbs() {
  if (!thumbs_.isEmpty()) return;
  ++thumbBuilds_;
  CardFont::ensureRegistered();
  const CardContent sample = CardSettingsSamples::thumbnailContent();
  constexpr int kThumbWidth = 320;
  for (const CardDesign& design : CardDesign::values()) {
    const CardScene scene = design.front(sample, CardStyle(design.accent()));
    const int w = design.portrait() ? kThumbWidth / 2 : kThumbWidth;
    // Takes the height from the scene's size in millimetres. An 85.6 by 53.98 scene at 320 wide
    // becomes 202 high; a portrait one at 160 wide becomes 254.
    const int h = int(std::lround(w / scene.widthMm * scene.heightMm));
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintCardScene(painter, scene, QRectF(0, 0, w, h), design.font(), {});
    // Painting ends before the pixmap is copied into the list, so the copy is made from a finished
    // picture with no painter open on it.
    painter.end();
    thumbs_.append(pixmap);
  }
}

// Brings the whole tab in line with the given settings. It sets state directly and does not call
// update_, so the owner can call it in answer to an update without starting a loop.
void CardDesignTab::setSettings(const CardSettings& settings) {
  settings_ = settings;
  for (CardDesignTile* tile : designTiles_) tile->setSelected(tile->design() == settings.design);
  colors_->setSettings(settings);
  colorGroup_->setSubtitle(settings.design.accentEditable()
                               ? cardTabText(this, u"لون التصميم الأساسي محدد أولاً", u"The design colour comes first")
                               : cardTabText(this, u"ألوان التصميم ده ثابتة عشان شكله يفضل مظبوط",
                                             u"This design keeps its own fixed colours"));
  for (CardFontTile* tile : fontTiles_) tile->setSettings(settings);
  if (sheetHolder_) {
    // The sheet thumbnail takes its design and accent when it is made, so it is replaced on each
    // call. The old one is hidden first because it stays in the layout until deleteLater() takes
    // effect, and a hidden widget takes no room there.
    if (sheet_) {
      sheet_->hide();
      sheet_->deleteLater();
    }
    sheet_ = new CardSheetThumbnail(settings.design, settings.accentInEffect(), 90, sheetHolder_);
    sheetHolder_->layout()->addWidget(sheet_);
  }
}

// ---- Content tab -------------------------------------------------------------

CardContentTab::CardContentTab(const CardSettings& settings, CardSettingsUpdate update, QWidget* parent)
    : QScrollArea(parent), settings_(settings), update_(std::move(update)) {
  setObjectName(QStringLiteral("CardContentTab"));
  QWidget* body = cardTabScrollBody(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  using Flag = bool CardSettings::*;
  // Makes one toggle bound to a member of CardSettings through a member pointer. Its index in
  // toggles_ is its position in the order of these calls, which setSettings relies on.
  const auto toggle = [this](QuorviGlyph glyph, QStringView ar, QStringView en, Flag flag) {
    auto* tile = new CardToggleTile(glyph, cardTabText(this, ar, en), settings_.*flag, [this, flag](bool value) {
      CardSettings next = settings_;
      next.*flag = value;
      if (update_) update_(next);
    });
    tile->setProperty("cardFlag", QVariant::fromValue(toggles_.size()));
    toggles_.append(tile);
    return static_cast<QWidget*>(tile);
  };
  // Elements of a braced list are evaluated from left to right, so toggles_ fills in this order:
  // photo 0 to student phone 4, then the two for the back as 5 and 6.
  QList<QWidget*> front{toggle(QuorviGlyph::image, u"صورة الطالب", u"Student photo", &CardSettings::showPhoto),
                        toggle(QuorviGlyph::scanner, u"باركود الحضور", u"Attendance barcode", &CardSettings::showBarcode),
                        toggle(QuorviGlyph::idCard, u"كود الطالب", u"Student code", &CardSettings::showCode),
                        toggle(QuorviGlyph::groups, u"المجموعة", u"Group", &CardSettings::showGroup),
                        toggle(QuorviGlyph::phone, u"تليفون الطالب", u"Student phone", &CardSettings::showPhone)};
  column->addWidget(new CardSettingsGroup(QuorviGlyph::student, cardTabText(this, u"على وش البطاقة", u"On the front"),
                                          cardTabText(this, u"اسم الطالب بيظهر دايماً", u"The student's name is always shown"),
                                          new CardSettingsGrid(front, 180, 10, 4), body));
  QList<QWidget*> back{toggle(QuorviGlyph::parents, u"متابعة ولي الأمر", u"Parent portal", &CardSettings::showParentQr),
                       toggle(QuorviGlyph::link, u"التواصل مع المدرس", u"Teacher contact", &CardSettings::showTeacherQr)};
  column->addWidget(new CardSettingsGroup(
      QuorviGlyph::qr, cardTabText(this, u"على ظهر البطاقة", u"On the back"),
      cardTabText(this, u"كود QR واحد: متابعة ولي الأمر لو مفعّلة، وإلا التواصل معاك",
                  u"One QR: the parent portal when active, otherwise your contact link"),
      new CardSettingsGrid(back, 180, 10, 4), body));
  auto* languageHolder = new QWidget;
  auto* languageRow = new QHBoxLayout(languageHolder);
  languageRow->setContentsMargins(0, 0, 0, 0);
  QuorviSegmentedTabBar::Options options;
  options.padding = QMargins(0, 0, 0, 0);
  // Each language is named in itself, so these labels are not translated. Index 0 is Arabic and 1
  // is English, both here and in setSettings.
  language_ = new QuorviSegmentedTabBar({QStringLiteral("العربية"), QStringLiteral("English")}, options, languageHolder);
  language_->setObjectName(QStringLiteral("CardLanguageChoice"));
  language_->setFixedWidth(240);
  languageRow->addWidget(language_);
  languageRow->addStretch(1);
  connect(language_, &QuorviSegmentedTabBar::currentChanged, this, [this](int index) {
    const QString value = index == 1 ? QStringLiteral("en") : QStringLiteral("ar");
    // Choosing the language already in the settings sends no update, so the page does not take it
    // for an edit.
    if (value == settings_.language) return;
    CardSettings next = settings_;
    next.language = value;
    if (update_) update_(next);
  });
  column->addWidget(
      new CardSettingsGroup(QuorviGlyph::globe, cardTabText(this, u"لغة البطاقة", u"Card language"), QString(), languageHolder, body));
  column->addStretch(1);
  setSettings(settings);
}

void CardContentTab::setSettings(const CardSettings& settings) {
  settings_ = settings;
  // The order must match the order in which the constructor created the toggles. A new toggle
  // needs its value at the same position here, and the array size raised; swapping two entries
  // would show each one's value on the other.
  const std::array<bool, 7> values = {settings.showPhoto,    settings.showBarcode,  settings.showCode,
                                      settings.showGroup,    settings.showPhone,    settings.showParentQr,
                                      settings.showTeacherQr};
  for (int i = 0; i < toggles_.size(); ++i) toggles_[i]->setValue(values[std::size_t(i)]);
  // Anything other than "en" shows as Arabic, the same fallback as in the change handler.
  const int index = settings.language == u"en" ? 1 : 0;
  if (language_->currentIndex() != index) {
    // Signals are held back while the index is set from code, so that currentChanged does not come
    // back as if the teacher had chosen a language.
    const QSignalBlocker block(language_);
    language_->setCurrentIndex(index);
  }
}

// ---- Details tab -------------------------------------------------------------

CardDetailsTab::CardDetailsTab(const std::array<QWidget*, 7>& fields, std::function<void()> pickLogo,
                               std::function<void()> removeLogo, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("CardDetailsTab"));
  QWidget* body = cardTabScrollBody(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  auto* logoRow = new QWidget;
  auto* row = new QHBoxLayout(logoRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  logo_ = new QLabel(logoRow);
  logo_->setObjectName(QStringLiteral("CardLogoBox"));
  logo_->setFixedSize(72, 72);
  logo_->setAlignment(Qt::AlignCenter);
  logo_->setStyleSheet(QStringLiteral("#CardLogoBox { background: white; border-radius: 12px; border: 1px solid #D0D5DD; }"));
  row->addWidget(logo_);
  pick_ = new QPushButton(logoRow);
  pick_->setObjectName(QStringLiteral("CardPickLogoButton"));
  connect(pick_, &QPushButton::clicked, this, [pickLogo] {
    if (pickLogo) pickLogo();
  });
  row->addWidget(pick_);
  remove_ = new QPushButton(cardTabText(this, u"شيله", u"Remove"), logoRow);
  remove_->setObjectName(QStringLiteral("CardRemoveLogoButton"));
  connect(remove_, &QPushButton::clicked, this, [removeLogo] {
    if (removeLogo) removeLogo();
  });
  row->addWidget(remove_);
  row->addStretch(1);
  column->addWidget(new CardSettingsGroup(QuorviGlyph::image, cardTabText(this, u"اللوجو", u"Logo"),
                                          cardTabText(this, u"لو مفيش لوجو بتظهر صورة حسابك أو علامة كورفي",
                                                      u"Without one, your account picture or the Quorvi mark is used"),
                                          logoRow, body));

  // Stacks a label over a field and returns the box. The field becomes a child of that box and is
  // destroyed with it, so the caller's pointers are valid only as long as this tab's widgets are.
  const auto labelled = [this](QStringView ar, QStringView en, QWidget* field) {
    auto* box = new QWidget;
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(4);
    c->addWidget(new QLabel(cardTabText(this, ar, en), box));
    field->setParent(box);
    c->addWidget(field);
    return box;
  };
  auto* names = new QWidget;
  auto* namesColumn = new QVBoxLayout(names);
  namesColumn->setContentsMargins(0, 0, 0, 0);
  namesColumn->addWidget(labelled(u"اسم المدرس أو السنتر", u"Teacher or centre name", fields[0]));
  namesColumn->addWidget(labelled(u"المادة أو التخصص", u"Subject", fields[1]));
  column->addWidget(new CardSettingsGroup(QuorviGlyph::student, cardTabText(this, u"الاسم والمادة", u"Name and subject"),
                                          QString(), names, body));

  // Phone numbers and the link read from left to right even when the page is laid out from right
  // to left. The address at index 4 is not in the list and keeps the page's direction.
  for (int i : {2, 3, 5}) fields[std::size_t(i)]->setLayoutDirection(Qt::LeftToRight);
  if (auto* link = qobject_cast<QLineEdit*>(fields[5])) link->setPlaceholderText(QStringLiteral("https://"));
  auto* contact = new QWidget;
  auto* contactColumn = new QVBoxLayout(contact);
  contactColumn->setContentsMargins(0, 0, 0, 0);
  contactColumn->addWidget(new CardSettingsGrid({labelled(u"رقم التليفون", u"Phone", fields[2]),
                                                 labelled(u"رقم تاني (اختياري)", u"Second phone (optional)", fields[3])},
                                                200, 12, 4));
  contactColumn->addWidget(labelled(u"العنوان", u"Address", fields[4]));
  contactColumn->addWidget(
      labelled(u"رابط التواصل (واتساب، فيسبوك، موقع)", u"Contact link (WhatsApp, Facebook, website)", fields[5]));
  column->addWidget(new CardSettingsGroup(QuorviGlyph::phone, cardTabText(this, u"التواصل", u"Contact"),
                                          cardTabText(this, u"بيتطبع على ظهر البطاقة", u"Printed on the back of the card"),
                                          contact, body));
  column->addWidget(new CardSettingsGroup(QuorviGlyph::notes, cardTabText(this, u"ملحوظة ظهر البطاقة", u"Note on the back"),
                                          QString(), labelled(u"سطر أو سطرين", u"One or two lines", fields[6]), body));
  column->addStretch(1);
  // Gives the pick button its text, which it was created without, hides the remove button and
  // draws the empty-logo glyph.
  setLogo({});
}

// Switches the logo row between its two states. A null image shows a glyph and offers only
// choosing; a real one is shown scaled and offers changing and removing.
void CardDetailsTab::setLogo(const QImage& logo) {
  if (logo.isNull()) {
    QPixmap glyph(30, 30);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    // Painted in the light variant whatever the theme is, because the box behind it has a fixed
    // white background.
    QuorviIcon::paintGlyph(p, QRectF(0, 0, 30, 30), QuorviGlyph::image, QuorviIcon::defaultTone(QuorviGlyph::image),
                           AppBrightness::light);
    p.end();
    logo_->setPixmap(glyph);
  } else {
    // Fits the logo inside 64 by 64 without distorting it, leaving at least 4 pixels to each edge
    // of the 72 pixel box. A 200 by 100 image becomes 64 by 32.
    logo_->setPixmap(QPixmap::fromImage(logo.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  pick_->setText(logo.isNull() ? cardTabText(this, u"اختار لوجو", u"Choose logo") : cardTabText(this, u"غيّر اللوجو", u"Change logo"));
  remove_->setVisible(!logo.isNull());
}

// ---- Preview -----------------------------------------------------------------

CardSettingsPreview::CardSettingsPreview(bool compact, std::function<void(bool)> setSide, QWidget* parent)
    : QWidget(parent), compact_(compact), setSide_(std::move(setSide)) {
  setObjectName(QStringLiteral("CardSettingsPreview"));
  auto* column = new QVBoxLayout(this);
  // The card's shadow reaches into the side margins, so the row holding the
  // card spans the whole width and each other row keeps the margins itself.
  const int side = compact ? 16 : 24;
  column->setContentsMargins(0, compact ? 12 : 24, 0, compact ? 8 : 24);
  column->setSpacing(compact ? 8 : 12);
  // The wide form has a title, a hint and a facts area, the compact one a one-line caption. The
  // members of the other form stay null, so later code tests title_, caption_ and facts_ before
  // use.
  if (!compact) {
    title_ = new QLabel(this);
    QFont big = title_->font();
    big.setPixelSize(24);
    big.setBold(true);
    title_->setFont(big);
    title_->setAlignment(Qt::AlignCenter);
    title_->setContentsMargins(side, 0, side, 0);
    column->addWidget(title_);
    hint_ = new QLabel(cardTabText(this, u"اضغط على البطاقة عشان تقلبها", u"Tap the card to flip it"), this);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setContentsMargins(side, 0, side, 0);
    column->addWidget(hint_);
  }
  cardHolder_ = new QWidget(this);
  cardHolder_->setObjectName(QStringLiteral("CardSettingsPreviewHolder"));
  auto* holderRow = new QHBoxLayout(cardHolder_);
  holderRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(cardHolder_);
  QuorviSegmentedTabBar::Options options;
  options.padding = QMargins(0, 0, 0, 0);
  side_ = new QuorviSegmentedTabBar({cardTabText(this, u"الوجه", u"Front"), cardTabText(this, u"الظهر", u"Back")}, options, this);
  side_->setObjectName(QStringLiteral("CardSettingsPreviewSide"));
  side_->setFixedWidth(compact ? 170 : 220);
  connect(side_, &QuorviSegmentedTabBar::currentChanged, this, [this](int index) {
    // Reports a side only when it differs from the one shown, so the owner gets no request for
    // what is already on screen.
    if (setSide_ && (index == 1) != back_) setSide_(index == 1);
  });
  if (compact) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(side, 0, side, 0);
    caption_ = new QLabel(this);
    row->addWidget(caption_, 1);
    row->addWidget(side_);
    column->addLayout(row);
  } else {
    column->addWidget(side_, 0, Qt::AlignHCenter);
    facts_ = new QWidget(this);
    facts_->setObjectName(QStringLiteral("CardSettingsFacts"));
    auto* factsColumn = new QVBoxLayout(facts_);
    factsColumn->setContentsMargins(side, 8, side, 0);
    factsColumn->setSpacing(8);
    column->addWidget(facts_);
    column->addStretch(1);
  }
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(260);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  // Fades the new card in while it grows from 96 % to full width: with a target of 300 it starts
  // at 288 and is at 294 when t is 0.5. The width is computed afresh at each step, so a resize
  // during the animation is followed.
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    if (!card_) return;
    const double t = value.toDouble();
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(card_->graphicsEffect())) effect->setOpacity(t);
    card_->setCardWidth(int(std::lround(cardWidth() * (0.96 + 0.04 * t))));
  });
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    if (!card_) return;
    // Removing the effect deletes it, so the card is no longer drawn through an off-screen buffer
    // once the fade is over. The width is then set once more to its exact final value.
    card_->setGraphicsEffect(nullptr);
    card_->setCardWidth(cardWidth());
  });
}

// Portrait cards have a fixed width; landscape ones fill the space up to a limit, less 8. In
// compact form with 328 available that is min(328, 330) - 8 = 320.
int CardSettingsPreview::cardWidthFor(const CardDesign& design, int available, bool compact) {
  if (design.portrait()) return compact ? 150 : 280;
  return std::min(available, compact ? 330 : 520) - 8;
}

int CardSettingsPreview::cardWidth() const {
  if (!context_) return 0;
  const int side = compact_ ? 16 : 24;
  // The floor of 40 covers a widget that has no real width yet: a compact preview 60 wide would
  // otherwise ask for 28 - 8 = 20, and a narrower one for a negative width.
  return std::max(40, cardWidthFor(context_->settings.design, width() - 2 * side, compact_));
}

QString CardSettingsPreview::sizeLabel() const {
  if (!context_) return {};
  const bool portrait = context_->settings.design.portrait();
  const QString size = portrait ? QStringLiteral("53.98 × 85.6") : QStringLiteral("85.6 × 53.98");
  return cardTabText(this, QString(size + QStringLiteral(" مم")), QString(size + QStringLiteral(" mm")));
}

// Shows the given context and side. A new design or side replaces the card widget; any other
// change, such as colour, font or text, is applied to the existing card without an animation.
void CardSettingsPreview::setState(const StudentCardContext& context, bool back) {
  const QString key = context.settings.design.key() + (back ? QStringLiteral("#b") : QStringLiteral("#f"));
  const bool swap = !card_ || key_ != key;
  // Stored before the card is created, because cardWidth() and sizeLabel() read the design from
  // here and would otherwise use the previous one.
  context_.emplace(context);
  back_ = back;
  key_ = key;
  const Student sample = CardSettingsSamples::student();
  if (swap) {
    if (card_) {
      card_->hide();
      // Deletion is put off because a tap can lead here from within eventFilter, while the card is
      // still handling its mouse event. Deleting it at once would destroy the widget under that
      // call.
      card_->deleteLater();
    }
    card_ = StudentCardView::create(context, sample, CardSettingsSamples::groupName(), back, cardWidth(), true, cardHolder_);
    card_->setCursor(Qt::PointingHandCursor);
    card_->installEventFilter(this);
    static_cast<QHBoxLayout*>(cardHolder_->layout())->addWidget(card_, 0, Qt::AlignHCenter);
    ++swaps_;
    // The first card appears without a fade, since there is nothing to change from, and reduced
    // motion turns the fade off for later ones too.
    if (!ReduceMotion::enabled() && swaps_ > 1) {
      auto* effect = new QGraphicsOpacityEffect(card_);
      // Starts out invisible, so the new card does not flash at full strength before the first
      // animation step.
      effect->setOpacity(0);
      card_->setGraphicsEffect(effect);
      // start() does nothing on an animation that is already running, so stopping first gives a
      // quick second flip its full run.
      animation_->stop();
      animation_->start();
    }
  } else {
    StudentCardView::update(*card_, context, sample, CardSettingsSamples::groupName(), back);
  }
  {
    // The side control follows the state here; with its signals blocked, that does not count as a
    // choice by the user.
    const QSignalBlocker block(side_);
    side_->setCurrentIndex(back ? 1 : 0);
  }
  const CardDesign design = context.settings.design;
  const QString name = cardTabText(this, design.nameAr(), design.nameEn());
  if (title_) title_->setText(name);
  if (caption_) {
    const QString text = name + QStringLiteral(" · ") + sizeLabel();
    // Before the first layout the caption's width may be close to nothing, so at least 60 pixels
    // are assumed. The tooltip keeps the full text when the label is shortened.
    caption_->setText(caption_->fontMetrics().elidedText(text, Qt::ElideRight, std::max(60, caption_->width())));
    caption_->setToolTip(text);
  }
  rebuildFacts();
}

// Clears the facts area and builds it again from the current context, as the size, font and sheet
// may all have changed. The compact form has no facts_ and returns at once.
void CardSettingsPreview::rebuildFacts() {
  if (!facts_ || !context_) return;
  auto* column = static_cast<QVBoxLayout*>(facts_->layout());
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    // Each row of pills is a nested layout. Deleting a layout does not delete the widgets it
    // manages, so they are taken out and released one by one first; otherwise old pills would stay
    // behind in facts_.
    if (QLayout* l = item->layout()) {
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) {
          w->hide();
          w->deleteLater();
        }
        delete inner;
      }
    }
    delete item;
  }
  const CardFont font = context_->settings.fontInEffect();
  // Size and font come from the settings. The last two lines are fixed text, not measured from the
  // design, and need editing by hand if the engine's limits change.
  const QStringList facts = {sizeLabel(),
                             cardTabText(this, QString(QStringLiteral("خط ") + font.labelAr()),
                                         QString(font.labelEn() + QStringLiteral(" font"))),
                             cardTabText(this, u"أصغر خط 6 نقاط", u"Smallest text 6 pt"),
                             cardTabText(this, u"هامش أمان 3 مم", u"3 mm safe margin")};
  // Two pills to a row, centred by the stretches on both sides, so four facts give two rows. The
  // inner limit also copes with an odd number.
  for (int start = 0; start < facts.size(); start += 2) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    for (int i = start; i < std::min<int>(start + 2, facts.size()); ++i) row->addWidget(new CardFactPill(facts[i], facts_));
    row->addStretch(1);
    column->addLayout(row);
  }
  auto* sheet = new CardSheetThumbnail(context_->settings.design, context_->style.accent, 120, facts_);
  column->addWidget(sheet, 0, Qt::AlignHCenter);
}

void CardSettingsPreview::fitCard() {
  // Leaves the width alone while the animation runs, as its next step sets it from the new size
  // anyway; setting it here would make the card jump to full width for a moment.
  if (card_ && !(animation_->state() == QAbstractAnimation::Running)) card_->setCardWidth(cardWidth());
}

void CardSettingsPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCard();
}

bool CardSettingsPreview::eventFilter(QObject* watched, QEvent* event) {
  // A released mouse button on the current card asks for the other side and is consumed. The flip
  // itself happens when the owner calls setState. A replaced card waiting for deletion no longer
  // equals card_, so it cannot cause one.
  if (watched == card_ && event->type() == QEvent::MouseButtonRelease) {
    if (setSide_) setSide_(!back_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quorvi
