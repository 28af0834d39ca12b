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
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardPaths>
#include <QTest>

#include <iostream>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// The pages carry no meta-object of their own, so findChild cannot tell them apart.
template <class Page>
Page* certShownPage(QWidget& window) {
  // The walk covers descendants only, in tree order, and stops at the first widget that casts to
  // Page. It ignores visibility, so a page hidden under another one still counts; callers that
  // need the page on screen test isVisible themselves. The cast uses the C++ type, which works
  // without a meta-object. A null result also serves to tell that a page has left the window.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (auto* page = dynamic_cast<Page*>(w)) return page;
  }
  return nullptr;
}

// Opens an account scope and seeds one group with two students, s1 and s2, both belonging to g1.
// GoogleTest builds a new fixture object for each test, so the scope is opened again and the rows
// are inserted again every time. The history page tests derive from this class and start from the
// same rows.
class CertificateComposerRouteTest : public ::testing::Test {
protected:
  // The scope member is constructed before SetUp runs, so the service locator can already hand out
  // the account's database here. The group goes in before the students and memberships that name
  // it.
  void SetUp() override {
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Alpha')");
    // Membership is written twice, as the student's group_id and as a group_members row. The id
    // also builds the name: s1 becomes "Student s1", the name the drafts below repeat.
    for (const char* id : {"s1", "s2"}) {
      c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, 'g1')",
                {QString::fromLatin1(id), u"Student "_s + QString::fromLatin1(id)});
      c.execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', ?)", {QString::fromLatin1(id)});
    }
  }
  // The opener is static state, and the one set in the composer test captures a local list by
  // reference. Clearing it here keeps that reference from outliving the test body, also when a
  // fatal assertion returns early.
  void TearDown() override { CertificateExportActions::setFileOpener({}); }
  testing::OpenedAccountScope scope{u"cert-composer-teacher"_s};
};

// Runs the composer twice in one window: first with a student handed over, through preview and
// issue until the page closes, then with an extra of the wrong type, which must leave the draft
// empty.
TEST_F(CertificateComposerRouteTest, TheRouteOpensTheComposerWithItsStartingValues) {
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
  // The starting values travel type-erased, so the std::any has to hold exactly a
  // CertificateComposerArgs. The second push below holds a QString instead, to show the
  // difference.
  app.router.push(u"/certificates/new"_s, std::any(CertificateComposerArgs{.studentId = u"s1"_s}));
  // Looks the page up afresh at each call, because it appears only some time after the push and a
  // second composer takes its place later in the test.
  auto current = [&] { return certShownPage<CertificateComposerPage>(app.window); };
  // The outcome is kept rather than asserted at once. The failure message further down reads the
  // page's state, so the page must first be known to exist.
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
  // Set before create() so that a path passed to the opener during the export lands in the local
  // list.
  CertificateExportActions::setFileOpener([&](const QString& p) { opened << p; });
  page->create();
  // Success is seen by the composer leaving the widget tree. From here on the page pointer is
  // stale, which is why it is looked up again after the next push.
  EXPECT_TRUE(uikit::waitUntil([&] { return certShownPage<CertificateComposerPage>(app.window) == nullptr; }, 8000));
  EXPECT_EQ(sl().get<AppDatabase>().connection().scalar("SELECT COUNT(*) FROM certificates")->toInt64(), 1);
  // The count is taken over the whole output folder, so the expected single PDF presumes a folder
  // that held none before this test.
  const QDir out(CertificateExportService::defaultOutputFolder());
  EXPECT_EQ(out.entryList({u"*.pdf"_s}, QDir::Files).size(), 1);

  // Any other extra counts as none: an empty composer.
  app.router.push(u"/certificates/new"_s, std::any(u"s1"_s));
  // Waits for the ready status, not for a recipient count of zero: a draft that is still loading
  // could have zero recipients too, and the check below would then prove nothing.
  ASSERT_TRUE(uikit::waitUntil(
      [&] { return current() && current()->cubit().state().status == CertificateComposerStatus::ready; }, 8000));
  testing::processEvents(5);
  page = current();
  EXPECT_EQ(page->cubit().state().draft.recipientCount(), 0);
}

// Makes four passes: Arabic light, Arabic dark, English light, English dark. The database belongs
// to the fixture, so certificates issued in the first pass remain for the other three, and the
// empty state is drawn only once.
TEST_F(CertificateComposerRouteTest, TheHistoryListsLiveAndStartsANewCertificate) {
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      // Language and theme are set before the window and page are built, so both are created under
      // the combination named in the tag.
      uikit::useTheme(english, dark);
      const QString tag = QString(english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1200, 800));
      QStringList pushed;
      CertificatesHomePage::Navigation nav;
      // The page under test stands outside the routed window, so this callback is its only link to
      // the router. It notes the location, then forwards the push with its extra moved along.
      nav.push = [&](const QString& location, std::any extra) {
        pushed << location;
        app.router.push(location, std::move(extra));
      };
      auto* home = new CertificatesHomePage(std::shared_ptr<CertificatesHomeCubit>(sl().create<CertificatesHomeCubit>()),
                                            nav);
      // The page has no parent widget, so this pointer owns it. Being declared after the app and
      // the pushed list, it is destroyed before them, and its callback does not outlive what it
      // captures by reference.
      std::unique_ptr<CertificatesHomePage> owned(home);
      home->setLocale(QLocale(english ? QLocale::English : QLocale::Arabic));
      home->resize(1200, 800);
      home->show();
      // The loading state has to be over before the certificate list is read; an empty list during
      // loading would not yet mean an empty history.
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() != u"loading"_s; }, 8000));
      if (home->cubit().state().certificates.empty()) {
        EXPECT_EQ(home->shownBody(), u"empty"_s);
        testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_empty_"_s + tag + u".png"_s));
        // The certificates are issued through the repository behind the page's back, so the page
        // has to learn of them by itself.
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
      // Nothing here asks for a reload. In the first pass, reaching the grid shows that the open
      // page followed the two new certificates.
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() == u"grid"_s; }, 8000));
      // The page stands alone without a sidebar, so its 1200 pixels lie above the 1100 at which
      // the desktop test below expects three columns.
      EXPECT_EQ(home->columns(), 3);
      testing::processEvents(5);
      testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_cards_"_s + tag + u".png"_s));
      // No seeded name or reason contains this word. The body must say noMatch and not empty,
      // since certificates exist and only the filter hides them.
      home->cubit().search(u"nobody"_s);
      ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() == u"noMatch"_s; }, 8000));
      testing::renderToPng(*home, testing::screenshotPath(u"certificate_history_no_match_"_s + tag + u".png"_s));
      home->cubit().clearFilters();
      QTest::mouseClick(home->newButton(), Qt::LeftButton);
      // Compares the whole list, so the click must have caused exactly one push. The list is new
      // in each pass.
      EXPECT_EQ(pushed, QStringList{u"/certificates/new"_s});
      EXPECT_TRUE(uikit::waitUntil([&] { return certShownPage<CertificateComposerPage>(app.window) != nullptr; }, 8000));
    }
  }
  // The theme setting outlasts the loop, so the last pass's English dark is replaced by Arabic
  // light for whatever runs next.
  uikit::useTheme(false, false);
}

// The page on its own, over the same account scope.
class CertificatesHomePageTest : public CertificateComposerRouteTest {};

// Back from the composer, the history is already filled while the page is
// hidden: the grid gets its width only when the page shows again, after the
// page's last resize, and its cards must still share that width.
TEST_F(CertificatesHomePageTest, CardsShareTheGridWidthWhenTheFirstCertificateArrives) {
  // The navigation is left empty because this test stays on the page and triggers no push.
  CertificatesHomePage home(std::shared_ptr<CertificatesHomeCubit>(sl().create<CertificatesHomeCubit>()), {});
  home.resize(1200, 800);
  home.show();
  ASSERT_TRUE(uikit::waitUntil([&] { return home.shownBody() == u"empty"_s; }, 8000));
  home.hide();
  CertificateDraft draft;
  draft.recipients = {{u"s1"_s, u"Student s1"_s, u"g1"_s, {}}};
  draft.reason.text = u"Well done"_s;
  draft.config.templateId = u"quorvi_modern_v1"_s;
  draft.issueDate = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
  ASSERT_TRUE(sl().get<CertificatesRepository>().issue(u"Dec 7"_s, draft, false, {}));
  // The body switches to the grid while the page is still hidden. Waiting for that before show()
  // fixes the order under test: cards first, visible width afterwards.
  ASSERT_TRUE(uikit::waitUntil([&] { return home.shownBody() == u"grid"_s; }, 8000));
  home.show();
  testing::processEvents(5);
  EXPECT_EQ(home.columns(), 3);
  // The division drops the remainder, and two pixels either way are allowed. A viewport of 1000
  // gives 333, so cell widths from 331 to 335 pass; a width computed before the page was shown
  // would fall outside.
  EXPECT_NEAR(home.grid()->gridSize().width(), home.grid()->viewport()->width() / 3, 2);
}

}  // namespace
}  // namespace quorvi

// Every way into the certificate pages, through the app's route table over a
// real account scope: each opens the real page, never the placeholder.
#include "features/certificates/presentation/pages/certificate_detail_page.h"
#include "features/certificates/presentation/pages/certificate_settings_page.h"
#include "features/groups/presentation/pages/exam_scores_screen.h"
#include "features/groups/presentation/widgets/exams/exam_statistics_tab.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/student_detail/presentation/widgets/profile/student_certificate_card.h"
#include "core/widgets/buttons/app_button.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Seeds what the ways into the composer need: a group of three students and one exam in which each
// of them has a score. Its helpers wait for a visible page, let background drawing end, look for
// the placeholder and issue a sample certificate.
class CertificateRoutesTest : public ::testing::Test {
protected:
  void SetUp() override {
    DatabaseConnection& c = sl().get<AppDatabase>().connection();
    c.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'Alpha')");
    for (const char* id : {"s1", "s2", "s3"}) {
      c.execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, 'g1')",
                {QString::fromLatin1(id), u"Student "_s + QString::fromLatin1(id)});
      c.execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', ?)", {QString::fromLatin1(id)});
    }
    c.execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES ('e1', 'g1', 'Quiz', 1765000000, 20)");
    // No student is absent, and the scores differ: 19, 17 and 12 of 20. The exam test relies on
    // this, expecting three recipients from one button and a single one from the other.
    c.execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
              "('x1', 'e1', 's1', 19, 0), ('x2', 'e1', 's2', 17, 0), ('x3', 'e1', 's3', 12, 0)");
  }
  template <class Page>
  Page* waitFor(QWidget& window) {
    Page* found = nullptr;
    // Being in the tree is not enough, as a page can exist before it is shown. The lookup result
    // is stored inside the condition, so the caller gets the very page whose visibility was
    // tested.
    uikit::waitUntil([&] { return (found = certShownPage<Page>(window)) != nullptr && found->isVisible(); }, 10000);
    return found;
  }
  // Lets the preview and the gallery's thumbnails finish drawing on their
  // workers, so no render is left running when the test's window goes.
  static void settle(CertificateComposerPage* composer) {
    // An error ends the wait as well as an image, because a failed render is also finished. The
    // gallery counts as done at eight thumbnails. The result is ignored: this is tidying up and
    // does not decide the test.
    uikit::waitUntil(
        [&] {
          const auto& s = composer->cubit().state();
          return !s.isPreviewLoading && (s.previewImage || s.previewError) &&
                 composer->designStep()->thumbnailsShown() == 8;
        },
        30000);
  }
  static bool placeholderShown(QWidget& window) {
    // Only a visible placeholder counts; one lying hidden in the window does not.
    for (auto* p : window.findChildren<RoutePlaceholderPage*>()) {
      if (p->isVisible()) return true;
    }
    return false;
  }
  // Needs the student and group from SetUp. The draft has one recipient, so the front of the
  // returned list is that student's certificate. The result is dereferenced directly, so issuing
  // has to succeed.
  CertificateRecord issued() {
    CertificateDraft d;
    d.recipients = {{u"s1"_s, u"Student s1"_s, u"g1"_s, {}}};
    d.reason.text = u"Well done"_s;
    d.config.templateId = u"quorvi_modern_v1"_s;
    d.issueDate = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
    return sl().get<CertificatesRepository>().issue(u"Dec 7"_s, d, false, {})->front();
  }
  testing::OpenedAccountScope scope{u"cert-routes-teacher"_s};
};

// Visits the history, the settings and the detail page in one window. The detail page is reached
// twice, once from a card and once by path.
TEST_F(CertificateRoutesTest, EveryCertificateRouteOpensItsRealPage) {
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
  app.router.push(u"/certificates"_s);
  auto* home = waitFor<CertificatesHomePage>(app.window);
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(placeholderShown(app.window));

  app.router.push(u"/certificates/settings"_s);
  ASSERT_NE(waitFor<CertificateSettingsPage>(app.window), nullptr);
  EXPECT_FALSE(placeholderShown(app.window));
  // Returns to the history, which stayed underneath. The home pointer taken earlier is used again
  // below and depends on that page still being alive.
  app.router.pop();

  // From the history card: the record is handed over.
  const CertificateRecord record = issued();
  // The certificate was issued after the history opened, so its card must have arrived before
  // index 0 can be opened. It is the only one, hence the id comparison further down.
  ASSERT_TRUE(uikit::waitUntil([&] { return home->shownBody() == u"grid"_s; }, 8000));
  home->openCertificate(0);
  auto* detail = waitFor<CertificateDetailPage>(app.window);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(uikit::waitUntil([&] { return detail->shownBody() == u"details"_s; }, 15000));
  EXPECT_EQ(detail->cubit().state().record->id, record.id);
  app.router.pop();

  // Directly, with an extra that is not a record: read by its id.
  app.router.push(u"/certificates/"_s + record.id, std::any(u"not a record"_s));
  detail = waitFor<CertificateDetailPage>(app.window);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(uikit::waitUntil([&] { return detail->shownBody() == u"details"_s; }, 15000));
  EXPECT_FALSE(placeholderShown(app.window));
}

// The sidebar lives in the real app's shell: CertificateRoadTest opens it there.

TEST_F(CertificateRoutesTest, TheStudentCardOpensTheComposerForThatStudent) {
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
  app.router.push(u"/students/s2"_s);
  StudentCertificateCard* card = nullptr;
  // The card turns up some time after the push, so the search is repeated until it is found and
  // the pointer is kept for the click.
  ASSERT_TRUE(uikit::waitUntil([&] {
    card = app.window.findChild<StudentCertificateCard*>();
    return card != nullptr;
  }, 10000));
  card->createButton()->click();
  auto* composer = waitFor<CertificateComposerPage>(app.window);
  ASSERT_NE(composer, nullptr);
  ASSERT_TRUE(uikit::waitUntil([&] { return composer->cubit().state().draft.recipientCount() == 1; }, 8000));
  // The second student is used on purpose: a composer that merely picked the first student would
  // show s1 and fail here.
  EXPECT_EQ(composer->cubit().state().draft.recipients.front().studentId, u"s2"_s);
  settle(composer);
}

TEST_F(CertificateRoutesTest, TheGroupQuickActionOpensTheComposerForTheGroup) {
  testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
  app.router.push(u"/groups/g1"_s);
  GroupDetailQuickActions* actions = nullptr;
  // The row can exist before its tiles do, so both are awaited; an empty row would offer nothing
  // to click.
  ASSERT_TRUE(uikit::waitUntil([&] {
    actions = app.window.findChild<GroupDetailQuickActions*>();
    return actions != nullptr && !actions->tiles().empty();
  }, 10000));
  // The action is found by its Arabic label, so the test needs the Arabic interface. A missing
  // label gives -1, which the next check stops before it is used as an index, printing the labels
  // that were there.
  const int index = actions->labels().indexOf(u"إنشاء شهادات"_s);
  ASSERT_GE(index, 0) << actions->labels().join(u", "_s).toStdString();
  // The index comes from the labels and is applied to the tiles, so both lists must keep the same
  // order.
  actions->tiles()[index]->click();
  auto* composer = waitFor<CertificateComposerPage>(app.window);
  ASSERT_NE(composer, nullptr);
  ASSERT_TRUE(uikit::waitUntil([&] { return composer->cubit().state().draft.recipientCount() == 3; }, 8000));
  EXPECT_EQ(composer->cubit().state().selectedGroupId, u"g1"_s);
  EXPECT_EQ(composer->cubit().state().recipientMode, CertificateRecipientMode::group);
  settle(composer);
}

TEST_F(CertificateRoutesTest, TheExamStatisticsOpenTheComposerPresetAtItsPreview) {
  // Each button gets its own window, so the second composer cannot inherit recipients or an exam
  // from the first.
  for (const QString& button : {u"exam-stats-print-top"_s, u"exam-stats-print-one"_s}) {
    testing::RoutedAppWindow app(u"/dashboard"_s, QSize(1280, 900));
    app.router.push(u"/groups/g1/exams/e1"_s);
    ExamScoresScreen* screen = nullptr;
    // The screen, its tab and the button may appear one after another. The checks run in that
    // order, each guarding the next dereference.
    ASSERT_TRUE(uikit::waitUntil([&] {
      screen = app.window.findChild<ExamScoresScreen*>();
      return screen != nullptr && screen->statisticsTab() != nullptr &&
             screen->statisticsTab()->findChild<QAbstractButton*>(button) != nullptr;
    }, 10000)) << button.toStdString();
    screen->statisticsTab()->findChild<QAbstractButton*>(button)->click();
    auto* composer = waitFor<CertificateComposerPage>(app.window);
    ASSERT_NE(composer, nullptr) << button.toStdString();
    // The name ending in "top" expects all three scored students; the one ending in "one" expects
    // a single recipient.
    const int expected = button.endsWith(u"top"_s) ? 3 : 1;
    ASSERT_TRUE(uikit::waitUntil(
        [&] {
          const auto& s = composer->cubit().state();
          return s.draft.recipientCount() == expected && s.selectedExamId == u"e1"_s;
        },
        8000))
        << button.toStdString();
    // Read only after recipients and exam have arrived, so the composer must still be at this step
    // once its starting values are in place.
    EXPECT_EQ(composer->step(), 4);
    EXPECT_EQ(composer->cubit().args().reasonPreset, CertificateReasonPreset::examExcellence);
    settle(composer);
  }
}

// The history in the routed app's desktop window, sidebar included: the
// column rule reads the body's own width, the cards share it edge to edge
// inside the side margins, and the chip row is never under its scroll bar.
TEST_F(CertificatesHomePageTest, TheGridFillsTheDesktopBodyWithItsMargins) {
  auto& repo = sl().get<CertificatesRepository>();
  // Four certificates, dated December 1 to 4, are one more than the widest layout has columns, so
  // a second row exists at every size tested.
  for (int i = 0; i < 4; ++i) {
    CertificateDraft d;
    d.recipients = {{u"s1"_s, u"Student s1"_s, u"g1"_s, {}}};
    d.reason.text = u"Well done"_s;
    d.config.templateId = u"quorvi_modern_v1"_s;
    d.issueDate = QDateTime(QDate(2026, 12, 1 + i), QTime(10, 0));
    ASSERT_TRUE(repo.issue(u"Dec"_s, d, true, {}));
  }
  for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
    for (bool english : {false, true}) {
      uikit::useTheme(english, false);
      const QString tag = u"%1x%2_%3"_s.arg(size.width()).arg(size.height()).arg(english ? u"en"_s : u"ar"_s);
      SCOPED_TRACE(tag.toStdString());
      testing::RoutedAppWindow app(u"/dashboard"_s, size);
      app.router.push(u"/certificates"_s);
      CertificatesHomePage* home = nullptr;
      ASSERT_TRUE(uikit::waitUntil([&] {
        home = certShownPage<CertificatesHomePage>(app.window);
        return home && home->isVisible() && home->shownBody() == u"grid"_s;
      }, 8000));
      // Lets pending layout events run before positions are measured.
      testing::processEvents(5);
      testing::renderToPng(app.window, testing::screenshotPath(u"certificate_history_desktop_"_s + tag + u".png"_s));
      QListView* grid = home->grid();
      // Climbs from the grid to the nearest stacked widget, whose width the column rule is checked
      // against. The grid's own width would already lack the margins.
      QWidget* body = grid;
      while (body && !qobject_cast<QStackedWidget*>(body)) body = body->parentWidget();
      ASSERT_NE(body, nullptr);
      const int bodyWidth = body->width();
      // The limits are repeated here, not read from the page, so a change to them must be made in
      // both places. A body of 1100 gives three columns, 1099 two and 719 one.
      const int expected = bodyWidth >= 1100 ? 3 : bodyWidth >= 720 ? 2 : 1;
      EXPECT_EQ(home->columns(), expected) << bodyWidth;
      // The first row holds `columns` cards, side by side.
      QList<int> lefts;
      // A card belongs to the first row when its top equals that of card 0. With three columns,
      // cards 0 to 2 share it and card 3 wraps below.
      for (int row = 0; row < 4; ++row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        if (r.top() == grid->visualRect(grid->model()->index(0, 0)).top()) lefts << r.left();
      }
      EXPECT_EQ(lefts.size(), expected) << bodyWidth;
      // The cards fill the body between 16-pixel side margins, 8 above.
      const QRect page = QRect(body->mapTo(home, QPoint(0, 0)), body->size());
      QRect cards;
      for (int row = 0; row < 4; ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        // visualRect answers in viewport coordinates, so each cell is mapped to the page before
        // being joined. The rectangle starts out null, and joining a null rectangle with a cell
        // yields just the cell.
        cards |= QRect(grid->viewport()->mapTo(home, cell.topLeft()), cell.size());
      }
      // Cells carry half the 12-pixel gap on each side of the card.
      cards.adjust(6, 6, -6, -6);
      // Whole-pixel cells leave up to a pixel a column over, on the trailing side.
      EXPECT_NEAR(cards.left() - page.left(), english ? 16 : 16 + expected / 2.0, expected / 2.0 + 0.5) << bodyWidth;
      // The mirror of the left side. QRect::right() is one less than left plus width for both
      // rectangles, so that offset cancels out in the difference.
      EXPECT_NEAR(page.right() - cards.right(), english ? 16 + expected / 2.0 : 16, expected / 2.0 + 0.5) << bodyWidth;
      EXPECT_NEAR(cards.top() - page.top(), 8, 2) << bodyWidth;
      // Every type chip is whole inside the row, and no scroll bar lies over one.
      auto* chipScroll = home->findChild<QScrollArea*>(u"certificateHistoryChips"_s);
      ASSERT_NE(chipScroll, nullptr);
      const QRect view = QRect(chipScroll->viewport()->mapTo(home, QPoint(0, 0)), chipScroll->viewport()->size());
      const QScrollBar* bar = chipScroll->horizontalScrollBar();
      // A hidden bar becomes a null rectangle, which intersects nothing, so the overlap check
      // below then passes for each chip.
      const QRect barRect = bar->isVisible() ? QRect(bar->mapTo(home, QPoint(0, 0)), bar->size()) : QRect();
      const auto chips = chipScroll->widget()->findChildren<QPushButton*>();
      // Without this the loop would run over no chips and its checks would pass unnoticed.
      ASSERT_FALSE(chips.isEmpty());
      // The first type chip in reading order starts the row, whole.
      QPushButton* first = nullptr;
      for (QPushButton* chip : chips) {
        if (!chip->isVisible()) continue;
        const QRect r(chip->mapTo(home, QPoint(0, 0)), chip->size());
        // Reading order depends on the language: the leftmost chip comes first in English, the one
        // with the greatest right edge in Arabic. The width minus one matches the inclusive
        // right() of a QRect.
        if (!first || (english ? r.left() < first->mapTo(home, QPoint(0, 0)).x()
                               : r.right() > first->mapTo(home, QPoint(first->width() - 1, 0)).x())) {
          first = chip;
        }
        EXPECT_FALSE(barRect.intersects(r)) << chip->text().toStdString();
        // A layout short of room could shrink a chip below its size hint; the row is expected to
        // scroll instead.
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString() << " is squeezed";
        // Only the vertical bounds are checked for each chip, because the row scrolls sideways and
        // later chips may lie outside the view. Full containment is asked of the first chip alone,
        // after the loop.
        EXPECT_GE(r.top(), view.top()) << chip->text().toStdString();
        EXPECT_LE(r.bottom(), view.bottom()) << chip->text().toStdString();
      }
      ASSERT_NE(first, nullptr);
      const QRect firstRect(first->mapTo(home, QPoint(0, 0)), first->size());
      EXPECT_TRUE(view.contains(firstRect)) << first->text().toStdString();
    }
  }
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
