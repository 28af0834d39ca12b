#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/session_cycle_group_filter.h"
#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/groups/domain/student_group.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class AppButton;
class SessionCycleCubit;
class StudentsCubit;

/// A cycle group's billing: its settings card, every student's current
/// cycle with chips over the cycles' state, arrears, pay actions, the
/// students without a cycle and the activation of a prepaid plan.
class GroupBillingProgressCard final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// A new cycles state holder; the card owns and closes it.
    std::function<std::unique_ptr<SessionCycleCubit>()> makeCubit;
    /// Opens one cycle's payment sheet; true once a payment was recorded.
    std::function<QFuture<bool>(QWidget* context, const SessionCycleSummary& cycle, const QString& studentName)> pay;
    /// The yes-or-no question; ConfirmationDialog when empty.
    std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message)> confirm;
  };
  [[nodiscard]] static Dependencies containerDependencies();

  /// Student names come from `students` (borrowed, may be null): the
  /// roster the user may see.
  GroupBillingProgressCard(StudentGroup group, StudentsCubit* students, Dependencies deps = containerDependencies(),
                           QWidget* parent = nullptr);
  ~GroupBillingProgressCard() override;

  /// Loads again when the id changes.
  void setGroup(StudentGroup group);
  [[nodiscard]] const StudentGroup& group() const { return group_; }
  [[nodiscard]] SessionCycleCubit& cubit() const { return *cubit_; }

  [[nodiscard]] SessionCycleGroupFilter filter() const { return filter_; }
  void setFilter(SessionCycleGroupFilter filter);
  /// The summaries counted by the filter's chip.
  [[nodiscard]] int countFor(SessionCycleGroupFilter filter) const;
  void toggle(const QString& studentId);
  [[nodiscard]] bool isExpanded(const QString& studentId) const { return expanded_.contains(studentId); }
  /// The name shown for a student: the roster's, else the id.
  [[nodiscard]] QString studentName(const QString& studentId) const;
  /// Asks, then activates the group's plan.
  void activate();
  /// The activation question's message.
  [[nodiscard]] QString activationMessage() const;
  /// Opens the cycle's payment sheet; refreshes after a payment.
  void pay(const SessionCycleSummary& cycle, const QString& studentName);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QWidget* filterChips();
  [[nodiscard]] QWidget* studentTile(const SessionCycleSummary& summary);

  StudentGroup group_;
  StudentsCubit* students_ = nullptr;
  Dependencies deps_;
  std::unique_ptr<SessionCycleCubit> cubit_;
  SessionCycleGroupFilter filter_ = SessionCycleGroupFilter::all;
  QSet<QString> expanded_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  Subscription cycleChanges_;
  Subscription studentChanges_;
};

}  // namespace quorvi
