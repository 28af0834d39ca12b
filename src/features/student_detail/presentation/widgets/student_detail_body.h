#pragma once

#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"
#include "features/student_detail/presentation/widgets/student_detail_data.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/student_detail/presentation/widgets/student_detail_top_bar.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

/// The student page around one found student: the top bar, the hero header,
/// the tab bar and the five tab pages. A tab's page is built the first time
/// it is shown and then kept, with its own state and scroll offset, while
/// the other tabs are shown; new data reaches every built page.
class StudentDetailBody final : public QWidget {
  Q_OBJECT
public:
  /// One tab's content.
  struct TabContent {
    /// Builds the content for the body's current data.
    std::function<QWidget*(StudentDetailBody& body, QWidget* parent)> build;
    /// Hands new data to the built content; false asks for a new content.
    /// Empty: the content stays as built.
    std::function<bool(QWidget* content, const StudentDetailData& data)> update;
    /// Placed in a vertically scrolling page of its own (all but the report).
    bool scrolls = true;
  };

  /// Opens the lesson's editor (the private lesson editor, or the group's
  /// attendance page when `group` or the lesson's group is found); `closed`
  /// gets true once the opened page closed, false when none could open.
  using OpenLessonEditor = std::function<void(QWidget* context, const std::optional<StudentGroup>& group,
                                              const Session& session, const Student& student,
                                              std::function<void(bool closed)> closed)>;

  struct Services {
    StudentDetailTopBar::Services topBar;
    /// In the order of StudentDetailPrimaryTab.
    std::array<TabContent, 5> tabs;
    OpenLessonEditor openLessonEditor;
    /// Reloads the student's sessions after a lesson changed.
    std::function<void(const Student& student)> reloadSessions;
  };

  StudentDetailBody(StudentDetailData data, Services services, QWidget* parent = nullptr);

  [[nodiscard]] const StudentDetailData& data() const { return data_; }
  /// New data: the bar and header follow it, every built tab is told.
  void setData(const StudentDetailData& data);

  [[nodiscard]] StudentDetailTopBar* topBar() const { return topBar_; }
  [[nodiscard]] StudentDetailCompactHeader* header() const { return header_; }
  [[nodiscard]] StudentDetailPrimaryTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] StudentDetailPrimaryTab currentTab() const;
  void setCurrentTab(StudentDetailPrimaryTab tab);
  /// The tab's content; null until the tab was first shown.
  [[nodiscard]] QWidget* tabContent(StudentDetailPrimaryTab tab) const;
  /// The tab's scrolling page; null for the report and until built.
  [[nodiscard]] QScrollArea* tabScrollPage(StudentDetailPrimaryTab tab) const;

  /// The lessons tab's open action: the lesson's editor, then, once it
  /// closed and the page is still shown, a reload of the sessions; `done`
  /// gets whether the editor opened and closed.
  void openLesson(const Session& session, std::function<void(bool)> done = {});

private:
  void ensureBuilt(int index);
  void placeContent(int index);
  void rebuildTop();

  StudentDetailData data_;
  Services services_;
  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* topHost_ = nullptr;
  QPointer<StudentDetailTopBar> topBar_;
  QPointer<StudentDetailCompactHeader> header_;
  StudentDetailPrimaryTabBar* tabBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<QPointer<QWidget>, 5> contents_{};
  std::array<QPointer<QScrollArea>, 5> scrollPages_{};
  std::array<QVBoxLayout*, 5> hosts_{};
};

}  // namespace quorvi
