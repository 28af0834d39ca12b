/*
 * Builds one chip for each offered period and marks the one equal to selected_. A tap goes out
 * through the callback and leaves selected_ alone, so the owner answers with setSelected() to move
 * the mark.
 */
#include "features/parent_reports/presentation/widgets/center/interim_period_selector.h"

#include "core/widgets/filters/filter_choice_chip.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quorvi {

ParentReportPeriodSelector::ParentReportPeriodSelector(std::optional<ParentReportPeriodType> selected,
                                                       std::function<void(ParentReportPeriodType)> onChanged,
                                                       bool includeDaily, QWidget* parent)
    : QWidget(parent), selected_(selected), onChanged_(std::move(onChanged)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // With includeDaily false the row holds two chips, weekly and monthly; a selection of today then
  // marks neither.
  std::vector<ParentReportPeriodType> types;
  if (includeDaily) types.push_back(ParentReportPeriodType::today);
  types.push_back(ParentReportPeriodType::thisWeek);
  types.push_back(ParentReportPeriodType::thisMonth);
  for (ParentReportPeriodType type : types) {
    // The label stays empty here because retranslate() fills it at the end of the constructor and
    // again on a language change.
    auto* chip = new FilterChoiceChip({.label = {}, .selected = selected_ == type, .onTap = [this, type] { tap(type); },
                                       .count = std::nullopt, .icon = {}},
                                      this);
    chips_.emplace_back(type, chip);
    row->addWidget(chip, 1);
  }
  retranslate();
}

void ParentReportPeriodSelector::setSelected(std::optional<ParentReportPeriodType> selected) {
  selected_ = selected;
  // Comparing an empty optional with a type gives false, so nullopt clears the mark from every
  // chip.
  for (auto& [type, chip] : chips_) chip->setSelected(selected_ == type);
}

void ParentReportPeriodSelector::tap(ParentReportPeriodType type) {
  if (onChanged_) onChanged_(type);
}

void ParentReportPeriodSelector::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  for (auto& [type, chip] : chips_) {
    chip->setLabel(type == ParentReportPeriodType::today      ? l10n.pick(u"يومي", u"Daily")
                   : type == ParentReportPeriodType::thisWeek ? l10n.pick(u"أسبوعي", u"Weekly")
                                                              : l10n.pick(u"شهري", u"Monthly"));
  }
}

void ParentReportPeriodSelector::changeEvent(QEvent* event) {
  // Labels are plain strings picked for one language, so they have to be picked again when it
  // changes.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
