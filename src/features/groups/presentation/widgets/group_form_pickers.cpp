/*
 * Opens the time and date dialogs behind a group form and hands the outcome to the caller's answer
 * function. The time path borrows the app's time picker, while the date path wraps a calendar
 * widget in an overlay and reads the chosen day from the overlay's result. In both, the overlay's
 * finished signal is where a dismissal turns into an empty answer. The struct's two factory
 * methods plug these openers in, either both at once or just where the caller left a slot empty.
 */
#include "features/groups/presentation/widgets/group_form_pickers.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace quorvi {

namespace {

// A calendar with OK and Cancel on a rounded dialog surface.
class GroupFormDateDialog final : public QWidget {
public:
  GroupFormDateDialog(QDate initial, QDate first, QDate last) {
    setObjectName(QStringLiteral("GroupFormDateDialog"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("GroupFormCalendar"));
    calendar->setLocale(QLocale(l10n.isEnglish() ? QLocale::English : QLocale::Arabic, QLocale::Egypt));
    // The range is set before the day, so an initial day outside it lands on the nearest bound:
    // with 10 to 20 March allowed, 5 March opens on 10 March.
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setMinimumSize(320, 260);
    column->addWidget(calendar);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text);
    ok = new AppButton(l10n.pick(u"موافق", u"OK"), AppButtonVariant::primary);
    ok->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
  }

  // Public because openGroupFormDatePicker wires both buttons and reads the selected day from
  // outside the class.
  QCalendarWidget* calendar = nullptr;
  AppButton* ok = nullptr;
  AppButton* cancel = nullptr;

protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    paintCreateGroupBox(p, QRectF(rect()), 24,
                        theme.dialog.background.isValid() ? theme.dialog.background : theme.scheme.surface);
  }
};

void openGroupFormTimePicker(QWidget* context, QTime initial, const QString& title, GroupFormPickers::TimeAnswer answer) {
  // The clock every time picker of the app uses.
  const bool use24Hour = TimeSlotPicker::use24HourFormat();
  // Both callbacks below share this flag and the answer, so a picked time marks the question as
  // answered before finished looks at it.
  auto answered = std::make_shared<bool>(false);
  auto shared = std::make_shared<GroupFormPickers::TimeAnswer>(std::move(answer));
  AppDialogOverlay* overlay = TimePickerDialog::open(context, initial, use24Hour, [answered, shared](QTime time) {
    *answered = true;
    (*shared)(time);
  });
  // Without an overlay no finished signal can come, so the caller gets its empty answer here.
  if (overlay == nullptr) {
    (*shared)(std::nullopt);
    return;
  }
  if (QWidget* content = overlay->content()) content->setAccessibleName(title);
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [answered, shared](const QVariant&) {
    // Still false means the dialog closed without a time: cancelled or dismissed.
    if (!*answered) {
      *answered = true;
      (*shared)(std::nullopt);
    }
  });
}

void openGroupFormDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                             GroupFormPickers::DateAnswer answer) {
  auto* dialog = new GroupFormDateDialog(initial, first, last);
  AppDialogOverlay::Options options;
  options.insets = QMargins(24, 24, 24, 24);
  AppDialogOverlay* overlay = AppDialogOverlay::open(context, dialog, options);
  auto shared = std::make_shared<GroupFormPickers::DateAnswer>(std::move(answer));
  // The press actions hold a guarded pointer, so one that runs after the dialog is gone does
  // nothing.
  QPointer<GroupFormDateDialog> guard(dialog);
  // An app button without a press action stays disabled.
  dialog->ok->setOnPressed([guard] {
    if (guard) AppDialogOverlay::closeEnclosing(guard, guard->calendar->selectedDate());
  });
  dialog->cancel->setOnPressed([guard] {
    if (guard) AppDialogOverlay::closeEnclosing(guard);
  });
  // OK, Cancel and dismissal all end here, which keeps the answer to a single call; a result that
  // carries no value means no day was picked.
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [shared](const QVariant& result) {
    (*shared)(result.isValid() ? std::optional<QDate>(result.toDate()) : std::nullopt);
  });
}

}  // namespace

GroupFormPickers GroupFormPickers::defaults() {
  GroupFormPickers pickers;
  pickers.pickTime = openGroupFormTimePicker;
  pickers.pickDate = openGroupFormDatePicker;
  return pickers;
}

GroupFormPickers GroupFormPickers::orDefaults() const {
  // Works on a copy: the caller's own struct keeps its empty slots.
  GroupFormPickers out = *this;
  if (!out.pickTime) out.pickTime = openGroupFormTimePicker;
  if (!out.pickDate) out.pickDate = openGroupFormDatePicker;
  return out;
}

}  // namespace quorvi
