#include "features/finance/presentation/widgets/common/iso_date_edit.h"

#include "core/utils/text_side.h"
#include "core/widgets/pickers/date_picker.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLocale>

namespace quorvi {

IsoDateEdit::IsoDateEdit(const QDateTime& value, QWidget* parent) : QDateTimeEdit(value, parent) {
  setLayoutDirection(Qt::LeftToRight);
  setLocale(QLocale::c());
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  // The sections are read; from now on the field follows its sheet.
  unsetLayoutDirection();
  alignToStart();
  setCalendarPopup(true);
  // Its calendar, a window of its own, speaks the sheet's language.
  if (QCalendarWidget* calendar = calendarWidget()) localizeCalendar(*calendar, AppLocalizations::of(parent));
}

void IsoDateEdit::alignToStart() {
  // Digits read left to right, so the line would start them at its left in
  // an Arabic sheet too: start them where the sheet's other fields start.
  setAlignment(Qt::AlignVCenter | startSide(layoutDirection()));
}

bool IsoDateEdit::event(QEvent* event) {
  const bool handled = QDateTimeEdit::event(event);
  if (event->type() == QEvent::LayoutDirectionChange) alignToStart();
  return handled;
}

}  // namespace quorvi
