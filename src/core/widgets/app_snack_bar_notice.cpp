/*
 * Paints and drives one floating notice: a rounded card with a hand-drawn badge, two wrapping
 * texts and an optional push button. The constructor fixes the layout from the content it is
 * given; applyTexts and applyColors then push texts and colours down into the child widgets, and
 * run again when the language or the palette changes. The children take no colours from the
 * palette themselves, so a colour change has to go through applyColors. Pressing the action or
 * dragging the card down emits dismissRequested and leaves the card in place: whoever receives the
 * signal must take it away.
 */
#include "core/widgets/app_snack_bar_notice.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/text_side.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace quorvi {

namespace {

// Literal accents of the notice types; info takes the palette's highlight,
// which stands for the theme's primary colour.
constexpr QRgb kSuccessAccent = 0x00C853;
constexpr QRgb kErrorAccent = 0xFF3D00;
constexpr QRgb kWarningAccent = 0xFFD600;
constexpr QRgb kDarkBackground = 0x1E1E1E;

constexpr int kNoticeRadius = 20;
constexpr qreal kBorderWidth = 1.5;
constexpr int kNoticeBadgePadding = 10;
constexpr int kNoticeIconSize = 24;
constexpr int kGapAfterBadge = 16;
constexpr int kGapUnderTitle = 2;
constexpr int kTitlePixelSize = 14;
constexpr int kMessagePixelSize = 12;
constexpr qreal kMessageLineHeight = 1.4;
constexpr int kMessageMaxLines = 3;
constexpr int kPaddingH = 16;
// The button's style sheet adds 12 px of side padding of its own, so the card keeps less here: 8 +
// 12 = 20 px from the label to the card's edge.
constexpr int kPaddingEndWithAction = 8;
constexpr int kPaddingV = 14;
constexpr int kSwipeDistance = 24;

QColor noticeWithAlpha(QColor c, qreal alpha) {
  c.setAlphaF(alpha);
  return c;
}

// Mixes two colours channel by channel into an opaque one: alpha 0 gives `under`, 1 gives `over`.
// For the dark background's green of 30 and the success accent's 200, alpha 0.10 gives 30 + 170 *
// 0.10 = 47.
QColor noticeBlend(const QColor& under, const QColor& over, qreal alpha) {
  return QColor::fromRgbF(under.redF() + (over.redF() - under.redF()) * alpha,
                          under.greenF() + (over.greenF() - under.greenF()) * alpha,
                          under.blueF() + (over.blueF() - under.blueF()) * alpha);
}

}  // namespace

SnackBarColors SnackBarColors::of(SnackBarType type, const QPalette& palette) {
  SnackBarColors c;
  switch (type) {
    case SnackBarType::success:
      // QColor ignores the alpha byte of a QRgb, so a constant written with a zero top byte still
      // gives an opaque colour.
      c.accent = QColor(kSuccessAccent);
      break;
    case SnackBarType::error:
      c.accent = QColor(kErrorAccent);
      break;
    case SnackBarType::info:
      // The Active group is named so that the accent does not shift to another group's highlight
      // when the window loses focus.
      c.accent = palette.color(QPalette::Active, QPalette::Highlight);
      break;
    case SnackBarType::warning:
      c.accent = QColor(kWarningAccent);
      break;
  }
  // The window colour decides, not a theme flag: white has lightness 1.0 and counts as light,
  // 0x1E1E1E has about 0.12 and counts as dark.
  c.dark = palette.color(QPalette::Window).lightnessF() < 0.5;
  c.background = c.dark ? QColor(kDarkBackground) : QColor(Qt::white);
  c.title = c.dark ? QColor(Qt::white) : noticeWithAlpha(QColor(Qt::black), 0.87);
  c.message = c.dark ? noticeWithAlpha(QColor(Qt::white), 0.70) : noticeWithAlpha(QColor(Qt::black), 0.54);
  return c;
}

// The round badge with the type's icon, drawn in the accent colour; the
// marks inside the icon take the badge's own fill so they read as cut out.
class SnackBarBadge final : public QWidget {
public:
  SnackBarBadge(SnackBarType type, QWidget* parent) : QWidget(parent), type_(type) {
    const int side = kNoticeIconSize + 2 * kNoticeBadgePadding;
    setFixedSize(side, side);
  }

  void setColors(const QColor& accent, const QColor& background) {
    accent_ = accent;
    // The tint is mixed into an opaque colour instead of being drawn with alpha, because paintIcon
    // draws the marks with it on top of the accent and a translucent fill would not cover that.
    fill_ = noticeBlend(background, accent, 0.10);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawEllipse(rect());
    // From here (0, 0) is the corner of the 24 px icon box, so the icon's centre at 12 falls on
    // the middle of the 44 px disc: 10 + 12 = 22.
    p.translate(kNoticeBadgePadding, kNoticeBadgePadding);
    paintIcon(p);
  }

private:
  void paintIcon(QPainter& p) const {
    QPen mark(fill_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (type_) {
      case SnackBarType::success: {
        // A scalloped seal with a check mark.
        QPainterPath seal;
        constexpr int kSteps = 120;
        // The last step, i = 120, comes back to the angle of the first and so closes the outline.
        for (int i = 0; i <= kSteps; ++i) {
          const qreal a = 2 * std::numbers::pi * i / kSteps;
          // The radius swings between 9.2 and 11.2 twelve times a turn, with ten steps to each
          // scallop: i = 0 gives 11.2, i = 5 gives 12 * a = pi and so 9.2.
          const qreal r = 10.2 + 1.0 * std::cos(12 * a);
          const QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
          if (i == 0) seal.moveTo(pt);
          else seal.lineTo(pt);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(accent_);
        p.drawPath(seal);
        p.setPen(mark);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(7.6, 12.3), QPointF(10.6, 15.2), QPointF(16.4, 9.3)}));
        break;
      }
      case SnackBarType::error: {
        // A warning triangle with an exclamation mark.
        QPainterPath triangle;
        triangle.moveTo(12, 2.8);
        triangle.lineTo(22.2, 20.6);
        triangle.lineTo(1.8, 20.6);
        triangle.closeSubpath();
        // The stroke has the fill's colour and round joins; it is there to round off the
        // triangle's corners.
        p.setPen(QPen(accent_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(accent_);
        p.drawPath(triangle);
        p.setPen(mark);
        p.drawLine(QPointF(12, 9.0), QPointF(12, 13.8));
        // The pen goes off before the dot, since the 2 px mark stroke would grow its radius from
        // 1.2 to 2.2.
        p.setPen(Qt::NoPen);
        p.setBrush(fill_);
        p.drawEllipse(QPointF(12, 17.2), 1.2, 1.2);
        break;
      }
      case SnackBarType::info:
      case SnackBarType::warning: {
        // The letter i, in a circle (info) or a rounded square (warning).
        p.setPen(Qt::NoPen);
        p.setBrush(accent_);
        if (type_ == SnackBarType::info) p.drawEllipse(QPointF(12, 12), 10, 10);
        else p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 4, 4);
        p.setBrush(fill_);
        p.drawEllipse(QPointF(12, 7.6), 1.3, 1.3);
        p.setPen(mark);
        p.drawLine(QPointF(12, 11.0), QPointF(12, 16.8));
        break;
      }
    }
  }

  SnackBarType type_;
  QColor accent_;
  QColor fill_;
};

// A text of a fixed pixel size that wraps in the widget's direction, with an
// optional line height (a factor of the size) and line limit; text past the
// limit is cut with an ellipsis at the end of the last line.
class SnackBarText final : public QWidget {
public:
  // A lineHeight of 0 means the font's own height, and a maxLines of 0 means no limit; the title
  // uses both.
  SnackBarText(int pixelSize, bool bold, qreal lineHeight, int maxLines, QWidget* parent)
      : QWidget(parent), pixelSize_(pixelSize), bold_(bold), lineHeight_(lineHeight), maxLines_(maxLines) {
    restyle();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag the layout would not ask heightForWidth, and wrapped lines would get no
    // room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // The theme's family (it follows the language) at the text's own size.
  void restyle() {
    QFont f = AppTheme::current().font();
    f.setPixelSize(pixelSize_);
    f.setBold(bold_);
    setFont(f);
    updateGeometry();
    update();
  }

  void setText(const QString& text) {
    text_ = text;
    // The text is painted by hand, so the accessible name is what a screen reader gets to read.
    setAccessibleName(text);
    updateGeometry();
    update();
  }
  [[nodiscard]] const QString& text() const { return text_; }

  void setColor(const QColor& color) {
    color_ = color;
    update();
  }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  // Rounds up so that the last line is not clipped: three message lines of 16.8 px make 50.4,
  // hence 51.
  [[nodiscard]] int heightForWidth(int width) const override {
    return static_cast<int>(std::ceil(lineCount(width) * lineStep()));
  }
  [[nodiscard]] QSize sizeHint() const override {
    // The spare pixel makes up for the advance being rounded to whole pixels, which could
    // otherwise wrap the text at its own natural width.
    const int natural = fontMetrics().horizontalAdvance(text_) + 1;
    return {natural, heightForWidth(natural)};
  }
  [[nodiscard]] QSize minimumSizeHint() const override {
    return {fontMetrics().averageCharWidth() * 4, static_cast<int>(std::ceil(lineStep()))};
  }

protected:
  // Breaks the text with the same options and step as lineCount. The two must stay alike, or the
  // height given to the layout no longer fits the lines drawn.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color_);
    const qreal step = lineStep();
    QTextLayout layout(text_, font());
    layout.setTextOption(textOption());
    layout.beginLayout();
    qreal y = 0;
    int n = 0;
    int elideFrom = -1;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width());
      ++n;
      line.setPosition(QPointF(0, y + (step - line.height()) / 2));
      y += step;
      // Length and height are known once the line has its width, so this test has to come after
      // setLineWidth.
      const bool more = line.textStart() + line.textLength() < text_.size();
      if (maxLines_ > 0 && n == maxLines_ && more) {
        // Remembers where the last allowed line starts; everything from there on is laid out again
        // below as one shortened line.
        elideFrom = line.textStart();
        break;
      }
    }
    layout.endLayout();

    // When the text is cut, the last line of this layout is left out because the shortened one
    // takes its place: with three lines laid out, two are drawn here.
    const int full = elideFrom < 0 ? layout.lineCount() : layout.lineCount() - 1;
    for (int i = 0; i < full; ++i) layout.lineAt(i).draw(&p, QPointF());
    if (elideFrom >= 0) {
      QString rest = text_.mid(elideFrom);
      // What is left may span several paragraphs but is shown on one line, so its line feeds
      // become spaces.
      rest.replace(QChar::LineFeed, QChar::Space);
      const QString cut = fontMetrics().elidedText(rest, Qt::ElideRight, width());
      QTextLayout last(cut, font());
      // Shaping may make the cut text a hair wider than measured: never let
      // it wrap and lose the ellipsis.
      QTextOption oneLine = textOption();
      oneLine.setWrapMode(QTextOption::NoWrap);
      last.setTextOption(oneLine);
      last.beginLayout();
      QTextLine line = last.createLine();
      line.setLineWidth(width());
      // n still counts the line that was cut, so for n = 3 and a step of 16.8 the shortened line's
      // slot starts at 33.6.
      line.setPosition(QPointF(0, (n - 1) * step + (step - line.height()) / 2));
      last.endLayout();
      line.draw(&p, QPointF());
    }
  }

  void changeEvent(QEvent* event) override {
    // A repaint is enough, as alignment and text direction are read from the widget at each
    // layout.
    if (event->type() == QEvent::LayoutDirectionChange) update();
    QWidget::changeEvent(event);
  }

private:
  [[nodiscard]] qreal lineStep() const {
    // Relies on restyle having set the size in pixels; a font sized in points reports a pixelSize
    // of -1. For the message this is 1.4 * 12 = 16.8.
    if (lineHeight_ > 0) return lineHeight_ * font().pixelSize();
    return fontMetrics().height();
  }

  // The paragraph takes the page's direction, as the rest of the notice
  // does, whatever the script of the text.
  [[nodiscard]] QTextOption textOption() const {
    QTextOption option(startSide(layoutDirection()) | Qt::AlignTop);
    option.setTextDirection(layoutDirection());
    // A word wider than the card is broken inside the word instead of running out of the widget.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
  }

  [[nodiscard]] int lineCount(int width) const {
    // An empty text takes no height; laid out, it could still yield one blank line.
    if (text_.isEmpty()) return 0;
    QTextLayout layout(text_, font());
    layout.setTextOption(textOption());
    layout.beginLayout();
    int n = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      // n is at least 1 here, so a maxLines_ of 0 is not matched and the loop counts every line.
      if (++n == maxLines_) break;
    }
    layout.endLayout();
    return n;
  }

  QString text_;
  QColor color_;
  int pixelSize_;
  bool bold_;
  qreal lineHeight_;
  int maxLines_;
};

// The argument has been moved from, so the body reads content_. Whether there is a badge, a title
// or a button is settled here once; later text changes alter the words but not the layout.
AppSnackBarNotice::AppSnackBarNotice(SnackBarContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName(QStringLiteral("AppSnackBarNotice"));
  // Leaves the strip around the rounded card unfilled, so the shadow painted there lies over the
  // page.
  setAttribute(Qt::WA_TranslucentBackground);

  // Badge and title are made for a plain notice too and then hidden, which lets restyling and
  // applyColors use them without a null check.
  badge_ = new SnackBarBadge(content_.type, this);
  badge_->setObjectName(QStringLiteral("badge"));
  titleText_ = new SnackBarText(kTitlePixelSize, true, 0, 0, this);
  titleText_->setObjectName(QStringLiteral("title"));
  messageText_ = new SnackBarText(kMessagePixelSize, false, kMessageLineHeight, kMessageMaxLines, this);
  messageText_->setObjectName(QStringLiteral("message"));

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(kGapUnderTitle);
  texts->addWidget(titleText_);
  texts->addWidget(messageText_);

  auto* row = new QHBoxLayout(this);
  // The row spans the whole widget, shadow strip included, so that strip is added to each margin:
  // 6 + 16 = 22 px at the start, 6 + 14 = 20 px above.
  const int pad = kShadowPadding;
  // Start and end are mirrored by the layout in right-to-left pages.
  row->setContentsMargins(pad + kPaddingH, pad + kPaddingV,
                          pad + (hasAction() ? kPaddingEndWithAction : kPaddingH), pad + kPaddingV);
  row->setSpacing(0);
  if (isPlain()) {
    // The untitled notice: the message alone, without badge or title.
    badge_->hide();
    titleText_->hide();
  } else {
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addSpacing(kGapAfterBadge);
  }
  // The stretch gives spare width to the texts; badge and button keep their own size.
  row->addLayout(texts, 1);

  // The label alone decides: a callback given without a label gets no button.
  if (hasAction()) {
    actionButton_ = new QPushButton(content_.actionLabel, this);
    actionButton_->setObjectName(QStringLiteral("action"));
    actionButton_->setFlat(true);
    actionButton_->setCursor(Qt::PointingHandCursor);
    row->addSpacing(8);
    row->addWidget(actionButton_, 0, Qt::AlignVCenter);
    connect(actionButton_, &QPushButton::clicked, this, &AppSnackBarNotice::triggerAction);
  }

  // The texts' fonts follow every applied theme, which would reset them.
  ThemeApplier::restyleOnApply(this, [this] {
    titleText_->restyle();
    messageText_->restyle();
    applyColors();
  });
  // Runs after the layout is chosen, so an error notice may arrive with an empty title and get it
  // here; isPlain looks at errorKind as well for that reason.
  applyTexts();
}

AppSnackBarNotice::~AppSnackBarNotice() = default;

void AppSnackBarNotice::applyColors() {
  colors_ = SnackBarColors::of(content_.type, palette());
  badge_->setColors(colors_.accent, colors_.background);
  titleText_->setColor(colors_.title);
  messageText_->setColor(colors_.message);
  if (actionButton_ != nullptr) {
    // name() gives the accent as #rrggbb, which a style sheet accepts as it is, such as #00c853
    // for success.
    actionButton_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                       " font-weight: 600; padding: 8px 12px; }")
            .arg(colors_.accent.name()));
  }
  update();
}

void AppSnackBarNotice::applyTexts() {
  // Overwrites title and message with the copy for the current language. Texts given directly have
  // no other language to turn to and stay as they were.
  if (content_.errorKind) {
    const AppErrorCopy copy = AppErrorCopy::of(AppLocalizations::of(this).localeName(), *content_.errorKind);
    content_.title = copy.title;
    content_.message = copy.message;
  }
  titleText_->setText(content_.title);
  messageText_->setText(content_.message);
  setAccessibleName(content_.title);
  setAccessibleDescription(content_.message);
}

void AppSnackBarNotice::triggerAction() {
  // The action runs once, however often the button is pressed before the
  // notice has left.
  if (acted_) return;
  // Set before the callback runs, so a press arriving while the callback is still busy, for
  // instance in a dialog's event loop, is already turned away.
  acted_ = true;
  // The callback may delete this notice, for example by closing its window; the guard then keeps
  // the signal from being emitted on a dead object.
  const QPointer<AppSnackBarNotice> self(this);
  // Calling an empty std::function would throw. Without a callback the press still asks for the
  // dismissal.
  if (content_.onAction) content_.onAction();
  if (self) Q_EMIT dismissRequested();
}

void AppSnackBarNotice::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kShadowPadding, kShadowPadding, -kShadowPadding,
                                             -kShadowPadding);
  // A soft shadow for the card's small elevation, a little below it.
  p.setPen(Qt::NoPen);
  // Each ring is one faint layer, and the smaller ones lie on top of the larger: all six overlap
  // next to the card and one is left at the rim, which makes the shadow fade outwards. The radius
  // grows with the ring to keep the corners parallel.
  for (int i = kShadowPadding; i >= 1; --i) {
    p.setBrush(QColor(0, 0, 0, colors_.dark ? 10 : 6));
    p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), kNoticeRadius + i, kNoticeRadius + i);
  }
  p.setBrush(colors_.background);
  p.setPen(QPen(noticeWithAlpha(colors_.accent, 0.30), kBorderWidth));
  // A stroke is centred on its path, so moving the path in by half of 1.5 px keeps the whole
  // border inside the card.
  const qreal inset = kBorderWidth / 2;
  p.drawRoundedRect(card.adjusted(inset, inset, -inset, -inset), kNoticeRadius, kNoticeRadius);
}

void AppSnackBarNotice::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::LanguageChange:
      applyTexts();
      break;
    case QEvent::PaletteChange:
      applyColors();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void AppSnackBarNotice::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressPos_ = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

// The drag must exceed the distance: from a press at y = 10, y = 34 does nothing and y = 35
// dismisses. Sideways and upward moves are not counted.
void AppSnackBarNotice::mouseMoveEvent(QMouseEvent* event) {
  // Dragged down off the page: dismissed, as a swipe would.
  if (pressPos_ && event->position().toPoint().y() - pressPos_->y() > kSwipeDistance) {
    // Forgetting the press first means further moves of the same drag do not emit the signal
    // again.
    pressPos_.reset();
    Q_EMIT dismissRequested();
  }
  QWidget::mouseMoveEvent(event);
}

}  // namespace quorvi
