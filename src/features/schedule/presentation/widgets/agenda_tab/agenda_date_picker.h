#pragma once

// Offered for reuse by other features.

#include "core/widgets/pickers/date_picker.h"

namespace quorvi {

/// The agenda's date picker: the shared one unless a test gives its own.
using AgendaDatePicker = DatePickerFn;

inline void showAgendaDatePicker(QWidget* context, const QDate& initial, const QDate& first, const QDate& last,
                                 std::function<void(std::optional<QDate>)> done) {
  showDatePicker(context, initial, first, last, std::move(done));
}

}  // namespace quorvi
