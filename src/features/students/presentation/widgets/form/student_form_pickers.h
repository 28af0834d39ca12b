#pragma once

// Offered for reuse by other features.

#include <QDate>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

/// Asks for a date between `first` and `last`, starting at `initial`;
/// `done` gets the picked date, or none when the picker was closed.
using StudentFormDatePicker = std::function<void(QWidget* context, const QDate& initial, const QDate& first,
                                                 const QDate& last, std::function<void(std::optional<QDate>)> done)>;
/// Asks for a time in keyboard entry, starting at `initial`; `done` runs
/// only when a time was chosen.
using StudentFormTimePicker = std::function<void(QWidget* context, const QTime& initial,
                                                 std::function<void(QTime)> done)>;

/// The app's calendar dialog.
[[nodiscard]] StudentFormDatePicker defaultStudentFormDatePicker();
/// The app's time picker dialog, on the platform's clock format.
[[nodiscard]] StudentFormTimePicker defaultStudentFormTimePicker();

/// The current date and time; the sections reduce it to today.
using StudentFormClock = std::function<QDateTime()>;

}  // namespace quorvi
