#pragma once

#include <QDate>

#include <functional>
#include <optional>

class QCalendarWidget;
class QWidget;

namespace quorvi {

class AppLocalizations;

/// Asks for a date between `first` and `last`, starting at `initial`;
/// `done` gets the picked date, or none when the picker was closed.
using DatePickerFn = std::function<void(QWidget* context, const QDate& initial, const QDate& first,
                                        const QDate& last, std::function<void(std::optional<QDate>)> done)>;

/// The date picker: a calendar in the app's dialog with Cancel and OK;
/// closing it any other way picks nothing. Days outside `first` … `last`
/// cannot be picked.
void showDatePicker(QWidget* context, const QDate& initial, const QDate& first, const QDate& last,
                    std::function<void(std::optional<QDate>)> done);

/// Gives a calendar the language of `l10n`: its month and day names and
/// digits, its direction, and no week numbers, as the date picker has them.
void localizeCalendar(QCalendarWidget& calendar, const AppLocalizations& l10n);

/// Names the calendar's month arrows (the toolkit leaves them nameless) in
/// the screen's language, as their tooltip and for a screen reader.
void nameCalendarNavigation(QCalendarWidget& calendar);

}  // namespace quorvi
