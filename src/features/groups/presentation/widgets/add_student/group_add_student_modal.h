#pragma once

#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/group_membership_batch_result.h"
#include "features/groups/domain/student_group.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include "core/bloc/cubit.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace quorvi {

class AppButton;
class AppSearchField;
class GroupEnrollmentStartEditor;
class GroupsCubit;
class StudentsCubit;

/// The candidates: every loaded student whose lower-cased name contains the
/// trimmed, lower-cased search, in the holder's order. Members of the group
/// show ticked and cannot change; ticks of other students survive a search
/// that hides them.
class GroupAddStudentCandidatesModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { keyRole = Qt::UserRole + 1, idRole, subtitleRole, memberRole };

  GroupAddStudentCandidatesModel(QString groupId, QObject* parent = nullptr);

  void setStudents(std::vector<Student> students);
  void setSearch(const QString& text);
  /// Ticks or unticks a student; members and, while `locked`, everyone else
  /// stay as they are.
  void setTicked(const QString& id, bool ticked);
  void setLocked(bool locked);

  /// The ticked ids in the order of ticking.
  [[nodiscard]] const QStringList& selected() const { return selected_; }
  [[nodiscard]] const Student* studentAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
  void selectionChanged();

private:
  void refilter();

  QString groupId_;
  std::vector<Student> students_;
  std::vector<int> shown_;
  QStringList selected_;
  QString search_;
  bool locked_ = false;
};

/// One candidate row: a person icon, the name over its subtitle ("Student is
/// already in this group", the phone or "No phone number") and a check box.
class GroupStudentSelectionTile final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kHeight = 60;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

/// The sheet that adds existing students to one group in one batch. It owns
/// neither state holder it is given.
class GroupAddStudentModalView final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    StudentFormClock clock = [] { return QDateTime::currentDateTime(); };
    StudentFormDatePicker pickDate;
  };

  GroupAddStudentModalView(StudentGroup group, std::shared_ptr<StudentsCubit> students,
                           std::shared_ptr<GroupsCubit> groups, Options options, QWidget* parent = nullptr);
  ~GroupAddStudentModalView() override;

  /// Adds the ticked students; a result closes the sheet with it, a refusal
  /// shows the holder's error and keeps the selection.
  void submit();

  [[nodiscard]] const GroupEnrollment& enrollment() const { return enrollment_; }
  [[nodiscard]] bool isSubmitting() const { return submitting_; }
  [[nodiscard]] const std::optional<GroupMembershipBatchResult>& result() const { return result_; }
  [[nodiscard]] GroupAddStudentCandidatesModel* candidates() const { return model_; }
  [[nodiscard]] QLineEdit* searchField() const;
  [[nodiscard]] GroupEnrollmentStartEditor* startEditor() const { return editor_; }
  [[nodiscard]] AppButton* addButton() const { return add_; }
  [[nodiscard]] AppButton* closeButton() const { return close_; }
  [[nodiscard]] QListView* listView() const { return list_; }
  /// "loading", "error", "list", "none" or "nothing".
  [[nodiscard]] QString bodyName() const;

  [[nodiscard]] QSize sizeHint() const override;

  /// Heights of the sheet as shares of the window's.
  static constexpr double kOpenFactor = 0.70;
  static constexpr double kMaxFactor = 0.92;

  /// Runs after the sheet closed with a result (the opener's promise).
  std::function<void()> onClosed;

protected:
  void changeEvent(QEvent* event) override;

private:
  void render();
  void refresh();
  void retranslate();

  StudentGroup group_;
  std::shared_ptr<StudentsCubit> students_;
  std::shared_ptr<GroupsCubit> groups_;
  Options options_;
  Subscription subscription_;
  GroupEnrollment enrollment_;
  bool submitting_ = false;
  std::optional<GroupMembershipBatchResult> result_;

  QLabel* title_ = nullptr;
  AppButton* close_ = nullptr;
  AppSearchField* search_ = nullptr;
  GroupEnrollmentStartEditor* editor_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loading_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* none_ = nullptr;
  QWidget* nothing_ = nullptr;
  QListView* list_ = nullptr;
  GroupAddStudentCandidatesModel* model_ = nullptr;
  AppButton* add_ = nullptr;
};

}  // namespace quorvi
