#pragma once

#include "features/sessions/presentation/bloc/sessions_event.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

namespace quorvi {

class GroupsCubit;
class SessionsBloc;
class StudentDetailView;
class StudentsCubit;

/// The page of one student ("/students/<id>"). It borrows the account's
/// students and groups state holders (never closing them), makes its own
/// sessions state holder and closes it when it goes. Opening the page, and
/// showing it again after a page above it closed, reloads all three.
class StudentDetailScreen final : public QWidget {
  Q_OBJECT
public:
  using OnResult = std::function<void(const std::any& result)>;

  struct Dependencies {
    std::shared_ptr<StudentsCubit> students;
    std::shared_ptr<GroupsCubit> groups;
    /// Makes the page's sessions state holder.
    std::function<std::unique_ptr<SessionsBloc>()> makeSessions;
    /// Pushes a route with its extra; `onResult` gets the page's result.
    std::function<void(const QString& to, std::any extra, OnResult onResult)> push;
    /// Closes the page.
    std::function<void()> back;
    /// The member's workspace context, read for the menu.
    StudentDetailTopBar::WorkspaceContextReader workspaceContext;
    /// In the order of StudentDetailPrimaryTab.
    std::array<StudentDetailBody::TabContent, 5> tabs;
    StudentDetailBody::OpenLessonEditor openLessonEditor;
  };

  StudentDetailScreen(QString studentId, Dependencies deps, QWidget* parent = nullptr);
  ~StudentDetailScreen() override;

  /// The load of the student's sessions over the lesson period, private and
  /// group lessons both, as the page's first load asks for them.
  [[nodiscard]] static LoadSessionsByStudent loadEvent(const QString& studentId);
  /// The reload after a lesson changed: the same load as the first, so a
  /// group student's private lessons stay in the list.
  [[nodiscard]] static LoadSessionsByStudent loadEvent(const Student& student);

  [[nodiscard]] const QString& studentId() const { return studentId_; }
  [[nodiscard]] StudentDetailView* view() const { return view_; }
  [[nodiscard]] SessionsBloc* sessions() const { return sessions_.get(); }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void reload();

  QString studentId_;
  Dependencies deps_;
  std::unique_ptr<SessionsBloc> sessions_;
  StudentDetailView* view_ = nullptr;
  // Set once hidden after a first show: the next show is a return.
  bool hiddenSinceShown_ = false;
  bool shownOnce_ = false;
};

}  // namespace quorvi
