/*
 * Draws the bar with the counts of the reviewed rows as pills above a full-width save button. The
 * owner pushes counts, saving state and save action through setValues, which stores them and calls
 * refresh; refresh derives labels, colours, visibility and the button's handler from those stored
 * values alone. It therefore also serves language and palette changes, where no new values arrive.
 * The spinner lies over the button outside any layout, so placeSpinner has to compute its position
 * after each refresh and resize.
 */
#include "features/groups/presentation/widgets/bulk_add/review_summary_bar.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_kit.h"
#include "features/groups/presentation/widgets/bulk_add/bulk_add_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi::bulk_add {

namespace {
// Height of the shadow strip at the top of the widget. The layout margin and paintEvent both build
// on it, so that the content starts 12 pixels below the card's edge.
constexpr int kSummaryShadow = 8;
}  // namespace

ReviewSummaryBar::ReviewSummaryBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bulk-review-summary"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, kSummaryShadow + 12, 16, 14);
  column->setSpacing(10);
  pillRow_ = new QWidget(this);
  auto* flow = new KitFlowLayout(8, 6, pillRow_);
  flow->setContentsMargins(0, 0, 0, 0);
  ready_ = new SummaryPill({}, kReadyGreen, pillRow_);
  ready_->setObjectName(QStringLiteral("bulk-pill-ready"));
  // Created without a colour because its colour comes from the current theme; refresh sets it.
  duplicate_ = new SummaryPill({}, {}, pillRow_);
  duplicate_->setObjectName(QStringLiteral("bulk-pill-duplicate"));
  needsReview_ = new SummaryPill({}, kWarningAmber, pillRow_);
  needsReview_->setObjectName(QStringLiteral("bulk-pill-needs-review"));
  flow->addWidget(ready_);
  flow->addWidget(duplicate_);
  flow->addWidget(needsReview_);
  column->addWidget(pillRow_);
  save_ = new AppButton({}, AppButtonVariant::primary, AppButtonSize::lg, this);
  save_->setObjectName(QStringLiteral("bulk-save-button"));
  save_->setFullWidth(true);
  column->addWidget(save_);
  // As a child of the button, the spinner is positioned in the button's own coordinates.
  spinner_ = new CircularSpinner(18, 2.5, save_);
  spinner_->setColors(Qt::white, QColor());
  spinner_->hide();
  refresh();
}

QString ReviewSummaryBar::saveLabel(int ready, const AppLocalizations& l10n) {
  return l10n.plural(bulk_add_texts::addCountButton, ready);
}

void ReviewSummaryBar::setValues(const IssueCounts& counts, bool saving, std::function<void()> onSave) {
  counts_ = counts;
  saving_ = saving;
  onSave_ = std::move(onSave);
  refresh();
}

QList<SummaryPill*> ReviewSummaryBar::pills() const {
  QList<SummaryPill*> shown;
  // Hiding the row does not mark the pills in it as hidden themselves, so the row needs its own
  // test.
  if (pillRow_->isHidden()) return shown;
  for (SummaryPill* pill : {ready_, duplicate_, needsReview_})
    if (!pill->isHidden()) shown.append(pill);
  return shown;
}

bool ReviewSummaryBar::showsSpinner() const { return !spinner_->isHidden(); }

void ReviewSummaryBar::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  ready_->setValues(l10n.plural(bulk_add_texts::readyCount, counts_.ready), kReadyGreen);
  duplicate_->setValues(l10n.plural(bulk_add_texts::duplicateCount, counts_.duplicate), scheme.error);
  needsReview_->setValues(l10n.plural(bulk_add_texts::needsReviewCount, counts_.needsReview), kWarningAmber);
  duplicate_->setVisible(counts_.duplicate > 0);
  needsReview_->setVisible(counts_.needsReview > 0);
  // The ready pill is not hidden on its own: 0 ready and 2 duplicates show "Ready: 0" beside
  // "Duplicate: 2". With all three counts at zero the whole row goes.
  pillRow_->setVisible(counts_.ready > 0 || counts_.duplicate > 0 || counts_.needsReview > 0);
  save_->setLabel(saveLabel(counts_.ready, l10n));
  // While saving, a blank glyph keeps the icon's room for the spinner.
  save_->setButtonIcon(saving_ ? AppButtonIcon(MaterialIcon{0x0020}) : AppButtonIcon(bulk_icons::personAdd));
  // The handler is taken away during a save, so that another press cannot start the same action
  // again.
  if (onSave_ && !saving_) {
    save_->setOnPressed(onSave_);
  } else {
    save_->setOnPressed({});
  }
  spinner_->setVisible(saving_);
  // Comes after the label and the spinner's visibility are set, since placeSpinner measures the
  // one and returns early on the other.
  placeSpinner();
}

void ReviewSummaryBar::placeSpinner() {
  if (spinner_->isHidden()) return;
  // The spot where the button paints its icon, before the centred label.
  const int pad = AppButton::horizontalPaddingFor(AppButtonSize::lg);
  const int iconSize = AppButton::iconSizeFor(AppButtonSize::lg);
  const QFontMetricsF metrics(
      themetext::roleFont(&AppTextTheme::titleMedium, std::nullopt, AppButton::kLabelWeight));
  const qreal row = iconSize + AppButton::kIconGap + metrics.horizontalAdvance(save_->text());
  // Icon, gap and label are centred as one row, then the 18 pixel spinner is centred in the icon's
  // place. With a button 300 wide, an icon of 20 and 100 for gap and label, the row starts at 90
  // and the spinner at 91. From right to left, visualRect mirrors that to 300 - 91 - 18 = 191.
  const qreal start = pad + (save_->width() - 2 * pad - row) / 2.0 + (iconSize - 18) / 2.0;
  const QRect logical(int(start), (save_->height() - 18) / 2, 18, 18);
  spinner_->setGeometry(QStyle::visualRect(save_->layoutDirection(), save_->rect(), logical));
  spinner_->raise();
}

void ReviewSummaryBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSpinner();
}

// The top strip fades from clear to a faint shadow and the card fills the rest, with a one-pixel
// line where they meet.
void ReviewSummaryBar::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  QLinearGradient shade(0, 0, 0, kSummaryShadow);
  shade.setColorAt(0, QColor(0, 0, 0, 0));
  shade.setColorAt(1, AppColorScheme::withOpacity(scheme.shadow.isValid() ? scheme.shadow : Qt::black, 0.08));
  p.fillRect(QRect(0, 0, width(), kSummaryShadow), shade);
  p.fillRect(QRect(0, kSummaryShadow, width(), height() - kSummaryShadow), QuorviSurfaces::card(scheme));
  p.fillRect(QRect(0, kSummaryShadow, width(), 1), scheme.outlineVariant);
}

void ReviewSummaryBar::changeEvent(QEvent* event) {
  // A palette change needs a full refresh and not just a repaint, because the duplicate pill keeps
  // a copy of the theme's error colour.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi::bulk_add
