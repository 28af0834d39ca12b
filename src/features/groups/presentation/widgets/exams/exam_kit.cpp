/*
 * Supplies the shared building blocks of the exam screens: number helpers, a page bar and a set of
 * small widgets, several of them painted by hand. The painted ones read the colour scheme inside
 * paintEvent instead of storing it, so a repaint is enough to follow a theme change.
 * ExamBrandPanel also defines the colour pair for content on its coloured background, and
 * ExamPanelPill takes its text colour from there. Where a widget has a size hint, it is computed
 * from the same font or glyph size that its painting uses, so the two must be changed together.
 */
#include "features/groups/presentation/widgets/exams/exam_kit.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/percent_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/groups/domain/exams/exam_score_format.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace quorvi {

namespace {

// Returns a reference into the current theme, so callers fetch it anew for each use and don't keep
// it.
const AppColorScheme& examKitScheme() { return AppTheme::current().scheme; }

QFont examKitFont(double size, int weight) { return themetext::roleFont(&AppTextTheme::bodyMedium, size, weight); }

}  // namespace

// The result is still text and may be empty or not a number: parsing and range checks are left to
// the caller.
QString sanitizeExamNumberInput(const QString& text) {
  QString s = ArabicNumerals::toWestern(text);
  s.replace(QChar(0x066C), u'.');
  return s.trimmed();
}

QString examPercentText(double percent, QStringView languageCode) {
  return PercentFormatter::formatWestern(percent, languageCode);
}

QWidget* examPageBar(const QString& title, const QString& subtitle, std::function<void()> onBack, QWidget* parent) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("exam-page-bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 8, 16, 4);
  row->setSpacing(8);
  // An empty onBack gives a bar without a back button, and no page back button is set.
  if (onBack) {
    auto* back = new AppBackButton(std::move(onBack), bar, 24);
    back->setObjectName(QStringLiteral("exam-page-back"));
    setPageBackButton(back);
    row->addWidget(back);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* t = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, 20, 700),
                           themetext::color(&AppColorScheme::onSurface), bar);
  t->setObjectName(QStringLiteral("exam-page-title"));
  texts->addWidget(t);
  auto* sub = new StyledText(subtitle, themetext::font(&AppTextTheme::bodySmall),
                             themetext::color(&AppColorScheme::onSurfaceVariant), bar);
  sub->setObjectName(QStringLiteral("exam-page-subtitle"));
  texts->addWidget(sub);
  row->addLayout(texts, 1);
  return bar;
}

// --- ExamSurface

ExamSurface::ExamSurface(QMargins padding, Fill fill, std::optional<QColor> border, QWidget* parent)
    : QWidget(parent), body_(new QVBoxLayout(this)), fill_(std::move(fill)), border_(std::move(border)) {
  body_->setContentsMargins(padding);
  body_->setSpacing(8);
}

void ExamSurface::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = examKitScheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1 px border inside the widget: at width 100 the line's centre
  // runs from 0.5 to 99.5, so its stroke covers 0 to 100 and is not cut off.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(border_.value_or(scheme.outlineVariant), 1));
  // A fill function gets the scheme at paint time; without one the surface takes the standard card
  // colour.
  p.setBrush(fill_ ? fill_(scheme) : QuorviSurfaces::card(scheme));
  p.drawRoundedRect(r, kRadius, kRadius);
}

// --- ExamBrandPanel

ExamBrandPanel::ExamBrandPanel(QWidget* content, QuorviScene scene, double illustrationShare, int minWidth,
                               int maxWidth, QWidget* parent)
    : QWidget(parent), share_(illustrationShare), minWidth_(minWidth), maxWidth_(maxWidth) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 18, 20, 18);
  row->setSpacing(12);
  // The panel takes ownership of content, which must not be null.
  content->setParent(this);
  row->addWidget(content, 1);
  // Starts at the minimum width; resizeEvent gives it its real size.
  illustration_ = new QuorviIllustration(scene, minWidth, this);
  row->addWidget(illustration_, 0, Qt::AlignVCenter);
}

// Forms a pair with onPanelOf. A light scheme gives primary with onPrimary, a dark one the
// container colours, and a dark scheme that has neither container colour falls back to the light
// pair.
QColor ExamBrandPanel::fillOf(const AppColorScheme& scheme) {
  if (!scheme.isDark()) return scheme.primary;
  return scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
}

QColor ExamBrandPanel::onPanelOf(const AppColorScheme& scheme) {
  if (scheme.isDark() && scheme.onPrimaryContainer.isValid()) return scheme.onPrimaryContainer;
  return scheme.onPrimary;
}

// Sizes the illustration from the window's width, not the panel's, so its own size does not feed
// back into the result. With a share of 0.3, limits of 90 and 160 and a window 600 wide, 180 is
// cut to 160 and the picture becomes 160 by 120. std::clamp needs minWidth_ to be no greater than
// maxWidth_.
void ExamBrandPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QWidget* w = window();
  const double side = std::clamp(share_ * (w ? w->width() : this->width()), double(minWidth_), double(maxWidth_));
  illustration_->setFixedSize(int(side), int(side * 0.75));
}

void ExamBrandPanel::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = examKitScheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QPainterPath clip;
  clip.addRoundedRect(r, kRadius, kRadius);
  if (!scheme.isDark()) {
    // Soft shadow of the primary colour, drawn as a few widening strokes.
    for (int i = 0; i < 4; ++i) {
      // The pens are 2, 4, 6 and 8 px wide and nearly transparent, so the shadow is strongest
      // where they overlap and fades outwards. It has to be drawn before the fill, which covers
      // its inner part.
      p.setPen(QPen(AppColorScheme::withOpacity(scheme.primary, 0.04), 2 + 2 * i));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r.adjusted(2, 6, -2, -1), kRadius, kRadius);
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fillOf(scheme));
  p.drawPath(clip);
  // Both rings have their centres outside the panel; the clip cuts them to arcs within the rounded
  // corners. Set earlier, it would cut off the shadow as well.
  p.setClipPath(clip);
  const QColor on = onPanelOf(scheme);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  auto ring = [&](QPointF centre, double diameter, double opacity) {
    p.setPen(QPen(AppColorScheme::withOpacity(on, opacity), 22));
    p.setBrush(Qt::NoBrush);
    // A stroke lies half on each side of its path, so the radius is reduced by 11 to make diameter
    // the outer size. For 210 the path has radius 94 and the stroke runs from 83 to 105.
    p.drawEllipse(centre, diameter / 2 - 11, diameter / 2 - 11);
  };
  // Top-end and bottom-start corners.
  ring(QPointF(rtl ? r.left() + 30 : r.right() - 30, r.top() - 40), 210, 0.07);
  ring(QPointF(rtl ? r.right() - 20 : r.left() + 20, r.bottom() + 50), 170, 0.05);
}

// --- ExamPanelPill

ExamPanelPill::ExamPanelPill(QString text, std::optional<QuorviGlyph> glyph, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), glyph_(glyph) {
  // Maximum lets a layout make the pill narrower than its text, down to minimumSizeHint, but not
  // wider; paintEvent then shortens the text.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ExamPanelPill::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  // The preferred width depends on the text, so the layout must be told as well as the painting.
  updateGeometry();
  update();
}

// Leaves a little more room than paintEvent takes. For a text 50 wide and no glyph the hint is 76,
// and painting leaves 76 - 8 - 10 = 58 for the text, so it is not shortened at its preferred size.
// A glyph adds 30 to both sides of that sum.
QSize ExamPanelPill::sizeHint() const {
  const QFontMetricsF fm(examKitFont(13, 700));
  const double glyph = glyph_ ? 24 + 6 : 0;
  return QSize(int(std::ceil(12 + glyph + fm.horizontalAdvance(text_) + 14)), 32);
}

QSize ExamPanelPill::minimumSizeHint() const { return QSize(48, 32); }

void ExamPanelPill::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = examKitScheme();
  const QColor on = ExamBrandPanel::onPanelOf(scheme);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(on, 0.14));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Distance already used from the leading edge, whichever side that is. With a glyph, the circle
  // takes 8 to 32 and the text begins at 38; in a right-to-left layout the same distances count
  // from the right.
  double start = 8;
  if (glyph_) {
    const QRectF circle(rtl ? r.right() - start - 24 : r.left() + start, r.center().y() - 12, 24, 24);
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    // The glyph sits on a white circle in every theme, so it is painted with the light brightness,
    // not the scheme's.
    QuorviIcon::paintGlyph(p, circle.adjusted(4, 4, -4, -4), *glyph_, QuorviIcon::defaultTone(*glyph_),
                           AppBrightness::light);
    start += 24 + 6;
  }
  const QRectF textRect = rtl ? QRectF(r.left() + 10, r.top(), r.width() - start - 10, r.height())
                              : QRectF(r.left() + start, r.top(), r.width() - start - 10, r.height());
  const QFont font = examKitFont(13, 700);
  p.setFont(font);
  p.setPen(on);
  const QString shown = QFontMetricsF(font).elidedText(text_, Qt::ElideRight, textRect.width());
  p.drawText(textRect, Qt::AlignVCenter | startSide(rtl), shown);
}

// --- ExamSectionTitle

ExamSectionTitle::ExamSectionTitle(const QString& title, std::optional<QuorviGlyph> glyph, std::optional<int> count,
                                   QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(8);
  if (glyph) row->addWidget(new QuorviIcon(*glyph, 26, std::nullopt, {}, this));
  title_ = new StyledText(title, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), this);
  row->addWidget(title_, 1);
  // Tests whether a count was given, not its value, so a count of 0 still shows a badge.
  if (count) {
    count_ = new StyledText(QString::number(*count), themetext::font(&AppTextTheme::labelSmall, 12, 700),
                            themetext::color(&AppColorScheme::onSurfaceVariant), this);
    count_->setObjectName(QStringLiteral("exam-section-count"));
    count_->setHorizontalAlignment(Qt::AlignHCenter);
    count_->setMinimumWidth(28);
    // Lets the background from the style sheet be painted on the label.
    count_->setAttribute(Qt::WA_StyledBackground);
    ThemeApplier::followStyleSheet(count_, [](const AppTheme& t) {
      return QStringLiteral("background:%1;border-radius:10px;padding:2px 8px;").arg(QuorviSurfaces::field(t.scheme).name());
    });
    row->addWidget(count_);
  }
}

QString ExamSectionTitle::title() const { return title_->text(); }

// count_ stays null when the title was made without a count, which gives an empty string here.
QString ExamSectionTitle::countText() const { return count_ ? count_->text() : QString(); }

// --- ExamPercentBadge

ExamPercentBadge::ExamPercentBadge(double percent, QWidget* parent) : QWidget(parent), percent_(percent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Formatted at each call in the current language; sizeHint and paintEvent both use it, so the
// measured text is the painted one.
QString ExamPercentBadge::text() const { return examPercentText(percent_, AppLocalizations::of(this).localeName()); }

QColor ExamPercentBadge::color() const { return examBandColor(percent_, examKitScheme().primary); }

QSize ExamPercentBadge::sizeHint() const {
  const QFontMetricsF fm(examKitFont(12, 700));
  // Adds 10 px on each side of the text: a text 30 wide gives a badge of 50 by 26.
  return QSize(int(std::ceil(fm.horizontalAdvance(text()) + 20)), 26);
}

void ExamPercentBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = color();
  const QRectF r = rect();
  p.setPen(Qt::NoPen);
  // One colour serves both parts: nearly transparent for the background, full strength for the
  // text.
  p.setBrush(AppColorScheme::withOpacity(c, 0.12));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  p.setFont(examKitFont(12, 700));
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text());
}

// --- ExamGlyphButton

ExamGlyphButton::ExamGlyphButton(QuorviGlyph glyph, qreal glyphSize, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), glyphSize_(glyphSize) {
  setToolTip(tooltip);
  // The button paints only a glyph, so the tooltip also serves as its name for screen readers.
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
}

QSize ExamGlyphButton::sizeHint() const {
  // Leaves 8 px around the glyph for the highlight circle: a glyph of 24 gives a button of 40 by
  // 40.
  const int side = int(std::ceil(glyphSize_ + 16));
  return QSize(side, side);
}

void ExamGlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = examKitScheme();
  if (underMouse() || isDown()) {
    p.setPen(Qt::NoPen);
    // Pressed takes precedence over hovered, so a button that is both gets the stronger tint.
    p.setBrush(AppColorScheme::withOpacity(scheme.onSurface, isDown() ? 0.12 : 0.06));
    p.drawEllipse(QRectF(rect()));
  }
  // Centred from the actual size, so the glyph keeps its size and stays in the middle if a layout
  // gives the button a different one.
  const QRectF r((width() - glyphSize_) / 2, (height() - glyphSize_) / 2, glyphSize_, glyphSize_);
  QuorviIcon::paintGlyph(p, r, glyph_, QuorviIcon::defaultTone(glyph_), scheme.brightness);
}

}  // namespace quorvi
