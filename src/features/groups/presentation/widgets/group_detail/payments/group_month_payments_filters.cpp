/*
 * Shows the search field, filter chips and scope switch, and reports what the user does through
 * the callbacks in its inputs. Taps don't select anything for good: the owner answers with update,
 * and refresh sets the chips and switch from the new values. The chips are stored in the order of
 * filterValues, which links each value to its chip by index. The search text flows one way, from
 * the field to the owner.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

namespace gpt = group_payments_texts;

namespace {

TextId groupPayFilterLabel(const QString& value) {
  if (value == u"due") return gpt::filterDue;
  if (value == u"paid") return gpt::filterPaid;
  if (value == u"additional") return gpt::filterAdditional;
  // Covers "all" and also any value not known here.
  return gpt::filterAll;
}

}  // namespace

// The order is both the order on screen and the index into chips_, so a new value needs its label
// in groupPayFilterLabel as well.
const QStringList& GroupMonthPaymentsFilters::filterValues() {
  static const QStringList values{QStringLiteral("all"), QStringLiteral("due"), QStringLiteral("paid"),
                                  QStringLiteral("additional")};
  return values;
}

GroupMonthPaymentsFilters::GroupMonthPaymentsFilters(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("group-payments-filters"));
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 4, 0, 4);
  col->setSpacing(10);
  // The field is the text's source: every edit (and the clear button) reports
  // the untrimmed text.
  field_ = new AppSearchField(l10n.text(gpt::searchHint), [this](const QString& text) {
    if (inputs_.onSearchChanged) inputs_.onSearchChanged(text);
  });
  field_->setObjectName(QStringLiteral("group-payments-search"));
  // The one place where the query is written into the field, which lets filters made anew after a
  // mode change show the current search.
  field_->lineEdit()->setText(inputs_.searchQuery);
  col->addWidget(field_);

  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  for (const QString& value : filterValues()) {
    // The callback is looked up in inputs_ at tap time, so a chip uses the one from the latest
    // update.
    auto* chip = new FilterChoiceChip({.label = l10n.text(groupPayFilterLabel(value)),
                                       .onTap = [this, value] {
                                         if (inputs_.onFilterChanged) inputs_.onFilterChanged(value);
                                       }});
    chip->setObjectName(QStringLiteral("group-payments-filter-") + value);
    chips_.append(chip);
    chips->addWidget(chip);
  }
  chips->addStretch();
  col->addLayout(chips);

  scope_ = new QWidget;
  scope_->setObjectName(QStringLiteral("group-additional-dues-scope-filter"));
  auto* seg = new QHBoxLayout(scope_);
  seg->setContentsMargins(0, 0, 0, 0);
  seg->setSpacing(0);
  auto segment = [this](const QString& label, bool value) {
    auto* b = new QPushButton(label);
    b->setCheckable(true);
    // Exclusive among the buttons of one parent, which both become children of when they are added
    // to the layout of scope_.
    b->setAutoExclusive(true);
    b->setMinimumWidth(110);
    // Listens to clicked, which setChecked doesn't emit, so refresh can set the switch without
    // reporting a choice back to the owner.
    connect(b, &QPushButton::clicked, this, [this, value] {
      if (inputs_.onShowAllAdditionalDuesChanged) inputs_.onShowAllAdditionalDuesChanged(value);
    });
    return b;
  };
  scopeRemaining_ = segment(l10n.text(gpt::scopeRemaining), false);
  scopeAll_ = segment(l10n.text(gpt::scopeAll), true);
  seg->addWidget(scopeRemaining_);
  seg->addWidget(scopeAll_);
  seg->addStretch();
  col->addWidget(scope_);
  refresh();
}

void GroupMonthPaymentsFilters::update(Inputs inputs) {
  // The search text isn't written to the field, as setText would move the cursor to the end while
  // the user types.
  inputs_ = std::move(inputs);
  refresh();
}

QLineEdit* GroupMonthPaymentsFilters::searchEdit() const { return field_->lineEdit(); }

FilterChoiceChip* GroupMonthPaymentsFilters::chip(const QString& value) const {
  const qsizetype at = filterValues().indexOf(value);
  // An unknown value gives null instead of an index out of range.
  return at < 0 ? nullptr : chips_.at(at);
}

void GroupMonthPaymentsFilters::refresh() {
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    const QString& value = filterValues().at(i);
    chips_[i]->setSelected(value == inputs_.selectedFilter);
    chips_[i]->setCount(inputs_.counts.forFilter(value));
  }
  nameChips();
  scope_->setVisible(inputs_.selectedFilter == u"additional");
  // Both calls are needed, as Qt won't uncheck the checked button of an exclusive set. Going from
  // remaining to all, the first call has no effect and the second moves the check; going back, the
  // first call does it all.
  scopeRemaining_->setChecked(!inputs_.showAllAdditionalDues);
  scopeAll_->setChecked(inputs_.showAllAdditionalDues);
}

// A chip draws its count in plain digits; a reader says it in the screen's
// language, with the label.
void GroupMonthPaymentsFilters::nameChips() {
  const QString language = AppLocalizations::of(this).localeName();
  for (qsizetype i = 0; i < chips_.size(); ++i) {
    FilterChoiceChip* chip = chips_[i];
    const std::optional<int> count = inputs_.counts.forFilter(filterValues().at(i));
    // A chip without a count keeps the accessible name it had. With the text "Paid" and a count of
    // 12, the name becomes "Paid 12", its digits in the screen's language.
    if (count)
      chip->setAccessibleName(chip->text() + u' ' + ArabicNumerals::localize(QString::number(*count), language));
  }
}

// Texts are copied into the widgets when they are made, so a language change has to set each of
// them again.
void GroupMonthPaymentsFilters::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  field_->setHintText(l10n.text(gpt::searchHint));
  for (qsizetype i = 0; i < chips_.size(); ++i) chips_[i]->setLabel(l10n.text(groupPayFilterLabel(filterValues().at(i))));
  // Runs after the labels are set, because the accessible names are built from the chip texts.
  nameChips();
  scopeRemaining_->setText(l10n.text(gpt::scopeRemaining));
  scopeAll_->setText(l10n.text(gpt::scopeAll));
}

}  // namespace quorvi
