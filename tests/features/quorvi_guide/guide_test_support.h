#pragma once
// A small router over plain pages and timers run by hand, for the guide's
// view tests.

#include "core/router/app_router.h"
#include "features/quorvi_guide/presentation/guide_timer.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorvi::guidetest {

inline QWidget* plainPage(const QString& name, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(name, page));
  return page;
}

inline RouteEntry plainRoute(const QString& pattern, std::vector<RouteEntry> children = {}) {
  RouteEntry entry;
  entry.pattern = pattern;
  entry.page = [pattern](AppRouter&, const RouteState&, QWidget* parent) { return plainPage(pattern, parent); };
  entry.children = std::move(children);
  return entry;
}

/// A router whose outside routes are `outside` and whose five branches are
/// /dashboard, /groups, /students, /sessions and /reports (each with ":id").
inline std::unique_ptr<AppRouter> plainRouter(const QStringList& outside, const QString& start) {
  RouteTable table;
  for (const QString& path : outside) table.routes.push_back(plainRoute(path));
  const char* roots[] = {"/dashboard", "/groups", "/students", "/sessions", "/reports"};
  for (int i = 0; i < 5; ++i)
    table.branches[static_cast<std::size_t>(i)].routes = {plainRoute(QString::fromLatin1(roots[i]), {plainRoute(QStringLiteral(":id"))})};
  RedirectEnvironment env;
  env.isSignedIn = [] { return true; };
  env.workspaceContext = [] { return std::optional<WorkspaceContext>(); };
  env.can = [](const WorkspaceContext&, WorkspacePermission) { return true; };
  return std::make_unique<AppRouter>(std::move(table), start, env);
}

/// Runs the pending events, deferred deletions included.
inline void settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

/// Timers whose time a test moves by hand.
class ManualTimers {
public:
  struct Slot {
    int ms = 0;
    std::function<void()> fire;
    bool pending = false;
    int starts = 0;
  };
  class Timer final : public GuideTimer {
  public:
    explicit Timer(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
    void start(int ms, std::function<void()> fire) override {
      slot_->ms = ms;
      slot_->fire = std::move(fire);
      slot_->pending = true;
      ++slot_->starts;
    }
    void cancel() override {
      slot_->pending = false;
      slot_->fire = nullptr;
    }
    [[nodiscard]] bool isPending() const override { return slot_->pending; }

  private:
    std::shared_ptr<Slot> slot_;
  };

  [[nodiscard]] GuideTimerFactory factory() {
    return [this] {
      auto slot = std::make_shared<Slot>();
      slots_.push_back(slot);
      return std::make_unique<Timer>(slot);
    };
  }
  /// The timer made `index`-th.
  [[nodiscard]] Slot& at(std::size_t index) { return *slots_.at(index); }
  /// Fires timer `index` when it is pending; false otherwise.
  bool fire(std::size_t index) {
    Slot& slot = at(index);
    if (!slot.pending) return false;
    slot.pending = false;
    auto fire = std::move(slot.fire);
    slot.fire = nullptr;
    if (fire) fire();
    return true;
  }

private:
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace quorvi::guidetest
