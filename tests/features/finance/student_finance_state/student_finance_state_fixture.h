#pragma once

// A temp account database with the balance adjustment service over it, a
// window for sheets, dialogs and notices, and the language and theme set.
#include "core/database/services/finance_revision_service.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/finance/data/services/student_balance_adjustment_service.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_adjustment_fixture.h"
#include "running_animations.h"
#include "test_support.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace quorvi::testing {

class StudentFinanceStateFixture : public LedgerAdjustmentFixture {
protected:
  void SetUp() override {
    LedgerAdjustmentFixture::SetUp();
    AppFonts::registerBundledFonts();
    useLanguage("en");
    adjustments = std::make_unique<StudentBalanceAdjustmentService>(
        StudentBalanceAdjustmentService::Dependencies{.database = &c(), .session = &session, .revisions = &feed});
    published = feed.listen([this](const FinanceChange&) { ++publishes; });
    window = std::make_unique<QWidget>();
    window->resize(900, 760);
    window->show();
  }
  void TearDown() override {
    window.reset();
    processEvents();
    LedgerAdjustmentFixture::TearDown();
  }

  void useLanguage(const char* lang, bool dark = false) {
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    const Qt::LayoutDirection direction = QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
    QApplication::setLayoutDirection(direction);
    if (window) window->setLayoutDirection(direction);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  }

  static bool waitFor(const std::function<bool()>& done, int timeoutMs = 10'000) {
    return QTest::qWaitFor(done, timeoutMs);
  }

  /// The notice shown now: its type and message, or none.
  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window.get()).current(); }

  /// The first shown widget of type T in the window.
  template <class T>
  [[nodiscard]] T* shown() const {
    for (T* w : window->findChildren<T*>())
      if (w->isVisible()) return w;
    return nullptr;
  }

  /// Makes the next writes of a due's amount fail as a full disk would.
  void failDueWrites(const QString& dueId) {
    c().execute(QStringLiteral("CREATE TEMP TRIGGER fail_due_write_%1 BEFORE UPDATE ON billing_obligations"
                               " WHEN OLD.id = '%1' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                    .arg(dueId));
  }
  void restoreDueWrites(const QString& dueId) {
    c().execute(QStringLiteral("DROP TRIGGER fail_due_write_%1").arg(dueId));
  }

  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::unique_ptr<StudentBalanceAdjustmentService> adjustments;
  Subscription published;
  int publishes = 0;
  std::unique_ptr<QWidget> window;
};

}  // namespace quorvi::testing
