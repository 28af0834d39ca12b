#pragma once

#include "features/students/domain/student.h"
#include "core/access/workspace_context.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QToolButton;

namespace quorvi {

class StudentsCubit;

/// The top of the student page: back, the page's help, and the menu that
/// edits or deletes the student, holding only what the member may do (no
/// menu button when neither). No title: the name stands in the header.
class StudentDetailTopBar final : public QWidget {
  Q_OBJECT
public:
  /// The current workspace context, none for a teacher working alone. It may
  /// throw when the membership cannot be read: then nothing is allowed.
  using WorkspaceContextReader = std::function<std::optional<WorkspaceContext>()>;

  struct Services {
    /// The students state holder of the page (removes the student).
    std::shared_ptr<StudentsCubit> students;
    /// Pushes a route with its extra (the student form).
    std::function<void(const QString& to, std::any extra)> push;
    /// Closes the student page.
    std::function<void()> back;
    /// Empty reads the account's workspace session.
    WorkspaceContextReader workspaceContext;
  };

  struct MenuPermissions {
    bool edit = false;
    bool remove = false;
    friend bool operator==(const MenuPermissions&, const MenuPermissions&) = default;
  };

  /// Without a context both; otherwise what PermissionService grants. A
  /// reader that fails grants nothing.
  [[nodiscard]] static MenuPermissions menuPermissions(const WorkspaceContextReader& read);
  /// The account's workspace context (its cached membership until it is
  /// resolved); throws when the service cannot be built.
  [[nodiscard]] static std::optional<WorkspaceContext> accountWorkspaceContext();

  StudentDetailTopBar(Student student, Services services, QWidget* parent = nullptr);

  [[nodiscard]] const Student& student() const { return student_; }
  /// Null when no entry is allowed.
  [[nodiscard]] QToolButton* menuButton() const { return more_; }
  /// The menu's values in order ("edit", "delete").
  [[nodiscard]] QStringList menuValues() const;
  [[nodiscard]] QStringList menuLabels() const;
  /// Runs the menu entry of `value`, as a selection does.
  void selectMenuEntry(const QString& value);
  void confirmDelete();

  [[nodiscard]] QSize sizeHint() const override;

  static constexpr int kPreferredHeight = 56;

private:
  void buildMenu(const MenuPermissions& allowed);

  Student student_;
  Services services_;
  QToolButton* more_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace quorvi
