#pragma once

#include "core/bloc/cubit.h"
#include "features/schedule/presentation/views/weekly_slot_rows.h"
#include "features/schedule/presentation/widgets/weekly/weekly_view_mode_switch.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;

class QuorviGuideTabMarker;
class RecurringSessionConflictChecker;
class StyledText;
class WeeklyScheduleByClass;
class WeeklyScheduleCubit;
class WeeklyScheduleDayCard;
class WeeklyScheduleGrid;
class WeeklyWeekStrip;

/// The summary over the weekly timetable: how many slots on how many days.
class WeeklyScheduleOverview final : public QWidget {
  Q_OBJECT
public:
  WeeklyScheduleOverview(int slotCount, int dayCount, QWidget* parent = nullptr);
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
};

/// The recurring weekly timetable: the overview, the week strip, the mode
/// switch and the body of the mode (day cards, the week grid or the owners'
/// cards). Everything it shows comes from the three state holders it is
/// given; it keeps no copy of the timetable, and closes none of them.
class WeeklyScheduleView final : public QWidget {
  Q_OBJECT
public:
  /// Opens the add-slot sheet for a day, over the given view.
  using AddSheetOpener = std::function<void(QWidget* over, int dayOfWeek)>;

  WeeklyScheduleView(WeeklyScheduleCubit& weekly, Cubit<GroupsState>& groups, Cubit<StudentsState>& students,
                     QWidget* parent = nullptr);

  /// The mode every new view starts in: the one chosen last in this run.
  [[nodiscard]] static WeeklyScheduleViewMode lastMode();
  /// Back to the first mode of a run (tests only).
  static void resetLastMode();

  [[nodiscard]] WeeklyScheduleViewMode mode() const { return mode_; }
  /// As the mode switch does: this view's mode and the last mode.
  void chooseMode(WeeklyScheduleViewMode mode);

  /// Today, for the Today marks; the system clock unless set.
  void setClock(std::function<QDateTime()> clock);
  /// The checker the add-slot sheet asks about stored lessons; without one
  /// the day cards' add buttons open nothing.
  void setConflictChecker(std::shared_ptr<const RecurringSessionConflictChecker> checker) {
    conflicts_ = std::move(checker);
  }
  /// Replaces the add-slot sheet (tests).
  void setAddSheetOpener(AddSheetOpener opener) { openAddSheet_ = std::move(opener); }

  /// Asks before removing the slot; a yes while the view is shown removes it.
  void confirmRemove(const QString& slotId);

  // What is on screen; null (or empty) while not shown.
  [[nodiscard]] QWidget* loadingIndicator() const { return loading_; }
  [[nodiscard]] WeeklyScheduleOverview* overview() const { return overview_; }
  [[nodiscard]] WeeklyWeekStrip* weekStrip() const;
  [[nodiscard]] WeeklyViewModeSwitch* modeSwitch() const { return switch_; }
  [[nodiscard]] QuorviGuideTabMarker* guideMarker() const;
  [[nodiscard]] std::vector<WeeklyScheduleDayCard*> dayCards() const;
  [[nodiscard]] WeeklyScheduleGrid* grid() const;
  [[nodiscard]] WeeklyScheduleByClass* byClass() const;
  [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }

  /// The mode labels, in mode order.
  [[nodiscard]] QStringList modeLabels() const;
  /// The labels of the three views in `l10n`'s language.
  [[nodiscard]] static QStringList modeLabels(const AppLocalizations& l10n);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  /// rebuild() on the next turn of the event loop, once however often asked.
  void queueRebuild();
  [[nodiscard]] QWidget* buildContent(const std::vector<RecurringScheduleData>& slots);
  void fillBody(const std::vector<RecurringScheduleData>& slots, const std::vector<WeeklySlotRow>& rows,
                const QStringList& dayNames, int today);

  WeeklyScheduleCubit& weekly_;
  Cubit<GroupsState>& groups_;
  Cubit<StudentsState>& students_;
  WeeklyScheduleViewMode mode_;
  std::function<QDateTime()> clock_;
  AddSheetOpener openAddSheet_;
  std::shared_ptr<const RecurringSessionConflictChecker> conflicts_;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> loading_;
  QPointer<WeeklyScheduleOverview> overview_;
  QPointer<WeeklyWeekStrip> strip_;
  QPointer<WeeklyViewModeSwitch> switch_;
  QPointer<QuorviGuideTabMarker> marker_;
  QPointer<QWidget> inner_;
  QPointer<QWidget> body_;
  QPointer<WeeklyScheduleGrid> grid_;
  QPointer<WeeklyScheduleByClass> byClass_;
  std::vector<QPointer<WeeklyScheduleDayCard>> dayCards_;
  bool rebuildQueued_ = false;
};

}  // namespace quorvi
