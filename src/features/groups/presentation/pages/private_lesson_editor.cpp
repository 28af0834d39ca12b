/*
 * Covers a window with the attendance editor and removes it when the editor reports that it is
 * done. The host widget owns both the editor and the event filter that copies window resizes, so
 * deleting the host takes them along.
 */
#include "features/groups/presentation/pages/private_lesson_editor.h"

#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>

namespace quorvi {

namespace {

/// Keeps a full-window page over its window as the window is resized.
class PrivateLessonEditorWindowFollower final : public QObject {
public:
  // As the page's child the filter dies with it, and Qt then drops it from the window.
  PrivateLessonEditorWindowFollower(QWidget* page, QWidget* window) : QObject(page), page_(page), window_(window) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Resize) page_->setGeometry(window_->rect());
    return false;
  }

private:
  QWidget* page_;
  QWidget* window_;
};

}  // namespace

void openPrivateLessonEditor(QWidget* context, const QString& sessionId, const QString& title,
                             std::function<void()> closed, PrivateLessonEditorPush push) {
  // Without a context the host has no parent and opens as its own window.
  QWidget* window = context ? context->window() : nullptr;
  auto* host = new QWidget(window);
  host->setObjectName(QStringLiteral("private-lesson-editor"));
  host->setAutoFillBackground(true);
  auto* column = new QHBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  QPointer<QWidget> guard(host);
  // Deletion is deferred because the call comes from the editor inside the host. Once the host is
  // destroyed, guard is null and closed does not run.
  auto finish = [guard, closed] {
    if (!guard) return;
    guard->hide();
    guard->deleteLater();
    if (closed) closed();
  };
  auto deps = GroupAttendanceScreen::Dependencies::fromContainer(std::move(push), finish);
  column->addWidget(new GroupAttendanceScreen(std::nullopt, sessionId, title, std::nullopt, std::move(deps), host));
  if (window) {
    host->setGeometry(window->rect());
    new PrivateLessonEditorWindowFollower(host, window);
  }
  host->show();
  host->raise();
}

}  // namespace quorvi
