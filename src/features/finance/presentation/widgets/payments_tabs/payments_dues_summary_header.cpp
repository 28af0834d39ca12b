/*
 * Draws the month summary card from a single Config. The constructor builds the whole widget tree
 * once with empty texts, and rebuild then writes texts, colours, visibility and enabled states
 * from config_ into the widgets held in Parts. The same rebuild runs after setConfig and after
 * language, direction or palette changes, so it must be repeatable and must not create widgets.
 * Clicks on the arrows go back out through the callbacks stored in config_.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_dues_summary_header.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/percent_formatter.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// The 54 × 54 ring of the collected share.
class DuesProgressRing final : public QWidget {
public:
  explicit DuesProgressRing(QWidget* parent) : QWidget(parent) { setFixedSize(54, 54); }
  // Stores the values and schedules a repaint; the ratio is expected in 0…1, as
  // PaymentsDuesSummaryHeader::ratio returns it.
  void set(double ratio, QString text) {
    ratio_ = ratio;
    text_ = std::move(text);
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& scheme = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 5 px pen is centred on the outline and reaches 2.5 px beyond it, so the 3 px inset keeps
    // the stroke from being clipped at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPen track(QuorviSurfaces::field(scheme), 5, Qt::SolidLine, Qt::RoundCap);
    p.setPen(track);
    p.drawEllipse(r);
    // At ratio 0 only the track is drawn.
    if (ratio_ > 0) {
      QPen value(AppSemanticColors::of(scheme).paid, 5, Qt::SolidLine, Qt::RoundCap);
      p.setPen(value);
      // Qt measures arcs in sixteenths of a degree, from three o'clock and counter-clockwise.
      // Starting at 90 * 16 puts the start at the top, and the negative span runs clockwise: a
      // ratio of 0.25 gives -1440, a quarter turn ending at three o'clock.
      p.drawArc(r, 90 * 16, -int(std::lround(ratio_ * 360 * 16)));
    }
    p.setPen(scheme.onSurface);
    p.setFont(payments_tabs_ui::font(12, true));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

private:
  double ratio_ = 0;
  QString text_;
};

QLabel* duesAmountLabel(int size, bool bold, QWidget* parent) {
  auto* l = payments_tabs_ui::label({}, size, bold, false, parent);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// Passes on a function that picks the colour from a theme, not a fixed colour, so the choice stays
// tied to the theme.
void duesSetColor(QLabel* label, QColor (*pick)(const AppTheme&)) {
  ThemeApplier::followColor(label, QPalette::WindowText, pick);
}

QColor duesPaidColor(const AppTheme& theme) { return AppSemanticColors::of(theme.scheme).paid; }
QColor duesOverdueColor(const AppTheme& theme) { return AppSemanticColors::of(theme.scheme).overdue; }
QColor duesTextColor(const AppTheme& theme) { return theme.scheme.onSurface; }

}  // namespace

// Plain pointers to widgets that are children of the header, which owns them. The stat arrays
// share one order: 0 remaining, 1 required, 2 expenses. There are only two stat spinners because
// the expenses figure has no loading state.
struct PaymentsDuesSummaryHeader::Parts {
  QToolButton* previous = nullptr;
  QToolButton* next = nullptr;
  QLabel* period = nullptr;
  QLabel* collectedLabel = nullptr;
  QLabel* collected = nullptr;
  CircularSpinner* collectedSpinner = nullptr;
  QWidget* ring = nullptr;
  QLabel* statLabels[3] = {};
  QLabel* statValues[3] = {};
  CircularSpinner* statSpinners[2] = {};
};

// Creates every widget the card will ever need, including the spinners and the ring, so later
// updates only toggle and refill them.
PaymentsDuesSummaryHeader::PaymentsDuesSummaryHeader(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), parts_(new Parts) {
  setObjectName(QStringLiteral("payments-summary"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(14, 6, 14, 12);
  outer->setSpacing(8);

  // Month bar: previous at the start, the month centred, next at the end.
  auto* bar = new QHBoxLayout;
  // The arrows are text buttons set in the icon font; rebuild supplies the code point, since it
  // depends on the layout direction.
  auto makeArrow = [this](const char* key) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(key));
    b->setFixedSize(40, 40);
    b->setAutoRaise(true);
    b->setFont(MaterialIconPainter::font(18));
    return b;
  };
  parts_->previous = makeArrow("payments-summary-previous");
  parts_->next = makeArrow("payments-summary-next");
  parts_->period = payments_tabs_ui::label({}, 15, true, false, this);
  parts_->period->setObjectName(QStringLiteral("payments-summary-period"));
  parts_->period->setAlignment(Qt::AlignCenter);
  bar->addWidget(parts_->previous);
  bar->addWidget(parts_->period, 1);
  bar->addWidget(parts_->next);
  outer->addLayout(bar);
  // The callback is read from config_ at click time, so setConfig can replace it without
  // reconnecting the button.
  connect(parts_->previous, &QToolButton::clicked, this, [this] {
    if (config_.onPreviousMonth) config_.onPreviousMonth();
  });
  connect(parts_->next, &QToolButton::clicked, this, [this] {
    if (config_.onNextMonth) config_.onNextMonth();
  });

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName(QStringLiteral("payments-summary-divider"));
  outer->addWidget(divider);

  // Collected line.
  auto* collectedRow = new QHBoxLayout;
  collectedRow->setObjectName(QStringLiteral("payments-summary-collected"));
  auto* wallet = payments_tabs_ui::label(QString(QChar(0xe850)), 22, false, false, this);
  // The icon is a character in a label, so the icon font has to replace the text font the helper
  // was asked for.
  wallet->setFont(MaterialIconPainter::font(22));
  duesSetColor(wallet, duesPaidColor);
  auto* collectedColumn = new QVBoxLayout;
  collectedColumn->setSpacing(2);
  parts_->collectedLabel = payments_tabs_ui::label({}, 12, false, true, this);
  parts_->collected = payments_tabs_ui::label({}, 20, true, false, this);
  parts_->collected->setObjectName(QStringLiteral("payments-summary-collected-amount"));
  // Shares the column with the amount; rebuild shows one or the other depending on loading.
  parts_->collectedSpinner = new CircularSpinner(16, 2, this);
  collectedColumn->addWidget(parts_->collectedLabel);
  collectedColumn->addWidget(parts_->collected);
  collectedColumn->addWidget(parts_->collectedSpinner);
  parts_->ring = new DuesProgressRing(this);
  parts_->ring->setObjectName(QStringLiteral("payments-summary-progress"));
  collectedRow->addWidget(wallet, 0, Qt::AlignTop);
  collectedRow->addLayout(collectedColumn, 1);
  collectedRow->addWidget(parts_->ring);
  outer->addLayout(collectedRow);

  // Remaining, required, expenses.
  auto* stats = new QHBoxLayout;
  stats->setSpacing(6);
  // These keys and the icons below follow the index order of Parts; rebuild relies on the same
  // order for its labels and values, so a reorder has to touch all of them.
  const char* keys[3] = {"payments-summary-remaining", "payments-summary-required", "payments-summary-expenses"};
  const ushort icons[3] = {0xe8b5, 0xe85d, 0xef6e};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      auto* vline = new QFrame(this);
      vline->setFrameShape(QFrame::VLine);
      stats->addWidget(vline);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* icon = payments_tabs_ui::label(QString(QChar(icons[i])), 22, false, true, this);
    icon->setFont(MaterialIconPainter::font(22));
    icon->setAlignment(Qt::AlignCenter);
    parts_->statValues[i] = duesAmountLabel(14, true, this);
    parts_->statValues[i]->setObjectName(QString::fromLatin1(keys[i]));
    parts_->statLabels[i] = payments_tabs_ui::label({}, 11, false, true, this);
    parts_->statLabels[i]->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addWidget(parts_->statValues[i]);
    if (i < 2) {
      parts_->statSpinners[i] = new CircularSpinner(16, 2, this);
      column->addWidget(parts_->statSpinners[i], 0, Qt::AlignHCenter);
    }
    column->addWidget(parts_->statLabels[i]);
    stats->addLayout(column, 1);
  }
  outer->addLayout(stats);
  // Runs last because it writes to nearly every widget created above.
  rebuild();
}

// Frees the struct of pointers only; the widgets themselves are destroyed as children by QWidget.
PaymentsDuesSummaryHeader::~PaymentsDuesSummaryHeader() { delete parts_; }

// Rebuilds even for an equal config, so a caller that updates often compares with config() first,
// as PaymentsDuesPageBody::setData does.
void PaymentsDuesSummaryHeader::setConfig(Config config) {
  config_ = std::move(config);
  rebuild();
}

// The early return avoids dividing by zero or by a negative total. Clamping handles the rest: 300
// of 400 gives 0.75, 500 of 400 gives 1 and a negative collected amount gives 0.
double PaymentsDuesSummaryHeader::ratio(qint64 collected, qint64 required) {
  if (required <= 0) return 0;
  return std::clamp(double(collected) / double(required), 0.0, 1.0);
}

// A ratio of 0.125 gives 12.5 and so 13, while one third gives 33.
int PaymentsDuesSummaryHeader::percent(double ratio) { return int(std::round(100.0 * ratio)); }

// The size test has to come before front(), which is undefined on an empty vector.
bool PaymentsDuesSummaryHeader::showsProgressRing() const {
  // A share across currencies means nothing: the ring needs one currency.
  return !config_.loading && config_.figures.size() == 1 && config_.figures.front().required > 0;
}

// Empty unless there is exactly one currency. Loading is not considered here; rebuild asks for the
// text only when showsProgressRing() holds.
QString PaymentsDuesSummaryHeader::ringText() const {
  if (config_.figures.size() != 1) return {};
  const auto& f = config_.figures.front();
  return PercentFormatter::formatWhole(percent(ratio(f.collected, f.required)), payments_tabs_ui::languageCode(this));
}

// Builds its number with QString::number, so the digits stay Western in both languages, unlike the
// painted text. With 300 of 400 collected it reads "75% of required collected" in English.
QString PaymentsDuesSummaryHeader::ringAccessibleText() const {
  if (config_.figures.size() != 1) return {};
  const auto& f = config_.figures.front();
  const QString n = QString::number(percent(ratio(f.collected, f.required)));
  if (payments_tabs_ui::isEnglish(this)) return n + QStringLiteral("% of required collected");
  return QStringLiteral("تم تحصيل ") + n + QStringLiteral("٪ من المطلوب");
}

bool PaymentsDuesSummaryHeader::previousPointsRight() const { return layoutDirection() == Qt::RightToLeft; }

// Copies config_ into the widgets in full each time, with no memory of what changed, which is why
// any event or setter can simply call it.
void PaymentsDuesSummaryHeader::rebuild() {
  const bool en = payments_tabs_ui::isEnglish(this);
  // Taking a pointer to member lets one lambda serve collected, remaining and required. Each
  // currency gets its own line, so EGP 200 and USD 50 remaining become two lines in one label, in
  // the order of the figures.
  auto amounts = [&](qint64 PaymentsDuesFigure::*field) {
    if (config_.figures.empty()) return payments_tabs_ui::money(0, config_.fallbackCurrency, this);
    QStringList lines;
    for (const auto& f : config_.figures) lines << payments_tabs_ui::money(f.*field, f.currency, this);
    return lines.join(QLatin1Char('\n'));
  };

  // Chevrons follow the reading direction: in Arabic the previous one points right.
  const bool rtl = previousPointsRight();
  parts_->previous->setText(QString(QChar(rtl ? 0xe5cc : 0xe5cb)));
  parts_->next->setText(QString(QChar(rtl ? 0xe5cb : 0xe5cc)));
  parts_->previous->setToolTip(en ? QStringLiteral("Previous month") : QStringLiteral("الشهر السابق"));
  parts_->next->setToolTip(en ? QStringLiteral("Next month") : QStringLiteral("الشهر التالي"));
  // The enabled states are set before arrowColor runs, because it reads isEnabled() to choose
  // between the primary and the outline colour.
  parts_->next->setEnabled(bool(config_.onNextMonth));
  parts_->previous->setEnabled(bool(config_.onPreviousMonth));
  auto arrowColor = [](QToolButton* b) {
    const bool enabled = b->isEnabled();
    // The enabled state is captured by value, so the picker keeps the colour choice of this
    // rebuild; a change of enabled state needs a new rebuild to recolour the arrow.
    auto pick = [enabled](const AppTheme& theme) { return enabled ? theme.scheme.primary : theme.scheme.outline; };
    ThemeApplier::followColor(b, QPalette::ButtonText, pick);
    ThemeApplier::followStyleSheet(b, [pick](const AppTheme& theme) {
      return QStringLiteral("QToolButton{color:%1;border:none;background:transparent;}").arg(pick(theme).name());
    });
  };
  arrowColor(parts_->previous);
  arrowColor(parts_->next);
  // A default QDate is invalid, so a config without a month leaves the title blank.
  parts_->period->setText(config_.month.isValid()
                              ? AppDateFormatter::monthYear(payments_tabs_ui::languageCode(this),
                                                            config_.month.startOfDay())
                              : QString());

  parts_->collectedLabel->setText(en ? QStringLiteral("Collected") : QStringLiteral("تم التحصيل"));
  parts_->collected->setText(amounts(&PaymentsDuesFigure::collected));
  duesSetColor(parts_->collected, duesPaidColor);
  parts_->collected->setVisible(!config_.loading);
  parts_->collectedSpinner->setVisible(config_.loading);
  parts_->ring->setVisible(showsProgressRing());
  // A hidden ring keeps its last values, which is harmless since it is filled again before it is
  // shown.
  if (showsProgressRing()) {
    const auto& f = config_.figures.front();
    // Parts holds the ring as a plain QWidget; the cast holds because the constructor stores
    // nothing but a DuesProgressRing there.
    static_cast<DuesProgressRing*>(parts_->ring)->set(ratio(f.collected, f.required), ringText());
    // The ring paints its text itself, so assistive tools have no label to read unless the name is
    // set here.
    parts_->ring->setAccessibleName(ringAccessibleText());
  }

  const QString labels[3] = {en ? QStringLiteral("Remaining") : QStringLiteral("المتبقي"),
                             en ? QStringLiteral("Required") : QStringLiteral("المطلوب"),
                             en ? QStringLiteral("Expenses") : QStringLiteral("المصاريف")};
  for (int i = 0; i < 3; ++i) parts_->statLabels[i]->setText(labels[i]);
  parts_->statValues[0]->setText(amounts(&PaymentsDuesFigure::remaining));
  duesSetColor(parts_->statValues[0], duesOverdueColor);
  parts_->statValues[1]->setText(amounts(&PaymentsDuesFigure::required));
  duesSetColor(parts_->statValues[1], duesTextColor);
  // Expenses are one total in their own currency, separate from the figures and therefore not
  // passed through amounts.
  parts_->statValues[2]->setText(payments_tabs_ui::money(config_.expensesTotal, config_.expensesCurrency, this));
  duesSetColor(parts_->statValues[2], duesTextColor);
  // Stops at 2 so that the expenses amount stays visible while the figures load.
  for (int i = 0; i < 2; ++i) {
    parts_->statValues[i]->setVisible(!config_.loading);
    parts_->statSpinners[i]->setVisible(config_.loading);
  }
  update();
}

// The parent paints before its children, so the card lands behind the labels and buttons.
void PaymentsDuesSummaryHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  payments_tabs_ui::paintCard(p, QRectF(rect()));
}

// Language and locale affect the texts and number formats, direction swaps the chevrons and a
// palette change calls for the colours to be applied again; all of these are settled in rebuild.
void PaymentsDuesSummaryHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::PaletteChange:
      rebuild();
      break;
    default:
      break;
  }
}

}  // namespace quorvi
