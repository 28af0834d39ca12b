#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/attendance/presentation/bloc/attendance_scan_state.h"
#include "features/attendance/presentation/bloc/barcode_scan_guard.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace quorvi {

class RecordAttendanceUseCase;
class RecordSessionHomeworkUseCase;
class ResolveAttendanceScanUseCase;
class ScanBarcodeUseCase;

/// Runs one quick-attendance screen: a scanned code or a picked student in;
/// the student, today's lesson resolution, this month's payment indicator
/// and the outcome of the mark out, with the last five students marked.
/// The busy flag drops scans, picks and marks while one is running.
class AttendanceScanCubit final : public SafeEmitMixin<Cubit<AttendanceScanState>> {
public:
  static constexpr int kMaxRecentScans = 5;

  struct Dependencies {
    std::shared_ptr<ScanBarcodeUseCase> scanBarcode;
    std::shared_ptr<ResolveAttendanceScanUseCase> resolveScan;
    std::shared_ptr<RecordAttendanceUseCase> recordAttendance;
    std::shared_ptr<RecordSessionHomeworkUseCase> recordHomework;
    /// This month's figures of a student; a failure shows no indicator.
    std::function<Result<std::optional<StudentFinanceIndicator>>(const QString& studentId)> financeIndicator;
    /// Told of every successful mark (the app-rating prompt); may be empty.
    std::function<void()> recordMeaningfulAction;
    /// Local time, for the guard and the recent scans.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit AttendanceScanCubit(Dependencies dependencies);

  /// Looks the trimmed code up and resolves the student. Returns false when
  /// the code was not taken (empty, busy, or read again within 4 seconds),
  /// so a camera can accept codes again.
  bool scanStudentBarcode(const QString& code);
  /// Resolves a student found by name or phone; ignored while busy.
  void selectStudent(const Student& student);
  /// Makes that lesson the selected one; only while resolved.
  void selectSession(const AttendanceScanSession& session);
  /// Records "attended" for the lesson; only while resolved, not busy, and
  /// for an active, multiple-active or ended-today resolution.
  void markPresent(const AttendanceScanSession& session);
  /// Saves the homework status of the current student and lesson; true on
  /// success. The saved value is shown only while the state still names the
  /// same student and lesson.
  bool setHomeworkStatus(HomeworkStatus status);
  /// Clears the busy flag and returns to Ready; the recent scans stay.
  void reset();

  [[nodiscard]] bool isBusy() const { return busy_; }
  /// The mark the last scan of this code recorded, for a card read again
  /// that the guard dropped: the screen tells who is already recorded and
  /// when, instead of staying silent.
  [[nodiscard]] std::optional<AttendanceRecentScan> alreadyRecordedFor(const QString& code) const;
  [[nodiscard]] const AttendanceRecentScans& recentScans() const { return recentScans_; }

private:
  void resolveStudent(const Student& student);
  /// Clears busy, then emits the outcome.
  void finish(AttendanceScanState outcome);
  [[nodiscard]] std::optional<StudentFinanceIndicator> loadIndicator(const QString& studentId) const;

  Dependencies deps_;
  BarcodeScanGuard guard_;
  AttendanceRecentScans recentScans_;
  /// The code of the scan being resolved; empty for a picked student.
  QString scannedCode_;
  std::optional<std::pair<QString, AttendanceRecentScan>> markedByCode_;
  bool busy_ = false;
};

}  // namespace quorvi
