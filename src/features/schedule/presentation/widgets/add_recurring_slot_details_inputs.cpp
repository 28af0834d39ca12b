/*
 * Lays out the slot's details as a full-width day dropdown above a row with the duration and, when
 * a price field was given, the price. Each input sits in a labelled box, and user input leaves
 * through the two callbacks, so the caller keeps the chosen values. The price has no callback
 * because the caller owns that field and reads it directly.
 */
#include "features/schedule/presentation/widgets/add_recurring_slot_details_inputs.h"

#include "core/input/digit_input_filter.h"
#include "core/widgets/cards/theme_text.h"
#include "l10n/app_localizations.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The returned box has no parent yet; it gets one when the caller adds it to a layout.
QWidget* labelledSlotInput(const QString& label, QWidget* input) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new StyledText(label, themetext::font(&AppTextTheme::labelLarge),
                                   themetext::color(&AppColorScheme::onSurfaceVariant)));
  input->setMinimumHeight(44);
  // The label is drawn text: a screen reader says it for the field.
  if (input->accessibleName().isEmpty()) input->setAccessibleName(label);
  // This makes the box the input's Qt parent, which also holds for a price field passed in by the
  // caller.
  column->addWidget(input);
  return box;
}

}  // namespace

AddRecurringSlotDetailsInputs::AddRecurringSlotDetailsInputs(int dayOfWeek, std::function<void(int)> onDayChosen,
                                                             int durationMinutes,
                                                             std::function<void(const QString&)> onDurationChanged,
                                                             QLineEdit* priceField, const QStringList& dayNames,
                                                             bool showPrice, QWidget* parent)
    : QWidget(parent), price_(priceField) {
  setObjectName(QStringLiteral("AddRecurringSlotDetailsInputs"));
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  day_ = new QComboBox();
  day_->setObjectName(QStringLiteral("dayDropdown"));
  // Each entry carries its position as data, so with Sunday first a `dayOfWeek` of 2 selects the
  // third name, Tuesday. A value outside the list makes findData return -1, which leaves no day
  // selected.
  for (int d = 0; d < dayNames.size(); ++d) day_->addItem(dayNames[d], d);
  day_->setCurrentIndex(day_->findData(dayOfWeek));
  // `activated` fires on a user's choice but not on setCurrentIndex, so preselecting the day is
  // not reported back.
  connect(day_, &QComboBox::activated, this, [this, onDayChosen](int index) {
    if (onDayChosen) onDayChosen(day_->itemData(index).toInt());
  });
  column->addWidget(labelledSlotInput(texts.pick(u"اليوم", u"Day of the week"), day_));

  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  // Numbers, typed freely: what is not a whole number counts as 60 minutes.
  duration_ = new QLineEdit(QString::number(durationMinutes));
  duration_->setObjectName(QStringLiteral("durationField"));
  duration_->setInputMethodHints(Qt::ImhDigitsOnly);
  duration_->setValidator(new DigitInputFilter(duration_));
  // Connected after the initial text is set, so the starting duration is not reported. The raw
  // text is passed on, even when empty, and turning it into minutes is left to the receiver.
  connect(duration_, &QLineEdit::textChanged, this, [onDurationChanged](const QString& text) {
    if (onDurationChanged) onDurationChanged(text);
  });
  row->addWidget(labelledSlotInput(texts.pick(u"المدة (دقيقة)", u"Duration (Minutes)"), duration_), 1);
  if (price_ != nullptr) {
    price_->setObjectName(QStringLiteral("priceField"));
    WholeAmountField::attach(price_);
    priceBox_ = labelledSlotInput(texts.pick(u"سعر الحصة (اختياري)", u"Session Price (Optional)"), price_);
    row->addWidget(priceBox_, 1);
  }
  column->addLayout(row);
  // Runs last because the price box must exist before it can be hidden.
  setShowPrice(showPrice);
}

// Hides the label and the field together and leaves the typed text in place. Without a price field
// there is no box and the call does nothing.
void AddRecurringSlotDetailsInputs::setShowPrice(bool show) {
  if (priceBox_ != nullptr) priceBox_->setVisible(show);
}

}  // namespace quorvi
