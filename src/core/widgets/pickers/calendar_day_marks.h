#pragma once

class QCalendarWidget;

namespace quorvi {

/// Marks the days of `calendar` as the app's calendars show them: the
/// weekend of the calendar's own locale (the toolkit marks Saturday and
/// Sunday whatever the locale), and every day outside its date range in
/// the disabled look, since the toolkit draws a day it refuses like one it
/// takes. The marks are brought up to date whenever the month is painted,
/// so a new theme, locale or date range shows at once. Once per calendar;
/// a later call does nothing.
void markCalendarDays(QCalendarWidget& calendar);

}  // namespace quorvi
