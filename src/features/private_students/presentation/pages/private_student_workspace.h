#pragma once

#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/overview/private_workspace_links.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QMenu;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace quorvi {

class PrivateStudentHeader;
class PrivateStudentOverview;
class PrivateStudentOverviewSidebar;
class QuorviSegmentedTabBar;

/// The workspace of one private student: the app bar with the help and
/// the student menu, and the four tabs (Overview, Sessions, Payments,
/// Performance), beside the overview's sidebar from 840 wide and under the
/// header below that. It owns the student's finance state holder.
class PrivateStudentWorkspace final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWideWidth = 840;
  static constexpr int kSidebarWidth = 360;
  static constexpr int kScrollingTabBarBelow = 360;

  enum Tab { overview = 0, sessions = 1, payments = 2, performance = 3 };

  /// One tab's view: made once, then told of new data.
  struct TabView {
    std::function<QWidget*(const PrivateStudentWorkspaceData& data, const PrivateWorkspaceLinks& links,
                           QWidget* parent)>
        build;
    std::function<void(QWidget* view, const PrivateStudentWorkspaceData& data)> update;
    /// Whether the workspace puts the view in a scroll area.
    bool scrolls = false;
  };

  struct Dependencies {
    /// The workspace's finance state holder; it owns and closes it.
    std::function<std::unique_ptr<StudentFinanceCubit>()> makeFinance;
    /// The page's reloads.
    std::function<void()> reloadLessons;
    std::function<void()> reloadStudent;
    /// The page's own (borrowed).
    StudentScheduleSetupCubit* scheduleSetup = nullptr;
    /// The actions; the workspace points their finance reload at its own.
    PrivateStudentActions::Dependencies actions;
    /// Closes the page.
    std::function<void()> back;
    /// Tabs 1 to 3; an empty build shows an empty page.
    TabView sessionsTab;
    TabView paymentsTab;
    TabView performanceTab;
    std::function<QWidget*(const QList<StudentGroup>& groups, QWidget* parent)> groupMemberships;
    std::function<PrivateRepriceBanner::Dependencies(StudentFinanceCubit* finance)> repriceBanner;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    /// The Payments tab of the container's finance views.
    [[nodiscard]] static TabView containerPaymentsTab();
  };

  PrivateStudentWorkspace(PrivateStudentWorkspaceData data, Dependencies deps, QWidget* parent = nullptr);
  ~PrivateStudentWorkspace() override;

  /// New data keeps the selected tab.
  void setData(const PrivateStudentWorkspaceData& data);
  [[nodiscard]] const PrivateStudentWorkspaceData& data() const { return data_; }

  [[nodiscard]] int currentTab() const;
  void setCurrentTab(int index);
  [[nodiscard]] bool isWide() const { return wide_; }

  [[nodiscard]] StudentFinanceCubit* finance() const { return finance_.get(); }
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabBar_; }
  /// Null until the workspace has been laid out for its first size.
  [[nodiscard]] PrivateStudentOverview* overviewTab() const { return overview_; }
  /// The view of a tab (the overview's inside its scroll area).
  /// Null until the tab has been shown once: tabs 1 to 3 are built then.
  [[nodiscard]] QWidget* tabView(int index) const { return views_[std::size_t(index)]; }
  /// Null in the wide layout.
  [[nodiscard]] PrivateStudentHeader* header() const { return header_; }
  /// Null in the narrow layout.
  [[nodiscard]] PrivateStudentOverviewSidebar* sidebar() const { return sidebar_; }
  [[nodiscard]] const PrivateWorkspaceLinks& links() const { return links_; }

  /// The student menu's values ("profile", "edit") and labels, as shown.
  [[nodiscard]] QStringList menuValues() const;
  [[nodiscard]] QStringList menuLabels() const;
  void selectMenuEntry(const QString& value);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildAppBar(QVBoxLayout* column);
  void buildMenu();
  void applyLayout(bool force = false);
  /// Lays the body out for its first size a little later (once).
  void layOutSoon();
  /// Builds tab `index` on its first showing.
  void ensureTab(int index);
  void makeTabBar(bool scrollable);
  [[nodiscard]] QStringList tabLabels() const;

  PrivateStudentWorkspaceData data_;
  Dependencies deps_;
  std::unique_ptr<StudentFinanceCubit> finance_;
  std::shared_ptr<PrivateStudentActions> actions_;
  PrivateWorkspaceLinks links_;
  QWidget* body_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QuorviSegmentedTabBar* tabBar_ = nullptr;
  bool tabBarScrolls_ = false;
  PrivateStudentOverview* overview_ = nullptr;
  std::array<QWidget*, 4> views_{};
  /// Each tab's page in the stack; a tab's view goes into it when built.
  std::array<QWidget*, 4> pages_{};
  /// Whether the tab's view came from its build (so it takes updates).
  std::array<bool, 4> hasView_{};
  std::array<TabView, 4> tabViews_{};
  PrivateStudentHeader* header_ = nullptr;
  PrivateStudentOverviewSidebar* sidebar_ = nullptr;
  QWidget* sidebarPane_ = nullptr;
  QWidget* divider_ = nullptr;
  QToolButton* more_ = nullptr;
  QMenu* menu_ = nullptr;
  bool wide_ = false;
  bool laidOut_ = false;
  bool layoutQueued_ = false;
};

}  // namespace quorvi
