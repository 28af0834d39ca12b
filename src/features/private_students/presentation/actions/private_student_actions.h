#pragma once

#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/private_students/presentation/lesson_actions.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringView>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

class StudentFinanceCubit;
class WorkspaceSessionService;

struct SessionCycleSummary;

/// The actions behind the buttons of the private student's workspace: each
/// opens a page or a sheet for one student and, where a result matters,
/// answers whether something changed.
class PrivateStudentActions final {
public:
  using Push = std::function<void(const QString& to, std::any extra, std::function<void(const std::any&)> onResult)>;

  struct Dependencies {
    std::function<QFuture<bool>(QWidget* context, const SessionCycleSummary& cycle, const QString& title)> payCycle;
    std::function<QFuture<bool>(QWidget* context, RecordPaymentSheet::Inputs inputs)> recordPayment;
    /// Reloads the workspace's finance silently.
    std::function<void(const QString& studentId)> reloadFinance;
    std::function<void(QWidget* context, const QString& message)> showSuccess;

    /// Pushes a route; `onResult` gets what the page hands back on closing.
    Push push;
    /// The private lesson's attendance and follow-up editor.
    LessonEditorOpener openEditor;
    /// Whether the member may edit students now; empty allows.
    std::function<bool()> mayEditStudents;
    /// The student's ID card in a sheet.
    std::function<void(QWidget* context, const Student& student)> showStudentCard;
    /// The add-due sheet for the student; true after a save.
    std::function<QFuture<bool>(QWidget* context, const Student& student)> addAdditionalDue;
    /// The private exam sheet for a new exam.
    std::function<void(QWidget* context, const Student& student)> addExam;
    /// The last report period used, none when unknown.
    std::function<std::optional<ParentReportPeriodType>()> lastReportPeriod;
    std::function<QFuture<std::optional<ParentReportPeriodType>>(QWidget* context, ParentReportPeriodType initial)>
        pickReportPeriod;
    std::function<void(QWidget* context, const Student& student, ParentReportPeriodType period)> openFastSend;
    std::function<void(QWidget* context, const Student& student, ParentReportPeriodType period)> sharePdf;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    /// `finance`: the page's finance state holder (borrowed), reloaded after a write.
    [[nodiscard]] static Dependencies fromContainer(StudentFinanceCubit* finance = nullptr);
  };

  explicit PrivateStudentActions(Dependencies deps) : deps_(std::move(deps)) {}

  [[nodiscard]] const Dependencies& dependencies() const { return deps_; }
  /// Whether a member may edit students: no refusal of the workspace gate
  /// for that right. An unresolved membership last known as an assistant
  /// may not; no gate at all is a teacher working alone.
  [[nodiscard]] static bool mayEditStudents(const WorkspaceSessionService* session);
  [[nodiscard]] bool mayEditStudents() const { return !deps_.mayEditStudents || deps_.mayEditStudents(); }

  /// Opens the WhatsApp chat of the phone's digits ("2" before a national
  /// "01" mobile); a phone without a digit opens nothing. Failures are only
  /// logged.
  static void whatsapp(QStringView phone);
  /// Opens the phone's "tel:" link in its canonical form; a phone without a
  /// digit opens nothing. Failures are only logged.
  static void call(QStringView phone);

  /// Once the lesson has started (60 minutes when no duration is stored).
  [[nodiscard]] static bool canRecordAttendance(const std::optional<Session>& lesson, const QDateTime& now);
  [[nodiscard]] bool canRecordAttendance(const std::optional<Session>& lesson) const {
    return canRecordAttendance(lesson, deps_.clock ? deps_.clock() : QDateTime::currentDateTime());
  }
  /// Opens the private lesson's editor; answers true once it is closed.
  void recordAttendance(QWidget* context, const Student& student, const Session& lesson,
                        std::function<void(bool)> done) const;
  /// The student form in edit mode; true when it closed after a save.
  void editStudent(QWidget* context, const Student& student, std::function<void(bool)> done) const;
  /// The add-lesson form for the student; true when it closed after a save.
  void addSession(QWidget* context, const Student& student, std::function<void(bool)> done) const;
  void addAdditionalDue(QWidget* context, const Student& student, std::function<void(bool)> done) const;
  /// The student's full file.
  void openProfile(const Student& student) const;
  void createCertificate(const Student& student) const;
  void showStudentCard(QWidget* context, const Student& student) const;
  void addExam(QWidget* context, const Student& student) const;
  /// Asks the report period, then opens the report's preview to send.
  void sendParentReport(QWidget* context, const Student& student) const;
  /// Asks the report period, then shares the report as a PDF.
  void sharePdfReport(QWidget* context, const Student& student) const;

  /// "/students/<id>", the id percent-encoded as one path segment.
  [[nodiscard]] static QString profileLocation(const QString& studentId);

  /// A private due with an amount to pay, or, on the cycle plan, a current
  /// cycle that can be paid now or in advance.
  [[nodiscard]] static bool canRecordPayment(const Student& student, const StudentFinanceLoaded& finance);
  /// Due, not cancelled, something outstanding.
  [[nodiscard]] static bool cycleCanBePaidNow(const SessionCycleSummary& cycle);
  /// A postpaid cycle still running, not cancelled, something outstanding.
  [[nodiscard]] static bool cycleCanBePaidInAdvance(const SessionCycleSummary& cycle);

  /// Opens the cycle's payment sheet or the general one; on a save reloads
  /// the finance, shows the notice and answers true. `done` gets the answer.
  void recordPayment(QWidget* context, const QHash<QString, QString>& groupNames, const StudentFinanceLoaded& finance,
                     const Student& student, std::function<void(bool)> done);

private:
  void pickReportPeriod(QWidget* context, std::function<void(ParentReportPeriodType)> picked) const;

  Dependencies deps_;
};

}  // namespace quorvi
