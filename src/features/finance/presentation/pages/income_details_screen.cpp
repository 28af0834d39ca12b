/*
 * Shows one month's income grouped by currency, with a header of totals and a card per currency
 * that lists its students. Finance and rate states reach the screen through two listeners; both
 * end in rebuild(), which replaces the whole content with an error, a loading, an empty or a cards
 * view. The rates are asked for only once a month is loaded, and the cards wait until that request
 * has an answer. Conversions and texts are fixed when the content is built, so a new display
 * currency, rate or language needs a rebuild. Student lines are the exception: they are made and
 * painted on demand.
 */
#include "features/finance/presentation/pages/income_details_screen.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/text_side.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/exchange_rate_cubit.h"
#include "features/finance/presentation/bloc/finance_cubit.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/finance_bar/finance_month_picker.h"
#include "features/finance/presentation/widgets/common/finance_page_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// These two stay the same in light and dark themes, unlike the scheme colours used beside them.
const QColor kIncomeGreen(0xFF1C9A66);
const QColor kIncomeAmber(0xFFE08E0B);

// With `colour` the label gets a fixed palette entry that ignores later theme changes; without it
// the text follows the scheme's onSurface.
QLabel* incomeLabel(const QString& text, const AppTextStyle& style, QWidget* parent,
                    std::optional<QColor> colour = std::nullopt, bool bold = false) {
  auto* label = new QLabel(text, parent);
  QFont f = style.font();
  if (bold) f.setBold(true);
  label->setFont(f);
  if (colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, *colour);
    label->setPalette(pal);
  } else {
    ThemeApplier::followColor(label, QPalette::WindowText, [](const AppTheme& t) { return t.scheme.onSurface; });
  }
  // Start side by the page's direction, whatever the text's own direction.
  label->setAlignment(Qt::AlignVCenter | startSide(parent && parent->layoutDirection() == Qt::RightToLeft));
  return label;
}

// As above, in a colour role of the current scheme, picked again on every
// theme change.
QLabel* incomeLabel(const QString& text, const AppTextStyle& style, QWidget* parent, QColor AppColorScheme::*role,
                    bool bold = false) {
  // Passing no colour matters: a fixed one would skip the theme-following branch. The role is
  // registered after the onSurface that the first overload sets up.
  QLabel* label = incomeLabel(text, style, parent, std::nullopt, bold);
  ThemeApplier::followColor(label, QPalette::WindowText, [role](const AppTheme& t) { return t.scheme.*role; });
  return label;
}

// Paid and exempt are green, pending and overdue take the scheme's error colour, and all other
// statuses are amber. The error colour is read from the current theme at the call, so callers ask
// while painting and do not store the result.
QColor incomeStatusColour(PaymentStatus status) {
  switch (status) {
    case PaymentStatus::paid:
    case PaymentStatus::exempt:
      return kIncomeGreen;
    case PaymentStatus::pending:
    case PaymentStatus::overdue:
      return AppTheme::current().scheme.error;
    default:
      return kIncomeAmber;
  }
}

// The avatar with the name's first character and a status dot, in the
// 38 x 38 square at `origin`.
void paintIncomeAvatar(QPainter& p, QPointF origin, const QString& name, QColor colour, bool rightToLeft) {
  // A character outside the basic plane takes two UTF-16 units, and cutting after one would leave
  // half a character. "  Omar" gives "O", an emoji keeps both its units, and a blank name gives
  // "?".
  const QString trimmed = name.trimmed();
  const QString initial = trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(trimmed.at(0).isHighSurrogate() ? 2 : 1);
  p.save();
  p.translate(origin);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(colour, 0.14));
  p.drawEllipse(QRectF(1, 1, 34, 34));
  QFont f = AppTheme::current().textTheme.titleSmall.font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(colour);
  p.drawText(QRectF(1, 1, 34, 34), Qt::AlignCenter, initial);
  // The outline in the surface colour cuts the dot visibly out of the disc behind it.
  p.setPen(QPen(AppTheme::current().scheme.surface, 1.5));
  p.setBrush(colour);
  // The dot sits at the avatar's trailing bottom corner: x runs from 26 to 36 left to right, and
  // from 2 to 12 right to left, both inside the 38-pixel square.
  const qreal x = rightToLeft ? 2 : 26;
  p.drawEllipse(QRectF(x, 26, 10, 10));
  p.restore();
}

// A card's student lines, painted: a big centre has thousands of them, so
// only the lines in view are drawn and no widget is made per line.
class IncomeStudentLines final : public QWidget {
public:
  struct Line {
    QString name;
    QString currency;
    QString figure;  // "<paid> / <amount> <currency>"
    QString approx;  // "≈ <converted paid>"
    PaymentStatus status{};  // its colour is picked when painted
    bool owing = false;
  };

  /// `count` lines, each made by `make` when it is first painted: a month
  /// can hold a line for every student of the account.
  IncomeStudentLines(size_t count, std::function<Line(size_t)> make, QWidget* parent)
      : QWidget(parent), lines_(count), make_(std::move(make)) {
    setObjectName(QStringLiteral("income-student-lines"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height is settled here from font metrics alone, so the scroll area knows the full length
    // without any line being made. Text up to 38 pixels high gives a line of 12 + 38 = 50, and
    // three lines take 3 * 50 + 2 * 21 = 192. The empty case is split off because size() - 1 is
    // unsigned and would wrap around.
    const AppTextTheme& text = AppTheme::current().textTheme;
    QFont bold = text.bodyMedium.font();
    bold.setBold(true);
    const int textHeight = QFontMetrics(bold).height() + QFontMetrics(text.labelSmall.font()).height();
    lineHeight_ = 12 + std::max(38, textHeight);
    setFixedHeight(lines_.empty() ? 0 : int(lines_.size()) * lineHeight_ + int(lines_.size() - 1) * kGap);
  }

  // Makes line `i` on first use and keeps it, so repainting does not format it again. `i` must be
  // below the count given to the constructor. The reference stays good because the vector is never
  // resized.
  [[nodiscard]] const Line& line(size_t i) {
    std::optional<Line>& made = lines_[i];
    if (!made) made = make_(i);
    return *made;
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    if (lines_.empty()) return;
    const AppTextTheme& text = AppTheme::current().textTheme;
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QFont bold = text.bodyMedium.font();
    bold.setBold(true);
    const QFont small = text.labelSmall.font();
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int pitch = lineHeight_ + kGap;
    const int first = std::max(0, event->rect().top() / pitch);
    const int last = std::min(int(lines_.size()) - 1, event->rect().bottom() / pitch);
    QPainter p(this);
    for (int i = first; i <= last; ++i) {
      const Line& line = this->line(size_t(i));
      const int top = i * pitch;
      // Each line but the first draws the rule above itself, 10 pixels over its top edge, so none
      // follows the last line.
      if (i > 0) {
        p.setPen(scheme.outlineVariant);
        p.drawLine(0, top - kGap / 2, width(), top - kGap / 2);
      }
      // Takes off the 12 pixels that the constructor added to the line height, 6 above and 6
      // below.
      const QRect row(0, top + 6, width(), lineHeight_ - 12);
      // QRect::right() is the last pixel inside, hence 37 and not 38: in a row 300 wide the avatar
      // covers 262 to 299.
      const int avatarLeft = rtl ? row.right() - 37 : row.left();
      paintIncomeAvatar(p, QPointF(avatarLeft, row.top() + (row.height() - 38) / 2), line.name, incomeStatusColour(line.status), rtl);
      // The figures take the width they need and the name gets what is left, never below zero. In
      // a row of 300 with figures 90 wide, the name has 300 - 38 - 10 - 10 - 90 = 152 pixels.
      const int figureWidth = std::max(boldMetrics.horizontalAdvance(line.figure), smallMetrics.horizontalAdvance(line.approx));
      const int namesWidth = std::max(0, row.width() - 38 - 10 - 10 - figureWidth);
      const int textTop = row.top() + (row.height() - boldMetrics.height() - smallMetrics.height()) / 2;
      // Left to right, with those widths, the name spans 48 to 199 and the figures 210 to 299.
      // Right to left, the figures span 0 to 89 and the name 100 to 251, which keeps the same gaps
      // of 10.
      const QRect names(rtl ? row.right() - 38 - 10 - namesWidth + 1 : row.left() + 48, textTop, namesWidth,
                        boldMetrics.height() + smallMetrics.height());
      const QRect figures(rtl ? row.left() : row.right() - figureWidth + 1, textTop, figureWidth, names.height());
      const Qt::Alignment start = startSide(rtl);
      const Qt::Alignment end = endSide(rtl);
      p.setFont(bold);
      p.setPen(scheme.onSurface);
      // Only the name is shortened with an ellipsis; the amounts are drawn whole, since a cut
      // figure could be read as a smaller one.
      p.drawText(names.adjusted(0, 0, 0, -smallMetrics.height()), start | Qt::AlignVCenter,
                 boldMetrics.elidedText(line.name, Qt::ElideRight, names.width()));
      p.setPen(line.owing ? scheme.error : scheme.onSurface);
      p.drawText(figures.adjusted(0, 0, 0, -smallMetrics.height()), end | Qt::AlignVCenter, line.figure);
      p.setFont(small);
      p.setPen(scheme.onSurfaceVariant);
      p.drawText(names.adjusted(0, boldMetrics.height(), 0, 0), start | Qt::AlignVCenter, line.currency);
      p.drawText(figures.adjusted(0, boldMetrics.height(), 0, 0), end | Qt::AlignVCenter, line.approx);
    }
  }

private:
  static constexpr int kGap = 21;  // the column's spacing on both sides of a rule
  // An entry is empty until its line is first asked for.
  std::vector<std::optional<Line>> lines_;
  std::function<Line(size_t)> make_;
  int lineHeight_ = 50;
};

// An amount of the card's currency in `target`: to the base by its rate,
// then by the target's; without a usable rate it stays as it is.
MoneyAmount incomeCardAmount(qint64 amount, const QString& currency, const QString& base, const QString& target,
                             const ExchangeRateState& rates) {
  // The returned currency tells the caller whether a conversion took place, so the amount must be
  // shown with it and not with `target`.
  if (currency == target) return {amount, currency};
  const auto toBase = IncomeFigures::usableRate(rates, currency, base);
  const auto toTarget = IncomeFigures::usableRate(rates, target, base);
  if (!toBase || !toTarget) return {amount, currency};
  // Both rates count base units for one unit of a currency. With 50 for the source and 12.5 for
  // the target, 100 becomes 100 * 50 / 12.5 = 400. The result is rounded to a whole number, halves
  // away from zero.
  return {qint64(std::llround(double(amount) * *toBase / *toTarget)), target};
}

}  // namespace

// A currency as a title or a choice: its code in English, its Arabic label
// in Arabic.
QString incomeCurrencyName(const QString& code, QStringView languageCode) {
  return languageCode == u"ar" ? CurrencyFormatter::label(code, languageCode) : code;
}

// Outside Arabic the number is written without grouping, with the code after it: 12500 becomes
// "12500 EGP".
QString incomeAmountText(const MoneyAmount& money, QStringView languageCode) {
  if (languageCode == u"ar") return CurrencyFormatter::formatWhole(money.amount, money.currency, languageCode);
  return QString::number(money.amount) + u' ' + money.currency;
}

// The order here is the order in the picker, and the first entry is what the picker falls back to.
const QStringList& IncomeDetailsHeader::currencies() {
  static const QStringList codes = {QStringLiteral("EGP"), QStringLiteral("USD"), QStringLiteral("SAR"),
                                    QStringLiteral("EUR"), QStringLiteral("AED"), QStringLiteral("KWD"),
                                    QStringLiteral("GBP")};
  return codes;
}

IncomeDetailsHeader::IncomeDetailsHeader(const IncomeHeaderFigures& figures, const QString& displayCurrency,
                                         std::function<void(const QString&)> onCurrency, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("income-details-header"));
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(8);
  auto* top = new QHBoxLayout();
  top->addWidget(incomeLabel(QStringLiteral("إجمالي الدخل"), text.titleSmall, this, &AppColorScheme::onPrimary), 1);
  currency_ = new QComboBox(this);
  currency_->setObjectName(QStringLiteral("income-display-currency"));
  // Each currency by its label in the page's language; the code rides along.
  for (const QString& code : currencies()) currency_->addItem(incomeCurrencyName(code, l10n.localeName()), code);
  // findData() gives -1 for a code that is not in the list; the picker then selects the first
  // entry instead of showing none.
  currency_->setCurrentIndex(std::max(0, currency_->findData(displayCurrency)));
  // activated comes from the user's choice only, so setting the index in code does not call back.
  // It also comes when the current entry is picked again.
  connect(currency_, &QComboBox::activated, this, [this, onCurrency](int index) {
    const QString code = currency_->itemData(index).toString();
    if (onCurrency && !code.isEmpty()) onCurrency(code);
  });
  top->addWidget(currency_);
  column->addLayout(top);
  collected_ = incomeLabel(incomeAmountText(figures.collected, l10n.localeName()), text.headlineMedium, this, &AppColorScheme::onPrimary, true);
  collected_->setObjectName(QStringLiteral("income-collected"));
  column->addWidget(collected_);
  expected_ = incomeLabel(l10n.pick(u"المتوقع: ", u"Expected: ") + incomeAmountText(figures.expected, l10n.localeName()),
                          text.bodyMedium, this);
  // Replaces the onSurface colour given by incomeLabel with a slightly faded onPrimary, so the
  // expected sum stands behind the collected one on the primary panel.
  ThemeApplier::followColor(expected_, QPalette::WindowText,
                            [](const AppTheme& t) { return AppColorScheme::withOpacity(t.scheme.onPrimary, 0.85); });
  expected_->setObjectName(QStringLiteral("income-expected"));
  column->addWidget(expected_);
}

void IncomeDetailsHeader::paintEvent(QPaintEvent*) { paintFinancePanel(*this, 18, AppTheme::current().scheme.primary); }

// The share collected, at most 1: 150 of 100 gives 1. An expected sum below 1 gives 0 even if
// money came in, which also keeps the division away from zero.
double IncomeCurrencyGroupCard::progressOf(qint64 collected, qint64 expected) {
  if (expected < 1) return 0;
  return std::min(1.0, double(collected) / double(expected));
}

IncomeCurrencyGroupCard::IncomeCurrencyGroupCard(const IncomeCurrencyGroup& group, const FinanceStudentRows& rows,
                                                 const QString& baseCurrency,
                                                 const std::optional<QString>& displayCurrency,
                                                 const ExchangeRateState& rates, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("income-card-") + group.currency);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // The card always converts to a display currency: the chosen one or the base.
  const std::optional<QString> target = displayCurrency.value_or(baseCurrency);
  // Captures by reference, which is fine only because it is used within this constructor; the line
  // maker below outlives it and copies instead.
  const auto convert = [&](qint64 amount) { return incomeCardAmount(amount, group.currency, baseCurrency, *target, rates); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(10);
  const QString& language = l10n.localeName();
  column->addWidget(
      incomeLabel(incomeCurrencyName(group.currency, language), text.titleMedium, this, &AppColorScheme::primary, true));

  auto* stats = new QHBoxLayout();
  // Builds one figure with its converted value underneath. `key` names the figure, and the same
  // key with "-approx" names the converted label, so both can be found by object name.
  const auto statColumn = [&](const QString& label, qint64 amount, std::optional<QColor> colour, const char* key) {
    auto* box = new QWidget(this);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    c->addWidget(incomeLabel(label, text.bodySmall, box, &AppColorScheme::onSurfaceVariant));
    auto* figure = incomeLabel(incomeAmountText({amount, group.currency}, language), text.titleMedium, box, colour, true);
    figure->setObjectName(QString::fromLatin1(key));
    c->addWidget(figure);
    auto* approx = incomeLabel(QStringLiteral("≈ ") + incomeAmountText(convert(amount), language), text.labelSmall, box,
                               &AppColorScheme::onSurfaceVariant);
    approx->setObjectName(QString::fromLatin1(key) + QStringLiteral("-approx"));
    c->addWidget(approx);
    return box;
  };
  stats->addWidget(statColumn(QStringLiteral("المتوقع"), group.expected, std::nullopt, "income-card-expected"), 1);
  // Green marks money that has come in; a zero keeps the normal text colour.
  stats->addWidget(statColumn(QStringLiteral("المحصّل"), group.collected,
                              group.collected > 0 ? std::optional<QColor>(kIncomeGreen) : std::nullopt,
                              "income-card-collected"),
                   1);
  column->addLayout(stats);

  auto* bar = new QProgressBar(this);
  bar->setObjectName(QStringLiteral("income-card-progress"));
  // A thousand steps give the bar tenths of a percent: 333 of 1000 sets 333. The value is cut, not
  // rounded, so 1999 of 2000 sets 999.
  bar->setRange(0, 1000);
  const double progress = progressOf(group.collected, group.expected);
  bar->setValue(int(progress * 1000));
  bar->setTextVisible(false);
  bar->setFixedHeight(8);
  // Tested on the exact share and not on the bar's value. It is captured as a plain bool, so a
  // theme change only picks the colours again.
  const bool full = progress >= 1.0;
  ThemeApplier::followStyleSheet(bar, [full](const AppTheme& t) {
    return QStringLiteral("QProgressBar{border:none;border-radius:4px;background:%1;}"
                          "QProgressBar::chunk{border-radius:4px;background:%2;}")
        .arg(t.scheme.surfaceContainerHighest.name(), (full ? kIncomeGreen : t.scheme.primary).name());
  });
  column->addWidget(bar);

  column->addWidget(incomeLabel(l10n.pick(u"تفاصيل الطلاب (", u"Student details (") +
                                    ArabicNumerals::localize(QString::number(group.lines.size()), language) + u')',
                                text.titleSmall, this, std::nullopt, true));
  // The lines point into the month's rows: the card keeps them alive.
  auto lines = std::make_shared<const std::vector<const FinanceStudentRow*>>(group.lines);
  // Runs while painting, long after the constructor's arguments are gone, so everything is
  // captured by value. The rates are a copy from the time the card was built; new ones show only
  // after a rebuild.
  auto make = [rows, lines, language, currency = group.currency, base = baseCurrency, target = *target,
               rates](size_t i) -> IncomeStudentLines::Line {
    const FinanceStudentRow& line = *(*lines)[i];
    const MoneyAmount converted = incomeCardAmount(line.paid, currency, base, target, rates);
    return {.name = line.student.name,
            .currency = incomeCurrencyName(line.currency, language),
            .figure = (language == u"ar" ? ArabicNumerals::localize(CurrencyFormatter::groupThousands(line.paid), language)
                                         : QString::number(line.paid)) +
                      QStringLiteral(" / ") + incomeAmountText({line.amount, line.currency}, language),
            .approx = QStringLiteral("≈ ") + incomeAmountText(converted, language),
            .status = line.status,
            .owing = line.status == PaymentStatus::pending || line.status == PaymentStatus::overdue};
  };
  // Only the count and the maker are handed over, so a card for a large group costs no text
  // formatting until its lines come into view.
  column->addWidget(new IncomeStudentLines(lines->size(), std::move(make), this));
}

void IncomeCurrencyGroupCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  paintFinancePanel(*this, 18, scheme.surfaceContainerLow, scheme.outlineVariant);
}

IncomeDetailsScreen::IncomeDetailsScreen(FinanceCubit& finance, ExchangeRateCubit& rates, std::function<void()> onBack,
                                         std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent), finance_(finance), rates_(rates), clock_(std::move(clock)) {
  setObjectName(QStringLiteral("IncomeDetailsScreen"));
  followLanguageDirection(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = incomeLabel(QString::fromUtf16(kTitle), AppTheme::current().textTheme.titleLarge, this, std::nullopt,
                            true);
  column->addWidget(makeFinancePageBar(title, std::move(onBack), this));
  body_ = new QVBoxLayout();
  column->addLayout(body_, 1);

  // The listeners check this guarded pointer before touching the screen, so a call after its
  // destruction does nothing.
  QPointer<IncomeDetailsScreen> self(this);
  finance_.listen(this, [self](const FinanceState&) {
    if (self) self->onStates();
  });
  rates_.listen(this, [self](const ExchangeRateState& rates) {
    // The rates' load answers at once after its loading state: the shown
    // cards wait for the answer instead of being built twice.
    if (!self || (std::holds_alternative<ExchangeRateLoading>(rates) && self->content_)) return;
    self->rebuild();
  });
  // Shows what the two cubits already hold; a month that was loaded before this screen opened
  // needs no further state change to appear.
  onStates();
}

// Handles a finance state: starts the rates' load if none was started, then rebuilds unless the
// shown content already matches.
void IncomeDetailsScreen::onStates() {
  const FinanceLoaded* loaded = financeLoadedOf(finance_.state());
  if (loaded && std::holds_alternative<ExchangeRateInitial>(rates_.state())) {
    // Once per visit, as soon as a month is there; the answer rebuilds.
    const QString base = loaded->summary.baseCurrency;
    // Waits for the next event loop turn, so the load does not start inside the finance listener.
    // Several states may queue this before the first one runs, hence the second look at the rates'
    // state.
    QPointer<IncomeDetailsScreen> self(this);
    QTimer::singleShot(0, this, [self, base] {
      if (self && std::holds_alternative<ExchangeRateInitial>(self->rates_.state())) self->rates_.loadRates(base);
    });
  }
  // An equal state changes nothing on screen, and rebuilding would throw away the scroll position.
  // shownOverview_ is set only with the full view, so an error or loading view is always replaced.
  if (loaded && content_ && shownOverview_ && shownOverview_->summary == loaded->summary &&
      shownOverview_->selectedMonth == loaded->selectedMonth && shownOverview_->studentRows == loaded->studentRows)
    return;
  rebuild();
}

// The choice lives in the screen and not in the header, so it survives rebuilds and month changes.
void IncomeDetailsScreen::setDisplayCurrency(const QString& code) {
  displayCurrency_ = code;
  rebuild();
}

// Searches the current content only, so cards of a replaced view that still await deletion are not
// returned.
QList<IncomeCurrencyGroupCard*> IncomeDetailsScreen::cards() const {
  return content_ ? content_->findChildren<IncomeCurrencyGroupCard*>() : QList<IncomeCurrencyGroupCard*>{};
}

void IncomeDetailsScreen::rebuild() {
  // The old content may be the sender of the call that led here, as when the month picker changes
  // the month, so it is deleted later and not at once. The header lies inside the content, so its
  // pointer must go too.
  if (content_) {
    body_->removeWidget(content_);
    content_->deleteLater();
    content_ = nullptr;
    header_ = nullptr;
  }
  const FinanceState& state = finance_.state();
  // Cleared first, so that the early returns below leave no overview for onStates() to compare
  // with.
  shownOverview_.reset();
  // Checked before the rates: a failed month shows its error even while they are still pending.
  if (const auto* error = std::get_if<FinanceError>(&state)) {
    mode_ = QStringLiteral("error");
    content_ = new FinanceStateView(AppLocalizations::of(this).pick(u"حدث خطأ", u"An error occurred"),
                                    {.message = error->message, .isError = true}, this);
    body_->addWidget(content_, 1);
    return;
  }
  const FinanceLoaded* loaded = financeLoadedOf(state);
  // The rates are read on the turn after the month lands: the cards wait
  // for them rather than being built twice.
  const bool ratesPending = std::holds_alternative<ExchangeRateInitial>(rates_.state()) ||
                            std::holds_alternative<ExchangeRateLoading>(rates_.state());
  // Only the initial and loading rate states hold the cards back. After any other answer they are
  // built, and amounts without a usable rate stay in their own currency.
  if (!loaded || ratesPending) {
    mode_ = QStringLiteral("loading");
    content_ = new AppLoadingIndicator(this);
    body_->addWidget(content_, 1);
    return;
  }
  shownOverview_ = *loaded;
  const AppTextTheme& text = AppTheme::current().textTheme;
  const QString base = loaded->summary.baseCurrency;
  const ExchangeRateState& rates = rates_.state();

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(14);
  // The month callback needs only the cubit, so it captures this pointer and not the screen.
  FinanceCubit* finance = &finance_;
  column->addWidget(new FinanceMonthPicker(
      loaded->selectedMonth.date(),
      [finance](const QDate& first) { finance->changeMonth(first.startOfDay()); }, clock_, page));
  // The figures get the optional choice as it is, while the picker needs a definite code and shows
  // the base currency until the user chooses.
  header_ = new IncomeDetailsHeader(IncomeFigures::header(loaded->summary, displayCurrency_, rates),
                                    displayCurrency_.value_or(base),
                                    [this](const QString& code) {
                                      // Rebuilding deletes the header: leave its signal first.
                                      QTimer::singleShot(0, this, [this, code] { setDisplayCurrency(code); });
                                    },
                                    page);
  column->addWidget(header_);
  const std::vector<IncomeCurrencyGroup> groups = IncomeFigures::currencyGroups(loaded->studentRows);
  // The picker and header are already in place, so the user can leave an empty month for another
  // one.
  if (groups.empty()) {
    mode_ = QStringLiteral("empty");
    auto* empty = incomeLabel(QStringLiteral("لا يوجد دخل مسجل في هذه الفترة"), text.bodyLarge, page,
                              &AppColorScheme::onSurfaceVariant);
    empty->setObjectName(QStringLiteral("income-empty"));
    empty->setAlignment(Qt::AlignCenter);
    column->addSpacing(40);
    column->addWidget(empty);
  } else {
    mode_ = QStringLiteral("cards");
    column->addWidget(incomeLabel(QStringLiteral("تفاصيل الدخل حسب العملة"), text.titleMedium, page, std::nullopt,
                                  true));
    for (const IncomeCurrencyGroup& group : groups)
      column->addWidget(new IncomeCurrencyGroupCard(group, loaded->studentRows, base, displayCurrency_, rates, page));
  }
  // Takes up the spare height, so a short page keeps its cards at the top instead of spreading
  // them.
  column->addStretch();
  scroll->setWidget(page);
  content_ = scroll;
  body_->addWidget(scroll, 1);
}

// Texts and digits are written at build time, so a new language needs new content. Theme changes
// need none: labels and bar follow the theme, and the painted parts read it on each paint.
void IncomeDetailsScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
