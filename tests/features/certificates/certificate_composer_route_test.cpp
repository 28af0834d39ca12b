// "/certificates/new" in the routed app over a real account scope: the
// composer opens with the pushed starting values, issues and exports.
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/router/route_placeholder_page.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/certificates/presentation/pages/certificate_composer_page.h"
#include "features/certificates/presentation/pages/certificates_home_page.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/domain/repositories/certificates_repository.h"
#include "features/certificates/presentation/widgets/certificate_widgets.h"

#include "../../core/router/routed_app_window.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The pages carry no meta-object of their own, so findChild cannot tell them apart.
template <class Page>
Page* certShownPage(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (auto* page = dynamic_cast<Page*>(w)) return page;
  }
  return nullptr;
}

class CertificateComposerRouteTest : public ::testing::Test {
protected:
  void SetUp() override {
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Alpha')");
    for (const char* id : {"s1", "s2"}) {
      c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, 'g1')",
                {QString::fromLatin1(id), u"Student "_s + QString::fromLatin1(id)});
      c.execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', ?)", {QString::fromLatin1(id)});
    }
  }
  void TearDown() override { CertificateExportActions::setFileOpener({}); }
  testing::OpenedAccountScope scope{u"cert-composer-teacher"_s};
};

TEST_F(CertificateComposerRouteTest, TheRouteOpensTheComposerWithItsStartingValues) {
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
  app.router.push(u"/certificates/new"_s, std::any(CertificateComposerArgs{.studentId = u"s1"_s}));
  auto current = [&] { return certShownPage<CertificateComposerPage>(app.window); };
  const bool started = uikit::waitUntil(
      [&] { return current() && current()->cubit().state().draft.recipientCount() == 1; }, 8000);
  CertificateComposerPage* page = current();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(started) << static_cast<int>(page->cubit().state().status) << " students "
                       << page->cubit().state().students.size() << " arg "
                       << page->cubit().args().studentId.value_or(u"-"_s).toStdString() << " "
                       << page->cubit().state().errorMessage.value_or(u"-"_s).toStdString();
  page->cubit().setReasonText(u"Well done {{student_name}}"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return page->cubit().state().previewImage.has_value(); }, 15000));
  testing::renderToPng(app.window, testing::screenshotPath(u"certificate_composer_routed.png"_s));
  QStringList opened;
  CertificateExportActions::setFileOpener([&](const QString& p) { opened << p; });
  page->create();
  EXPECT_TRUE(uikit::waitUntil([&] { return certShownPage<CertificateComposerPage>(app.window) == nullptr; }, 8000));
  EXPECT_EQ(sl().get<AppDatabase>().connection().scalar("SELECT COUNT(*) FROM certificates")->toInt64(), 1);
  const QDir out(CertificateExportService::defaultOutputFolder());
  EXPECT_EQ(out.entryList({u"*.pdf"_s}, QDir::Files).size(), 1);

  // Any other extra counts as none: an empty composer.
  app.router.push(u"/certificates/new"_s, std::any(u"s1"_s));
  ASSERT_TRUE(uikit::waitUntil(
      [&] { return current() && current()->cubit().state().status == CertificateComposerStatus::ready; }, 8000));
  testing::processEvents(5);
  page = current();
  EXPECT_EQ(page->cubit().state().draft.recipientCount(), 0);
}

TEST_F(CertificateComposerRouteTest, TheHistoryListsLiveAndStartsANewCertificate) {
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1200, 800));
      QStringList pushed;
      CertificatesHomePage::Navigation nav;
      nav.push = [&](const QString& location, std::any extra) {
        pushed << location;
        app.router.push(location, std::move(extra));
      };
      auto* home = new CertificatesHomePage(std::shared_ptr<CertificatesHomeCubit>(sl().create<CertificatesHomeCubit>()),
                                            nav);
      std::unique_ptr<CertificatesHomePage> owned(home);
      home->setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
      home->resize(1200, 800);
      home->show();
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() != u"loading"_s; }, 8000));
      if (home->cubit().state().certificates.empty()) {
        EXPECT_EQ(home->shownBody(), u"empty"_s);
        testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_empty_"_s + tag + u".png"_s));
        auto& repo = sl().get<CertificatesRepository>();
        for (const char* id : {"s1", "s2"}) {
          CertificateDraft d;
          d.recipients = {{QString::fromLatin1(id), u"Student "_s + QString::fromLatin1(id), u"g1"_s, {}}};
          d.reason.text = u"Well done"_s;
          d.config.templateId = u"quorvi_modern_v1"_s;
          d.issueDate = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
          ASSERT_TRUE(repo.issue(u"Dec 7"_s, d, !english, {}));
        }
      }
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() == u"grid"_s; }, 8000));
      EXPECT_EQ(home->columns(), 3);
      testing::processEvents(5);
      testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_cards_"_s + tag + u".png"_s));
      home->cubit().search(u"nobody"_s);
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() == u"noMatch"_s; }, 8000));
      testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_no_match_"_s + tag + u".png"_s));
      home->cubit().clearFilters();
      QTest::mouseClick(home->newButton(), Qt::LeftButton);
      EXPECT_EQ(pushed, QStringList{u"/certificates/new"_s});
      EXPECT_TRUE(uikit::waitUntil([&] { return certShownPage<CertificateComposerPage>(app.window) != nullptr; }, 8000));
    }
  }
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
