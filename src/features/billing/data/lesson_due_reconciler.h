#pragma once

#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/billing/domain/lesson_billing_impact.h"
#include "features/billing/domain/lesson_due_monthly_rules.h"
#include "features/finance/domain/entities/finance_enums.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppDatabase;
class BillingObligationFactory;
class FinanceRevisionService;
class MaintenanceCloudBackup;

/// The private lessons of a per-session student that can move to his
/// current price.
struct PrivateLessonRepricePlan {
  QStringList sessionIds;
  qint64 price = 0;
  QString currency = QStringLiteral("EGP");

  [[nodiscard]] int count() const { return static_cast<int>(sessionIds.size()); }
  friend bool operator==(const PrivateLessonRepricePlan&, const PrivateLessonRepricePlan&) = default;
};

/// What reconciling one student on one lesson would do; the preview reads
/// it, the reconcile carries it out.
struct LessonDueDecision {
  enum class Kind {
    /// Nothing is created or cancelled.
    none,
    /// The due must exist: created, restored or left as it is.
    ensure,
    /// The due lost its reason: invalidated, or held when remote and paid.
    cancel,
    /// A private month carried by the monthly plan: the due stays.
    keptByMonthlyPlan,
  };
  Kind kind = Kind::none;
  BillingMode mode = BillingMode::perSession;
  QString dueId;
  friend bool operator==(const LessonDueDecision&, const LessonDueDecision&) = default;
};

/// Brings the dues that depend on one lesson in line with it (per-lesson
/// dues, the month's due of a monthly plan), previews what a lesson change
/// would do to them, and moves a per-session student's lessons to his
/// current price. Session-cycle lessons are left to the cycle engine.
class LessonDueReconciler final {
public:
  struct Dependencies {
    AppDatabase* db = nullptr;
    FinanceRevisionService* finance = nullptr;
    MaintenanceCloudBackup* backup = nullptr;
    const BillingObligationFactory* factory = nullptr;
    LessonDueMonthlyRules* rules = nullptr;
    /// The cycle engine's step; true when it handled the lesson. None: no
    /// cycle step.
    std::function<bool(const QString& sessionId)> reconcileCycleSession;
    std::function<QDateTime()> clock;
  };

  explicit LessonDueReconciler(Dependencies deps);

  /// Reconciles every student of the lesson; errors reach the caller.
  void reconcileSession(const QString& sessionId, bool fromRemoteChange = false);

  /// What changing the lesson (or one attendee's status) would do to the
  /// dues, per currency, exactly as the reconcile of that change (from
  /// another device when `fromRemoteChange`) will do it; writes nothing.
  [[nodiscard]] LessonBillingImpact previewLessonChange(const QString& sessionId,
                                                        const std::optional<QString>& attendeeId = std::nullopt,
                                                        bool deleteLesson = false,
                                                        const std::optional<QString>& newStatus = std::nullopt,
                                                        bool fromRemoteChange = false);

  /// previewLessonChange as a function value, for the screens' confirmation.
  using PreviewLessonChange = std::function<LessonBillingImpact(
      const QString& sessionId, const std::optional<QString>& attendeeId, bool deleteLesson,
      const std::optional<QString>& newStatus)>;
  [[nodiscard]] PreviewLessonChange previewLessonChangeFunction();

  [[nodiscard]] PrivateLessonRepricePlan privateLessonRepricePlan(const QString& studentId);
  /// Re-prices the plan's lessons; returns the plan's count.
  int applyPrivateLessonReprice(const QString& studentId);

private:
  /// What reconciling the student on the lesson with `status` would do;
  /// the reconcile carries it out, the preview only reads it.
  [[nodiscard]] LessonDueDecision decide(const StudentData& student, const SessionData& session,
                                         const QString& status);

  /// The lesson's month as other lessons of a group show it, loaded once for
  /// all attendees: the students with month evidence, and whether the month
  /// has any other monthly lesson.
  struct GroupMonthEvidence {
    bool anyOtherLesson = false;
    QSet<QString> studentsWithEvidence;
  };

  void reconcileOne(const StudentData& student, const SessionData& session, const QString& status,
                    bool fromRemoteChange);
  [[nodiscard]] LessonBillingImpact previewFor(const StudentData& student, const SessionData& session,
                                               const QString& status, bool fromRemoteChange);
  [[nodiscard]] LessonBillingImpact impactOfInvalidating(const QString& dueId, bool fromRemoteChange);

  [[nodiscard]] bool ownerAllows(const StudentData& student, const SessionData& session);
  /// Whether a finance reset keeps the lesson's date out of the student's dues.
  [[nodiscard]] bool resetSuppresses(const StudentData& student, const SessionData& session);
  [[nodiscard]] bool hasOtherMonthlyEligibility(const QString& studentId, const SessionData& session);
  [[nodiscard]] const GroupMonthEvidence& groupMonthEvidence(const SessionData& session);
  [[nodiscard]] QString lessonBillingType(const StudentData& student, const SessionData& session);
  [[nodiscard]] std::optional<StudentGroupData> groupOf(const QString& groupId);
  [[nodiscard]] std::optional<SessionData> lesson(const QString& sessionId);
  [[nodiscard]] std::optional<StudentData> student(const QString& studentId);
  [[nodiscard]] QHash<QString, StudentData> students(const QSet<QString>& ids);
  [[nodiscard]] std::vector<GroupAttendanceData> attendanceOf(const QString& sessionId);

  /// The due of the lesson for an attended student at `amount` in
  /// `currency`, or none when the status is not attended.
  [[nodiscard]] std::optional<BillingObligationsCompanion> attendedSessionDue(const StudentData& student,
                                                                              const SessionData& session,
                                                                              qint64 amount, const QString& currency,
                                                                              const QString& status,
                                                                              const QString& dueId) const;
  void put(const BillingObligationsCompanion& due);
  void cancelInvalidObligation(const QString& dueId, const StudentData& student, const SessionData& session,
                               bool fromRemoteChange);
  void publish(const std::optional<QString>& studentId, const std::optional<QString>& groupId);

  /// Drops what one reconcile or preview loaded.
  void forgetLoaded();

  Dependencies deps_;
  /// Loaded once per reconcile or preview call.
  QHash<QString, std::optional<StudentGroupData>> groups_;
  QHash<QString, GroupMonthEvidence> groupMonths_;
  QHash<QString, bool> groupWindows_;
  std::optional<std::vector<FinanceResetMarkerRow>> resetMarkers_;
};

}  // namespace quorvi
