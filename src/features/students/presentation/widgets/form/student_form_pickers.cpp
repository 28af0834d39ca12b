/*
 * Supplies the app's stock date and time pickers as plain callables, so a form can be given
 * another picker of the same signature.
 */
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_date_picker.h"

namespace quorvi {

StudentFormDatePicker defaultStudentFormDatePicker() { return showAgendaDatePicker; }

// The clock format is read each time the picker opens, not when this function is called.
StudentFormTimePicker defaultStudentFormTimePicker() {
  return [](QWidget* context, const QTime& initial, std::function<void(QTime)> done) {
    TimePickerDialog::open(context, initial, TimeSlotPicker::use24HourFormat(), std::move(done));
  };
}

}  // namespace quorvi
