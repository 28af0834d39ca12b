#pragma once

// Offered for reuse by other features.

#include "core/database/tables/scheduling_tables.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

/// The weekly class times of one group, one card each with its day, start
/// time and duration, and a delete button that asks first. Deleting also
/// removes the schedule's future lessons that were not held and their
/// reminders. The host gives a new list when the schedules may have
/// changed; the list reads once.
class GroupSchedulesList final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The group's schedules that are not deleted; may throw.
    std::function<std::vector<RecurringScheduleData>(const QString& groupId)> read;
    /// Deletes one schedule with its future lessons (queued for sync) and
    /// their reminders; may throw. The host wires it to the schedule
    /// services, which this layer does not reach.
    std::function<void(const QString& scheduleId)> remove;
    /// Asks before a deletion; by default the confirmation dialog.
    std::function<void(QWidget* context, std::function<void(bool)> answer)> confirm;
  };

  GroupSchedulesList(QString groupId, std::function<void()> onDeleted, Dependencies deps, QWidget* parent = nullptr);

  enum class Phase { loading, empty, failed, listed };
  [[nodiscard]] Phase phase() const { return phase_; }
  [[nodiscard]] const std::vector<RecurringScheduleData>& schedules() const { return schedules_; }
  /// The start time a row shows: the locale's hour and minute, or the text
  /// as stored when it does not read as "HH:mm[:ss]".
  [[nodiscard]] static QString startTimeLabel(QStringView languageCode, const QString& startTime);

  /// Reads the schedules again (the error view's retry).
  void reload();
  /// Asks, then deletes the schedule.
  void deleteSchedule(const QString& scheduleId);

protected:
  void changeEvent(QEvent* event) override;

private:
  void show(Phase phase);

  QString groupId_;
  std::function<void()> onDeleted_;
  Dependencies deps_;
  Phase phase_ = Phase::loading;
  QString error_;
  std::vector<RecurringScheduleData> schedules_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi
