#include "core/widgets/pickers/date_picker.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

#include <utility>

namespace quorvi {

void localizeCalendar(QCalendarWidget& calendar, const AppLocalizations& l10n) {
  // Set on the calendar itself: a calendar in a window of its own (a popup,
  // a dialog) would otherwise take the system's locale.
  calendar.setLocale(QLocale(l10n.isEnglish() ? QLocale::English : QLocale::Arabic));
  calendar.setLayoutDirection(l10n.layoutDirection());
  calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

void nameCalendarNavigation(QCalendarWidget& calendar) {
  const AppLocalizations& l10n = AppLocalizations::of(&calendar);
  const std::pair<const char*, QString> names[] = {
      {"qt_calendar_prevmonth", l10n.pick(u"الشهر السابق", u"Previous month")},
      {"qt_calendar_nextmonth", l10n.pick(u"الشهر التالي", u"Next month")},
  };
  for (const auto& [objectName, name] : names)
    if (auto* arrow = calendar.findChild<QToolButton*>(QString::fromLatin1(objectName))) {
      arrow->setToolTip(name);
      arrow->setAccessibleName(name);
    }
}

void showDatePicker(QWidget* context, const QDate& initial, const QDate& first, const QDate& last,
                    std::function<void(std::optional<QDate>)> done) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("date-picker-calendar"));
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(initial);
  calendar->setGridVisible(false);
  calendar->setFirstDayOfWeek(Qt::Saturday);
  localizeCalendar(*calendar, l10n);
  // Seven whole Arabic day names are wider than the dialog's card, which
  // then hid half the month: one letter a day, as the range picker shows.
  if (!l10n.isEnglish()) calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  // The app's style pads header sections for data tables, which through the
  // month's hidden headers widened every day as well.
  if (auto* days = calendar->findChild<QTableView*>()) {
    days->horizontalHeader()->setMinimumSectionSize(1);
    days->verticalHeader()->setMinimumSectionSize(1);
  }
  nameCalendarNavigation(*calendar);
  auto* cancel = new AppButton(l10n.pick(u"إلغاء", u"Cancel"), AppButtonVariant::text);
  auto* ok = new AppButton(l10n.pick(u"تم", u"OK"), AppButtonVariant::primary);
  auto* dialog = new AppDialog(MaterialIcons::calendarMonthRounded, AppTheme::current().scheme.primary,
                               l10n.pick(u"اختار يوم", u"Pick a date"), calendar, {cancel, ok});
  dialog->setObjectName(QStringLiteral("date-picker"));
  cancel->setOnPressed([cancel] { AppDialog::closeWith(cancel, QVariant()); });
  ok->setOnPressed([ok, calendar] { AppDialog::closeWith(ok, calendar->selectedDate()); });
  AppDialogOverlay* overlay = AppDialog::show(context, dialog);
  QObject::connect(overlay, &AppDialogOverlay::finished, overlay, [done = std::move(done)](const QVariant& result) {
    if (!done) return;
    if (result.typeId() == QMetaType::QDate && result.toDate().isValid()) {
      done(result.toDate());
    } else {
      done(std::nullopt);
    }
  });
}

}  // namespace quorvi
