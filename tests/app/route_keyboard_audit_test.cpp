// The keyboard on every state the route walker reaches: Escape closes each
// sheet and dialog and leaves each page that can be left; Enter in a field
// of a sheet presses its main action. The press is caught before the action
// runs, so the walk changes nothing in the account.
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include "route_walker.h"
#include "test_support.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Whether a line gives Enter a meaning of its own (moving on, submitting
// by itself): the sheet leaves such a field its key, and the walk must not
// run what it does.
struct KeyboardAuditListeners : QObject {
  static bool actsOnEnter(const QObject* line) {
    const auto isConnected = &KeyboardAuditListeners::isSignalConnected;
    return (line->*isConnected)(QMetaMethod::fromSignal(&QLineEdit::returnPressed));
  }
};

// The one-line fields of a sheet a person would press Enter in.
QList<QWidget*> keyboardAuditFields(QWidget* content) {
  QList<QWidget*> out;
  for (QWidget* w : content->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(content) || !w->isEnabled()) continue;
    const bool line = qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()) &&
                      !qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QLineEdit*>(w)->isReadOnly();
    if (line && KeyboardAuditListeners::actsOnEnter(w)) continue;
    if (qobject_cast<QComboBox*>(w) && qobject_cast<QComboBox*>(w)->isEditable()) continue;
    if (line || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) out << w;
  }
  return out;
}

// The sheet's main action: its enabled default push button, else its one
// main (primary or danger) button; null when it has none or several.
QAbstractButton* keyboardAuditMainAction(QWidget* content) {
  for (QPushButton* b : content->findChildren<QPushButton*>())
    if (b->isDefault() && b->isEnabled() && b->isVisibleTo(content)) return b;
  AppButton* main = nullptr;
  for (AppButton* b : content->findChildren<AppButton*>()) {
    if (!b->isVisibleTo(content)) continue;
    if (b->variant() != AppButtonVariant::primary && b->variant() != AppButtonVariant::danger) continue;
    if (main) return nullptr;
    main = b;
  }
  return main;
}

// Presses Enter in each field until one presses `main`; the press is
// caught at `pressed`, before `clicked` (where actions run) is sent.
bool keyboardAuditEnterPresses(QWidget* content, QAbstractButton* main) {
  bool pressed = false;
  QPointer<QAbstractButton> guard(main);
  const QMetaObject::Connection probe = QObject::connect(main, &QAbstractButton::pressed, main, [&pressed, guard] {
    pressed = true;
    if (guard) guard->blockSignals(true);
  });
  QWidget* window = content->window();
  QApplication::setActiveWindow(window);
  for (QWidget* field : keyboardAuditFields(content)) {
    if (!guard || !AppDialogOverlay::enclosing(field)) break;
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    if (guard) guard->blockSignals(false);
    if (pressed) break;
  }
  if (guard) {
    guard->blockSignals(false);
    QObject::disconnect(probe);
  }
  return pressed;
}

class RouteKeyboardAuditTest : public ::testing::Test {
protected:
  void walk(bool english) {
    testing::RouteWalker walker({.english = english});
    ASSERT_TRUE(walker.start());
    QWidget* window = walker.window();
    AppRouter& router = walker.router();
    QStringList faults;
    int sheets = 0, modals = 0, pages = 0, entered = 0;

    const testing::RouteWalker::Visit visit = [&](const testing::WalkedState& state) {
      switch (state.kind) {
        case testing::WalkedKind::Page: {
          if (!router.canPop()) return;  // a branch root has nothing to go back to
          ++pages;
          const QString location = router.location();
          QWidget* top = router.topPage();
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
          testing::processEvents();
          if (router.topPage() == top) faults << state.name + u": Escape does not leave the page"_s;
          router.go(location);
          testing::processEvents();
          return;
        }
        case testing::WalkedKind::Sheet: {
          ++sheets;
          auto* overlay = qobject_cast<AppDialogOverlay*>(state.layer);
          if (!overlay || !overlay->content()) return;
          if (QAbstractButton* main = keyboardAuditMainAction(overlay->content());
              main && main->isEnabled() && !keyboardAuditFields(overlay->content()).isEmpty()) {
            ++entered;
            if (!keyboardAuditEnterPresses(overlay->content(), main)) {
              QStringList fields;
              for (QWidget* f : keyboardAuditFields(overlay->content()))
                fields << QString::fromLatin1(f->metaObject()->className()) + u'#' + f->objectName();
              faults << state.name + u": Enter in its fields ("_s + fields.join(u", "_s) + u") does not press \""_s +
                            main->text() + u'"';
            }
          }
          if (overlay->isFinished()) return;
          QPointer<AppDialogOverlay> watched(overlay);
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus && overlay->isAncestorOf(focus) ? focus : overlay, Qt::Key_Escape);
          testing::processEvents();
          // A form that asks before it lets its changes go counts as closing.
          const bool asked = AppDialogOverlay::topmost(window) && AppDialogOverlay::topmost(window) != watched;
          if (watched && !watched->isFinished() && !asked)
            faults << state.name + u": Escape does not close the sheet"_s;
          return;
        }
        case testing::WalkedKind::Modal: {
          ++modals;
          QPointer<QWidget> modal = state.layer;
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus && modal->isAncestorOf(focus) ? focus : modal.data(), Qt::Key_Escape);
          testing::processEvents();
          if (modal && modal->isVisible()) faults << state.name + u": Escape does not close the dialog"_s;
          return;
        }
        case testing::WalkedKind::Screen: {
          ++sheets;
          QPointer<QWidget> screen = state.layer;
          QWidget* focus = QApplication::focusWidget();
          QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen.data(), Qt::Key_Escape);
          // No turn of the event loop here: the walker still holds the
          // screen it laid over and removes it itself.
          if (screen && screen->isVisible())
            faults << state.name + u": Escape does not close the screen "_s +
                          QString::fromLatin1(screen->metaObject()->className()) + u'#' + screen->objectName();
          return;
        }
      }
    };
    const testing::RouteWalker::Tally tally = walker.walk(visit);
    std::cout << "[KEYBOARD] " << walker.language().toStdString() << ": " << tally.routes << " routes, " << pages
              << " pages left, " << sheets << " sheets and screens, " << modals << " dialogs, Enter tried on "
              << entered << " sheets" << std::endl;
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " keyboard faults:\n" << faults.join(u'\n').toStdString();
  }
};

TEST_F(RouteKeyboardAuditTest, Arabic) { walk(false); }
TEST_F(RouteKeyboardAuditTest, English) { walk(true); }

}  // namespace
}  // namespace quorvi
