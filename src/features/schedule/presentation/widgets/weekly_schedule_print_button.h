#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/schedule/domain/entities/weekly_schedule_print_data.h"
#include "features/schedule/presentation/bloc/weekly_schedule_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace quorvi {

class AppIconButton;
class AppLocalizations;
class CircularSpinner;
class PrintWeeklySchedule;

/// The weekly timetable's print action: enabled while there are slots and
/// both owner lists are loaded; builds the week's print data from the
/// loaded slots and reports the print's outcome in a snack bar. While the
/// print runs it shows a small spinner and cannot be pressed again.
class WeeklySchedulePrintButton final : public QWidget {
  Q_OBJECT
public:
  /// The state holders of the page around it (not owned) and the container's
  /// print use case.
  struct Dependencies {
    Cubit<WeeklyScheduleState>* weekly = nullptr;
    Cubit<GroupsState>* groups = nullptr;
    Cubit<StudentsState>* students = nullptr;
    std::shared_ptr<PrintWeeklySchedule> print;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit WeeklySchedulePrintButton(Dependencies deps, QWidget* parent = nullptr);

  [[nodiscard]] AppIconButton* button() const { return button_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] bool canPrint() const;

  /// The print data of these slots in the texts' language.
  [[nodiscard]] static WeeklySchedulePrintData buildPrintData(const std::vector<RecurringScheduleData>& schedules,
                                                              const GroupsState& groups,
                                                              const StudentsState& students,
                                                              const AppLocalizations& texts, const QDateTime& now,
                                                              bool rightToLeft);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();
  void print();
  void setBusy(bool busy);

  Dependencies deps_;
  AppIconButton* button_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  bool busy_ = false;
};

}  // namespace quorvi
