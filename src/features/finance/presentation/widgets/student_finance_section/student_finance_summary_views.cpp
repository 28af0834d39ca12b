/*
 * Turns a student's per-currency figures into a banner, a grid of summary cards and a set of
 * action buttons. Each widget is put together once, in its constructor: texts and visible parts
 * are settled there and only style sheets that follow the theme are picked again, so changed
 * figures need a new widget. The banner and the grid format amounts through
 * studentFinanceAmountsText, which keeps currencies apart, and choose what to show through sfsSum,
 * which lumps them together and whose result is never printed. Callbacks are moved into the cards
 * and buttons; an empty one makes a card inert or leaves the settle button out.
 */
#include "features/finance/presentation/widgets/student_finance_section/student_finance_summary_views.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Builds the style sheet form of a colour with its own strength: (224, 142, 11) at 0.16 gives
// "rgba(224,142,11,0.16)". The alpha held by the colour itself is ignored.
QString sfsRgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// An invalid colour, the default, leaves the text colour to the surroundings. The background is
// transparent either way, so that the tint of the card or banner behind the label shows through.
QLabel* sfsLabel(const QString& text, int pointSize, int weight, QWidget* parent, const QColor& colour = {}) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  if (colour.isValid())
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour.name()));
  else
    label->setStyleSheet(QStringLiteral("background:transparent;"));
  return label;
}

// As above, in a colour role of the current scheme, picked again on every
// theme change.
QLabel* sfsLabel(const QString& text, int pointSize, int weight, QWidget* parent, QColor AppColorScheme::*role) {
  QLabel* label = sfsLabel(text, pointSize, weight, parent);
  ThemeApplier::followStyleSheet(label, [role](const AppTheme& t) {
    return QStringLiteral("color:%1;background:transparent;").arg((t.scheme.*role).name());
  });
  return label;
}

// One figure of the grid: glyph, label and amount, tinted with its tone.
class StudentFinanceSummaryCard final : public QFrame {
public:
  // The optional tone goes to the icon as it came, while the card's tint needs a definite one and
  // falls back to the glyph's default. The wide form lays its parts out in a row with the amount
  // pushed to the far end; the narrow form stacks them.
  StudentFinanceSummaryCard(const QString& label, const QString& amount, QuorviGlyph glyph,
                            std::optional<QuorviTone> tone, bool wide, std::function<void()> onTap, QWidget* parent,
                            const QString& key = QStringLiteral("studentFinanceSummaryCard"))
      : QFrame(parent), onTap_(std::move(onTap)) {
    const QuorviTone drawn = tone.value_or(QuorviIcon::defaultTone(glyph));
    // The style sheet below selects by this name, which keeps the border and tint off the child
    // widgets. Name and key must stay equal: renaming the card afterwards would lose its look.
    setObjectName(key);
    // The tint's colour and strength differ between light and dark.
    ThemeApplier::followStyleSheet(this, [drawn, key](const AppTheme& t) {
      const QColor colour = QuorviIcon::toneColor(drawn, t.scheme.brightness);
      return QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:14px;}")
          .arg(key, sfsRgba(colour, t.scheme.isDark() ? 0.16 : 0.08), sfsRgba(colour, 0.35));
    });
    auto* icon = new QuorviIcon(glyph, wide ? 26 : 24, tone, {}, this);
    auto* name = sfsLabel(label, 10, 500, this, &AppColorScheme::onSurfaceVariant);
    // Without a colour role the amount keeps the ordinary text colour, so it stands out from the
    // muted label above or beside it.
    auto* value = sfsLabel(amount, wide ? 13 : 12, 700, this);
    value->setObjectName(QStringLiteral("student-finance-summary-amount"));
    if (wide) {
      auto* row = new QHBoxLayout(this);
      row->setContentsMargins(14, 10, 14, 10);
      row->addWidget(icon);
      row->addWidget(name);
      row->addStretch(1);
      row->addWidget(value);
    } else {
      auto* column = new QVBoxLayout(this);
      column->setContentsMargins(12, 10, 12, 10);
      column->setSpacing(4);
      column->addWidget(icon);
      column->addWidget(name);
      column->addWidget(value);
    }
    // The hand cursor appears only where a tap does something; the test has to read the member,
    // since the parameter has already been moved from.
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

protected:
  // The base handler is not called, so a release stops at the card whether or not it has a
  // callback.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

// Adds one chosen figure over the currencies, counting negative values as zero so that one
// currency cannot cancel another: 500 and -200 give 500, not 300. The sum mixes units, so it can
// tell whether anything is there but is no amount to show.
qint64 sfsSum(const std::vector<StudentFinanceCurrencyFigures>& figures, qint64 StudentFinanceCurrencyFigures::*m) {
  qint64 total = 0;
  for (const auto& f : figures) total += std::max<qint64>(0, f.*m);
  return total;
}

}  // namespace

// The order of the figures matters: the first one is printed even at zero, the later ones only
// when they are not zero. Amounts of 0, 500 and 0 thus give two parts, the first and the second.
// No figures at all give an empty text.
QString studentFinanceAmountsText(const std::vector<StudentFinanceCurrencyFigures>& figures,
                                  qint64 StudentFinanceCurrencyFigures::*amount, QStringView language, bool plusSign) {
  QStringList parts;
  for (const auto& f : figures) {
    // Beside the student's currency, another one shows only where it holds
    // something.
    if (!parts.isEmpty() && f.*amount == 0) continue;
    // The sign is put before each part on its own, not once before the joined text.
    parts << (plusSign ? QStringLiteral("+") : QString()) + CurrencyFormatter::format(f.*amount, f.currency, language);
  }
  // Just the exact code "en" gets the dot; any other language gets the Arabic comma.
  return parts.join(language == u"en" ? QStringLiteral(" · ") : QStringLiteral("، "));
}

StudentFinanceStatusHero::StudentFinanceStatusHero(std::vector<StudentFinanceCurrencyFigures> figures, bool hasItems,
                                                   bool isCurrentMonth, QWidget* parent)
    : QFrame(parent) {
  // Without a parent the widget itself serves as the context for finding the translations.
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const QString lang = l10n.localeName();
  // Each sum is of non-negative parts, so "all zero" reads the same over the
  // currencies.
  StudentFinanceCurrencyFigures whole{.totalDue = sfsSum(figures, &StudentFinanceCurrencyFigures::totalDue),
                                      .remaining = sfsSum(figures, &StudentFinanceCurrencyFigures::remaining)};
  // The case is chosen from the two sums alone; the other fields of the combined figures keep
  // their defaults.
  case_ = studentFinanceBannerCase(whole, hasItems, isCurrentMonth);
  // The figures are taken by value so they can be changed here. A negative credit becomes zero,
  // which the formatter then drops for any currency but the first, instead of printing it behind a
  // plus sign. This has to come before the first use of the lambda below, which reads the same
  // vector by reference.
  for (auto& f : figures) f.credit = std::max<qint64>(0, f.credit);
  const auto amounts = [&](qint64 StudentFinanceCurrencyFigures::*m) {
    return studentFinanceAmountsText(figures, m, lang);
  };
  QString title;
  QString subtitle;
  // The two amber cases keep this glyph; the others replace it.
  QuorviGlyph glyph = QuorviGlyph::overdue;
  const QString paidOf = l10n.pick(u"تم سداد ", u"Paid ") + amounts(&StudentFinanceCurrencyFigures::totalPaid) +
                         l10n.pick(u" من أصل ", u" of ") + amounts(&StudentFinanceCurrencyFigures::totalDue);
  // Each branch must set colour_ and title, because the frame, the tile and the title label below
  // are all styled from them. There is no default branch, so a new banner case needs its own entry
  // here.
  switch (case_) {
    case StudentFinanceBannerCase::currentlyOwed: {
      colour_ = QColor(0xE0, 0x8E, 0x0B);
      title = l10n.pick(u"المستحق حاليًا ", u"Currently owed ") + amounts(&StudentFinanceCurrencyFigures::remaining);
      subtitle = paidOf;
      // The part from earlier months is already contained in the remaining amount of the title, so
      // it is told as a share of it on a second line and not added. The sentence is put together
      // per language because the amount leads in English but stands in the middle in Arabic.
      if (sfsSum(figures, &StudentFinanceCurrencyFigures::earlierMonthsRemaining) > 0) {
        const QString earlier = amounts(&StudentFinanceCurrencyFigures::earlierMonthsRemaining);
        subtitle += QStringLiteral("\n") + (l10n.isEnglish()
                                                ? earlier + QStringLiteral(" of it is from earlier months")
                                                : QStringLiteral("منها ") + earlier + QStringLiteral(" من شهور سابقة"));
      }
      break;
    }
    case StudentFinanceBannerCase::remaining:
      colour_ = QColor(0xE0, 0x8E, 0x0B);
      title = l10n.pick(u"متبقي ", u"Remaining ") + amounts(&StudentFinanceCurrencyFigures::remaining);
      subtitle = paidOf;
      break;
    case StudentFinanceBannerCase::paidInFull:
      colour_ = QColor(0x1C, 0x9A, 0x66);
      glyph = QuorviGlyph::paid;
      title = l10n.pick(u"تم السداد بالكامل", u"Paid in full");
      subtitle = l10n.pick(u"تم سداد ", u"Paid ") + amounts(&StudentFinanceCurrencyFigures::totalPaid);
      break;
    case StudentFinanceBannerCase::noDues:
      colour_ = QColor(0x3B, 0x82, 0xF0);
      glyph = QuorviGlyph::receipt;
      title = l10n.pick(u"لا توجد مستحقات لهذا الشهر", u"No dues for this month");
      // Without credit the subtitle stays empty and no label is made for it further down.
      if (sfsSum(figures, &StudentFinanceCurrencyFigures::credit) > 0)
        subtitle = l10n.pick(u"رصيد لصالح الطالب", u"Student credit") + QStringLiteral(": ") +
                   studentFinanceAmountsText(figures, &StudentFinanceCurrencyFigures::credit, lang, true);
      break;
  }
  setObjectName(QStringLiteral("studentFinanceStatusHero"));
  // Runs after the switch, since it copies the colour chosen there. The selector names the banner
  // because the tile and the labels inside are frames too and would otherwise get the same border.
  ThemeApplier::followStyleSheet(this, [colour = colour_](const AppTheme& t) {
    return QStringLiteral("#studentFinanceStatusHero{background:%1;border:1px solid %2;border-radius:18px;}")
        .arg(sfsRgba(colour, t.scheme.isDark() ? 0.22 : 0.10), sfsRgba(colour, 0.4));
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(12);
  auto* tile = new QFrame(this);
  // The 48 pixel tile less 8 on each side leaves exactly the 32 of the glyph.
  tile->setFixedSize(48, 48);
  tile->setStyleSheet(QStringLiteral("background:%1;border-radius:12px;").arg(sfsRgba(colour_, 0.18)));
  auto* tileLayout = new QVBoxLayout(tile);
  tileLayout->setContentsMargins(8, 8, 8, 8);
  tileLayout->addWidget(new QuorviIcon(glyph, 32, std::nullopt, {}, tile));
  // Keeps the tile beside the title when the wrapped text grows taller than it.
  row->addWidget(tile, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  title_ = sfsLabel(title, 15, 700, this, colour_);
  title_->setObjectName(QStringLiteral("student-finance-hero-title"));
  title_->setWordWrap(true);
  column->addWidget(title_);
  // subtitle_ stays null when there is no text, which is what callers of subtitleLabel must
  // expect.
  if (!subtitle.isEmpty()) {
    subtitle_ = sfsLabel(subtitle, 11, 500, this, &AppColorScheme::onSurfaceVariant);
    subtitle_->setWordWrap(true);
    subtitle_->setObjectName(case_ == StudentFinanceBannerCase::noDues
                                 ? QStringLiteral("student-finance-hero-credit-subtitle")
                                 : QStringLiteral("student-finance-hero-subtitle"));
    column->addWidget(subtitle_);
  }
  // The stretch hands the text all the width left of the tile, which the word wrap depends on; the
  // row also takes over the column layout, made without a parent.
  row->addLayout(column, 1);
}

// The three totals are there whatever their value, at equal widths through equal stretch. The
// arrears and credit cards take a full line each and appear only when some currency holds a
// positive amount.
StudentFinanceSummaryGrid::StudentFinanceSummaryGrid(std::vector<StudentFinanceCurrencyFigures> figures,
                                                     std::function<void()> onCredit, QWidget* parent)
    : QWidget(parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const QString lang = l10n.localeName();
  // Same clamp as in the banner, done before the lambda reads the vector.
  for (auto& f : figures) f.credit = std::max<qint64>(0, f.credit);
  const auto amounts = [&](qint64 StudentFinanceCurrencyFigures::*m, bool plus = false) {
    return studentFinanceAmountsText(figures, m, lang, plus);
  };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* row = new QHBoxLayout();
  row->setSpacing(10);
  row->addWidget(new StudentFinanceSummaryCard(l10n.pick(u"إجمالي المستحق", u"Total due"),
                                               amounts(&StudentFinanceCurrencyFigures::totalDue), QuorviGlyph::receipt,
                                               std::nullopt, false, {}, this),
                 1);
  row->addWidget(
      new StudentFinanceSummaryCard(l10n.pick(u"تم الدفع", u"Paid"), amounts(&StudentFinanceCurrencyFigures::totalPaid),
                                    QuorviGlyph::paid, std::nullopt, false, {}, this),
      1);
  row->addWidget(new StudentFinanceSummaryCard(l10n.pick(u"المتبقي", u"Remaining"),
                                               amounts(&StudentFinanceCurrencyFigures::remaining), QuorviGlyph::late,
                                               std::nullopt, false, {}, this),
                 1);
  column->addLayout(row);
  if (sfsSum(figures, &StudentFinanceCurrencyFigures::historicalArrears) > 0) {
    auto* card = new StudentFinanceSummaryCard(
        l10n.pick(u"متأخرات سابقة", u"Previous arrears"), amounts(&StudentFinanceCurrencyFigures::historicalArrears),
        QuorviGlyph::warning, QuorviTone::red, true, {}, this, QStringLiteral("student-finance-arrears-card"));
    column->addWidget(card);
  }
  if (sfsSum(figures, &StudentFinanceCurrencyFigures::credit) > 0) {
    // The credit card is the only one given a callback. If onCredit is empty the card still shows
    // but does not react, and without credit the callback is dropped unused.
    auto* card = new StudentFinanceSummaryCard(l10n.pick(u"رصيد لصالح الطالب", u"Student credit"),
                                               amounts(&StudentFinanceCurrencyFigures::credit, true),
                                               QuorviGlyph::wallet, std::nullopt, true, std::move(onCredit), this,
                                               QStringLiteral("student-finance-credit-card"));
    column->addWidget(card);
  }
}

// Add and record are built whether or not their callbacks are set; for settle, an empty callback
// means that the action is not offered.
StudentFinanceActions::StudentFinanceActions(std::function<void()> onRecordPayment, std::function<void()> onAddCharge,
                                             std::function<void()> onSettle, QWidget* parent)
    : QWidget(parent) {
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout();
  auto* add =
      new AppButton(l10n.pick(u"إضافة مستحق", u"Add Charge"), AppButtonVariant::outlined, AppButtonSize::md, this);
  add->setObjectName(QStringLiteral("student-finance-add-charge"));
  add->setOnPressed(std::move(onAddCharge));
  auto* record =
      new AppButton(l10n.pick(u"تسجيل دفعة", u"Record payment"), AppButtonVariant::primary, AppButtonSize::md, this);
  record->setObjectName(QStringLiteral("student-finance-record-payment"));
  record->setOnPressed(std::move(onRecordPayment));
  // Equal stretch shares the row evenly only if both buttons may grow, so the horizontal policy is
  // opened and the vertical one kept.
  for (AppButton* b : {add, record}) b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
  row->addWidget(add, 1);
  row->addWidget(record, 1);
  column->addLayout(row);
  // Has to be tested before the move below empties the callback.
  if (onSettle) {
    auto* settle = new AppButton(l10n.pick(u"تسوية الرصيد (إلغاء المتبقي)", u"Settle balance (waive remaining)"),
                                 AppButtonVariant::text, AppButtonSize::md, this);
    settle->setObjectName(QStringLiteral("student-finance-settle"));
    settle->setOnPressed(std::move(onSettle));
    column->addWidget(settle);
  }
}

}  // namespace quorvi
