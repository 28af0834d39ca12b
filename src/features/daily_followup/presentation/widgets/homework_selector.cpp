/*
 * Shows the homework status as a label over a row of chips and reports taps to the caller. The
 * constructor builds the chips from homeworkOptions through a generic helper; setValue and a
 * language change later call homeworkOptions again and update those chips in place. Chips and
 * options are matched by position alone, so the option order must stay the same between calls. A
 * tap runs through the chip's onTap to onChanged_ and does not touch value_.
 */
#include "features/daily_followup/presentation/widgets/homework_selector.h"

#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

#include <vector>

namespace quorvi {

namespace {

// A generic chooser: a label over one choice chip per option, wrapping. The
// chip whose value equals the current one is selected.
template <class T>
struct FollowUpSelectorOption {
  QString label;
  std::optional<T> value;
};

// Fills host with a new layout, so host must not have one yet. The label comes back through the
// reference parameter and the chips as the result, in option order; widgets are created with host
// as their parent.
template <class T>
QList<FilterChoiceChip*> buildFollowUpSelector(QWidget* host, StyledText*& label, const QString& labelText,
                                               const std::optional<T>& current,
                                               const std::vector<FollowUpSelectorOption<T>>& options,
                                               std::function<void(std::optional<T>)> onChanged,
                                               const std::function<QString(const std::optional<T>&)>& objectName) {
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  label = new StyledText(labelText, themetext::font(&AppTextTheme::titleSmall, 14, 700),
                         themetext::color(&AppColorScheme::onSurface), host);
  column->addWidget(label);
  auto* flow = new KitFlowLayout(8, 8);
  column->addLayout(flow);
  QList<FilterChoiceChip*> chips;
  for (const FollowUpSelectorOption<T>& option : options) {
    auto* chip = new FilterChoiceChip({.label = option.label,
                                       .selected = option.value == current,
                                       .onTap = [onChanged, value = option.value] {
                                         if (onChanged) onChanged(value);
                                       }},
                                      host);
    chip->setObjectName(objectName(option.value));
    flow->addWidget(chip);
    chips << chip;
  }
  return chips;
}

// The empty optional stands for "not recorded" and is a choice like the others. Labels depend on
// the language, values and order do not.
std::vector<FollowUpSelectorOption<HomeworkStatus>> homeworkOptions(const AppLocalizations& l10n) {
  return {{l10n.pick(u"غير مسجل", u"Not recorded"), std::nullopt},
          {l10n.pick(u"منجز", u"Done"), HomeworkStatus::done},
          {l10n.pick(u"جزئي", u"Partial"), HomeworkStatus::partial},
          {l10n.pick(u"لم يُنجز", u"Not done"), HomeworkStatus::notDone}};
}

}  // namespace

HomeworkSelector::HomeworkSelector(std::optional<HomeworkStatus> value, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  chips_ = buildFollowUpSelector<HomeworkStatus>(
      this, label_, l10n.pick(u"الواجب", u"Homework"), value_, homeworkOptions(l10n),
      [this](std::optional<HomeworkStatus> chosen) {
        if (onChanged_) onChanged_(chosen);
      },
      [](const std::optional<HomeworkStatus>& v) {
        return v ? QStringLiteral("Homework_") + homeworkStatusName(*v) : QStringLiteral("Homework_none");
      });
}

// Stores the value and selects the chip that matches it. Nothing in here calls onChanged_, so a
// caller can pass a reported value straight back.
void HomeworkSelector::setValue(std::optional<HomeworkStatus> value) {
  value_ = value;
  const auto options = homeworkOptions(AppLocalizations::of(this));
  for (int i = 0; i < chips_.size() && i < int(options.size()); ++i)
    chips_[i]->setSelected(options[size_t(i)].value == value_);
}

// Replaces texts only; the selection stays valid because the option values don't change with the
// language.
void HomeworkSelector::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  label_->setText(l10n.pick(u"الواجب", u"Homework"));
  const auto options = homeworkOptions(l10n);
  for (int i = 0; i < chips_.size() && i < int(options.size()); ++i) chips_[i]->setLabel(options[size_t(i)].label);
}

void HomeworkSelector::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
