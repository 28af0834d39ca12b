#pragma once

#include "core/database/tables/scheduling_tables.h"
#include "core/error/result.h"
#include "features/groups/domain/attendance/group_quick_attendance_mark.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_parts.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppBottomSheet;

/// What the quick sheet calls; the account's are built over its data-access
/// objects by the feature's recipe (groupQuickAttendanceServicesFromContainer).
struct GroupQuickAttendanceSheetServices {
  /// None when the account may record attendance, else the permission failure.
  std::function<std::optional<Failure>()> permissionRefusal;
  /// The group's latest started, recordable lesson; throws on a read error.
  std::function<std::optional<SessionData>(const QString& groupId)> targetLesson;
  /// The selected student's earlier status in the target lesson (none
  /// without a lesson or a live row).
  std::function<QFuture<std::optional<QString>>(const QString& groupId, const QString& studentId)> earlierStatus;
  /// The whole mark with its follow-ups.
  std::function<Result<Unit>(const GroupQuickAttendanceMark& mark)> mark;
  /// Whether the mark may go ahead given its effect on dues.
  std::function<QFuture<bool>(QWidget* context, const QString& status, const QString& sessionId,
                              const QString& studentId)>
      confirm;
  /// Opens the students scanner and tells the scanned text (none when left).
  std::function<void(std::function<void(std::optional<QString>)> onCode)> scan;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

/// Opens the quick attendance sheet of a group.
class GroupQuickAttendanceBottomSheet final {
public:
  GroupQuickAttendanceBottomSheet() = delete;

  /// `onClosed` is told when the sheet closes (the opener refreshes).
  static AppBottomSheet* show(QWidget* context, const StudentGroup& group, std::vector<Student> students,
                              GroupQuickAttendanceSheetServices services, std::function<void()> onClosed = {});
};

/// The sheet's body: one student at a time, found by name or scanned code,
/// marked into the group's latest started lesson. Its state lives only as
/// long as the sheet.
class GroupQuickAttendanceBottomSheetView final : public QWidget {
  Q_OBJECT
public:
  GroupQuickAttendanceBottomSheetView(StudentGroup group, std::vector<Student> students,
                                      GroupQuickAttendanceSheetServices services, QWidget* parent = nullptr);
  ~GroupQuickAttendanceBottomSheetView() override;

  void onSearchChanged(const QString& text);
  void startBarcodeScan();
  /// A scanned text: trimmed, matched by code, phone or id.
  void handleScannedCode(const std::optional<QString>& code);
  void selectStudent(const Student& student);
  void clearSelection();
  void markAttendance(const QString& status, std::optional<int> rating, std::optional<bool> homeworkDone);

  [[nodiscard]] const std::vector<Student>& searchResults() const { return results_; }
  [[nodiscard]] const std::optional<Student>& selectedStudent() const { return selected_; }
  [[nodiscard]] const std::optional<QString>& earlierStatus() const { return earlier_; }
  [[nodiscard]] bool isCheckingStatus() const { return checking_; }
  [[nodiscard]] bool isMarking() const { return marking_; }
  [[nodiscard]] const std::vector<GroupQuickAttendanceHistoryEntry>& history() const { return history_; }

  [[nodiscard]] GroupQuickAttendanceSearchField* searchField() const { return search_; }
  [[nodiscard]] GroupQuickAttendanceSearchResults* resultsList() const { return resultsList_; }
  [[nodiscard]] GroupQuickAttendanceSelectedStudentCard* card() const { return card_; }
  [[nodiscard]] QLabel* historyTitle() const { return historyTitle_; }
  [[nodiscard]] GroupQuickAttendanceHistoryList* historyList() const { return historyList_; }

  /// The students of `students` whose lower-cased name holds the lower-cased
  /// text, in input order; none for an empty text.
  [[nodiscard]] static std::vector<Student> matching(const std::vector<Student>& students, const QString& text);
  /// The first student whose code, phone or id equals the trimmed text.
  [[nodiscard]] static std::optional<Student> scanned(const std::vector<Student>& students, const QString& text);

private:
  void showResults();
  void showSelection();
  void showHistory();
  void refreshCard();
  void finishMark(const QString& status, std::optional<int> rating, std::optional<bool> homeworkDone,
                  const Student& student, const SessionData& lesson);
  void failMark(const QString& error);
  void endMarking();

  StudentGroup group_;
  std::vector<Student> students_;
  GroupQuickAttendanceSheetServices services_;
  std::vector<Student> results_;
  std::optional<Student> selected_;
  std::optional<QString> earlier_;
  bool checking_ = false;
  bool marking_ = false;
  /// Raised at every selection change; a lookup of an older one is dropped.
  quint64 selection_ = 0;
  std::vector<GroupQuickAttendanceHistoryEntry> history_;

  GroupQuickAttendanceSearchField* search_ = nullptr;
  QVBoxLayout* resultsSlot_ = nullptr;
  QPointer<GroupQuickAttendanceSearchResults> resultsList_;
  QVBoxLayout* cardSlot_ = nullptr;
  QPointer<GroupQuickAttendanceSelectedStudentCard> card_;
  QLabel* historyTitle_ = nullptr;
  QVBoxLayout* historySlot_ = nullptr;
  QPointer<GroupQuickAttendanceHistoryList> historyList_;
};

}  // namespace quorvi
