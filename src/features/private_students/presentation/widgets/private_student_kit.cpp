/*
 * Provides the shared pieces the private student screens are put together from: text styles, a
 * card surface, a section title, a chevron, a status chip and a month navigator. Text styles are
 * pairs of font and colour functions rather than fixed values, and the chevron and chip read the
 * theme while painting. The navigator keeps one date, set to the first of its month, and its
 * arrows only hand the neighbouring month to the callback. The month shown changes when the owner
 * answers with setMonth().
 */
#include "features/private_students/presentation/widgets/private_student_kit.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

PrivateTextStyle PrivateText::sectionTitle() {
  return {themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700), themetext::color(&AppColorScheme::onSurface)};
}

PrivateTextStyle PrivateText::caption() {
  return {themetext::font(&AppTextTheme::bodySmall), themetext::color(&AppColorScheme::onSurfaceVariant)};
}

PrivateTextStyle PrivateText::value() {
  return {themetext::font(&AppTextTheme::titleSmall, std::nullopt, 600), themetext::color(&AppColorScheme::onSurface)};
}

StyledText* PrivateText::make(const QString& text, const PrivateTextStyle& style, QWidget* parent) {
  return new StyledText(text, style.font, style.color, parent);
}

PrivateSurface::PrivateSurface(QWidget* child, std::function<void()> onTap, QMargins padding, QWidget* parent)
    : AppCard(child, padding, std::move(onTap), parent) {}

PrivateSectionTitle::PrivateSectionTitle(const QString& title, AppButton* trailing, std::optional<QuorviGlyph> glyph,
                                         QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // The tile is added first, so it sits at the start of the row; without a glyph the title starts
  // at the edge.
  if (glyph) row->addWidget(new StudentDetailGlyphTile(*glyph, 32, this));
  title_ = PrivateText::make(title, PrivateText::sectionTitle(), this);
  title_->setMaxLines(1);
  // The stretch of 1 gives the title all the spare width, which pushes the trailing button to the
  // far end.
  row->addWidget(title_, 1);
  if (trailing) {
    // From here this widget owns the button and deletes it along with itself.
    trailing->setParent(this);
    row->addWidget(trailing);
  }
}

PrivateForwardChevron::PrivateForwardChevron(int size, QWidget* parent) : QWidget(parent), size_(size) {
  setFixedSize(size, size);
}

void PrivateForwardChevron::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The stroke grows with the size but never gets thinner than 1.5: size 18 gives 2.0, while size
  // 9 would give 1.0 and is raised to 1.5.
  QPen pen(AppTheme::current().scheme.onSurfaceVariant, std::max(1.5, size_ / 9.0));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  const qreal s = size_;
  // Forward is to the left in right-to-left text.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // The arms span a quarter of the size in both directions. At size 20 the tail is at x 8 and the
  // tip at 13 left to right, and at 12 and 7 right to left.
  const qreal tip = rtl ? s * 0.35 : s * 0.65;
  const qreal tail = rtl ? s * 0.6 : s * 0.4;
  QPainterPath path;
  path.moveTo(tail, s * 0.25);
  path.lineTo(tip, s * 0.5);
  path.lineTo(tail, s * 0.75);
  p.drawPath(path);
}

// The status is resolved once, here. There is no setter, so a lesson whose status changes needs a
// new chip; only the wording is looked up again on each call of text().
PrivateSessionStatusChip::PrivateSessionStatusChip(const Session& lesson, SessionLiveStatus liveStatus, QWidget* parent)
    : QWidget(parent), resolution_(resolvePrivateSessionStatus(lesson, liveStatus)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PrivateSessionStatusChip::text() const { return resolution_.text(AppLocalizations::of(this).isEnglish()); }

// Has to measure with the same semi-bold font that paintEvent() draws with, or the label would be
// cut. The extra leaves 10 at each side and 4 above and below: a text 50 by 14 gives a chip 70 by
// 22.
QSize PrivateSessionStatusChip::sizeHint() const {
  QFont f = AppTheme::current().textTheme.labelSmall.font();
  f.setWeight(QFont::DemiBold);
  const QFontMetrics m(f);
  return {m.horizontalAdvance(text()) + 20, m.height() + 8};
}

void PrivateSessionStatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgba(resolution_.colour);
  QColor tint = colour;
  tint.setAlphaF(0.12f);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(tint);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  QFont f = AppTheme::current().textTheme.labelSmall.font();
  f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(rect(), Qt::AlignCenter, text());
}

void PrivateSessionStatusChip::changeEvent(QEvent* event) {
  // The label's width depends on the language, so the layout must ask for the size again; a
  // palette change keeps the size and needs just a repaint.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) updateGeometry();
  if (event->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(event);
}

PeriodMonthNavigator::PeriodMonthNavigator(QDate month, OnChange onChange, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent), month_(QDate(month.year(), month.month(), 1)), onChange_(std::move(onChange)) {
  // The two arrow callbacks below read month_ when clicked, not when made, so after setMonth()
  // they step from the new month.
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // RangeNavigatorBar turns its chevrons with the reading direction.
  bar_ = new RangeNavigatorBar(
      QString(), [this] { if (onChange_) onChange_(PeriodMonthSteps::previous(month_)); },
      [this] { if (onChange_) onChange_(PeriodMonthSteps::next(month_)); }, l10n.pick(u"الشهر السابق", u"Previous month"),
      l10n.pick(u"الشهر التالي", u"Next month"), nullptr, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(bar_);
  // Without a go-back action back_ stays null, which refresh() checks before it sets the label.
  if (onBack) {
    back_ = new AppButton(l10n.pick(u"العودة لهذا الشهر", u"Back to this month"), AppButtonVariant::text,
                          AppButtonSize::sm, this);
    back_->setOnPressed(std::move(onBack));
    column->addWidget(back_, 0, Qt::AlignHCenter);
  }
  // The bar was made with an empty label; this call puts the month's name in it.
  refresh();
}

// Any day of the month will do: 31 March is kept as 1 March. onChange_ is not called, so an owner
// can call this from inside that callback without a loop.
void PeriodMonthNavigator::setMonth(QDate month) {
  month_ = QDate(month.year(), month.month(), 1);
  refresh();
}

void PeriodMonthNavigator::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  bar_->setLabel(AppDateFormatter::monthYear(l10n.isEnglish() ? u"en" : u"ar", month_.startOfDay()));
  bar_->previousButton()->setToolTip(l10n.pick(u"الشهر السابق", u"Previous month"));
  bar_->nextButton()->setToolTip(l10n.pick(u"الشهر التالي", u"Next month"));
  if (back_) back_->setLabel(l10n.pick(u"العودة لهذا الشهر", u"Back to this month"));
}

// refresh() uses bar_ unchecked, so an event that comes before the bar exists must not reach it.
void PeriodMonthNavigator::changeEvent(QEvent* event) {
  // The language is the nearest widget's: known once the navigator is placed.
  if (bar_ && (event->type() == QEvent::LocaleChange || event->type() == QEvent::ParentChange)) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
