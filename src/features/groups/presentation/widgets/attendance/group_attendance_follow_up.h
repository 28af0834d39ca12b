#pragma once

#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/groups/domain/attendance/group_attendance_entry.h"
#include "features/parent_reports/domain/parent_daily_report_fact_overrides.h"

#include <QAbstractButton>
#include <QString>

#include <functional>
#include <memory>

namespace quorvi {

class DailyParentReportLauncher;
struct GroupAttendanceEditorState;

/// The draft values a parent report states instead of the stored follow-up:
/// status, rating, homework, recitation and note (never the exam).
[[nodiscard]] ParentDailyReportFactOverrides attendanceParentReportOverrides(const GroupAttendanceEntry& entry);

/// Where the follow-up buttons send to. Either service may be missing (the
/// daily follow-up and parent reports are not installed): a press then ends
/// in the send error.
struct GroupAttendanceFollowUpServices {
  std::shared_ptr<DailyFollowUpReportService> reports;
  std::shared_ptr<DailyParentReportLauncher> launcher;
  /// Opens a location ("/students/<id>").
  std::function<void(const QString& location)> open;

  /// The services registered in the account scope, when there are.
  [[nodiscard]] static GroupAttendanceFollowUpServices fromContainer(std::function<void(const QString&)> open);
};

/// What the group and student follow-up buttons of one attendance page
/// share: the services and the editor state read at the moment of use.
class GroupAttendanceFollowUp final {
public:
  GroupAttendanceFollowUp(GroupAttendanceFollowUpServices services,
                          std::function<const GroupAttendanceEditorState&()> state);

  /// The report data of the editor's lesson; none without a lesson, a
  /// service or on any error.
  [[nodiscard]] std::optional<DailyGroupReportData> buildGroupReport() const;
  [[nodiscard]] std::optional<DailyStudentReportData> buildStudentReport(const QString& studentId) const;
  /// The checks after the report data was built, then the launcher;
  /// `context` is the pressed button.
  void finishGroup(QWidget* context, const std::optional<DailyGroupReportData>& report) const;
  void finishStudent(QWidget* context, const QString& studentId,
                     const std::optional<DailyStudentReportData>& report) const;

  /// The one error of both buttons.
  [[nodiscard]] static QString sendErrorText(bool english);

private:
  GroupAttendanceFollowUpServices services_;
  std::function<const GroupAttendanceEditorState&()> state_;
};

/// The round WhatsApp button of the lesson header that sends the group's
/// follow-up; disabled with a spinner while the report data is built.
class GroupAttendanceGroupSendButton final : public QAbstractButton {
  Q_OBJECT
public:
  GroupAttendanceGroupSendButton(const GroupAttendanceFollowUp& followUp, QWidget* parent = nullptr);
  [[nodiscard]] bool isSending() const { return sending_; }
  [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  const GroupAttendanceFollowUp& followUp_;
  bool sending_ = false;
};

/// The compact "Send follow-up" button of a student card.
class GroupAttendanceQuickSendButton final : public QAbstractButton {
  Q_OBJECT
public:
  GroupAttendanceQuickSendButton(const GroupAttendanceFollowUp& followUp, QString studentId,
                                 QWidget* parent = nullptr);
  [[nodiscard]] bool isSending() const { return sending_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  const GroupAttendanceFollowUp& followUp_;
  QString studentId_;
  QSize size_;
  bool sending_ = false;
};

}  // namespace quorvi
