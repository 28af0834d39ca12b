#pragma once

#include "features/schedule/domain/entities/private_schedule_draft.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace quorvi {

/// One weekly lesson time: the day, the start time, the duration and a
/// remove button. It reports the changed lesson time (keeping its id) or
/// the removal; it does not validate.
class PrivateScheduleSlotCard final : public QWidget {
  Q_OBJECT
public:
  PrivateScheduleSlotCard(int index, PrivateScheduleDraft draft,
                          StudentFormTimePicker pickTime = defaultStudentFormTimePicker(),
                          QWidget* parent = nullptr);

  void setDraft(const PrivateScheduleDraft& draft);
  [[nodiscard]] const PrivateScheduleDraft& draft() const { return draft_; }
  [[nodiscard]] int index() const { return index_; }

  /// The durations offered, in minutes.
  [[nodiscard]] static const std::vector<int>& durations();
  /// `startTime` in the language's time format (hour and minute 0 when
  /// unreadable).
  [[nodiscard]] static QString localizedTime(const QString& startTime);
  /// The stored form of a picked time: "HH:mm:00".
  [[nodiscard]] static QString storedTime(const QTime& time);

  [[nodiscard]] QComboBox* dayBox() const { return day_; }
  [[nodiscard]] QAbstractButton* timeButton() const { return time_; }
  [[nodiscard]] QComboBox* durationBox() const { return duration_; }
  [[nodiscard]] QAbstractButton* removeButton() const { return remove_; }
  /// Opens the time picker as a tap on the time does.
  void pickTime();

Q_SIGNALS:
  void draftChanged(const PrivateScheduleDraft& draft);
  void removeRequested();

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();

  int index_;
  PrivateScheduleDraft draft_;
  StudentFormTimePicker pickTime_;
  QLabel* dayLabel_ = nullptr;
  QComboBox* day_ = nullptr;
  QAbstractButton* time_ = nullptr;
  QLabel* durationLabel_ = nullptr;
  QComboBox* duration_ = nullptr;
  QAbstractButton* remove_ = nullptr;
};

/// The weekly private lesson times held by the schedule setup: a card per
/// time, or a note when there is none, and the add button. Requests are
/// reported for the screen to pass to the setup state holder, which sends
/// the new list back through `setSchedules`.
class PrivateStudentScheduleSection final : public QWidget {
  Q_OBJECT
public:
  PrivateStudentScheduleSection(std::vector<PrivateScheduleDraft> schedules, bool isLoading,
                                StudentFormTimePicker pickTime = defaultStudentFormTimePicker(),
                                QWidget* parent = nullptr);

  void setSchedules(const std::vector<PrivateScheduleDraft>& schedules, bool isLoading);
  [[nodiscard]] const std::vector<PrivateScheduleDraft>& schedules() const { return schedules_; }
  [[nodiscard]] bool isLoading() const { return loading_; }

  [[nodiscard]] QList<PrivateScheduleSlotCard*> cards() const;
  [[nodiscard]] QAbstractButton* addButton() const { return add_; }
  /// Null unless there is no time and nothing loads.
  [[nodiscard]] QLabel* emptyNote() const;
  /// Null unless loading.
  [[nodiscard]] QWidget* progress() const;

Q_SIGNALS:
  void addRequested();
  void updateRequested(int index, const PrivateScheduleDraft& draft);
  void removeRequested(int index);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  std::vector<PrivateScheduleDraft> schedules_;
  bool loading_;
  StudentFormTimePicker pickTime_;
  QVBoxLayout* list_ = nullptr;
  QAbstractButton* add_ = nullptr;
};

}  // namespace quorvi
