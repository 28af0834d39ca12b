#pragma once

#include "core/layout/sidebar_item.h"
#include "core/layout/sidebar_teacher_card.h"
#include "core/access/workspace_context.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AppRouter;
class DesktopShellLayout;
class ShellNavigator;
class StoreVersionChecker;
class UpdateAlert;

/// One main destination of the shell.
struct ShellDestination {
  /// The shell branch it selects (0 to 4).
  int branchIndex;
  SidebarIcon icon;
  /// Its caption in the current language.
  QString (*label)();
};

/// What the shell reads and opens beyond the router. `defaults()` wires the
/// application's own; tests replace single members.
struct DesktopShellEnvironment {
  /// The signed-in member's workspace context, none without one.
  std::function<std::optional<WorkspaceContext>()> workspaceContext;
  /// The teacher card's profile.
  SidebarTeacherCard::ProfileReader teacherProfile;
  /// The quick student inquiry sheet and the calculator sheet.
  std::function<void(QWidget* context)> openStudentInquiry;
  std::function<void(QWidget* context)> openCalculator;
  /// The teacher card's sign-out button.
  std::function<void(QWidget* context)> signOut;
  /// Makes the control that takes the place of that button (null: none).
  std::function<QWidget*(QWidget* parent)> signOutControl;
  /// The store-version checker of the update alert; null for no alert.
  std::function<StoreVersionChecker*()> updateChecker;
  /// The community group's invite link.
  std::function<QString()> communityInviteLink;
  /// Subscribes `onChange` to changes of the workspace context or the
  /// account scope (null for none); the connection lives with `owner`.
  std::function<void(QObject* owner, std::function<void()> onChange)> watchWorkspace;

  [[nodiscard]] static DesktopShellEnvironment defaults();
};

/// The frame around the five main areas: the navigation sidebar with the
/// destinations of the signed-in member (owner or assistant), the tools,
/// the help and support entries and the teacher card, beside the selected
/// branch's page. It keeps no state of its own: the selection follows the
/// router, the collapsed form the width, the destinations the workspace
/// context. The store-version update alert watches over it.
class DesktopShell : public QWidget {
  Q_OBJECT
public:
  /// The application's shell around the router's branch-stack host, which it
  /// places in its content area.
  DesktopShell(AppRouter& router, QWidget* branchStackHost, QWidget* parent = nullptr);
  DesktopShell(ShellNavigator& navigator, QWidget* branchStackHost, DesktopShellEnvironment environment,
               QWidget* parent = nullptr);
  ~DesktopShell() override;

  /// The owner's five destinations, in shortcut order.
  [[nodiscard]] static QList<ShellDestination> ownerDestinations();
  /// Dashboard, and Students when the member may view students.
  [[nodiscard]] static QList<ShellDestination> assistantDestinations(const WorkspaceContext& context);
  /// Whether the context makes the member an active assistant.
  [[nodiscard]] static bool isActiveAssistant(const std::optional<WorkspaceContext>& context);

  /// The destinations shown now.
  [[nodiscard]] const QList<ShellDestination>& destinations() const { return destinations_; }
  /// The selected destination, none while on the reports pages.
  [[nodiscard]] std::optional<int> selectedIndex() const { return selected_; }
  /// Selects the branch of the destination at `index`; reselecting the
  /// current branch sends it to its initial location.
  void onDestinationSelected(int index);

  [[nodiscard]] DesktopShellLayout* shellLayout() const { return layout_; }
  [[nodiscard]] SidebarTeacherCard* teacherCard() const { return teacherCard_; }
  [[nodiscard]] UpdateAlert* updateAlert() const { return updateAlert_; }

  /// Reads the workspace context, the location and the profile again and
  /// shows them.
  void rebuild();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  [[nodiscard]] QList<SidebarTool> tools(bool onReports);
  [[nodiscard]] QList<SidebarSection> extraSections();
  void init(QWidget* branchStackHost);
  void comingLater(QWidget* context);

  std::unique_ptr<ShellNavigator> ownedNavigator_;
  ShellNavigator& navigator_;
  DesktopShellEnvironment environment_;
  DesktopShellLayout* layout_ = nullptr;
  QPointer<SidebarTeacherCard> teacherCard_;
  UpdateAlert* updateAlert_ = nullptr;
  QList<ShellDestination> destinations_;
  std::optional<int> selected_;
  bool assistant_ = false;
};

}  // namespace quorvi
