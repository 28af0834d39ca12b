#include "features/finance/presentation/widgets/common/iso_date_edit.h"

#include "core/widgets/pickers/date_picker.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QLocale>

namespace quorvi {

IsoDateEdit::IsoDateEdit(const QDateTime& value, QWidget* parent) : QDateTimeEdit(value, parent) {
  setLayoutDirection(Qt::LeftToRight);
  setLocale(QLocale::c());
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  setCalendarPopup(true);
  // Only the field is plain and left to right; its calendar, a window of
  // its own, speaks the sheet's language.
  if (QCalendarWidget* calendar = calendarWidget()) localizeCalendar(*calendar, AppLocalizations::of(parent));
}

}  // namespace quorvi
