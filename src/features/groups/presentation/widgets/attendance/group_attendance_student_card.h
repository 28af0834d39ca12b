#pragma once

#include "features/groups/domain/attendance/attendance_editor_lifecycle.h"
#include "features/groups/domain/attendance/group_attendance_entry.h"
#include "features/groups/domain/attendance/session_exam.h"
#include "features/students/domain/student.h"

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace quorvi {

struct AppColorScheme;
class AttendanceDraftTextField;
class GroupAttendanceFollowUp;
class StyledText;

/// The texts and colours the attendance card shows for its values.
struct GroupAttendanceCardText final {
  GroupAttendanceCardText() = delete;
  [[nodiscard]] static QString statusLabel(GroupAttendanceStatus status, bool english);
  /// The five-level label of the read-only card.
  [[nodiscard]] static QString performanceLabel(StudentPerformance performance, bool english);
  /// The status colour of the card: primary, error for absent, muted for excused.
  [[nodiscard]] static QColor statusColor(GroupAttendanceStatus status);
  /// Rating, recitation score and maximum, or "Recitation not recorded".
  [[nodiscard]] static QString evaluationText(const GroupAttendanceEntry& entry, bool english);
  /// Empty without a homework value, else " — " and its text.
  [[nodiscard]] static QString homeworkSuffix(const GroupAttendanceEntry& entry, bool english);
  [[nodiscard]] static QString examText(const GroupAttendanceEntry& entry, const SessionExam& exam, bool english);
  /// The first user-perceived character of the trimmed name, or "?".
  [[nodiscard]] static QString initialOf(const QString& name);
};

/// One line of card text, cut with an ellipsis, whose size is measured
/// only when its text or the theme changes: a list of sixty cards asks for
/// sizes at every relayout.
class AttendanceCardText final : public QWidget {
  Q_OBJECT
public:
  using FontFn = std::function<QFont()>;
  using ColorFn = std::function<QColor()>;
  AttendanceCardText(QString text, FontFn font, ColorFn color, QWidget* parent = nullptr);
  [[nodiscard]] const QString& text() const { return text_; }
  void setText(const QString& text);
  [[nodiscard]] QSize sizeHint() const override { return size_; }
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, size_.height()}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void measure();
  QString text_;
  FontFn font_;
  ColorFn color_;
  QFont shownFont_;
  QSize size_;
};

/// One segment of the card's choice controls: a button with its label
/// that paints itself filled (status) or tinted (rating) when selected.
class AttendanceChoiceSegment final : public QAbstractButton {
  Q_OBJECT
public:
  enum class Look { filled, tinted };
  AttendanceChoiceSegment(const QString& label, Look look, QWidget* parent = nullptr);
  /// `accent` is asked at each paint, so the look follows a theme switch.
  void setSelectedLook(bool selected, std::function<QColor(const AppColorScheme&)> accent);
  [[nodiscard]] bool isSelectedLook() const { return selected_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Look look_;
  bool selected_ = false;
  std::function<QColor(const AppColorScheme&)> accent_;
};

/// Present, Absent and (when late is allowed) Late side by side; a tap
/// reports its status, also when it is already selected. Excused has no
/// segment, so it shows none selected.
class GroupAttendanceStatusControl final : public QWidget {
  Q_OBJECT
public:
  GroupAttendanceStatusControl(std::function<void(GroupAttendanceStatus)> onChanged, QWidget* parent = nullptr);
  void setValue(GroupAttendanceStatus value, bool allowLate);
  [[nodiscard]] AttendanceChoiceSegment* segment(GroupAttendanceStatus status) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  std::function<void(GroupAttendanceStatus)> onChanged_;
  std::vector<std::pair<GroupAttendanceStatus, AttendanceChoiceSegment*>> segments_;
  GroupAttendanceStatus value_ = GroupAttendanceStatus::absent;
};

/// Excellent, Average and Weak; tapping the selected one clears the rating.
class GroupAttendanceRatingControl final : public QWidget {
  Q_OBJECT
public:
  GroupAttendanceRatingControl(std::function<void(std::optional<StudentPerformance>)> onChanged,
                               QWidget* parent = nullptr);
  void setValue(std::optional<StudentPerformance> value);
  [[nodiscard]] AttendanceChoiceSegment* segment(StudentPerformance performance) const;

private:
  std::function<void(std::optional<StudentPerformance>)> onChanged_;
  std::vector<std::pair<StudentPerformance, AttendanceChoiceSegment*>> segments_;
  std::optional<StudentPerformance> value_;
};

/// The homework toggle: a tap reports the negation of the value (none
/// counting as not done), so it never returns to "Not evaluated".
class AttendanceHomeworkControl final : public QAbstractButton {
  Q_OBJECT
public:
  AttendanceHomeworkControl(std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  void setValue(std::optional<bool> value);
  [[nodiscard]] QString shownText() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<void(bool)> onChanged_;
  std::optional<bool> value_;
};

/// The row that opens and closes a card's details.
class AttendanceExpandRow final : public QAbstractButton {
  Q_OBJECT
public:
  explicit AttendanceExpandRow(QWidget* parent = nullptr);
  void setState(bool expanded, bool hasExam);
  [[nodiscard]] QString title() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool expanded_ = false;
  bool hasExam_ = false;
};

/// The recitation and exam scores and the note of one student, made when
/// the details open and dropped when they close.
class GroupAttendanceStudentDetails final : public QWidget {
  Q_OBJECT
public:
  GroupAttendanceStudentDetails(const GroupAttendanceEntry& entry, std::function<void(const GroupAttendanceEntry&)> onChanged,
                                std::optional<int> groupRecitationMaxScore, const std::optional<SessionExam>& sessionExam,
                                QWidget* parent = nullptr);
  /// The entry a change of the card made, before the draft gives it back:
  /// the next edit here builds on it. The typed inputs keep their text.
  void followEntry(const GroupAttendanceEntry& entry);
  void setInputs(const GroupAttendanceEntry& entry, std::optional<int> groupRecitationMaxScore,
                 const std::optional<SessionExam>& sessionExam);

  [[nodiscard]] QLineEdit* recitationInput() const { return recitation_; }
  /// Null without an exam.
  [[nodiscard]] QLineEdit* examInput() const { return exam_; }
  [[nodiscard]] AttendanceDraftTextField* noteField() const { return note_; }

private:
  void recitationEdited(const QString& text);
  void examEdited(const QString& text);
  void refreshLabels();

  GroupAttendanceEntry entry_;
  std::function<void(const GroupAttendanceEntry&)> onChanged_;
  std::optional<int> groupMax_;
  std::optional<SessionExam> examValue_;
  QLineEdit* recitation_ = nullptr;
  StyledText* recitationMax_ = nullptr;
  QWidget* examRow_ = nullptr;
  QLineEdit* exam_ = nullptr;
  StyledText* examMax_ = nullptr;
  AttendanceDraftTextField* note_ = nullptr;
};

/// The editor's lifecycle as a small badge: saved, editing, or not recorded.
class GroupAttendanceStatusBadge final : public QWidget {
  Q_OBJECT
public:
  explicit GroupAttendanceStatusBadge(QWidget* parent = nullptr);
  void setLifecycle(AttendanceEditorLifecycle lifecycle);
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AttendanceEditorLifecycle lifecycle_ = AttendanceEditorLifecycle::loading;
};

/// What a student card shows; the card keeps only its open flag and the
/// texts being typed.
struct GroupAttendanceCardInputs {
  GroupAttendanceEntry entry;
  bool editable = false;
  std::optional<int> groupRecitationMaxScore;
  std::optional<SessionExam> sessionExam;
  bool allowLate = true;

  friend bool operator==(const GroupAttendanceCardInputs&, const GroupAttendanceCardInputs&) = default;
};

/// One roster student's attendance in the editor: the editable layout
/// (status, rating, homework, details with scores and note) or the
/// read-only summary. Every change goes to `onChanged` as a new entry.
/// Its object name is "attendance-card-<student id>".
class GroupAttendanceStudentCard final : public QFrame {
  Q_OBJECT
public:
  /// `followUp` may be null (no follow-up button).
  GroupAttendanceStudentCard(Student student, std::function<void(const GroupAttendanceEntry&)> onChanged,
                             bool initiallyExpanded, const GroupAttendanceFollowUp* followUp,
                             QWidget* parent = nullptr);

  void setInputs(const GroupAttendanceCardInputs& inputs);
  [[nodiscard]] const GroupAttendanceCardInputs& inputs() const { return inputs_; }
  [[nodiscard]] const Student& student() const { return student_; }
  [[nodiscard]] bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  /// The last change was not taken by the editor: the card goes back to
  /// `held` (the entry the editor holds; none: the entry before the change)
  /// and says so until the next change. Typed inputs keep their text.
  void refuseChange(const std::optional<GroupAttendanceEntry>& held);
  /// The shown note of a change not taken; empty when hidden.
  [[nodiscard]] QString refusedNoteText() const;

  // The parts, for tests and the page; null while not shown.
  [[nodiscard]] GroupAttendanceStatusControl* statusControl() const { return status_; }
  [[nodiscard]] GroupAttendanceRatingControl* ratingControl() const { return rating_; }
  [[nodiscard]] AttendanceHomeworkControl* homeworkControl() const { return homework_; }
  [[nodiscard]] AttendanceExpandRow* expandRow() const { return expandRow_; }
  [[nodiscard]] GroupAttendanceStudentDetails* details() const { return details_; }
  /// The visible notes: excused and legacy rating (empty when hidden).
  [[nodiscard]] QString excusedNoteText() const;
  [[nodiscard]] QString legacyRatingNoteText() const;
  /// The read-only lines as shown (empty in the editable layout).
  [[nodiscard]] QStringList readOnlyLines() const;
  [[nodiscard]] QString avatarText() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildEditable();
  void buildReadOnly();
  /// Shows the entry; `inputsToo` false leaves the typed inputs' text alone.
  void refresh(bool inputsToo = true);
  void change(const GroupAttendanceEntry& entry);

  Student student_;
  std::function<void(const GroupAttendanceEntry&)> onChanged_;
  const GroupAttendanceFollowUp* followUp_;
  GroupAttendanceCardInputs inputs_;
  GroupAttendanceEntry beforeChange_;
  bool expanded_;
  bool shown_ = false;

  QVBoxLayout* column_ = nullptr;
  QWidget* avatar_ = nullptr;
  AttendanceCardText* name_ = nullptr;
  QWidget* chip_ = nullptr;
  QWidget* editable_ = nullptr;
  QWidget* readOnly_ = nullptr;
  StyledText* statusLabel_ = nullptr;
  GroupAttendanceStatusControl* status_ = nullptr;
  StyledText* excusedNote_ = nullptr;
  StyledText* refusedNote_ = nullptr;
  StyledText* performanceLabel_ = nullptr;
  GroupAttendanceRatingControl* rating_ = nullptr;
  StyledText* legacyNote_ = nullptr;
  StyledText* homeworkLabel_ = nullptr;
  AttendanceHomeworkControl* homework_ = nullptr;
  AttendanceExpandRow* expandRow_ = nullptr;
  QPointer<GroupAttendanceStudentDetails> details_;
  QVBoxLayout* editableColumn_ = nullptr;
  AttendanceCardText* recitationLine_ = nullptr;
  AttendanceCardText* examLine_ = nullptr;
  StyledText* noteLine_ = nullptr;
};

}  // namespace quorvi
