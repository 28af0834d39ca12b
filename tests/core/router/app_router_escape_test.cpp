/*
 * Sends Escape key presses to a router in a test window and checks what each one closes. A small
 * route table supplies the pages, and the fixture builds a new router and window for every test. A
 * press goes either to a given widget or to the window itself, and the tests then read the
 * router's location and the counters kept by the pages and the table's owner. Together these tell
 * a page that closed from one that used up the key or refused to leave. The guarded page's builder
 * captures the object that made the table, so that object has to outlive the router.
 */
#include "core/router/app_router.h"

#include "core/router/route_navigation.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "router_test_env.h"
#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A page that takes Escape itself (a wizard stepping back) and counts it.
class EscapeTakingPage final : public QWidget {
public:
  using QWidget::QWidget;
  int escapes = 0;

protected:
  // Key events arrive accepted, so returning without calling the base class uses Escape up and no
  // parent widget sees it. Other keys go on to QWidget, which lets them travel up to the parent.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      ++escapes;
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

// A small table: one branch root and pushed pages of each kind — plain,
// with a way back of its own that may refuse (unsaved edits), and taking
// Escape itself.
struct EscapeWorld {
  int backClicks = 0;
  // Read at the moment of the click, not when the table is built, so a test can flip it between
  // two presses on the same open page.
  bool backLeaves = true;

  RouteTable table() {
    RouteTable t;
    RouteEntry home;
    home.pattern = QStringLiteral("/dashboard");
    home.page = [](AppRouter&, const RouteState&, QWidget* parent) { return new QWidget(parent); };
    t.branches[0].routes.push_back(home);
    // Gives each remaining branch a root of its own, /b1 for branch 1 and /b2 for branch 2, all
    // built by the home page's builder.
    for (int b = 1; b < AppRouter::branchCount; ++b) {
      RouteEntry root;
      root.pattern = QStringLiteral("/b%1").arg(b);
      root.page = home.page;
      t.branches[b].routes.push_back(root);
    }
    RouteEntry plain;
    plain.pattern = QStringLiteral("/plain");
    plain.page = [](AppRouter&, const RouteState&, QWidget* parent) {
      auto* page = new QWidget(parent);
      auto* column = new QVBoxLayout(page);
      auto* field = new QLineEdit(page);
      field->setObjectName(QStringLiteral("field"));
      column->addWidget(field);
      return page;
    };
    RouteEntry guarded;
    guarded.pattern = QStringLiteral("/guarded");
    guarded.page = [this](AppRouter& router, const RouteState&, QWidget* parent) {
      auto* page = new QWidget(parent);
      auto* column = new QVBoxLayout(page);
      auto* back = new QPushButton(QStringLiteral("back"), page);
      setPageBackButton(back);
      // The page is the connection's context, so the connection ends when the page is destroyed.
      // The click is counted before the refusal is decided, which lets a test see that a page that
      // stayed was still asked.
      QObject::connect(back, &QPushButton::clicked, page, [this, &router] {
        ++backClicks;
        if (backLeaves) router.pop();
      });
      column->addWidget(back);
      auto* field = new QLineEdit(page);
      field->setObjectName(QStringLiteral("field"));
      column->addWidget(field);
      return page;
    };
    RouteEntry taking;
    taking.pattern = QStringLiteral("/taking");
    taking.page = [](AppRouter&, const RouteState&, QWidget* parent) { return new EscapeTakingPage(parent); };
    t.routes = {plain, guarded, taking};
    return t;
  }
};

class AppRouterEscapeTest : public ::testing::Test {
protected:
  void SetUp() override {
    router = std::make_unique<AppRouter>(escapeWorld.table(), QStringLiteral("/dashboard"), world.environment());
    window = std::make_unique<testing::RouterWindow>(*router, QSize(800, 600));
    // Keyboard focus exists only in the active window; without this, setFocus() in the tests would
    // not make the field the application's focus widget.
    QApplication::setActiveWindow(&window->window);
    testing::processEvents();
  }
  void TearDown() override {
    // The window was built on a reference to the router, so it has to go first.
    window.reset();
    router.reset();
  }

  // Escape where a user's key would go: the widget with the keyboard, or
  // the window when none has it.
  void pressEscape(QWidget* focus) {
    QTest::keyClick(focus ? focus : &window->window, Qt::Key_Escape);
    testing::processEvents();
  }
  // Null when the top page has no widget of that name; pressEscape() then falls back to the
  // window.
  QLineEdit* fieldOfTop() const { return router->topPage()->findChild<QLineEdit*>(QStringLiteral("field")); }

  testing::FakeRouterWorld world;
  EscapeWorld escapeWorld;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<testing::RouterWindow> window;
};

TEST_F(AppRouterEscapeTest, EscapeClosesAPushedPageWhereverTheKeyboardIs) {
  struct Case {
    const char* name;
    bool focusInField;
  };
  for (const Case& c : {Case{"the page's field has the keyboard", true}, Case{"nothing has the keyboard", false}}) {
    SCOPED_TRACE(c.name);
    // Starts both rounds from the branch root. EXPECT_EQ does not stop the loop, so a page left
    // open by a failed first round would otherwise lie under the second one.
    router->go(QStringLiteral("/dashboard"));
    router->push(QStringLiteral("/plain"));
    testing::processEvents();
    ASSERT_EQ(router->location(), QStringLiteral("/plain"));
    QWidget* focus = nullptr;
    if (c.focusInField) {
      focus = fieldOfTop();
      focus->setFocus();
    }
    pressEscape(focus);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
  }
  // A branch root has nothing to go back to: Escape leaves it.
  pressEscape(nullptr);
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
  EXPECT_TRUE(router->isShellShown());
}

TEST_F(AppRouterEscapeTest, EscapeDoesWhatThePagesBackButtonDoes) {
  router->push(QStringLiteral("/guarded"));
  testing::processEvents();
  // The way back refuses (it asks about unsaved edits first): Escape asks
  // the same and the page stays.
  escapeWorld.backLeaves = false;
  pressEscape(fieldOfTop());
  EXPECT_EQ(escapeWorld.backClicks, 1);
  EXPECT_EQ(router->location(), QStringLiteral("/guarded"));
  // The same refusal with the key sent to the window: the count goes from 1 to 2 and the location
  // stays, so the button is reached without a focused field too.
  pressEscape(nullptr);
  EXPECT_EQ(escapeWorld.backClicks, 2);
  EXPECT_EQ(router->location(), QStringLiteral("/guarded"));

  escapeWorld.backLeaves = true;
  pressEscape(nullptr);
  EXPECT_EQ(escapeWorld.backClicks, 3);
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));

  // A page that takes Escape itself keeps it, focused or not.
  router->push(QStringLiteral("/taking"));
  testing::processEvents();
  // The class has no Q_OBJECT macro, so qobject_cast cannot be used. The cast holds only because
  // /taking was pushed just before.
  auto* taking = static_cast<EscapeTakingPage*>(router->topPage());
  pressEscape(nullptr);
  taking->setFocus();
  pressEscape(taking);
  EXPECT_EQ(taking->escapes, 2);
  EXPECT_EQ(router->location(), QStringLiteral("/taking"));
}

TEST_F(AppRouterEscapeTest, EscapeClosesTheDialogOverAPageBeforeThePage) {
  router->push(QStringLiteral("/plain"));
  testing::processEvents();
  QLineEdit* field = fieldOfTop();
  field->setFocus();
  auto* content = new QWidget;
  content->setFixedSize(200, 100);
  int finished = 0;
  AppDialogOverlay* overlay = AppDialogOverlay::open(router->topPage(), content, {});
  QObject::connect(overlay, &AppDialogOverlay::finished, [&finished] { ++finished; });
  testing::processEvents();

  // The focus is looked up at each press, not stored: opening and closing the dialog may move it.
  // If nothing has it, the key goes to the window.
  pressEscape(QApplication::focusWidget());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(router->location(), QStringLiteral("/plain")) << "only the dialog closed";

  pressEscape(QApplication::focusWidget());
  EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

}  // namespace
}  // namespace quorvi
