/*
 * Provides the painted widgets, tones and text helpers from which billing content is put together.
 * The headline, status line and balance line localise digits while being constructed, so another
 * language needs new widgets and not just a repaint. Theme colours are looked up when painting,
 * but a colour passed in by the caller stays as it was given. The meter and the cycle track
 * receive the old amount along with the new one and run from one to the other, repainting at each
 * step; a track with too many segments hands its work to a meter.
 */
#include "features/private_students/presentation/widgets/private_billing_status_parts.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/kit_motion.h"
#include "l10n/app_localizations.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QStyle>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quorvi {

namespace {

// The fitted value starts at the first size and is never drawn below the second.
constexpr qreal kStatusValuePixelSize = 26.0;
constexpr qreal kStatusValueSmallestPixelSize = 12.0;

// Blends each channel, alpha included: 0 gives the first colour, 1 the second, and values outside
// that range are cut to it.
QColor statusPartsMix(const QColor& from, const QColor& to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t),
                          float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Rounds the ends by half the height. It leaves the painter without a pen, so a caller that draws
// text afterwards has to set one again.
void statusPartsRoundedBar(QPainter& p, const QRectF& r, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

}  // namespace

QString PrivateBillingMoney::operator()(qint64 amount) const {
  return CurrencyFormatter::format(amount, currency, languageCode);
}

QString PrivateBillingDigits::operator()(const QString& text) const {
  return ArabicNumerals::localize(text, languageCode);
}

// The tones are read from the current theme at each call. A returned colour is a plain value and
// does not follow a later theme, so whoever stores one must ask again.
QColor PrivateBillingTones::owed() { return AppTheme::current().scheme.error; }
QColor PrivateBillingTones::muted() { return AppTheme::current().scheme.onSurfaceVariant; }
QColor PrivateBillingTones::progress() { return AppTheme::current().scheme.primary; }

// Zero has its own sentence in both languages. In Arabic the noun changes with the plural
// category, and one and two are said in words without a numeral.
QString privateUnpaidLessonsPhrase(const AppLocalizations& l10n, qint64 count) {
  const QString n = QString::number(count);
  if (l10n.isEnglish()) {
    if (count == 0) return QStringLiteral("No unpaid lessons");
    if (count == 1) return QStringLiteral("1 unpaid lesson");
    return n + QStringLiteral(" unpaid lessons");
  }
  if (count == 0) return QStringLiteral("لا توجد حصص غير مدفوعة");
  // The category takes an int, so a larger count is capped for choosing the noun only: 5000000000
  // is passed as the largest int, while the text still shows the full number.
  switch (l10n.pluralCategory(int(std::min<qint64>(count, std::numeric_limits<int>::max())))) {
    case PluralCategory::zero: return QStringLiteral("لا توجد حصص غير مدفوعة");
    case PluralCategory::one: return QStringLiteral("حصة واحدة غير مدفوعة");
    case PluralCategory::two: return QStringLiteral("حصتان غير مدفوعتين");
    case PluralCategory::few: return n + QStringLiteral(" حصص غير مدفوعة");
    default: return n + QStringLiteral(" حصة غير مدفوعة");
  }
}

// ---- fitted value ------------------------------------------------------

PrivateFittedValue::PrivateFittedValue(QString text, std::optional<QColor> colour, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), colour_(colour) {
  // Takes whatever width the row has but keeps one height, so a value that shrinks does not move
  // the lines below it.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor PrivateFittedValue::colour() const { return colour_.value_or(AppTheme::current().scheme.onSurface); }

QFont PrivateFittedValue::baseFont() const {
  QFont f = AppTheme::current().textTheme.headlineSmall.font();
  f.setPixelSize(int(kStatusValuePixelSize));
  f.setWeight(QFont::ExtraBold);
  return f;
}

// Tries the full size first and steps down until the text fits the present width. Text that first
// fits at 22 is measured at 26, 25, 24, 23 and 22. At 12 the loop ends without measuring, so a
// very long text can still run past the edge.
qreal PrivateFittedValue::fittedPixelSize() const {
  QFont f = baseFont();
  // Keeps the room positive while the widget has no width yet.
  const int room = std::max(1, width());
  qreal size = kStatusValuePixelSize;
  // Shrinks a pixel at a time: a handful of steps at most.
  while (size > kStatusValueSmallestPixelSize) {
    f.setPixelSize(int(size));
    if (QFontMetricsF(f).horizontalAdvance(text_) <= room) break;
    size -= 1.0;
  }
  return size;
}

// Measures at full size and not at the fitted one. Otherwise a shrunken value would ask for less
// room and never grow back.
QSize PrivateFittedValue::sizeHint() const {
  const QFontMetrics m(baseFont());
  return {m.horizontalAdvance(text_), m.height()};
}

// A minimum width of 0 lets the layout squeeze the value, and fittedPixelSize() answers with a
// smaller font.
QSize PrivateFittedValue::minimumSizeHint() const { return {0, QFontMetrics(baseFont()).height()}; }

void PrivateFittedValue::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f = baseFont();
  f.setPixelSize(int(fittedPixelSize()));
  p.setFont(f);
  p.setPen(colour());
  // Turns the leading edge into real left or right for the painter, so in a right-to-left layout
  // the value starts on the right.
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter);
  p.drawText(rect(), int(align) | Qt::TextSingleLine, text_);
}

// ---- headline ----------------------------------------------------------

PrivateBillingHeadline::PrivateBillingHeadline(const QString& caption, const QString& value,
                                               std::optional<QColor> valueColour, const QString& note,
                                               const QString& languageCode, QWidget* parent)
    : QWidget(parent) {
  const PrivateBillingDigits digits{languageCode};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  caption_ = new StyledText(digits(caption), themetext::font(&AppTextTheme::bodyMedium),
                            themetext::color(&AppColorScheme::onSurfaceVariant), this);
  caption_->setMaxLines(1);
  column->addWidget(caption_);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  value_ = new PrivateFittedValue(digits(value), valueColour, this);
  if (note.isEmpty()) {
    // With no note beside it, the value takes the whole row.
    row->addWidget(value_, 1);
  } else {
    note_ = new StyledText(digits(note), themetext::font(&AppTextTheme::bodySmall),
                           themetext::color(&AppColorScheme::onSurfaceVariant), this);
    // The note sits right after the value, not at the far end; the value
    // still gives way first when the row is narrow.
    value_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(value_, 0);
    row->addWidget(note_, 0, Qt::AlignBottom);
    row->addStretch(1);
  }
  column->addLayout(row);
}

QString PrivateBillingHeadline::captionText() const { return caption_->text(); }
// The note widget exists only when the note was not empty.
QString PrivateBillingHeadline::noteText() const { return note_ ? note_->text() : QString(); }

// ---- status line -------------------------------------------------------

namespace {

/// One Material icon in a colour, mirrored with the reading direction.
class PrivateStatusLineIcon final : public QWidget {
public:
  PrivateStatusLineIcon(QColor colour, MaterialIcon icon, QWidget* parent)
      : QWidget(parent), colour_(std::move(colour)), icon_(icon) {
    setFixedSize(18, 18);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, QRectF(rect()), icon_, colour_, layoutDirection());
  }

private:
  QColor colour_;
  MaterialIcon icon_;
};

}  // namespace

PrivateBillingStatusLine::PrivateBillingStatusLine(const QString& text, QColor colour, MaterialIcon icon,
                                                   const QString& languageCode, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), icon_(icon) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Aligned to the top, so the icon stays beside the first line when the text wraps to as many as
  // three.
  row->addWidget(new PrivateStatusLineIcon(colour_, icon_, this), 0, Qt::AlignTop);
  text_ = new StyledText(ArabicNumerals::localize(text, languageCode),
                         themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                         themetext::color(&AppColorScheme::onSurface), this);
  text_->setMaxLines(3);
  row->addWidget(text_, 1);
}

QString PrivateBillingStatusLine::text() const { return text_->text(); }

// ---- pill --------------------------------------------------------------

namespace {

// Used for measuring and for painting, so the pill's size always matches its text.
QFont statusPillFont() {
  QFont f = AppTheme::current().textTheme.labelMedium.font();
  f.setWeight(QFont::Bold);
  return f;
}

}  // namespace

PrivateBillingPill::PrivateBillingPill(QString text, std::optional<QColor> colour, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), colour_(std::move(colour)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Without a colour of its own the pill takes the theme's primary colour, looked up anew at each
// paint.
QColor PrivateBillingPill::colour() const { return colour_.value_or(PrivateBillingTones::progress()); }

QSize PrivateBillingPill::sizeHint() const {
  const QFontMetrics m(statusPillFont());
  // Text 60 px wide and 16 px high gives a pill of 80 by 24, with 10 px at the sides and 4 px
  // above and below.
  return {m.horizontalAdvance(text_) + 20, m.height() + 8};
}

void PrivateBillingPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = colour();
  // The tint is a copy, as the text below needs the same colour at full strength.
  QColor tint = c;
  tint.setAlphaF(0.10f);
  statusPartsRoundedBar(p, QRectF(rect()), tint);
  p.setFont(statusPillFont());
  // Needed here because drawing the bar has switched the pen off.
  p.setPen(c);
  p.drawText(rect(), Qt::AlignCenter, text_);
}

// ---- balance line ------------------------------------------------------

PrivateBillingBalanceLine::PrivateBillingBalanceLine(const QString& label, const QString& value,
                                                     std::optional<QColor> valueColour, PrivateBillingPill* pill,
                                                     const QString& languageCode, QWidget* parent)
    : QWidget(parent), valueColour_(std::move(valueColour)), pill_(pill) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  label_ = new StyledText(ArabicNumerals::localize(label, languageCode), themetext::font(&AppTextTheme::bodyMedium),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  label_->setMaxLines(2);
  // The label takes the spare width, which pushes the pill and the value to the far end.
  row->addWidget(label_, 1, Qt::AlignVCenter);
  if (pill_) {
    // The pill may come without a parent; from here on the line owns it and deletes it with
    // itself.
    pill_->setParent(this);
    row->addWidget(pill_, 0, Qt::AlignVCenter);
  }
  // The default follows the theme through a function. A colour from the caller is captured by
  // value and does not change.
  StyledText::ColorFn colour = themetext::color(&AppColorScheme::onSurface);
  if (valueColour_) colour = [c = *valueColour_] { return c; };
  // The value is shown as it was passed, without localising digits, so callers hand in text that
  // is already formatted.
  value_ = new StyledText(value, themetext::font(&AppTextTheme::bodyLarge, std::nullopt, 700), std::move(colour), this);
  value_->setHorizontalAlignment(Qt::AlignTrailing);
  row->addWidget(value_, 0, Qt::AlignVCenter);
}

QString PrivateBillingBalanceLine::labelText() const { return label_->text(); }
QString PrivateBillingBalanceLine::valueText() const { return value_->text(); }

// ---- meter -------------------------------------------------------------

PrivateBillingMeter::PrivateBillingMeter(double fraction, QColor colour, double from, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), colour_(std::move(colour)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(8);
  // Runs from the previous share to the new one, for example from 0.25 to 0.75. Both ends are cut
  // to 0 to 1, so the bar cannot outgrow its track.
  kitAnimate(animation_, this, std::clamp(from, 0.0, 1.0), fraction_, kFillMs,
             [this](double v) {
               shown_ = v;
               update();
             },
             QEasingCurve::OutCubic);
}

void PrivateBillingMeter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect());
  statusPartsRoundedBar(p, track, AppTheme::current().scheme.surfaceContainerHigh);
  // Without this return the smallest width below would paint a dot for an empty meter.
  if (shown_ <= 0) return;
  QRectF fill = track;
  // Never narrower than it is high, which keeps the ends round. On a track 200 wide and 8 high, 1
  // % would be 2 px and is drawn as 8.
  fill.setWidth(std::max(track.height(), track.width() * shown_));
  // Fills from the start of the reading direction.
  if (layoutDirection() == Qt::RightToLeft) fill.moveRight(track.right());
  statusPartsRoundedBar(p, fill, colour_);
}

// ---- cycle track -------------------------------------------------------

PrivateBillingCycleTrack::PrivateBillingCycleTrack(qint64 consumed, qint64 count, const QString& label,
                                                   qint64 previousConsumed, QWidget* parent)
    : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(label);
  // An empty cycle takes no height and gets no segments. Returning here also avoids a division by
  // zero further down.
  if (count <= 0) {
    setFixedHeight(0);
    return;
  }
  // Too many segments would be too thin to tell apart, so one continuous meter shows the share
  // instead.
  if (count > kMostSegments) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const double fraction = double(consumed) / double(count);
    // Cut to the new count before dividing, since the old amount may come from a longer cycle: 30
    // against a count of 20 starts at 1.
    const double from = double(std::clamp<qint64>(previousConsumed, 0, count)) / double(count);
    meter_ = new PrivateBillingMeter(fraction, PrivateBillingTones::progress(), from, this);
    meter_->setAccessibleName(label);
    column->addWidget(meter_);
    return;
  }
  setFixedHeight(10);
  // Sized before the first animation starts, because each callback writes into its segment by
  // index.
  segments_.resize(std::size_t(count));
  for (int i = 0; i < int(count); ++i) {
    Segment& s = segments_[std::size_t(i)];
    // With 5 segments, 2 used before and 3 now, the first two stay full, the third fills and the
    // last two stay empty. If the new amount is lower, the segments above it run back to empty.
    s.filled = i < consumed;
    const double target = s.filled ? 1.0 : 0.0;
    const double from = i < previousConsumed ? 1.0 : 0.0;
    kitAnimate(s.animation, this, from, target, segmentMs(i),
               [this, i](double v) {
                 segments_[std::size_t(i)].shown = v;
                 update();
               },
               QEasingCurve::OutCubic);
  }
}

QSize PrivateBillingCycleTrack::sizeHint() const {
  // In meter form there are no segments, so the size comes from the meter.
  if (meter_) return meter_->sizeHint();
  return {segments_.empty() ? 0 : 200, segments_.empty() ? 0 : 10};
}

void PrivateBillingCycleTrack::paintEvent(QPaintEvent*) {
  // True for an empty cycle and for the meter form, where the child paints itself.
  if (segments_.empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int n = int(segments_.size());
  const qreal gap = 4;
  // Takes the gaps off before sharing the width: 5 segments in 216 px leave 200, so 40 each.
  const qreal w = (width() - gap * (n - 1)) / n;
  const QColor track = AppTheme::current().scheme.surfaceContainerHigh;
  const QColor filled = PrivateBillingTones::progress();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < n; ++i) {
    // Counts from the right edge in a right-to-left layout. With the same 216 px, the second
    // segment starts at 44 from the left, or at 132 when mirrored.
    const qreal x = rtl ? width() - (i + 1) * w - i * gap : i * (w + gap);
    statusPartsRoundedBar(p, QRectF(x, 0, w, height()), statusPartsMix(track, filled, segments_[std::size_t(i)].shown));
  }
}

// ---- skeleton ----------------------------------------------------------

PrivateBillingSkeleton::PrivateBillingSkeleton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("private-billing-skeleton"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Just high enough for the bars painted below, of which the lowest ends at 110.
  setFixedHeight(112);
}

void PrivateBillingSkeleton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor bar = AppTheme::current().scheme.surfaceContainerHigh;
  const qreal w = width();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Places a bar at the start of the reading direction: in a width of 300, a bar of 96 begins at
  // 0, or at 204 when mirrored.
  const auto at = [&](qreal y, qreal width, qreal height) {
    return QRectF(rtl ? w - width : 0, y, width, height);
  };
  statusPartsRoundedBar(p, at(0, 96, 24), bar);          // the plan pill
  statusPartsRoundedBar(p, at(38, w * 0.4, 12), bar);    // the caption
  statusPartsRoundedBar(p, at(58, w * 0.6, 28), bar);    // the headline
  statusPartsRoundedBar(p, at(102, w, 8), bar);          // the meter
}

}  // namespace quorvi
