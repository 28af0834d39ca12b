/*
 * Drives the bulk creation and update of a group's parent portal links through the real buttons
 * and dialogs, with links stored in a test database. A creation run goes from prepare to the
 * permissions dialog, then the confirmation dialog, then createLinks, and isCreating() stays true
 * until the run has ended or was cancelled. The tests therefore wait for it to turn false before
 * they look at notices or stored links. The update of existing links is a separate run whose busy
 * state belongs to the host, first played by the test itself and then by the registered students
 * page.
 */
#include "features/groups/presentation/widgets/group_detail/group_parent_portal_actions.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_detail_registered_students.h"
#include "features/groups/presentation/widgets/group_detail/roster/group_registered_students_header.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"
#include "l10n/app_localizations.h"

#include "portal_card_test_support.h"
#include "roster_test_support.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Both ends are included: (3, 5) gives s3, s4, s5. A start above the end gives an empty list.
QStringList portalIds(int from, int to) {
  QStringList ids;
  for (int i = from; i <= to; ++i) ids << u"s%1"_s.arg(i);
  return ids;
}

class GroupParentPortalActionsTest : public testing::PortalAccountTest {
protected:
  // Forwards to the fixture's bulk object and counts the preparations, which shows whether a click
  // really started a run. The lambdas capture this, so the widget must not use them after the
  // fixture is gone.
  GroupParentPortalServices services() {
    GroupParentPortalServices s;
    s.prepare = [this](const QStringList& ids) {
      ++prepares;
      return bulk->prepare(ids);
    };
    s.createLinks = [this](const QStringList& p, const ParentPortalBulkPreparation& prep) {
      return bulk->createLinks(p, prep);
    };
    return s;
  }
  // Points actions at the new widget, so a test that calls this again has to delete the earlier
  // one itself. The host's update is replaced by a counter that finishes at once.
  GroupParentPortalActions* make(const QStringList& ids) {
    actions = place(new GroupParentPortalActions(ids, [this] {
      ++syncs;
      return QtFuture::makeReadyFuture();
    }, services()));
    return actions;
  }
  // Links s1 up to s<count> one after the other, waiting for each to finish. A failed ASSERT
  // leaves just this helper: the failure is recorded, but the calling test runs on.
  void linkFirst(int count) {
    for (const QString& id : portalIds(1, count)) {
      QFuture<QString> done = sync->createOrUpdateLink({u"attendance"_s}, id);
      ASSERT_TRUE(uikit::waitUntil([&] { return done.isFinished(); }));
    }
  }
  /// Confirms the permissions dialog as it opens; gives the confirmation.
  AppDialog* passPermissions() {
    auto* permissions = awaitDialog<ParentPortalPermissionsDialog>();
    if (!permissions) return nullptr;
    permissions->createButton()->click();
    flush();
    AppDialog* found = nullptr;
    // The confirmation opens some time after the click, so it is polled by object name, and the
    // visibility check passes over a dialog that is hidden. The wait's own result can be dropped:
    // on a timeout found is still null, which callers assert on.
    uikit::waitUntil([&] {
      for (auto* d : window->findChildren<AppDialog*>()) {
        if (d->isVisible() && d->objectName() == u"bulkParentPortalConfirmation"_s) found = d;
      }
      return found != nullptr;
    });
    return found;
  }
  // A missing text gives an empty string, so the comparison in the test fails with a readable
  // message instead of a crash.
  static QString line(AppDialog* dialog, const QString& name) {
    auto* text = dialog->findChild<StyledText*>(name);
    return text ? text->text() : QString();
  }
  static AppButton* action(AppDialog* dialog, const QString& name) { return dialog->findChild<AppButton*>(name); }

  GroupParentPortalActions* actions = nullptr;
  int prepares = 0;
  int syncs = 0;
};

// With s1 to s3 linked beforehand, nobody is left to create a link for. The run must end by itself
// with a notice and never ask for permissions.
TEST_F(GroupParentPortalActionsTest, AllLinkedOnlySaysSoWithoutADialog) {
  linkFirst(3);
  make(portalIds(1, 3));
  actions->createButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
  flush();
  EXPECT_EQ(noticeText(), u"جميع طلاب المجموعة لديهم روابط مفعلة بالفعل"_s);
  EXPECT_EQ(window->findChild<ParentPortalPermissionsDialog*>(), nullptr);
}

TEST_F(GroupParentPortalActionsTest, TwoLinkedThreeNewConfirmsAndReportsTheCombinedResult) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    // The database outlives a pass of the loop. Without this, s3 to s5 would still be linked from
    // the Arabic pass and the English one would find no candidates.
    db->connection().execute("DELETE FROM parent_portal_links");
    linkFirst(2);
    make(portalIds(1, 5));
    actions->createButton()->click();
    EXPECT_TRUE(actions->isCreating());
    EXPECT_EQ(actions->createButton()->label(), english ? u"Creating..."_s : u"جاري الإنشاء..."_s);
    actions->createButton()->click();  // busy: ignored
    AppDialog* confirm = passPermissions();
    ASSERT_NE(confirm, nullptr);
    // The counter runs on across both passes, hence 1 and then 2. A second run started by the busy
    // click above would make it higher.
    EXPECT_EQ(prepares, english ? 2 : 1);
    // Five members less the two linked ones leave three candidates. The two are reported on a line
    // of their own.
    EXPECT_EQ(line(confirm, u"bulkPortalCandidates"_s),
              english ? u"Links will be created for 3 students."_s : u"سيتم إنشاء روابط لـ 3 طالبًا."_s);
    EXPECT_EQ(line(confirm, u"bulkPortalAlready"_s),
              english ? u"2 students already have links and they will not be changed."_s
                      : u"2 طلاب لديهم روابط بالفعل ولن يتم تغييرها."_s);
    EXPECT_EQ(line(confirm, u"bulkPortalPermission-grades"_s),
              english ? u"• Grades and exams"_s : u"• الدرجات والامتحانات"_s);
    if (english) confirm->grab().save(testing::portalShot(u"bulk_confirmation"_s, english, false));
    action(confirm, u"bulkPortalConfirm"_s)->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
    flush();
    EXPECT_EQ(notice()->type(), SnackBarType::success);
    EXPECT_EQ(noticeText(), english ? u"Created 3 links, 2 already existed, and 0 failed"_s
                                    : u"تم إنشاء 3 رابطًا، و2 لديهم روابط مسبقًا، وتعذر إنشاء 0"_s);
    // Checks the stored rows as well as the notice, since the text alone would not prove that the
    // links of s3 to s5 were written and are active.
    for (const QString& id : portalIds(3, 5)) EXPECT_TRUE(storedLink(id)->isActive) << id.toStdString();
    // Removes this pass's widget before make() places the next one in the other language.
    delete actions;
  }
}

TEST_F(GroupParentPortalActionsTest, ResultTexts) {
  struct Case {
    int created, already, failed;
    const char16_t* english;
    const char16_t* arabic;
  };
  // The first case has neither failures nor existing links and gets the short success sentence.
  // One failure in the second is enough to switch to the sentence with the three counts, even
  // though the count of existing links is 0.
  const Case cases[] = {
      {4, 0, 0, u"Parent Portal links were created successfully for 4 students",
       u"تم إنشاء روابط بوابة ولي الأمر لـ 4 طالبًا بنجاح"},
      {2, 0, 1, u"Created 2 links, 0 already existed, and 1 failed", u"تم إنشاء 2 رابطًا، و0 لديهم روابط مسبقًا، وتعذر إنشاء 1"},
  };
  for (const Case& c : cases) {
    ParentPortalBulkCreateResult r{.createdCount = c.created, .alreadyActiveCount = c.already};
    // The result has no failure count to set: the number in the text comes from the length of this
    // list, so one entry reads as "1 failed".
    for (int i = 0; i < c.failed; ++i) r.failures.append({u"x"_s, u"e"_s});
    // The theme helper also switches the language, so AppLocalizations::current() has to be
    // fetched again after each switch.
    uikit::useTheme(true, false);
    EXPECT_EQ(GroupParentPortalActions::bulkResultText(AppLocalizations::current(), r), QString::fromUtf16(c.english));
    uikit::useTheme(false, false);
    EXPECT_EQ(GroupParentPortalActions::bulkResultText(AppLocalizations::current(), r), QString::fromUtf16(c.arabic));
  }
}

// The run does not stop at the bad id: s1 gets its link and the notice counts 1 created and 1
// failed. A partial success is still shown as an error.
TEST_F(GroupParentPortalActionsTest, OneFailedCandidateMakesTheResultAnError) {
  // "ghost" has no student row: its link cannot be stored.
  make({u"s1"_s, u"ghost"_s});
  actions->createButton()->click();
  AppDialog* confirm = passPermissions();
  ASSERT_NE(confirm, nullptr);
  action(confirm, u"bulkPortalConfirm"_s)->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
  flush();
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(noticeText(), u"تم إنشاء 1 رابطًا، و0 لديهم روابط مسبقًا، وتعذر إنشاء 1"_s);
}

// Cancels the first run at the permissions dialog and the second at the confirmation. That the
// second run opens at all shows that the first cancel released the busy state.
TEST_F(GroupParentPortalActionsTest, CancellingEitherDialogCreatesNothing) {
  make(portalIds(1, 2));
  actions->createButton()->click();
  auto* permissions = awaitDialog<ParentPortalPermissionsDialog>();
  ASSERT_NE(permissions, nullptr);
  permissions->cancelButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
  flush();
  actions->createButton()->click();
  AppDialog* confirm = passPermissions();
  ASSERT_NE(confirm, nullptr);
  action(confirm, u"bulkPortalCancel"_s)->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
  EXPECT_FALSE(storedLink(u"s1"_s).has_value());
  // The idle label is back, so a cancelled run does not leave the button on its busy text.
  EXPECT_EQ(actions->createButton()->label(), u"إنشاء الروابط"_s);
}

TEST_F(GroupParentPortalActionsTest, FailedPreparationGivesTheOneErrorAndUpdateFollowsTheHost) {
  GroupParentPortalServices s = services();
  // Replaces the preparation alone. Its future already holds the exception, so the run ends before
  // a dialog opens or createLinks is reached.
  s.prepare = [](const QStringList&) {
    return QtFuture::makeExceptionalFuture<ParentPortalBulkPreparation>(
        std::make_exception_ptr(std::runtime_error("database is locked")));
  };
  actions = place(new GroupParentPortalActions(portalIds(1, 2), [this] {
    ++syncs;
    return QtFuture::makeReadyFuture();
  }, s));
  actions->createButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return !actions->isCreating(); }));
  flush();
  // The user sees the general message, not the text of the exception.
  EXPECT_EQ(noticeText(), u"تعذر إنشاء روابط بوابة ولي الأمر. حاول مرة أخرى."_s);

  actions->syncButton()->click();
  EXPECT_EQ(syncs, 1);
  // The widget does not track the update itself: the host tells it when one is running. Until then
  // a click calls the host, and from here on it is ignored, so syncs stays at 1.
  actions->setSyncing(true);
  EXPECT_EQ(actions->syncButton()->label(), u"جاري التحديث..."_s);
  actions->syncButton()->click();
  EXPECT_EQ(syncs, 1);
  EXPECT_TRUE(actions->createButton()->isInteractive());  // the two never block each other
}

class GroupRegisteredStudentsHeaderTest : public testing::RosterTest {};

TEST_F(GroupRegisteredStudentsHeaderTest, UpdateAllCountsUpdatedAndFailed) {
  for (int i = 1; i <= 10; ++i) roster.push_back(testing::rosterStudent(u"s%1"_s.arg(i), u"Student %1"_s.arg(i), {u"g1"_s}));
  // Both lists are captured by reference in syncPortalData, so each case below can change who
  // fails and start with an empty record while the page stays the same.
  QStringList failing;
  QStringList uploads;
  GroupDetailRegisteredStudents::Options options;
  // Transfer and removal play no part here; both answer false at once.
  options.openTransfer = options.openRemove = [](QWidget*, const Student&, const StudentGroup&) {
    return QtFuture::makeReadyFuture(false);
  };
  options.syncPortalData = [&](const QString& id) {
    uploads << id;
    if (failing.contains(id)) {
      return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error("offline")));
    }
    return QtFuture::makeReadyFuture();
  };
  options.portal.prepare = [](const QStringList&) { return QtFuture::makeReadyFuture(ParentPortalBulkPreparation{}); };
  options.portal.createLinks = [](const QStringList&, const ParentPortalBulkPreparation&) {
    return QtFuture::makeReadyFuture(ParentPortalBulkCreateResult{});
  };
  auto* page = place(new GroupDetailRegisteredStudents(group(), students, groups, options));
  // The actions appear once the students are loaded, so a test must wait for them before it takes
  // the pointer.
  EXPECT_EQ(page->header()->portalActions(), nullptr);  // nothing loaded yet
  students->loadStudents();
  ASSERT_TRUE(uikit::waitUntil([&] { return page->header()->portalActions() != nullptr; }));
  GroupParentPortalActions* portal = page->header()->portalActions();
  EXPECT_EQ(portal->studentIds().size(), 10);

  struct Case {
    QStringList failing;
    QString notice;
    SnackBarType type;
  };
  // Two failures out of ten give "8 updated, 2 failed" and an error. With no failures the notice
  // names the full ten and is a success.
  const Case cases[] = {{{u"s3"_s, u"s7"_s}, u"تم تحديث 8 وتعذّر تحديث 2"_s, SnackBarType::error},
                        {{}, u"تم تحديث بيانات أولياء الأمور لكل الطلاب (10)"_s, SnackBarType::success}};
  for (const Case& c : cases) {
    failing = c.failing;
    uploads.clear();
    portal->syncButton()->click();
    EXPECT_TRUE(page->isSyncingLinks());
    // The run is still going after the first click, so this one must do nothing. If it started
    // another run, the ten uploads counted below would become twenty.
    portal->syncButton()->click();  // running: ignored
    ASSERT_TRUE(uikit::waitUntil([&] { return !page->isSyncingLinks(); }));
    // Ten uploads are expected in the failing case too: an error for s3 must not keep the students
    // after it from being tried.
    EXPECT_EQ(uploads.size(), 10);
    auto* notice = AppSnackBarHost::of(window).current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), c.notice);
    EXPECT_EQ(notice->type(), c.type);
    EXPECT_EQ(portal->syncButton()->label(), u"تحديث البيانات"_s);
  }
}

TEST_F(GroupRegisteredStudentsHeaderTest, Screenshots) {
  QDir().mkpath(u"/tmp/shots/t-card"_s);
  roster = {testing::rosterStudent(u"s1"_s, u"Mona"_s, {u"g1"_s}), testing::rosterStudent(u"s2"_s, u"Omar"_s, {u"g1"_s})};
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // The services are left empty because nothing is clicked here; the header is just laid out
      // and drawn.
      auto* header = place(new GroupRegisteredStudentsHeader(group().name, {}, [] { return QtFuture::makeReadyFuture(); },
                                                             GroupParentPortalServices{}));
      header->setMemberIds({u"s1"_s, u"s2"_s});
      window->resize(520, 360);
      testing::processEvents();
      header->grab().save(testing::portalShot(u"group_header"_s, english, dark));
      // Deleted before the next pass, so that one header at a time sits in the window.
      delete header;
    }
  }
}

}  // namespace
}  // namespace quorvi
