#pragma once

// The parent report screens in a themed offscreen window: links handed to
// the platform, files handed to the share stand-in and notices shown are
// recorded.

#include "core/platform/share_service.h"
#include "core/utils/whatsapp_helper.h"
#include "core/utils/whatsapp_settings.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/students/domain/student.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace quorvi::report_screens {

// For example, shot("preview_sheet_text", true, false) names preview_sheet_text_en_light.png.
inline QString shot(const QString& what, bool english, bool dark) {
  return testing::screenshotPath(QStringLiteral("%1_%2_%3.png")
                                     .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
                                          dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

inline Student student(const QString& id, const QString& name, std::optional<QString> parentPhone,
                       QStringList groupIds = {}) {
  Student s;
  s.id = id;
  s.name = name;
  s.parentPhone = std::move(parentPhone);
  s.groupIds = std::move(groupIds);
  s.status = QStringLiteral("active");
  return s;
}

class ReportScreensTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    WhatsAppSettings::setCurrent(WhatsAppSettings{});
    // Kept so that TearDown() can hand the link opener back.
    previousOpener_ = WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
      opened << QString::fromUtf8(url.toEncoded());
      return opens;
    });
    ShareService::Seams seams;
    seams.pickSaveLocation = [this](QWidget*, const QString& suggested, const QString&) -> std::optional<QString> {
      // Noted before the refusal, so savedNames() lists cancelled saves as well.
      suggestedPaths << suggested;
      if (!saves) return std::nullopt;
      // Only the file name of the suggestion is used, which keeps every write inside the temporary
      // folder.
      return dir.filePath(QFileInfo(suggested).fileName());
    };
    seams.askToOpen = [](QWidget*, const QString&) { return false; };
    seams.openFile = [](const QString&) { return true; };
    ShareService::setSeams(seams);
    // A known start value, so a test can tell that nothing was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  }
  void TearDown() override {
    // Dialogs and sheets left open go with the window.
    delete window;
    window = nullptr;
    testing::processEvents();
    // Deferred deletes can stay queued without a running event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShareService::resetSeams();
    WhatsAppHelper::setUrlOpener(previousOpener_);
    UiKitTest::TearDown();
  }

  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  // Empty when no notice is showing.
  [[nodiscard]] QString noticeText() const { return notice() ? notice()->message() : QString(); }
  [[nodiscard]] static QString clipboard() { return QGuiApplication::clipboard()->text(); }
  /// The names of the files saved through the share stand-in.
  [[nodiscard]] QStringList savedNames() const {
    QStringList names;
    for (const QString& path : suggestedPaths) names << QFileInfo(path).fileName();
    return names;
  }
  [[nodiscard]] QByteArray savedBytes(const QString& name) const {
    QFile file(dir.filePath(name));
    // A missing file and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  [[nodiscard]] AppDialog* dialog(const QString& name) const { return window->findChild<AppDialog*>(name); }

  // Filled even when opens is false: it lists attempts, not successes.
  QStringList opened;
  bool opens = true;
  QStringList suggestedPaths;
  bool saves = true;
  QTemporaryDir dir;

private:
  WhatsAppHelper::UrlOpener previousOpener_;
};

}  // namespace quorvi::report_screens
