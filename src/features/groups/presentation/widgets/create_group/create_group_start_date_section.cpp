/*
 * Builds a small form section that shows a group's start date and offers preset chips for it.
 * Choices travel outwards: a tapped chip goes through choose, which reports to the Actions
 * callbacks and leaves its own fields untouched. New values come back in through setValues, which
 * stores them and calls refresh, so chips and date text follow the owner's state. refresh is also
 * the one place that sets texts, selection and fonts, and it runs again on language and palette
 * changes.
 */
#include "features/groups/presentation/widgets/create_group/create_group_start_date_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Fixes the order of the chips on screen. refresh pairs chips_[i] with entry i, and chip() looks
// chips up by enum value, so this order has to agree with the enum's numbering.
constexpr GroupStartDatePreset kStartDatePresets[] = {GroupStartDatePreset::startOfMonth, GroupStartDatePreset::today,
                                                      GroupStartDatePreset::custom};

// custom leaves the switch and shares the final return, which also gives any value outside the
// enum a text.
TextId startDatePresetText(GroupStartDatePreset preset) {
  switch (preset) {
    case GroupStartDatePreset::startOfMonth:
      return create_group_texts::presetStartOfMonth;
    case GroupStartDatePreset::today:
      return create_group_texts::presetToday;
    case GroupStartDatePreset::custom:
      break;
  }
  return create_group_texts::presetCustom;
}

}  // namespace

// An empty clock falls back to the system time. Passing a clock in lets the caller decide what
// counts as today in choose.
CreateGroupStartDateSection::CreateGroupStartDateSection(QDate startDate, GroupStartDatePreset preset, Actions actions,
                                                         GroupFormPickers pickers, std::function<QDateTime()> clock,
                                                         QWidget* parent)
    : QWidget(parent),
      startDate_(startDate),
      preset_(preset),
      actions_(std::move(actions)),
      pickers_(pickers.orDefaults()),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }) {
  setObjectName(QStringLiteral("CreateGroupStartDateSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  label_ = createGroupSmallLabel(this);
  column->addWidget(label_);
  auto* chips = new QWidget(this);
  auto* flow = new KitFlowLayout(8, 8, chips);
  for (GroupStartDatePreset p : kStartDatePresets) {
    FilterChoiceChip::Config config;
    // The tap handler holds a guarded pointer, so a tap that arrives after the section is
    // destroyed does nothing.
    QPointer<CreateGroupStartDateSection> self(this);
    config.onTap = [self, p] {
      if (self) self->choose(p);
    };
    // The chip is made without a label; refresh supplies it in the current language.
    auto* chip = new FilterChoiceChip(config, chips);
    chip->setObjectName(QStringLiteral("group-start-preset-%1").arg(int(p)));
    flow->addWidget(chip);
    chips_.push_back(chip);
  }
  column->addWidget(chips);
  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(8);
  dateRow->addWidget(
      new CreateGroupIconView(HugeIcons::calendar03, 20, [](const AppTheme& t) { return t.scheme.primary; }, this));
  date_ = new QLabel(this);
  date_->setObjectName(QStringLiteral("GroupStartDateText"));
  dateRow->addWidget(date_, 1);
  column->addLayout(dateRow);
  // Has to come last, because refresh dereferences label_, date_ and the chips made above.
  refresh();
}

// Calls none of the actions, so an owner may call it in answer to one without starting a loop.
void CreateGroupStartDateSection::setValues(const QDate& startDate, GroupStartDatePreset preset) {
  startDate_ = startDate;
  preset_ = preset;
  refresh();
}

void CreateGroupStartDateSection::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  label_->setText(l10n.text(create_group_texts::startDate));
  restyleCreateGroupSmallLabel(*label_);
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    chips_[i]->setLabel(l10n.text(startDatePresetText(kStartDatePresets[i])));
    chips_[i]->setSelected(kStartDatePresets[i] == preset_);
  }
  date_->setText(AppDateFormatter::date(l10n.localeName(), startDate_.startOfDay()));
  date_->setFont(theme.textTheme.bodyLarge.withWeight(QFont::DemiBold).font());
  ThemeApplier::followColor(date_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurface); });
}

// The preset is reported before the picker opens, so cancelling the picker leaves custom reported
// with no new date.
void CreateGroupStartDateSection::choose(GroupStartDatePreset preset) {
  if (actions_.updateGroupStartDatePreset) actions_.updateGroupStartDatePreset(preset);
  if (preset != GroupStartDatePreset::custom) return;
  // The clock is read at each call, so a form left open past midnight gets the new day as its
  // upper limit.
  const QDate today = clock_().date();
  // A start after today is not offered; the picker then starts at today.
  const QDate initial = startDate_.isValid() && startDate_ <= today ? startDate_ : today;
  // The picker may answer after the section is gone, or without a date when nothing was picked;
  // both cases end without a report.
  QPointer<CreateGroupStartDateSection> self(this);
  pickers_.pickDate(this, initial, QDate(1900, 1, 1), today, [self](std::optional<QDate> date) {
    if (self && date && self->actions_.updateCustomGroupStartDate) self->actions_.updateCustomGroupStartDate(*date);
  });
}

// at() throws std::out_of_range for a preset that has no chip.
FilterChoiceChip* CreateGroupStartDateSection::chip(GroupStartDatePreset preset) const {
  return chips_.at(std::size_t(preset));
}

QString CreateGroupStartDateSection::dateText() const { return date_->text(); }

void CreateGroupStartDateSection::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
