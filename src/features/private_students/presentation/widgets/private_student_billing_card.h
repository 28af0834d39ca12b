#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/session_cycle_summary.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace quorvi {

class AppButton;
class FinanceRevisionService;
class SessionCycleCubit;
class WorkspaceSessionService;

/// The session-cycle plan of one private student: the current cycle, the
/// earlier cycles that still owe money, the activation of a prepaid plan
/// that has none yet and the payment of a cycle. Takes no room for a
/// student on another plan, and holds no cycles state holder then.
class PrivateStudentBillingCard final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// A new cycles state holder; the card owns and closes it.
    std::function<std::unique_ptr<SessionCycleCubit>()> makeCubit;
    /// Opens one cycle's payment sheet; true once a payment was recorded.
    std::function<QFuture<bool>(QWidget* context, const SessionCycleSummary& cycle, const QString& studentName)> pay;
    /// The yes-or-no question.
    std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message)> confirm;
    /// The write gate of activations; none refuses.
    const WorkspaceSessionService* session = nullptr;
    std::function<void(QWidget* context, const QString& message)> showSuccess;
    std::function<void(QWidget* context, const QString& message)> showError;
    /// The finance change feed; a change of the student (a payment made
    /// anywhere) reads the cycles again. Null follows nothing.
    FinanceRevisionService* financeChanges = nullptr;
    [[nodiscard]] static Dependencies fromContainer();
  };

  PrivateStudentBillingCard(Student student, Dependencies deps, QWidget* parent = nullptr);
  ~PrivateStudentBillingCard() override;

  /// A student who moves to the session-cycle plan gets a state holder now;
  /// one who leaves it loses it; another student's id loads again.
  void setStudent(const Student& student);
  [[nodiscard]] const Student& student() const { return student_; }
  /// The student's lessons. The first ones are only kept; a change after
  /// them (a lesson recorded, moved or cancelled) reads the cycles again,
  /// since recording a lesson is what fills a cycle.
  void setLessons(const QList<Session>& lessons);

  /// Whether the student is on the session-cycle plan (the card shows).
  [[nodiscard]] bool isShown() const;
  /// Null for a student on another plan.
  [[nodiscard]] SessionCycleCubit* cubit() const { return cubit_.get(); }
  [[nodiscard]] bool isExpanded() const { return expanded_; }
  void toggleExpanded();

  /// Checks the right to write, asks, then activates the prepaid plan.
  void activate();
  [[nodiscard]] QString activationMessage() const;
  /// Opens the cycle's payment sheet; reloads and says so after a payment.
  void pay(const SessionCycleSummary& cycle);

  /// Null unless the activation button shows.
  [[nodiscard]] AppButton* activateButton() const;
  /// The texts of the message card shown, first and second; empty when none.
  [[nodiscard]] QStringList messageTexts() const { return message_; }
  /// The ids of the cycle cards shown, top to bottom.
  [[nodiscard]] QStringList cycleCardIds() const { return cycleCards_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void changeEvent(QEvent* event) override;

private:
  void ensureCubit();
  void dropCubit();
  void rebuild();
  [[nodiscard]] std::optional<QString> refusal() const;

  Student student_;
  Dependencies deps_;
  std::unique_ptr<SessionCycleCubit> cubit_;
  Subscription changes_;
  Subscription financeFeed_;
  bool refreshQueued_ = false;
  std::optional<QList<Session>> lessons_;
  bool expanded_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QStringList message_;
  QStringList cycleCards_;
};

}  // namespace quorvi
