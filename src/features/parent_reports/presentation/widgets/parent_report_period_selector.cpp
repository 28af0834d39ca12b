/*
 * Draws a card holding a row of custom-painted pills, one for each offered period type. A click on
 * a pill only calls the owner's callback; the highlight changes when the owner calls setSelected,
 * which passes the state on to the pills. Each pill derives its glyph and label from its type and
 * mirrors its layout for right-to-left.
 */
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"

#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>

namespace quorvi {

namespace {

constexpr int kPeriodPillHeight = 40;
constexpr int kPeriodPillGlyph = 18;
constexpr int kPeriodPillGap = 6;
constexpr int kPeriodPillPadding = 10;
constexpr qreal kPeriodPillRadius = 12;
constexpr qreal kPeriodCardRadius = 16;
constexpr int kPeriodCardPadding = 4;

QFont periodPillFont(bool selected) {
  QFont font = AppTheme::current().textTheme.labelLarge.font();
  font.setWeight(selected ? QFont::Bold : QFont::Medium);
  return font;
}

}  // namespace

// The pill paints label() itself; the text set here keeps the base button's own text, which
// accessibility reads, in step with it.
ParentReportPeriodPill::ParentReportPeriodPill(ParentReportPeriodType type, QWidget* parent)
    : QAbstractButton(parent), type_(type) {
  setObjectName(QStringLiteral("periodPill-") + parentReportPeriodTypeName(type));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setText(label());
}

QuorviGlyph ParentReportPeriodPill::glyph() const {
  switch (type_) {
    case ParentReportPeriodType::today: return QuorviGlyph::todaySessions;
    case ParentReportPeriodType::thisWeek: return QuorviGlyph::schedule;
    default: return QuorviGlyph::reports;
  }
}

QString ParentReportPeriodPill::label() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  switch (type_) {
    case ParentReportPeriodType::today: return l10n.pick(u"يومي", u"Daily");
    case ParentReportPeriodType::thisWeek: return l10n.pick(u"أسبوعي", u"Weekly");
    default: return l10n.pick(u"شهري", u"Monthly");
  }
}

void ParentReportPeriodPill::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  // The highlight is only visual, so the state is also given to assistive technology as a
  // description.
  setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
  update();
}

// Measured in the bold font even when unselected, so the hint stays the same when the selection
// moves. The width is 20 padding + 18 glyph + 6 gap + the text, so a 50 px label asks for 94.
QSize ParentReportPeriodPill::sizeHint() const {
  const QFontMetrics metrics(periodPillFont(true));
  return {2 * kPeriodPillPadding + kPeriodPillGlyph + kPeriodPillGap + metrics.horizontalAdvance(label()), kPeriodPillHeight};
}

// Leaves out the label, so a narrow pill can shrink to 38 px, padding and glyph alone, while the
// label is elided.
QSize ParentReportPeriodPill::minimumSizeHint() const { return {2 * kPeriodPillPadding + kPeriodPillGlyph, kPeriodPillHeight}; }

void ParentReportPeriodPill::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    setText(label());
    // A label in another language has another width, so the layout must ask for the size hint
    // again.
    updateGeometry();
    update();
  } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange) {
    update();
  }
}

void ParentReportPeriodPill::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half of the 1.5 px outline, so the stroke is not cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  if (selected_) {
    QPainterPath shape;
    shape.addRoundedRect(box, kPeriodPillRadius, kPeriodPillRadius);
    p.fillPath(shape, s.primaryContainer);
    p.setPen(QPen(s.primary, 1.5));
    p.drawPath(shape);
  }
  const QString text = label();
  const QFont font = periodPillFont(selected_);
  const QFontMetrics metrics(font);
  // Negative when the pill is narrower than 44 px, hence the clamps to zero below. At a width of
  // 120 it leaves 76 for the text.
  const int available = width() - 2 * kPeriodPillPadding - kPeriodPillGlyph - kPeriodPillGap;
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, available));
  const int contentWidth = kPeriodPillGlyph + kPeriodPillGap + metrics.horizontalAdvance(shown);
  // Glyph then label from the start side, the pair centred in the pill.
  const int start = std::max(kPeriodPillPadding, (width() - contentWidth) / 2);
  const QRect glyphRect(start, (height() - kPeriodPillGlyph) / 2, kPeriodPillGlyph, kPeriodPillGlyph);
  const QRect textRect(start + kPeriodPillGlyph + kPeriodPillGap, 0, std::max(0, available), height());
  // The rectangles above are computed for left to right; visualRect mirrors them within the pill
  // for the other direction, and the text alignment below is flipped to match.
  QuorviIcon::paintGlyph(p, QStyle::visualRect(layoutDirection(), rect(), glyphRect), glyph(),
                         QuorviIcon::defaultTone(glyph()), s.brightness);
  p.setFont(font);
  p.setPen(selected_ ? s.primary : s.onSurfaceVariant);
  p.drawText(QStyle::visualRect(layoutDirection(), rect(), textRect),
             int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine,
             shown);
}

ParentReportPeriodSelector::ParentReportPeriodSelector(std::optional<ParentReportPeriodType> selected,
                                                       OnChanged onChanged, bool includeDaily, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("ParentReportPeriodSelector"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPeriodCardPadding, kPeriodCardPadding, kPeriodCardPadding, kPeriodCardPadding);
  row->setSpacing(kPeriodCardPadding);
  QPointer<ParentReportPeriodSelector> self(this);
  for (const ParentReportPeriodType type : options(includeDaily)) {
    auto* pill = new ParentReportPeriodPill(type, this);
    // Reports the tap without touching selected_, so an owner that does not call setSelected
    // leaves the old pill marked.
    connect(pill, &QAbstractButton::clicked, this, [self, type] {
      if (self && self->onChanged_) self->onChanged_(type);
    });
    // Equal stretch shares the row's spare width evenly between the pills.
    row->addWidget(pill, 1);
    pills_ << pill;
  }
  setSelected(selected);
}

// The order here is the order of the pills in the row.
std::vector<ParentReportPeriodType> ParentReportPeriodSelector::options(bool includeDaily) {
  std::vector<ParentReportPeriodType> out;
  if (includeDaily) out.push_back(ParentReportPeriodType::today);
  out.push_back(ParentReportPeriodType::thisWeek);
  out.push_back(ParentReportPeriodType::thisMonth);
  return out;
}

// An empty value, or a type without a pill such as today when daily is left out, leaves all pills
// unmarked. The callback is not called from here, so an owner can call this inside it without a
// loop.
void ParentReportPeriodSelector::setSelected(std::optional<ParentReportPeriodType> selected) {
  selected_ = selected;
  for (ParentReportPeriodPill* pill : pills_) pill->setSelected(selected && pill->type() == *selected);
}

// Null when the type is not offered, so callers must check the result.
ParentReportPeriodPill* ParentReportPeriodSelector::pill(ParentReportPeriodType type) const {
  for (ParentReportPeriodPill* pill : pills_) {
    if (pill->type() == type) return pill;
  }
  return nullptr;
}

void ParentReportPeriodSelector::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset keeps the 1 px outline inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPeriodCardRadius, kPeriodCardRadius);
  p.fillPath(shape, s.surface);
  p.setPen(QPen(s.outline, 1));
  p.drawPath(shape);
}

}  // namespace quorvi
