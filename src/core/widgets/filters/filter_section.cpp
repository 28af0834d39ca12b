/*
 * Builds the repeating pieces of a filter sheet: a titled section, a spacer and a row of chips
 * that scrolls sideways. A section is put together once in its constructor. The chip row lays its
 * chips on a strip inside a scroll area whose bars are hidden, so an event filter on the viewport
 * turns wheel movement into scrolling. Centring the selected chip runs in stages: the constructor
 * remembers the chip, showEvent queues centreSelected, and that call moves the hidden scroll bar.
 */
#include "core/widgets/filters/filter_section.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/kit_buttons.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/icons/huge_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorvi {

// ---------------------------------------------------------------------------
// FilterSection

FilterSection::FilterSection(const QString& title, QuorviGlyph glyph, QWidget* child,
                             const QString& infoText, QWidget* parent)
    : QWidget(parent), child_(child), infoText_(infoText) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(new QuorviIcon(glyph, kGlyphSize, std::nullopt, {}, this), 0, Qt::AlignVCenter);
  row->addSpacing(8);
  title_ = new KitTextBlock([](const AppTheme& t) { return t.textTheme.titleSmall.withSize(13.5); }, this);
  title_->setObjectName(QStringLiteral("filter-section-title"));
  title_->setText(title);
  // Maximum keeps the title no wider than its text, so the information mark sits right beside it
  // and the stretch at the end takes the spare width.
  title_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  row->addWidget(title_, 0, Qt::AlignVCenter);
  if (!infoText.isEmpty()) {
    row->addSpacing(6);
    auto* info = new KitIconButton(HugeIcons::informationCircle, 16,
                                   [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, 24, this);
    info->setObjectName(QStringLiteral("filter-section-info"));
    info->setToolTip(infoText);
    info->setAccessibleName(infoText);
    // A tap shows the explanation and keeps it up for five seconds.
    info->setOnTap([info, infoText] {
      QToolTip::showText(info->mapToGlobal(QPoint(info->width() / 2, info->height())), infoText, info,
                         QRect(), kInfoTooltipMs);
    });
    row->addWidget(info, 0, Qt::AlignVCenter);
    info_ = info;
  }
  row->addStretch(1);
  column->addLayout(row);
  // The layout makes the section the parent of child, so both are destroyed together. A null child
  // leaves just the title row.
  if (child != nullptr) column->addWidget(child);
}

QString FilterSection::title() const { return title_->text(); }

void FilterSection::setTitle(const QString& title) { title_->setText(title); }

// ---------------------------------------------------------------------------
// FilterSectionGap

FilterSectionGap::FilterSectionGap(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// ---------------------------------------------------------------------------
// FilterChipRow

FilterChipRow::FilterChipRow(QList<QWidget*> chips, std::optional<int> selectedIndex, QWidget* parent)
    : QScrollArea(parent), chips_(std::move(chips)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip fills the viewport when the chips are few. When they need more, the strip's minimum
  // width wins and the row becomes scrollable.
  setWidgetResizable(true);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  viewport()->setAutoFillBackground(false);
  viewport()->installEventFilter(this);

  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  // A chip takes at most the row's height: a label's line taller in one
  // language than the row would make the strip taller than the row, which
  // cuts every chip at its foot.
  for (QWidget* chip : chips_) {
    chip->setMaximumHeight(kHeight);
    row->addWidget(chip, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  setWidget(strip);
// setWidget turns the background on; the scroll area stays see-through.
strip->setAutoFillBackground(false);

  // The first chip already stands at the start, so index 0 needs no centring, and an index outside
  // the list is ignored.
  if (selectedIndex && *selectedIndex > 0 && *selectedIndex < chips_.size()) {
    // Centred once, after the row is first shown and laid out.
    selectedChip_ = chips_[*selectedIndex];
  }
}

int FilterChipRow::scrollOffset() const { return horizontalScrollBar()->value(); }

// The pointer is cleared first, so this is a single attempt even when the row is hidden again by
// then. With a viewport 300 wide and a chip centred at 400, delta is 250; the scroll bar limits
// the result to its range.
void FilterChipRow::centreSelected() {
  QWidget* chip = selectedChip_;
  selectedChip_ = nullptr;
  if (chip == nullptr || !isVisible() || chip->width() <= 0) return;
  const int chipCentre = chip->mapTo(viewport(), chip->rect().center()).x();
  const int delta = chipCentre - viewport()->width() / 2;
  QScrollBar* bar = horizontalScrollBar();
  // Right to left, a growing bar value shows content further left, so the sign of delta turns
  // round.
  bar->setValue(layoutDirection() == Qt::RightToLeft ? bar->value() - delta : bar->value() + delta);
}

void FilterChipRow::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  if (selectedChip_ && !centreScheduled_) {
    centreScheduled_ = true;
    // The zero timer waits for the event loop, when the chips have their laid-out positions.
    QTimer::singleShot(0, this, &FilterChipRow::centreSelected);
  }
}

QSize FilterChipRow::sizeHint() const { return {QScrollArea::sizeHint().width(), kHeight}; }

// A minimum width of 0 lets the row be narrower than its chips instead of widening the sheet.
QSize FilterChipRow::minimumSizeHint() const { return {0, kHeight}; }

bool FilterChipRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::Wheel) {
    // A vertical wheel moves the row sideways while it can scroll.
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = horizontalScrollBar();
    const int dy = wheel->angleDelta().y();
    if (bar->maximum() > 0 && dy != 0 && wheel->angleDelta().x() == 0) {
      const int step = dy > 0 ? -bar->singleStep() * 3 : bar->singleStep() * 3;
      const int before = bar->value();
      bar->setValue(before + (layoutDirection() == Qt::RightToLeft ? -step : step));
      // The event is consumed only if the row moved. At either end it goes on to the base class.
      if (bar->value() != before) return true;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace quorvi
