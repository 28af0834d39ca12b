#pragma once

// What the help, about and privacy page tests share: a recording URL opener
// that can refuse or throw, the shown snack bar, taps and full-page shots.
#include "core/platform/package_info.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/cards/styled_text.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QTest>
#include <QUrl>

#include <functional>
#include <stdexcept>
#include <vector>

namespace quorvi::testing {

/// The URL opener's answer in a test.
enum class OpenerAnswer { open, refuse, fail };

class InfoPageTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    previous_ = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
      opened.push_back(url.toString(QUrl::FullyEncoded));
      if (answer == OpenerAnswer::fail) throw std::runtime_error("no handler");
      return answer == OpenerAnswer::open;
    });
  }
  void TearDown() override {
    WhatsAppHelper::setUrlOpener(previous_);
    UiKitTest::TearDown();
  }

  [[nodiscard]] QString snackMessage() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    return notice ? notice->message() : QString();
  }

  /// A left click in the middle of `w`.
  static void tap(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    processEvents();
  }

  template <class W = QWidget>
  W* named(const QString& name) const {
    return window->findChild<W*>(name);
  }

  /// The texts of every StyledText on the page, in creation order.
  [[nodiscard]] QStringList shownTexts() const {
    QStringList texts;
    for (const StyledText* t : window->findChildren<StyledText*>()) texts << t->text();
    return texts;
  }

  /// The whole page, `height` tall, written to the screenshot folder.
  void shoot(const QString& name, int height) {
    window->resize(760, height);
    settle();
    processEvents();
    EXPECT_TRUE(renderToPng(*window, screenshotPath(name)));
  }

  std::vector<QString> opened;
  OpenerAnswer answer = OpenerAnswer::open;

private:
  WhatsAppHelper::UrlOpener previous_;
};

/// Package information that arrives when the test says so.
class ManualPackageInfoSource final : public PackageInfoSource {
public:
  void read(std::function<void(const PackageInfo&)> done) override {
    ++reads;
    pending = std::move(done);
  }
  void deliver(const PackageInfo& info) {
    if (pending) pending(info);
  }

  std::function<void(const PackageInfo&)> pending;
  int reads = 0;
};

}  // namespace quorvi::testing
