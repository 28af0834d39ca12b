/*
 * Draws a swipeable introduction and reports its completion. A fractional page position drives
 * everything that moves: drags and the page animation feed setPosition, which shifts the pages and
 * passes their distance from the centre to the pictures. The current page index changes later, in
 * settleOn, once the move has finished; that step recolours the stage, dots and button and adapts
 * the controls. Finishing or skipping ends in complete, which runs the writer first and navigates
 * after it succeeds. Theme and language changes rerun the same text, tone and control steps
 * without animation, and relayout mirrors positions by hand for right-to-left.
 */
#include "features/onboarding/presentation/onboarding_screen.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/rive/asset_bundle.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Shared by the page texts and the controls row, so the dots and the button line up with the text
// edges.
constexpr int kSideMargin = 24;
// Both the button's fixed height and the height of the dots widget in relayout, which centres the
// 8 px dots in it and gives them a taller tap area.
constexpr int kControlsHeight = 56;
constexpr int kControlsBottomGap = 24;
constexpr int kButtonWidth = 148;
constexpr int kLastButtonWidth = 220;
constexpr int kButtonWidthMs = 320;
constexpr int kFadeMs = 200;
constexpr int kDotsMs = 260;
constexpr double kStageRadius = 40.0;

// The brand word's ink in the light theme is a brand colour, not a scheme role.
constexpr QRgb kBrandInkLight = 0x041C40;

// Linear blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not
// clamped, so callers keep it within 0 to 1.
QColor onboardingMix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// `over` laid on the opaque `under`.
QColor over(const QColor& over, const QColor& under) {
  // The alpha becomes the blend weight and the top colour is made opaque first, so the result
  // stays opaque: black at 0.10 over white gives a grey of 0.90 per channel.
  const double a = over.alphaF();
  QColor top = over;
  top.setAlphaF(1.0f);
  return onboardingMix(under, top, a);
}

// Zero means "no animation": callers test for it and set the end state directly instead of
// starting an animation.
int motionMs(int ms) { return ReduceMotion::enabled() ? 0 : ms; }

// Escaping comes first; the other way round the inserted <br> tags would be escaped too. "a<b"
// followed by a newline and "c" becomes "a&lt;b<br>c".
QString escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Rich text of one style with its line height.
QString styledHtml(const QString& text, const AppTextStyle& style) {
  // The two-argument arg() fills both places in one pass, so a "%1" inside the text itself is left
  // as it is.
  return QStringLiteral("<div style=\"%1\">%2</div>").arg(style.richTextLineHeight(), escaped(text));
}

// Starts from the widget's own palette, so roles other than the two text roles keep their colours.
void setStyleFont(QWidget* w, const AppTextStyle& style, const QColor& color) {
  w->setFont(style.font());
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  w->setPalette(pal);
}

// Read on each restyle (a theme switch), so nothing outlives the bundle.
QImage logoImage(bool dark) {
  // Stays null when the asset is absent or cannot be decoded; retranslate then hides the logo
  // label.
  QImage image;
  // The names tell the logo's own shade, not the theme: the light logo goes on the dark theme.
  const auto bytes = AssetBundle::read(dark ? QStringLiteral("assets/images/logo_light.png")
                                            : QStringLiteral("assets/images/logo_dark.png"));
  if (bytes) image.loadFromData(*bytes);
  return image;
}

}  // namespace

namespace onboarding_detail {

// The page's picture, drawn with the page-transition effect.
class ArtView final : public QWidget {
public:
  explicit ArtView(OnboardingArt art, QWidget* parent) : QWidget(parent), art_(art) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});  // decoration only
  }
  // The offset is the page position minus this page's index: 0 when centred, towards 1 or -1 as
  // the page leaves. relayout passes on unchanged offsets as well, and the early return spares
  // those repaints.
  void setOffset(double d) {
    if (d == d_) return;
    d_ = d;
    update();
  }
  // Fades almost to nothing at a full page's distance: offset 0.5 gives 0.55 and offset 1 gives
  // 0.1.
  [[nodiscard]] double opacityForOffset() const { return std::clamp(1.0 - 0.9 * std::abs(d_), 0.0, 1.0); }

protected:
  void paintEvent(QPaintEvent*) override {
    const double side = width();
    const double areaH = height();
    // Largest 4:3 box that fits, with at least 12 px free at the left and right. For a 392 x 300
    // area the width is min(400, 368) = 368 and the height 276. A widget of 24 px or less in
    // width, or of no height, draws nothing.
    double w = std::min(areaH / 0.75, side - 24.0);
    if (w <= 0) return;
    const double h = 0.75 * w;
    QRectF box((side - w) / 2.0, (areaH - h) / 2.0, w, h);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacityForOffset());
    const double sign = layoutDirection() == Qt::RightToLeft ? -1.0 : 1.0;
    const double scale = 1.0 - 0.08 * std::abs(d_);
    // The picture is pushed against the page's travel, so it seems to move more slowly. At width
    // 400 and offset 0.5 in left-to-right, the page sits 200 px to the left and the picture is
    // shifted 64 px right, a net 136 px. The sign flips in right-to-left because the pages travel
    // the other way.
    p.translate(box.center() + QPointF(sign * side * d_ * 0.32, 0));
    p.scale(scale, scale);
    // Moving the origin to the box centre and back makes the scaling shrink the picture around its
    // middle rather than its top left corner.
    p.translate(-box.center());
    // The brightness is read at paint time, so after a theme switch a repaint is enough to pick
    // the other palette.
    const bool dark = AppTheme::current().isDark();
    QSvgRenderer renderer(resolvedOnboardingArt(art_, dark).toUtf8());
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&p, box);
  }

private:
  OnboardingArt art_;
  double d_ = 0.0;
};

// The 34 x 34 tile with the page's icon.
class IconTile final : public QWidget {
public:
  explicit IconTile(QWidget* parent) : QWidget(parent) { setFixedSize(34, 34); }
  // The icon is not owned and must outlive the tile; pages() hands over addresses of HugeIcons
  // members. A null icon leaves the tinted tile empty.
  void set(const HugeIcon* icon, const QColor& accent) {
    icon_ = icon;
    accent_ = accent;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(accent_, 0.12));
    p.drawRoundedRect(QRectF(rect()), 11, 11);
    if (icon_ != nullptr) HugeIconPainter::paint(p, QRectF(7, 7, 20, 20), *icon_, accent_);
  }

private:
  const HugeIcon* icon_ = nullptr;
  QColor accent_;
};

// The accent disc with a check mark in front of each point.
class CheckDisc final : public QWidget {
public:
  explicit CheckDisc(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }
  void set(const QColor& accent, const QColor& mark) {
    accent_ = accent;
    mark_ = mark;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(accent_);
    p.drawEllipse(QRectF(0, 0, 22, 22));
    QPen pen(mark_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // The coordinates belong to the fixed 22 x 22 size set in the constructor; changing that size
    // means redrawing the tick.
    path.moveTo(6.5, 11.5);
    path.lineTo(9.6, 14.5);
    path.lineTo(15.5, 8);
    p.drawPath(path);
  }

private:
  QColor accent_;
  QColor mark_;
};

// One page: the picture area and the texts below it, which scroll when they
// do not fit.
class PageView final : public QWidget {
public:
  // Builds the widgets without texts or colours; setContent fills them in and can be called again
  // whenever the theme or language changes.
  PageView(int index, OnboardingArt art, QWidget* parent) : QWidget(parent), index_(index) {
    art_ = new ArtView(art, this);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so the word-wrapped labels break to it and the
    // texts need vertical scrolling alone.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(kSideMargin, 0, kSideMargin, 8);
    col->setSpacing(0);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    tile_ = new IconTile(content);
    position_ = new QLabel(content);
    position_->setObjectName(QStringLiteral("onboarding-position"));
    // The position reads "1 / 4" in both languages.
    position_->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(tile_);
    row->addWidget(position_);
    row->addStretch();
    col->addLayout(row);
    col->addSpacing(14);

    title_ = new QLabel(content);
    title_->setObjectName(QStringLiteral("onboarding-title"));
    title_->setWordWrap(true);
    title_->setTextFormat(Qt::RichText);
    col->addWidget(title_);
    col->addSpacing(8);

    body_ = new QLabel(content);
    body_->setObjectName(QStringLiteral("onboarding-body"));
    body_->setWordWrap(true);
    body_->setTextFormat(Qt::RichText);
    col->addWidget(body_);
    col->addSpacing(14);

    for (int i = 0; i < 3; ++i) {
      auto* bulletRow = new QHBoxLayout;
      bulletRow->setSpacing(10);
      discs_[std::size_t(i)] = new CheckDisc(content);
      bullets_[std::size_t(i)] = new QLabel(content);
      bullets_[std::size_t(i)]->setObjectName(QStringLiteral("onboarding-point"));
      bullets_[std::size_t(i)]->setWordWrap(true);
      bulletRow->addWidget(discs_[std::size_t(i)], 0, Qt::AlignTop);
      bulletRow->addWidget(bullets_[std::size_t(i)], 1);
      // The gap goes between the points: one after the last would only be
      // blank room that the texts scroll to.
      if (i > 0) col->addSpacing(8);
      col->addLayout(bulletRow);
    }
    // Takes up spare height at the bottom, so short texts stay together at the top instead of
    // spreading out.
    col->addStretch();
    // The scroll area takes ownership of the content widget here, and the layout has to be in
    // place before this call.
    scroll_->setWidget(content);
  }

  [[nodiscard]] int index() const { return index_; }
  [[nodiscard]] ArtView* art() const { return art_; }
  [[nodiscard]] QLabel* title() const { return title_; }

  // Replaces every text, font and colour of the page, so nothing from the previous language or
  // theme is left behind.
  void setContent(const OnboardingPage& page, const OnboardingTone& tone) {
    const AppTheme& theme = AppTheme::current();
    const AppColorScheme& s = theme.scheme;
    const QString lang = AppLocalizations::current().localeName();
    tile_->set(page.icon, tone.accent);

    AppTextStyle pos = theme.textTheme.labelLarge.withWeight(700);
    QFont posFont = pos.font();
    posFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    position_->setFont(posFont);
    QPalette pal = position_->palette();
    pal.setColor(QPalette::WindowText, tone.accent);
    position_->setPalette(pal);
    // Arabic-Indic digits pull the slash between them to the right-to-left
    // side; a left-to-right embedding with marks around the slash keeps
    // "1 / 4" in that order in both languages.
    position_->setText(QChar(0x202A) +
                       ArabicNumerals::localize(QStringLiteral("%1 \u200E/\u200E %2")
                                                    .arg(index_ + 1)
                                                    .arg(OnboardingScreen::kPageCount),
                                                lang) +
                       QChar(0x202C));

    const AppTextStyle titleStyle = theme.textTheme.headlineSmall.withWeight(800).withHeight(1.3);
    setStyleFont(title_, titleStyle, s.onSurface);
    title_->setText(styledHtml(page.title, titleStyle));
    const AppTextStyle bodyStyle = theme.textTheme.bodyLarge.withHeight(1.55);
    setStyleFont(body_, bodyStyle, s.onSurfaceVariant);
    body_->setText(styledHtml(page.body, bodyStyle));
    for (int i = 0; i < 3; ++i) {
      discs_[std::size_t(i)]->set(tone.accent, s.surface);
      setStyleFont(bullets_[std::size_t(i)], theme.textTheme.bodyMedium.withWeight(600), s.onSurface);
      // There are exactly three rows. A page with fewer points gets an empty label for the rest,
      // which also clears an older text, and points beyond the third are not shown.
      bullets_[std::size_t(i)]->setText(i < page.bullets.size() ? page.bullets[i] : QString());
    }
  }

  // Sets the picture's height apart from the page's own size. It lays out at once because the page
  // may keep its size and then get no resize event.
  void place(double artAreaHeight) {
    artArea_ = std::max(0.0, artAreaHeight);
    relayout();
  }

protected:
  void resizeEvent(QResizeEvent*) override { relayout(); }

private:
  void relayout() {
    const int artH = int(std::round(artArea_));
    art_->setGeometry(0, 0, width(), artH);
    // The 12 px here match the 12 px that the screen's relayout takes off the picture area.
    // Together they put the top of the texts exactly at the stage's lower edge.
    const int top = artH + 12;
    // On a very low window the text area shrinks to zero height instead of going negative.
    scroll_->setGeometry(0, top, width(), std::max(0, height() - top));
  }

  int index_;
  double artArea_ = 0.0;
  ArtView* art_;
  QScrollArea* scroll_;
  IconTile* tile_;
  QLabel* position_;
  QLabel* title_;
  QLabel* body_;
  std::array<CheckDisc*, 3> discs_{};
  std::array<QLabel*, 3> bullets_{};
};

// One dot per page; the current one is long. A tap on a dot moves there.
class PageDots final : public QWidget {
public:
  // The animation runs a plain 0 to 1 progress; which dots it applies to is held in from_ and to_.
  explicit PageDots(std::function<void(int)> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      t_ = v.toDouble();
      update();
    });
    setCursor(Qt::PointingHandCursor);
  }

  void setCurrent(int index, const QColor& accent, const QColor& rest, bool animate) {
    accent_ = accent;
    rest_ = rest;
    // A restyle arrives here with the same page. It takes the new colours and leaves the widths,
    // or a running animation, alone.
    if (index == to_) {
      update();
      return;
    }
    from_ = to_;
    to_ = index;
    anim_->stop();
    const int ms = animate ? motionMs(kDotsMs) : 0;
    if (ms == 0) {
      // With progress 1 the dots are drawn in their final state, so skipping the animation needs
      // no other path in the painting code.
      t_ = 1.0;
      update();
      return;
    }
    t_ = 0.0;
    anim_->setDuration(ms);
    anim_->start();
  }

  // One dot shrinks by as much as the other grows, so the row keeps its total width. Moving from 0
  // to 1 at t_ = 0.25, dot 0 is 21.5 wide and dot 1 is 12.5, together 34 as before. When from_ and
  // to_ are equal, that dot stays at 26.
  [[nodiscard]] double dotWidth(int i) const {
    const double a = i == from_ ? 26.0 : 8.0;
    const double b = i == to_ ? 26.0 : 8.0;
    return a + (b - a) * t_;
  }
  // One long dot, short ones for the rest, and three gaps of 8: with four pages 26 + 24 + 24 = 74.
  // relayout takes the widget's width from here.
  [[nodiscard]] QSize sizeHint() const override { return {26 + 8 * (OnboardingScreen::kPageCount - 1) + 8 * 3, 8}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = 0;
    const double y = (height() - 8) / 2.0;
    for (int i = 0; i < OnboardingScreen::kPageCount; ++i) {
      const double w = dotWidth(i);
      // The target is tested first, so at rest, when from_ may equal to_, the current dot gets the
      // full accent.
      const double f = i == to_ ? t_ : (i == from_ ? 1.0 - t_ : 0.0);
      p.setBrush(onboardingMix(rest_, accent_, f));
      // Dots run from the start side.
      const double left = rtl ? width() - x - w : x;
      p.drawRoundedRect(QRectF(left, y, w, 8), 4, 4);
      x += w + 8;
    }
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The tap is measured from the start side, so the loop below walks the dots in the same order
    // as the painting does in both directions.
    const double px = rtl ? width() - e->position().x() : e->position().x();
    double x = 0;
    for (int i = 0; i < OnboardingScreen::kPageCount; ++i) {
      const double w = dotWidth(i);
      // Half of each 8 px gap belongs to the dot on either side, which leaves no dead space
      // between them. With page 0 current, dot 0 takes taps up to 30 and dot 1 from there to 46.
      // The height is not checked, so the whole widget height counts.
      if (px >= x - 4 && px <= x + w + 4) {
        if (onTap_) onTap_(i);
        return;
      }
      x += w + 8;
    }
  }

private:
  std::function<void(int)> onTap_;
  QVariantAnimation* anim_;
  int from_ = 0;
  int to_ = 0;
  double t_ = 1.0;
  QColor accent_;
  QColor rest_;
};

// The main button: its text and an arrow pointing in the reading direction.
class NextButton final : public QPushButton {
public:
  explicit NextButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("onboarding-next"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kControlsHeight);
  }
  // The colours are held here and used by paintEvent, as the button paints itself entirely and
  // ignores the style's drawing.
  void setColors(const QColor& fill, const QColor& ink) {
    fill_ = fill;
    ink_ = ink;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? fill_.darker(110) : fill_);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);

    QFont f = AppTheme::current().buttonLabel.withSize(17).withWeight(800).font();
    p.setFont(f);
    const QFontMetricsF fm(f);
    const double textW = fm.horizontalAdvance(text());
    const double arrowW = 18, gap = 10;
    const double total = textW + gap + arrowW;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Text, gap and arrow are centred as one group. In a 148 px button with a 60 px text the group
    // is 88 wide and starts at 30: text from 30 to 90, arrow from 100 to 118. In right-to-left the
    // text runs from 58 to 118 and the arrow from 30 to 48.
    const double start = (width() - total) / 2.0;
    // Logical order: text, then the arrow; mirrored as a whole in RTL.
    const QRectF textBox(rtl ? width() - start - textW : start, 0, textW, height());
    const double arrowLeft = rtl ? width() - start - total : start + textW + gap;
    p.setPen(ink_);
    p.drawText(textBox, Qt::AlignCenter, text());
    QPen pen(ink_, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const double cy = height() / 2.0;
    const double tip = rtl ? arrowLeft : arrowLeft + arrowW;
    const double tail = rtl ? arrowLeft + arrowW : arrowLeft;
    // The arrow head's strokes run back from the tip towards the tail, so their direction follows
    // the reading direction too.
    const double back = rtl ? 6 : -6;
    p.drawLine(QPointF(tail, cy), QPointF(tip, cy));
    p.drawLine(QPointF(tip, cy), QPointF(tip + back, cy - 6));
    p.drawLine(QPointF(tip, cy), QPointF(tip + back, cy + 6));
  }

private:
  QColor fill_;
  QColor ink_;
};

}  // namespace onboarding_detail

using namespace onboarding_detail;

// Looks the texts up in the current language at each call, so a language change needs a fresh
// call. The order sets the page index, which toneFor relies on for its colours.
std::array<OnboardingPage, OnboardingScreen::kPageCount> OnboardingScreen::pages() {
  const AppLocalizations& l = AppLocalizations::current();
  // The points are stored as one text with a line for each; skipping empty parts keeps a trailing
  // newline from producing a blank point.
  auto split = [&](TextId id) { return l.text(id).split(QLatin1Char('\n'), Qt::SkipEmptyParts); };
  namespace t = onboarding_texts;
  return {{
      {OnboardingArt::schedule, l.text(t::scheduleTitle), l.text(t::scheduleBody), split(t::scheduleBullets),
       &HugeIcons::calendar03},
      {OnboardingArt::students, l.text(t::studentsTitle), l.text(t::studentsBody), split(t::studentsBullets),
       &HugeIcons::userGroup},
      {OnboardingArt::finance, l.text(t::financeTitle), l.text(t::financeBody), split(t::financeBullets),
       &HugeIcons::wallet01},
      {OnboardingArt::reports, l.text(t::reportsTitle), l.text(t::reportsBody), split(t::reportsBullets),
       &HugeIcons::chartLineData01},
  }};
}

// Page 1 uses the secondary colours and page 2 the tertiary ones; any other index, so the first
// and last page, falls back to primary.
OnboardingTone OnboardingScreen::toneFor(int index) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QColor accent = s.primary, onAccent = s.onPrimary, container = s.primaryContainer;
  if (index == 1) {
    accent = s.secondary, onAccent = s.onSecondary, container = s.secondaryContainer;
  } else if (index == 2) {
    accent = s.tertiary, onAccent = s.onTertiary, container = s.tertiaryContainer;
  }
  // The dark stage is a 10 % tint of the accent over a surface colour; the light one goes 70 % of
  // the way from the surface to the accent's container colour.
  const QColor stage = s.isDark() ? over(AppColorScheme::withOpacity(accent, 0.10), s.surfaceContainerLow)
                                  : onboardingMix(s.surface, container, 0.70);
  return {accent, onAccent, stage};
}

// Reduced motion gives 1 ms, not 0 as in motionMs: a page move still goes through the animation,
// whose finished signal is what calls settleOn.
int OnboardingScreen::pageMoveDurationMs() { return ReduceMotion::enabled() ? 1 : kPageMoveMs; }

// Half the height, within 220 to 470: 800 gives 400, 400 gives 220 and 1000 gives 470.
double OnboardingScreen::stageHeightFor(double availableHeight) {
  return std::clamp(availableHeight / 2.0, 220.0, 470.0);
}

OnboardingScreen::OnboardingScreen(Navigate navigate, OnboardingCompletionWriter writer, QWidget* parent)
    : QWidget(parent), navigate_(std::move(navigate)), writer_(std::move(writer)) {
  setObjectName(QStringLiteral("OnboardingScreen"));

  topBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(topBar_);
  bar->setContentsMargins(20, 0, 20, 0);
  bar->setSpacing(8);
  logo_ = new QLabel(topBar_);
  logo_->setObjectName(QStringLiteral("onboarding-logo"));
  brand_ = new QLabel(QStringLiteral("Quorvi"), topBar_);
  brand_->setObjectName(QStringLiteral("onboarding-brand"));
  // The brand word is Latin and always laid out left to right.
  brand_->setLayoutDirection(Qt::LeftToRight);
  skip_ = new QPushButton(topBar_);
  skip_->setObjectName(QStringLiteral("onboarding-skip"));
  skip_->setCursor(Qt::PointingHandCursor);
  skip_->setFixedHeight(36);
  // Opacity is animated through an effect instead of hiding the button, so it keeps its place in
  // the top bar while invisible.
  skipOpacity_ = new QGraphicsOpacityEffect(skip_);
  skipOpacity_->setOpacity(1.0);
  skip_->setGraphicsEffect(skipOpacity_);
  bar->addWidget(logo_);
  bar->addWidget(brand_);
  bar->addStretch();
  bar->addWidget(skip_);
  connect(skip_, &QPushButton::clicked, this, [this] {
    // Guards against a click arriving on the last page, where the button is faded out and
    // completion belongs to the main button.
    if (!isLastPage()) complete();
  });

  pager_ = new QWidget(this);
  pager_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  // Only the art is taken from this content, as it stays the same in any language; the texts are
  // set in retranslate.
  const auto content = pages();
  for (int i = 0; i < kPageCount; ++i) {
    pageViews_[std::size_t(i)] = new PageView(i, content[std::size_t(i)].art, pager_);
  }

  dots_ = new PageDots([this](int i) { goToPage(i); }, this);
  dots_->setObjectName(QStringLiteral("onboarding-dots"));
  dots_->setAccessibleName(AppLocalizations::current().pick(u"صفحات التعريف", u"Introduction pages"));
  next_ = new NextButton(this);
  connect(next_, &QPushButton::clicked, this, &OnboardingScreen::next);

  pageAnimation_ = new QVariantAnimation(this);
  pageAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(pageAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setPosition(v.toDouble()); });
  // Stopping the animation partway does not emit finished, so an interrupted move leaves the
  // current page unchanged until a later move completes.
  connect(pageAnimation_, &QVariantAnimation::finished, this, [this] { settleOn(int(std::lround(position_))); });

  stageAnimation_ = new QVariantAnimation(this);
  stageAnimation_->setStartValue(0.0);
  stageAnimation_->setEndValue(1.0);
  stageAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(stageAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // The blend runs between two stored colours, which retone sets before it starts the animation.
    stageColor_ = onboardingMix(stageFrom_, stageTo_, v.toDouble());
    update();
  });

  skipFade_ = new QVariantAnimation(this);
  connect(skipFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    skipOpacity_->setOpacity(v.toDouble());
    // The dots follow the skip button's fade step by step, so one animation serves both.
    if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(dots_->graphicsEffect())) e->setOpacity(v.toDouble());
  });
  dots_->setGraphicsEffect(new QGraphicsOpacityEffect(dots_));

  buttonWidth_ = new QVariantAnimation(this);
  buttonWidth_->setEasingCurve(QEasingCurve::OutCubic);
  connect(buttonWidth_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    next_->setFixedWidth(v.toInt());
    // The button is anchored at its end side, so its position has to be worked out again for each
    // new width.
    relayout();
  });
  next_->setFixedWidth(kButtonWidth);

  // Fonts, colours and the skip button's sheet come from the theme and are
  // set again after every applied theme, which would reset them.
  ThemeApplier::restyleOnApply(this, [this] {
    // This callback uses the labels, pages, effects and animations, so it is registered after all
    // of them exist. Nothing is animated: the screen takes on the state of the current page at
    // once, and a running completion keeps its buttons disabled.
    retranslate();
    retone(false);
    refreshControls(false);
    update();
  });
}

OnboardingScreen::~OnboardingScreen() = default;

// Sets the texts, fonts, logo and page contents again for the current language and theme. Callers
// follow it with retone and refreshControls, which handle the colours and the state that depends
// on the current page.
void OnboardingScreen::retranslate() {
  const AppLocalizations& l = AppLocalizations::current();
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  skip_->setText(l.text(onboarding_texts::skip));
  skip_->setFont(theme.buttonLabel.font());
  // The surface colour is written with its alpha (HexArgb), as the plain name would drop the 70 %
  // opacity. The 18 px radius is half of the button's fixed height of 36, which gives round ends.
  skip_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px;"
                                      " padding: 0 16px; }")
                           .arg(AppColorScheme::withOpacity(s.surface, 0.70).name(QColor::HexArgb),
                                s.onSurface.name()));
  next_->setText(isLastPage() ? l.text(onboarding_texts::getStarted) : l.text(onboarding_texts::next));

  QFont brandFont;
  brandFont.setFamilies(AppFonts::resolvedFamilies(QStringList{QStringLiteral("Alexandria")} + theme.families()));
  brandFont.setPixelSize(22);
  brandFont.setWeight(QFont::ExtraBold);
  brand_->setFont(brandFont);
  QPalette bp = brand_->palette();
  bp.setColor(QPalette::WindowText, s.isDark() ? s.onSurface : QColor::fromRgb(kBrandInkLight));
  brand_->setPalette(bp);

  const QImage logo = logoImage(s.isDark());
  if (logo.isNull()) {
    logo_->clear();
    logo_->hide();  // nothing is shown without the image
  } else {
    // 32 high at the screen's pixel density, its width from the image.
    const qreal dpr = devicePixelRatioF();
    // Scaled to device pixels and then tagged with the ratio: at 1.5 the pixmap is 48 pixels high
    // and still shows as 32, without blur.
    QPixmap pixmap = QPixmap::fromImage(logo.scaledToHeight(int(std::lround(32 * dpr)), Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    logo_->setPixmap(pixmap);
    // The width follows the proportions of the unscaled image: 200 x 100 becomes 64 x 32.
    logo_->setFixedSize(int(std::lround(32.0 * logo.width() / logo.height())), 32);
    logo_->show();
  }

  const auto content = pages();
  for (int i = 0; i < kPageCount; ++i) pageViews_[std::size_t(i)]->setContent(content[std::size_t(i)], toneFor(i));
}

// Applies the colours of the current page, so current_ must be updated before the call.
void OnboardingScreen::retone(bool animate) {
  const OnboardingTone tone = toneFor(current_);
  next_->setColors(tone.accent, tone.onAccent);
  dots_->setCurrent(current_, tone.accent, AppTheme::current().scheme.outlineVariant, animate);
  stageAnimation_->stop();
  const int ms = animate ? motionMs(kPageMoveMs) : 0;
  // The stage colour is invalid until the first call, when there is nothing to blend from; it is
  // then set directly even if animation was asked for.
  if (ms == 0 || !stageColor_.isValid()) {
    stageColor_ = tone.stage;
    update();
    return;
  }
  // Starts from the colour now on screen, so a blend cut short by another page change continues
  // without a jump.
  stageFrom_ = stageColor_;
  stageTo_ = tone.stage;
  stageAnimation_->setDuration(ms);
  stageAnimation_->start();
}

// Brings the controls in line with the current page and the completion state. On the last page the
// skip button and dots fade out and the main button grows; while completing, both buttons are
// disabled.
void OnboardingScreen::refreshControls(bool animate) {
  const bool last = isLastPage();
  skip_->setEnabled(!last && !completing_);
  next_->setEnabled(!completing_);
  const AppLocalizations& l = AppLocalizations::current();
  next_->setText(last ? l.text(onboarding_texts::getStarted) : l.text(onboarding_texts::next));

  const double targetOpacity = last ? 0.0 : 1.0;
  const int fadeMs = animate ? motionMs(kFadeMs) : 0;
  skipFade_->stop();
  if (fadeMs == 0) {
    skipOpacity_->setOpacity(targetOpacity);
    if (auto* e = qobject_cast<QGraphicsOpacityEffect*>(dots_->graphicsEffect())) e->setOpacity(targetOpacity);
  } else {
    // Starts from the present opacity, so reversing a fade halfway does not flash.
    skipFade_->setStartValue(skipOpacity_->opacity());
    skipFade_->setEndValue(targetOpacity);
    skipFade_->setDuration(fadeMs);
    skipFade_->start();
  }
  // A widget at zero opacity still receives the mouse, so on the last page both are made
  // transparent to it. From there the way back is a drag.
  skip_->setAttribute(Qt::WA_TransparentForMouseEvents, last);
  dots_->setAttribute(Qt::WA_TransparentForMouseEvents, last);

  const int targetWidth = last ? kLastButtonWidth : kButtonWidth;
  const int widthMs = animate ? motionMs(kButtonWidthMs) : 0;
  buttonWidth_->stop();
  // Without a change in width there is nothing to animate; the layout is still refreshed.
  if (widthMs == 0 || next_->width() == targetWidth) {
    next_->setFixedWidth(targetWidth);
    relayout();
  } else {
    buttonWidth_->setStartValue(next_->width());
    buttonWidth_->setEndValue(targetWidth);
    buttonWidth_->setDuration(widthMs);
    buttonWidth_->start();
  }
}

// The content column is capped at the maximum width and centred, with the spare room split between
// the two sides.
QRect OnboardingScreen::columnRect() const {
  const int w = std::min(width(), kMaxContentWidth);
  return {(width() - w) / 2, 0, w, height()};
}

// Places all parts by hand from the window size, the stage height and the button's current width.
// It runs on resizes, direction changes and during the button's width animation.
void OnboardingScreen::relayout() {
  const QRect col = columnRect();
  topBar_->setGeometry(col.x(), 0, col.width(), kTopBarHeight);
  const int controlsTop = height() - kControlsBottomGap - kControlsHeight;
  // Logical positions: dots at the start side, the button at the end side.
  const int dotsW = dots_->sizeHint().width();
  const QRect dotsLogical(kSideMargin, controlsTop, dotsW, kControlsHeight);
  const QRect buttonLogical(col.width() - kSideMargin - next_->width(), controlsTop, next_->width(), kControlsHeight);
  // Mirrors a rectangle inside the column, not the window. In a 400 px column the dots at 24, 74
  // wide, move to 400 - 24 - 74 = 302 in right-to-left, and the 148 px button from 228 to 24.
  auto visual = [&](const QRect& r) {
    const int x = isRtl() ? col.width() - r.x() - r.width() : r.x();
    return QRect(col.x() + x, r.y(), r.width(), r.height());
  };
  dots_->setGeometry(visual(dotsLogical));
  next_->setGeometry(visual(buttonLogical));

  const int pagerTop = kTopBarHeight;
  // Leaves 16 px above the controls and never goes below zero on a very low window.
  const int pagerH = std::max(0, controlsTop - 16 - pagerTop);
  pager_->setGeometry(col.x(), pagerTop, col.width(), pagerH);
  const double artArea = stageHeight_ - kTopBarHeight - 12;
  for (auto* page : pageViews_) page->place(artArea);
  // Comes last because the pages take their size from the pager's new geometry. Using the stored
  // position keeps a drag or a page move where it is.
  setPosition(position_);
}

// Moves the pages without touching current_. At position 0.25 and width 400, page 0 sits at -100
// and page 1 at 300; in right-to-left they sit at 100 and -300.
void OnboardingScreen::setPosition(double position) {
  position_ = position;
  const int w = pager_->width();
  for (auto* page : pageViews_) {
    const double d = position_ - page->index();
    const double offset = -d * w;
    const int x = int(std::round(isRtl() ? -offset : offset));
    page->setGeometry(x, 0, w, pager_->height());
    // A page a full width or more away lies outside the pager and is hidden; during a move at most
    // two pages are visible.
    page->setVisible(std::abs(d) < 1.0);
    page->art()->setOffset(d);
  }
}

// Out-of-range indexes go to the nearest page, and nothing moves while completion is running.
void OnboardingScreen::goToPage(int index) {
  index = std::clamp(index, 0, kPageCount - 1);
  if (completing_) return;
  pageAnimation_->stop();
  // Both must match: while a move away from the current page is under way, asking for that page
  // again has to animate back from the position reached.
  if (index == current_ && position_ == index) return;
  pageAnimation_->setStartValue(position_);
  pageAnimation_->setEndValue(double(index));
  pageAnimation_->setDuration(pageMoveDurationMs());
  pageAnimation_->start();
}

// Ends a move: it snaps to the whole page and, if the page changed, animates colours and controls.
// A drag that falls back to the same page stops at the early return.
void OnboardingScreen::settleOn(int index) {
  setPosition(double(index));
  if (index == current_) return;
  current_ = index;
  retone(true);
  refreshControls(true);
}

// Counts from current_, which changes when a move ends, so two quick presses on page 0 both lead
// to page 1.
void OnboardingScreen::next() {
  if (completing_) return;
  if (isLastPage()) {
    complete();
    return;
  }
  goToPage(current_ + 1);
}

// Shared end of the skip button and the last page's main button. A failed write leaves the user on
// this screen with the controls working again.
void OnboardingScreen::complete() {
  if (completing_) return;
  // Set before the writer runs, so a second click or a drag cannot start anything in the meantime.
  completing_ = true;
  refreshControls(false);
  // The writer is outside code and the screen may be gone when it returns; no member may be
  // touched before this pointer is checked.
  const QPointer<OnboardingScreen> alive(this);
  // Without a writer the empty expected counts as success, and the screen goes on to navigate.
  const auto written = writer_ ? writer_() : std::expected<void, QString>{};
  if (!alive) return;
  if (!written) {
    logEvent(u"Onboarding", {{u"event", QStringLiteral("completion_write_failed")}});
    // Cleared before refreshControls, which reads the flag to decide whether the buttons are
    // enabled.
    completing_ = false;
    refreshControls(false);
    AppSnackBar::showError(this, AppLocalizations::current().text(onboarding_texts::continueFailed));
    return;
  }
  // The flag stays set: this screen is replaced.
  if (navigate_) navigate_(QStringLiteral("/login"));
}

void OnboardingScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& s = AppTheme::current().scheme;
  // The whole window gets the surface colour first; the stage then covers its top part across the
  // full width, not just the content column.
  p.fillRect(rect(), s.surface);

  const double h = stageHeight_;
  QPainterPath stage;
  stage.moveTo(0, 0);
  stage.lineTo(width(), 0);
  // Only the lower corners are rounded: each curve starts 40 px before the corner and uses the
  // corner as its control point.
  stage.lineTo(width(), h - kStageRadius);
  stage.quadTo(width(), h, width() - kStageRadius, h);
  stage.lineTo(kStageRadius, h);
  stage.quadTo(0, h, 0, h - kStageRadius);
  stage.closeSubpath();
  p.fillPath(stage, stageColor_);

  // The dot pattern, in the accent colour.
  const QColor accent = toneFor(current_).accent;
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(accent, s.isDark() ? 0.10 : 0.07));
  // Keeps the pattern inside the stage, so dots near the rounded corners do not spill onto the
  // surface below.
  p.setClipPath(stage);
  // Rows stop 8 px short of the lower edge: with a height of 220 the last allowed y is 212, so
  // there are nine rows, from 22 to 198.
  for (double y = 22; y <= h - 8; y += 22) {
    for (double x = 11; x <= width(); x += 22) p.drawEllipse(QPointF(x, y), 1.4, 1.4);
  }
}

void OnboardingScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Must come before relayout, which derives the picture area from the stage height.
  stageHeight_ = stageHeightFor(height());
  relayout();
}

void OnboardingScreen::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::LanguageChange:
      retranslate();
      retone(false);
      refreshControls(false);
      update();
      break;
    case QEvent::LayoutDirectionChange:
      // Texts and colours do not depend on the direction, but the hand-made mirroring of controls
      // and pages does.
      relayout();
      break;
    default: break;
  }
  QWidget::changeEvent(event);
}

void OnboardingScreen::mousePressEvent(QMouseEvent* event) {
  // A drag begins with the left button inside the pager, and not during completion; other presses
  // go to the base class.
  if (event->button() == Qt::LeftButton && pager_->geometry().contains(event->position().toPoint()) && !completing_) {
    dragging_ = true;
    dragStart_ = event->position();
    // May lie between two pages when the press catches a running move; the drag then goes on from
    // there, as stopping the animation leaves the position as it is.
    dragStartPosition_ = position_;
    pageAnimation_->stop();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void OnboardingScreen::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && pager_->width() > 0) {
    // Measures the drag in pages, not pixels. At width 400, pulling 100 px to the left gives -0.25
    // and takes position 0 to 0.25; in right-to-left the same pull to the right does so.
    double dx = (event->position().x() - dragStart_.x()) / pager_->width();
    if (isRtl()) dx = -dx;
    // Stops at the first and last page, so there is no pulling past the ends.
    setPosition(std::clamp(dragStartPosition_ - dx, 0.0, double(kPageCount - 1)));
  }
  QWidget::mouseMoveEvent(event);
}

void OnboardingScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_) {
    dragging_ = false;
    const double moved = position_ - dragStartPosition_;
    // Nearest page by default: a pull from 0 to 0.6 already rounds to page 1 and is not advanced
    // again below.
    int target = int(std::lround(position_));
    // A short deliberate swipe is enough to turn the page.
    if (std::abs(moved) > 0.15 && target == int(std::lround(dragStartPosition_))) target += moved > 0 ? 1 : -1;
    // Needed when a caught move is pulled to the end: with four pages, going from 2.6 to 3 rounds
    // to 3 at both ends, the swipe rule makes it 4, and this brings it back to 3.
    target = std::clamp(target, 0, kPageCount - 1);
    // Runs even after a press without movement, since that press may have stopped a page move that
    // still has to reach a whole page and settle.
    pageAnimation_->setStartValue(position_);
    pageAnimation_->setEndValue(double(target));
    pageAnimation_->setDuration(pageMoveDurationMs());
    pageAnimation_->start();
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace quorvi
