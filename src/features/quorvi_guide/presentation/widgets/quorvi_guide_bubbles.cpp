/*
 * Draws the floating guide button's face and its callout, and builds the sheet header whose
 * sentence types itself out. GuideHeader::setSpeech is the way in: it stores mood and sentence,
 * fills an invisible label that fixes the bubble's size, and starts a 0-to-1 animation that
 * reveals the visible label. State changes of that same animation decide whether the owl talks.
 * GuideBubbleFace works differently: it keeps a hidden owl as a source of poses and paints it into
 * an image that is reused until the look changes.
 */
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "l10n/app_localizations.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace quorvi {

namespace {

// The title pill's room above and below its text.
constexpr int kGuidePillPaddingY = 4;

/// The speech bubble's body: surface fill in the bubble outline.
class GuideSpeechBubble final : public QWidget {
public:
  explicit GuideSpeechBubble(QWidget* parent) : QWidget(parent) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // The shadow is tinted with the primary of the current look.
    ThemeApplier::restyleOnApply(shadow, [shadow] {
      QColor tint = AppTheme::current().scheme.primary;
      tint.setAlphaF(0.12f);
      shadow->setColor(tint);
    });
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(16);
    setGraphicsEffect(shadow);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::current().scheme.surface);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // guideBubblePath puts the tail's tip 10 px outside the box it is given, so the box leaves 10
    // px free on the start side; otherwise the widget's edge would cut the tail off.
    p.drawPath(guideBubblePath(QRectF(rect()).adjusted(rtl ? 0 : 10, 0, rtl ? -10 : 0, 0), rtl));
  }
};

}  // namespace

GuideBubbleFace::GuideBubbleFace(QWidget* parent) : QWidget(parent) {
  // This gives 70 × 74 with the disc's centre at (35, 35). The widest shadow ellipse, radius 34.5,
  // then just fits across the width at scale 1.
  setFixedSize(kSize + 12, kSize + 16);  // room for the shadow
  owl_ = new QuorviGuideMascot(50, GuideMood::idle, true, this);
  // The 50 px owl lands at (10, 14), the same spot where paintFace draws it at scale 1. Change
  // both places together.
  owl_->move((width() - owl_->width()) / 2, 6 + 4 + (kSize - owl_->height()) / 2);
  owl_->hide();  // painted through the face, clipped to the disc
  owl_->setPaintHost(this);
  setCursor(Qt::PointingHandCursor);
}

void GuideBubbleFace::setScale(double scale) {
  // Values above 1 pass, so a pop-in may overshoot; a negative one would turn the face upside down
  // and is held at 0.
  scale_ = std::max(0.0, scale);
  update();
}

void GuideBubbleFace::paintEvent(QPaintEvent*) {
  if (scale_ <= 0.001) return;
  // The face sits over the pages, so every repaint beneath it repaints it
  // too: it is drawn once per look and kept as an image.
  const QColor primary = AppTheme::current().scheme.primary;
  const qreal dpr = devicePixelRatioF();
  // Everything that paintFace depends on belongs in this key, or a change would leave the old
  // image on screen. The kept look starts with scale -1, which setScale cannot produce, so the
  // first paint renders.
  const Look look{scale_, owl_->pose(), primary.rgba(), dpr, size()};
  if (!(look == kept_)) {
    // The image is sized in device pixels, for example 140 × 148 at a ratio of 2. Setting the
    // ratio before the painter opens lets paintFace work in the widget's own coordinates.
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintFace(p, primary);
    // The painter must let go of the image before the image is moved into face_.
    p.end();
    face_ = std::move(image);
    kept_ = look;
  }
  QPainter p(this);
  p.drawImage(QPointF(0, 0), face_);
}

void GuideBubbleFace::paintFace(QPainter& p, const QColor& primary) const {
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2.0, 6 + kSize / 2.0);
  // The origin moves to the disc's centre before scaling, so the face grows from its middle and
  // not from the corner.
  p.translate(centre);
  p.scale(scale_, scale_);
  // Shadow: primary at 35 %, 5 px down.
  for (int i = 4; i >= 1; --i) {
    QColor s = primary;
    s.setAlphaF(0.35f * 0.18f * static_cast<float>(i));
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawEllipse(QPointF(0, 5), kSize / 2.0 + 7 - i * 1.5, kSize / 2.0 + 7 - i * 1.5);
  }
  QRadialGradient fill(QPointF(-8.7, -11.6), 29);
  fill.setColorAt(0, Qt::white);
  fill.setColorAt(1, QColor::fromRgba(0xFFE3EBFF));
  p.setBrush(fill);
  p.setPen(QPen(primary, 2.4));
  // The 2.4 px pen straddles the path, so a radius of 27.8 puts the ring's outer edge at exactly
  // 29. The clip below uses 26.6, the ring's inner edge, so the owl cannot cover the ring.
  p.drawEllipse(QPointF(0, 0), kSize / 2.0 - 1.2, kSize / 2.0 - 1.2);
  QPainterPath clip;
  clip.addEllipse(QPointF(0, 0), kSize / 2.0 - 2.4, kSize / 2.0 - 2.4);
  p.setClipPath(clip);
  p.translate(-25, -25 + 4);
  paintGuideOwl(p, QSizeF(50, 50), owl_->pose());
}

GuideIntroCallout::GuideIntroCallout(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  QFont f = font();
  f.setPixelSize(qRound(AppTheme::current().textTheme.labelLarge.size));
  f.setWeight(QFont::DemiBold);
  setFont(f);
  // The callout takes no clicks; they reach the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GuideIntroCallout::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

QSize GuideIntroCallout::sizeHint() const {
  const QFontMetrics fm(font());
  // The 8 px each way are the margins that paintEvent takes off around the pill (4 + 4 across, 2 +
  // 6 down). The rest is padding: 16 px at each side, 10 px above and below the text.
  return QSize(fm.horizontalAdvance(text_) + 32 + 8, fm.height() + 20 + 8);
}

void GuideIntroCallout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& scheme = AppTheme::current().scheme;
  // The larger bottom margin makes room for the shadow, which is the same pill moved 3 px down.
  const QRectF pill = QRectF(rect()).adjusted(4, 2, -4, -6);
  QColor shadow(0, 0, 0, 50);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawRoundedRect(pill.translated(0, 3), 14, 14);
  p.setBrush(scheme.inverseSurface.isValid() ? scheme.inverseSurface : scheme.onSurface);
  p.drawRoundedRect(pill, 14, 14);
  p.setPen(scheme.onInverseSurface.isValid() ? scheme.onInverseSurface : scheme.surface);
  p.drawText(pill, Qt::AlignCenter, text_);
}

// For a left-to-right box starting at x = 10 the tail's tip is at x = 0; right-to-left mirrors it
// beyond the right edge. The tail's root lies 1 px inside the box, so the union gives one outline
// without a seam or a hole where the shapes overlap.
QPainterPath guideBubblePath(const QRectF& box, bool rtl) {
  QPainterPath body;
  body.addRoundedRect(box, 18, 18);
  const double b = box.bottom();
  const double start = rtl ? box.right() : box.left();
  const double inward = rtl ? -1.0 : 1.0;
  QPainterPath tail;
  tail.moveTo(start + inward * 1.0, b - 30);
  tail.lineTo(start + inward * 1.0, b - 18);
  tail.lineTo(start - inward * 10.0, b - 16);
  tail.closeSubpath();
  return body.united(tail);
}

int guideTypingDurationMs(const QString& speech) {
  // 5 units would take 110 ms and are raised to 300, 50 units take 1100, and from 119 units on the
  // upper limit applies.
  return std::clamp(static_cast<int>(speech.size()) * 22, 300, 2600);
}

QString guideTypedText(const QString& speech, double value) {
  const double exact = static_cast<double>(speech.size()) * std::clamp(value, 0.0, 1.0);
  // Rounding shows a letter halfway through its turn: 10 units at 0.26 give 2.6, so 3 are shown.
  // Progress 1 gives the whole sentence.
  const auto n = static_cast<qsizetype>(std::round(exact));
  return speech.left(n);
}

GuideHeader::GuideHeader(std::function<void()> onClose, QWidget* parent) : QWidget(parent) {
  const AppLocalizations& l = AppLocalizations::of(parent ? parent : this);
  const auto& theme = AppTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 12);
  column->setSpacing(6);

  auto* top = new QHBoxLayout();
  auto* pill = new QLabel(l.pick(u"مرشد كورفي", u"Quorvi Guide"), this);
  pill->setObjectName(QStringLiteral("guide-title-pill"));
  // A pill as tall as its line of text: the row must not stretch it to the
  // close button's height.
  QFont pillFont = pill->font();
  pillFont.setBold(true);
  // The height is measured with the bold font because the style sheet draws the text bold.
  const int pillHeight = QFontMetrics(pillFont).height() + 2 * kGuidePillPaddingY;
  pill->setFixedHeight(pillHeight);
  pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The first arg call fills %1 and %2 in one go, which leaves %3 for the radius. Half the height,
  // rounded down, makes the ends round: 25 px gives 12.
  pill->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; padding: 0px 12px; font-weight: 700; }")
                          .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name())
                          .arg(pillHeight / 2));
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("guide-close"));
  close->setText(QStringLiteral("✕"));
  close->setToolTip(l.pick(u"قفل", u"Close"));
  close->setAutoRaise(true);
  close->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 16px; border: none; }").arg(theme.scheme.onSurfaceVariant.name()));
  // The callback is copied into the connection, and an empty one makes the button do nothing.
  connect(close, &QToolButton::clicked, this, [onClose] {
    if (onClose) onClose();
  });
  top->addWidget(pill, 0, Qt::AlignVCenter);
  top->addStretch(1);
  top->addWidget(close);
  column->addLayout(top);

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  mascot_ = new QuorviGuideMascot(88, GuideMood::idle, false, this);
  bubble_ = new GuideSpeechBubble(this);
  auto* grid = new QGridLayout(bubble_);
  const bool rtl = !l.isEnglish();
  // The start side gets 14 px of padding plus the 10 px that the tail takes up, so the text stays
  // clear of the tail.
  grid->setContentsMargins(rtl ? 14 : 24, 12, rtl ? 24 : 14, 12);
  QFont speechFont = font();
  speechFont.setPixelSize(qRound(theme.textTheme.bodyLarge.size));
  speechFont.setWeight(QFont::Medium);
  ghost_ = new QLabel(bubble_);
  typed_ = new QLabel(bubble_);
  // Both labels share one grid cell, font, alignment and wrapping, so the typed text appears over
  // its invisible copy. A difference in any of these would let the two drift apart.
  for (QLabel* label : {ghost_, typed_}) {
    label->setWordWrap(true);
    label->setFont(speechFont);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.scheme.onSurface.name()));
    grid->addWidget(label, 0, 0);
  }
  // The invisible copy gives the bubble its final size from the start.
  ghost_->setStyleSheet(QStringLiteral("color: transparent; background: transparent;"));
  typed_->setObjectName(QStringLiteral("guide-speech"));
  row->addWidget(mascot_, 0, Qt::AlignBottom);
  auto* bubbleColumn = new QVBoxLayout();
  bubbleColumn->addWidget(bubble_);
  bubbleColumn->addSpacing(18);
  row->addLayout(bubbleColumn, 1);
  row->addSpacing(8);
  column->addLayout(row);

  type_ = new QVariantAnimation(this);
  type_->setStartValue(0.0);
  type_->setEndValue(1.0);
  // The touched widgets are the contexts here, so both connections end when their widget is
  // destroyed. An animation deleted while running still reports a state change, which must not
  // reach a dead label or owl.
  connect(type_, &QVariantAnimation::valueChanged, typed_, [this](const QVariant& v) {
    typed_->setText(guideTypedText(speech_, v.toDouble()));
  });
  connect(type_, &QVariantAnimation::stateChanged, mascot_, [this] { syncMascot(); });
}

void GuideHeader::setSpeech(const QString& speech, GuideMood mood) {
  // The mood is stored first because stopping a running animation in restartTyping calls
  // syncMascot at once, and that reads mood_.
  mood_ = mood;
  // The second test matters for an empty sentence only: it equals the initial speech_ and would
  // otherwise be skipped.
  if (speech != speech_ || ghost_->text().isEmpty()) {
    speech_ = speech;
    ghost_->setText(speech);
    restartTyping();
  }
  syncMascot();
}

void GuideHeader::restartTyping() {
  // A running animation ignores start(), so it is stopped first to make the new sentence begin at
  // 0.
  type_->stop();
  type_->setDuration(guideTypingDurationMs(speech_));
  if (ReduceMotion::enabled()) {
    typed_->setText(speech_);
    return;
  }
  typed_->setText(QString());
  QPointer<GuideHeader> self(this);
  // Typing begins on the next turn of the event loop, so the setting is checked again there. Two
  // quick calls queue two starts, but the callback reads the latest speech_ and the second start()
  // has no effect.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    if (ReduceMotion::enabled()) {
      self->typed_->setText(self->speech_);
      return;
    }
    self->type_->start();
  });
}

QString GuideHeader::typedText() const { return typed_->text(); }
bool GuideHeader::isTyping() const { return type_->state() == QAbstractAnimation::Running; }
int GuideHeader::typingDurationMs() const { return type_->duration(); }

GuideMood GuideHeader::shownMood() const {
  if (isTyping() && mood_ != GuideMood::think) return GuideMood::talk;
  return mood_;
}

void GuideHeader::syncMascot() { mascot_->setMood(shownMood()); }

void GuideHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool dark = AppTheme::current().scheme.brightness == AppBrightness::dark;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The gradient runs from the top corner on the start side to the opposite bottom corner, so it
  // mirrors in right-to-left layout.
  QLinearGradient g(rtl ? QPointF(width(), 0) : QPointF(0, 0), rtl ? QPointF(0, height()) : QPointF(width(), height()));
  g.setColorAt(0, QColor::fromRgba(dark ? 0xFF17264A : 0xFFE3EBFF));
  g.setColorAt(1, QColor::fromRgba(dark ? 0xFF223A72 : 0xFFF5F8FF));
  p.fillRect(rect(), g);
}

}  // namespace quorvi
