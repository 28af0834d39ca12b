#pragma once

#include "features/groups/presentation/bloc/group_attendance_editor_state.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class AppEmptyState;
class AppSearchField;
class GroupAttendanceEditorCubit;
class GroupAttendanceFollowUp;
class GroupAttendanceGroupSendButton;
class GroupAttendanceStatusBadge;
class GroupAttendanceStudentCard;
class StyledText;

/// The lesson header: title, subject, date and time, the lifecycle badge,
/// the group follow-up button (group lessons) and an illustration.
class GroupAttendanceSessionHeader final : public QWidget {
  Q_OBJECT
public:
  GroupAttendanceSessionHeader(bool groupLesson, const GroupAttendanceFollowUp* followUp, QWidget* parent = nullptr);
  void setInputs(const QString& title, const GroupAttendanceEditorState& state);
  [[nodiscard]] GroupAttendanceStatusBadge* badge() const { return badge_; }
  /// Null for a private lesson.
  [[nodiscard]] GroupAttendanceGroupSendButton* sendButton() const { return send_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString calendarText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StyledText* title_ = nullptr;
  StyledText* subject_ = nullptr;
  StyledText* calendar_ = nullptr;
  GroupAttendanceStatusBadge* badge_ = nullptr;
  GroupAttendanceGroupSendButton* send_ = nullptr;
};

/// The counts of a group lesson: total, attended out of total, a bar and
/// four status chips that filter the list.
class GroupAttendanceSummaryView final : public QWidget {
  Q_OBJECT
public:
  explicit GroupAttendanceSummaryView(std::function<void(std::optional<GroupAttendanceStatus>)> filter,
                                      QWidget* parent = nullptr);
  void setInputs(const GroupAttendanceSummary& summary, std::optional<GroupAttendanceStatus> statusFilter);
  /// Taps, as a user would: the head row, or one status chip.
  void tapHead();
  void tapChip(GroupAttendanceStatus status);
  [[nodiscard]] QString headText() const;
  [[nodiscard]] QString chipText(GroupAttendanceStatus status) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QRectF headRect() const;
  [[nodiscard]] QRectF chipRect(int index) const;
  std::function<void(std::optional<GroupAttendanceStatus>)> filter_;
  GroupAttendanceSummary summary_;
  std::optional<GroupAttendanceStatus> statusFilter_;
};

/// The recitation card of the editor: how many were heard and the group's
/// maximum score.
class RecitationSettingsCard final : public QWidget {
  Q_OBJECT
public:
  explicit RecitationSettingsCard(std::function<void(std::optional<int>)> onMaxChanged, QWidget* parent = nullptr);
  void setInputs(std::optional<int> groupMax, int recordedCount, int rosterSize);
  [[nodiscard]] QLineEdit* maxField() const { return max_; }
  [[nodiscard]] QString countText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::function<void(std::optional<int>)> onMaxChanged_;
  StyledText* count_ = nullptr;
  QLineEdit* max_ = nullptr;
};

/// The optional exam of the lesson: a switch, then its name and maximum.
class SessionExamSettingsCard final : public QWidget {
  Q_OBJECT
public:
  SessionExamSettingsCard(GroupAttendanceEditorCubit& editor, QWidget* parent = nullptr);
  void setExam(const std::optional<SessionExam>& exam);
  [[nodiscard]] QCheckBox* toggle() const { return toggle_; }
  /// Null while no exam is set.
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* maxField() const { return max_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  GroupAttendanceEditorCubit& editor_;
  QCheckBox* toggle_ = nullptr;
  QWidget* fields_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* max_ = nullptr;
};

/// The scrolling body of the attendance page once the lesson is loaded:
/// header, summary and toolbar (group lessons), the settings cards while
/// editable, the notice while the lesson may not be written, and one card
/// per roster student, kept for the page's life and hidden by the filter.
/// Keeps the group's recitation maximum as its own state.
class GroupAttendanceContent final : public QWidget {
  Q_OBJECT
public:
  /// Opens the scanner and hands back the code read (none when closed).
  using ScannerOpener = std::function<void(std::function<void(std::optional<QString>)>)>;

  GroupAttendanceContent(GroupAttendanceEditorCubit& editor, const GroupAttendanceFollowUp* followUp,
                         ScannerOpener openScanner, QWidget* parent = nullptr);

  void setInputs(const QString& title, const GroupAttendanceEditorState& state, bool canWrite);

  [[nodiscard]] std::optional<int> groupMax() const { return groupMax_; }
  /// A new group maximum, as typed in the recitation card.
  void onGroupMaxChanged(std::optional<int> value);
  /// The toolbar's scan.
  void scanCard();

  [[nodiscard]] GroupAttendanceStudentCard* cardOf(const QString& studentId) const;
  [[nodiscard]] std::vector<GroupAttendanceStudentCard*> visibleCards() const;
  [[nodiscard]] GroupAttendanceSessionHeader* header() const { return header_; }
  [[nodiscard]] GroupAttendanceSummaryView* summary() const { return summary_; }
  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  [[nodiscard]] QWidget* scanButton() const { return scan_; }
  [[nodiscard]] AppButton* markAllPresentButton() const { return allPresent_; }
  [[nodiscard]] AppButton* markAllAbsentButton() const { return allAbsent_; }
  [[nodiscard]] RecitationSettingsCard* recitationCard() const { return recitation_; }
  [[nodiscard]] SessionExamSettingsCard* examCard() const { return exam_; }
  /// Empty while hidden.
  [[nodiscard]] QString noticeText() const;
  [[nodiscard]] QString emptyText() const;
  [[nodiscard]] QScrollArea* scrollArea() const { return scroll_; }

private:
  void build(const GroupAttendanceEditorState& state);
  void deriveMaxFromEntries(const GroupAttendanceEditorState& state);
  void refresh();

  GroupAttendanceEditorCubit& editor_;
  const GroupAttendanceFollowUp* followUp_;
  ScannerOpener openScanner_;
  QString title_;
  GroupAttendanceEditorState state_;
  bool canWrite_ = false;
  bool built_ = false;
  bool groupLesson_ = true;
  std::optional<int> groupMax_;
  bool maxDerived_ = false;
  std::optional<bool> cardsEditable_;

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  GroupAttendanceSessionHeader* header_ = nullptr;
  GroupAttendanceSummaryView* summary_ = nullptr;
  QWidget* settings_ = nullptr;
  RecitationSettingsCard* recitation_ = nullptr;
  SessionExamSettingsCard* exam_ = nullptr;
  QWidget* toolbar_ = nullptr;
  AppSearchField* search_ = nullptr;
  QWidget* scan_ = nullptr;
  QWidget* bulkRow_ = nullptr;
  AppButton* allPresent_ = nullptr;
  AppButton* allAbsent_ = nullptr;
  QWidget* notice_ = nullptr;
  StyledText* noticeText_ = nullptr;
  QVBoxLayout* cardsColumn_ = nullptr;
  std::vector<GroupAttendanceStudentCard*> cards_;
  std::map<QString, GroupAttendanceStudentCard*> cardsById_;
  AppEmptyState* emptyNoMatch_ = nullptr;
  AppEmptyState* emptyRoster_ = nullptr;
};

}  // namespace quorvi
