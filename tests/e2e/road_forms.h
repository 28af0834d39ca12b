#pragma once

// Answering the app's pickers and dropdowns as a person does: the time
// picker's fields and OK, the calendar's page keys, a day's click and OK,
// a dropdown's arrow keys. Shared by the steps that fill forms.

#include "road.h"

#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "features/students/presentation/pages/add_edit_student_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QSpinBox>
#include <QTableView>
#include <QTime>

#include <string>

#include <gtest/gtest.h>

namespace quorvi::e2e::forms {

/// The add-student form, opened from the students page of the sidebar;
/// null (with a failure) when it did not open.
inline AddEditStudentScreen* openAddStudentForm(Road& road) {
  if (!road.openFromSidebar(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students")))) {
    ADD_FAILURE() << "no students entry in the sidebar; " << describe(road);
    return nullptr;
  }
  auto* list = road.waitForLocation(QStringLiteral("/students")) ? road.waitShown<StudentsListScreen>() : nullptr;
  if (list == nullptr ||
      !road.waitUntil([&] { return list->addButton() && list->addButton()->isVisible(); }) ||
      !road.click(list->addButton()) || !road.waitForLocation(QStringLiteral("/students/add"))) {
    ADD_FAILURE() << "the add-student form did not open; " << describe(road);
    return nullptr;
  }
  auto* form = road.waitShown<AddEditStudentScreen>();
  road.settle();
  return form;
}

/// Types the time into the open time picker and confirms it.
inline void answerTimePicker(Road& road, QTime time) {
  TimePickerDialog* dialog = road.waitShown<TimePickerDialog>();
  ASSERT_NE(dialog, nullptr) << describe(road);
  road.settle();
  const bool twelve = dialog->pmButton() != nullptr;
  int hour = time.hour();
  if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
  road.type(dialog->hourField(), QString::number(hour));
  road.type(dialog->minuteField(), QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')));
  if (twelve) {
    ASSERT_TRUE(road.click(time.hour() >= 12 ? dialog->pmButton() : dialog->amButton()));
  }
  ASSERT_EQ(dialog->time(), time) << describe(road);
  ASSERT_TRUE(road.click(dialog->okButton())) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<TimePickerDialog>() == nullptr; }, 5000)) << describe(road);
}

/// Clicks the day's cell in the month the calendar shows.
inline void clickDay(Road& road, QCalendarWidget* calendar, QDate date) {
  auto* view = calendar->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(calendar->monthShown(), date.month()) << describe(road);
  // The day's cell: days of the months around show too, so an early day is
  // the first cell with its number and a late day the last.
  QAbstractItemModel* model = view->model();
  QModelIndex cell;
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex index = model->index(r, c);
      if (model->data(index, Qt::DisplayRole).toString() != QString::number(date.day())) continue;
      if (date.day() > 15 || !cell.isValid()) cell = index;
    }
  ASSERT_TRUE(cell.isValid()) << describe(road);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
  road.settle();
}

/// Pages the open calendar to the month of `date` with its keys, clicks the
/// day and presses the dialog's OK (`okText`).
inline void answerCalendar(Road& road, QDate date, const QString& okText) {
  QCalendarWidget* calendar = road.waitShown<QCalendarWidget>();
  ASSERT_NE(calendar, nullptr) << describe(road);
  road.settle();
  auto* view = calendar->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 24; ++i) {
    const QDate at = calendar->selectedDate();
    const int months = (date.year() - at.year()) * 12 + date.month() - at.month();
    if (months == 0) break;
    road.key(view, months < 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
  }
  ASSERT_EQ(calendar->monthShown(), date.month()) << describe(road);
  clickDay(road, calendar, date);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(calendar->selectedDate(), date) << describe(road);
  // The nearest OK around the calendar (its dialog's).
  QAbstractButton* ok = nullptr;
  for (QWidget* around = calendar->parentWidget(); around != nullptr && ok == nullptr; around = around->parentWidget())
    for (QAbstractButton* b : around->findChildren<QAbstractButton*>())
      if (b->isVisible() && b->text() == okText) ok = b;
  ASSERT_TRUE(road.click(ok)) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return road.shown<QCalendarWidget>() == nullptr; }, 5000)) << describe(road);
}

/// Picks the dropdown's item with the arrow keys, as the keyboard does
/// (each move is an activation, like a pick from the list).
inline void chooseInCombo(Road& road, QComboBox* box, int index) {
  ASSERT_NE(box, nullptr) << describe(road);
  ASSERT_TRUE(box->isVisible() && box->isEnabled()) << describe(road);
  box->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < box->count() + 2 && box->currentIndex() != index; ++i)
    road.key(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(box->currentIndex(), index) << describe(road);
}

// Rows as text, so a mismatch shows every value.
inline std::string rowsText(const QList<QVariantList>& rows) {
  QStringList out;
  for (const QVariantList& row : rows) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    out << cells.join(QStringLiteral(" | "));
  }
  return out.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e::forms
