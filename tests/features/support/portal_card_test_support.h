/*
 * Gives portal card tests ten students, a live database and the two services that work on it, and
 * swaps the global WhatsApp hooks for recorders. The services hold on to the database, so set-up
 * builds database, sync, bulk and teardown goes the other way, after the widgets. A test reads
 * results through the stored link, the current notice or a dialog it waits for. The recorder is
 * separate from the fixture, so a test that opens links or shares text has to create one.
 */
#pragma once

// A temporary account database with students and the real portal sync and
// bulk link services over it (no teacher row, so nothing is uploaded unless
// a test adds one), in a themed offscreen window; opened links and shared
// texts are recorded.
#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/platform/app_directories.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/students/data/services/parent_portal_bulk_link_service.h"
#include "features/students/data/services/parent_portal_sync_service.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QUrl>

#include <memory>

namespace quorvi::testing {

class PortalRecordingPlatform {
public:
  // The setters hand back the handler they replace, which is kept in the members. Both lambdas
  // capture `this`, so the object must stay at one address while they are installed; that is why
  // copying is deleted below.
  PortalRecordingPlatform()
      : opener_(WhatsAppHelper::setUrlOpener([this](const QUrl& url, WhatsAppHelper::LaunchMode) {
          opened << url;
          // The link is recorded before the throw, so a test of a failed launch can still check
          // which address was tried.
          if (throwsOnOpen) throw std::runtime_error("no WhatsApp");
          return true;
        })),
        share_(WhatsAppHelper::setShareHandler([this](QWidget*, const QString& text, const QString&) {
          shared << text;
          return true;
        })) {}
  ~PortalRecordingPlatform() {
    WhatsAppHelper::setUrlOpener(opener_);
    WhatsAppHelper::setShareHandler({});
  }
  PortalRecordingPlatform(const PortalRecordingPlatform&) = delete;
  PortalRecordingPlatform& operator=(const PortalRecordingPlatform&) = delete;

  QList<QUrl> opened;
  QStringList shared;
  bool throwsOnOpen = false;

private:
  WhatsAppHelper::UrlOpener opener_;
  WhatsAppHelper::ShareHandler share_;
};

class PortalAccountTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    db = std::make_unique<AppDatabase>(QStringLiteral("cardUid"), AppDatabaseOptions{});
    db->connection().ensureOpen();
    // Ids run from s1 to s10 and names from Student 1 to Student 10, all under teacher 1.
    for (int i = 1; i <= 10; ++i) {
      db->connection().execute(QStringLiteral("INSERT INTO students (id, teacher_id, name) VALUES ('s%1', '1', "
                                              "'Student %1')")
                                   .arg(i)
                                   .toStdString());
    }
    // Without a teacher row the upload does nothing and succeeds.
    // The students keep their teacher id; only the row goes.
    db->connection().execute("PRAGMA foreign_keys = OFF");
    db->connection().execute("DELETE FROM teachers");
    db->connection().execute("PRAGMA foreign_keys = ON");
    sync = std::make_unique<ParentPortalSyncService>(ParentPortalSyncService::Dependencies{.database = db.get()});
    bulk = std::make_unique<ParentPortalBulkLinkService>(*db, *sync);
  }
  void TearDown() override {
    // Widgets go first because they may still use the services; `window` is cleared so that
    // nothing deletes it twice.
    delete window;
    window = nullptr;
    processEvents();
    // Objects passed to `deleteLater` are not reliably destroyed by plain event processing, so
    // their delete events are sent by hand while the services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bulk.reset();
    sync.reset();
    db.reset();
    UiKitTest::TearDown();
  }

  [[nodiscard]] std::optional<ParentPortalLinkData> storedLink(const QString& studentId) const {
    return db->parentPortalLinksDao().getLinkForStudent(studentId);
  }
  [[nodiscard]] AppSnackBarNotice* notice() const { return AppSnackBarHost::of(window).current(); }
  [[nodiscard]] QString noticeText() const { return notice() ? notice()->message() : QString(); }

  /// The visible dialog of type D once it shows, or null.
  template <class D>
  D* awaitDialog() const {
    // Stays null if the wait ends without a visible match; with several visible dialogs of the
    // type, the last one in child order wins.
    D* found = nullptr;
    uikit::waitUntil([&] {
      for (D* d : window->findChildren<D*>()) {
        if (d->isVisible()) found = d;
      }
      return found != nullptr;
    });
    return found;
  }
  void flush() const {
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Destroying objects can post further events, so the queue is run once more.
    processEvents();
  }

  TempDir dir;
  // Takes its path from `dir`, so it must be declared after it; destruction in reverse order then
  // ends the override before the folder goes.
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<ParentPortalSyncService> sync;
  std::unique_ptr<ParentPortalBulkLinkService> bulk;
};

// For example, `portalShot("sheet", true, false)` gives /tmp/shots/t-card/sheet_en_light.png.
inline QString portalShot(const QString& what, bool english, bool dark) {
  return QStringLiteral("/tmp/shots/t-card/%1_%2_%3.png")
      .arg(what, english ? QStringLiteral("en") : QStringLiteral("ar"),
           dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

}  // namespace quorvi::testing
