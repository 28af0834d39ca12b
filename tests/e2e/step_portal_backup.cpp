// Step 8: a parent-portal link for the first student with some sections
// unticked, uploaded to the hosted side; a local backup from the settings;
// a change (the teacher's phone, from the profile page); the backup
// restored while the teacher leaves the data page, and the application
// closed from the dialog that still asks for it.
// The later processes of the road (main_road_test.cpp) open the link as a
// guardian, check that the change is gone and everything before it is
// there, sign out and in again and start the app once more.
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/di/async_support.h"
#include "core/layout/sidebar_destination.h"
#include "core/widgets/buttons/app_button.h"
#include "features/settings/presentation/backup_management/backup_management_screen.h"
#include "features/settings/presentation/data_backup/local_backup_card.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_card.h"
#include "features/student_detail/presentation/widgets/guardian/parent_portal_permissions_dialog.h"
#include "features/student_detail/presentation/widgets/student_detail_primary_tab_bar.h"
#include "features/students/presentation/widgets/list/students_list_view.h"
#include "features/teacher_profile/presentation/pages/teacher_setup_screen.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_field.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"

#include <QPointer>
#include <QCheckBox>
#include <QSemaphore>
#include <QStyle>
#include <QStyleOptionButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::e2e {

namespace {

/// The sections the teacher grants: attendance and the schedule stay
/// ticked, grades are unticked, payments ticked, notes left unticked.
const QStringList& portalGrant() {
  static const QStringList keys = {QStringLiteral("attendance"), QStringLiteral("schedule"),
                                   QStringLiteral("payments")};
  return keys;
}

/// Clicks the check box's square, where a person ticks it (the row is
/// wider than its label).
bool tickBox(Road& road, QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  if (!box->isVisible() || square.isEmpty()) return false;
  QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
  road.settle();
  return true;
}

/// Keeps every thread of the app's worker pool waiting until released, so a
/// restore started meanwhile is sure to be still running while the road
/// leaves its page (on a fast machine it could otherwise end first).
class RoadWorkerPoolHold {
public:
  RoadWorkerPoolHold() : threads_(appWorkerPool().maxThreadCount()) {
    for (int i = 0; i < threads_; ++i) {
      appWorkerPool().start([state = state_] {
        state->started.release();
        state->gate.acquire();
      });
    }
  }
  ~RoadWorkerPoolHold() { release(); }
  RoadWorkerPoolHold(const RoadWorkerPoolHold&) = delete;
  RoadWorkerPoolHold& operator=(const RoadWorkerPoolHold&) = delete;

  /// Whether every thread is held now.
  [[nodiscard]] bool holding() const { return state_->started.available() >= threads_; }
  void release() {
    if (released_) return;
    released_ = true;
    state_->gate.release(threads_);
  }

private:
  struct State {
    QSemaphore started;
    QSemaphore gate;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  int threads_;
  bool released_ = false;
};

}  // namespace

bool openStudentFromList(Road& road, const QString& name) {
  if (!road.openFromSidebar(road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students")))) return false;
  if (!road.waitForLocation(QStringLiteral("/students"))) return false;
  StudentsListView* list = road.waitShown<StudentsListView>();
  if (list == nullptr) return false;
  int row = -1;
  road.waitUntil([&] {
    const auto& students = list->studentsModel()->students();
    for (size_t i = 0; i < students.size(); ++i)
      if (students[i].name == name) row = static_cast<int>(i);
    return row >= 0;
  });
  if (row < 0) return false;
  list->scrollTo(list->studentsModel()->index(row));
  road.settle();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRectOf(row).center());
  road.settle();
  return true;
}

bool openStudentDetail(Road& road, const QString& name) {
  return openStudentFromList(road, name) &&
         road.waitUntil([&] { return road.location().startsWith(u"/students/") && road.shown<StudentDetailScreen>(); });
}

bool openStudentDetailTab(Road& road, int tab) {
  auto* bar = road.waitShown<StudentDetailPrimaryTabBar>(QStringLiteral("student-detail-primary-tabs"));
  if (bar == nullptr || tab >= bar->tabRects().size()) return false;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRects().at(tab).center().toPoint());
  road.settle();
  return bar->currentIndex() == tab;
}

bool openDataAndBackupFromSettings(Road& road) {
  if (!road.openFromSidebar(road.text(QStringLiteral(u"الإعدادات"), QStringLiteral("Settings")))) return false;
  if (!road.waitForLocation(QStringLiteral("/profile"))) return false;
  road.settle();
  if (!road.clickText(road.text(QStringLiteral(u"النسخ الاحتياطي السحابي والمحلي"), QStringLiteral("Cloud & Local Backup"))))
    return false;
  return road.waitForLocation(QStringLiteral("/data-backup")) && road.waitShown<LocalBackupCard>() != nullptr;
}

bool makeLocalBackupFromSettings(Road& road, const QString& shotPrefix, QString* newBackupPath) {
  if (!openDataAndBackupFromSettings(road)) return false;
  road.shot(shotPrefix + QStringLiteral("d_data_backup"));
  if (!road.click(road.shown<QWidget>(QStringLiteral("LocalBackupManage")))) return false;
  if (!road.waitForLocation(QStringLiteral("/backup-management"))) return false;
  auto* backups = road.waitShown<BackupManagementScreen>();
  if (backups == nullptr || !road.waitUntil([&] { return !backups->isLoading(); })) return false;
  const size_t backupsBefore = backups->backups().size();
  QStringList pathsBefore;
  for (const BackupInfo& b : backups->backups()) pathsBefore << b.path;
  if (!road.click(backups->createButton())) return false;
  if (!road.clickText(road.text(QStringLiteral(u"حفظ في المسار الافتراضي"), QStringLiteral("Save to Default Path"))))
    return false;
  if (road.waitShownWithText(road.text(QStringLiteral(u"تم بنجاح"), QStringLiteral("Success")), 20000) == nullptr) return false;
  road.settle();
  road.shot(shotPrefix + QStringLiteral("e_backup_saved"));
  if (!road.clickText(road.text(QStringLiteral(u"حسناً"), QStringLiteral("OK")))) return false;
  if (!road.waitUntil([&] { return !backups->isLoading() && backups->backups().size() == backupsBefore + 1; })) return false;
  road.settle();
  road.shot(shotPrefix + QStringLiteral("f_backups"));
  if (newBackupPath != nullptr)
    for (const BackupInfo& b : backups->backups())
      if (!pathsBefore.contains(b.path)) *newBackupPath = b.path;
  return returnToDashboard(road);
}

void stepPortalAndBackup(Road& road) {
  const bool ar = road.arabic();
  const QString student = plan::studentName(0, ar);

  // ---- The portal link, from the student's guardian tab.
  ASSERT_TRUE(openStudentDetail(road, student)) << describe(road);
  const QString studentId = road.location().section(u'/', 2, 2);
  ASSERT_FALSE(studentId.isEmpty());
  ASSERT_TRUE(openStudentDetailTab(road, static_cast<int>(StudentDetailPrimaryTab::guardian))) << describe(road);
  auto* card = road.waitShown<ParentPortalCard>(QStringLiteral("ParentPortalCard"));
  ASSERT_NE(card, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !card->isLoading(); }));
  EXPECT_EQ(card->status(), ParentPortalCard::Status::inactive);
  road.shot(QStringLiteral("08a_guardian_tab"));
  const DatabaseSnapshot beforeLink = road.snapshot();
  ASSERT_TRUE(road.click(card->createButton())) << describe(road);
  auto* dialog = road.waitShown<ParentPortalPermissionsDialog>(QStringLiteral("parentPortalPermissionsDialog"));
  ASSERT_NE(dialog, nullptr) << describe(road);
  road.settle();
  for (QCheckBox* box : dialog->checkBoxes()) {
    const bool want = portalGrant().contains(box->property("permissionKey").toString());
    if (box->isChecked() != want) {
      ASSERT_TRUE(tickBox(road, box)) << box->objectName().toStdString();
    }
    EXPECT_EQ(box->isChecked(), want) << box->objectName().toStdString();
  }
  EXPECT_EQ(dialog->chosenKeys(), portalGrant());
  road.shot(QStringLiteral("08b_portal_permissions"));
  ASSERT_TRUE(road.click(dialog->createButton())) << describe(road);
  // The link is made here and uploaded to the hosted side at once.
  ASSERT_TRUE(road.waitUntil([&] { return !card->isBusy() && card->status() == ParentPortalCard::Status::active; }, 20000))
      << "status " << static_cast<int>(card->status()) << "; " << describe(road);
  road.settle();
  road.shot(QStringLiteral("08c_portal_link"));
  const QList<QVariantList> link = road.rows(
      QStringLiteral("SELECT token, permissions, is_active, is_synced FROM parent_portal_links WHERE student_id = ?"),
      {studentId});
  ASSERT_EQ(link.size(), 1);
  const QString token = link[0][0].toString();
  EXPECT_FALSE(token.isEmpty());
  EXPECT_EQ(QJsonDocument::fromJson(link[0][1].toString().toUtf8()).toVariant().toStringList(), portalGrant())
      << link[0][1].toString().toStdString();
  EXPECT_EQ(link[0][2].toLongLong(), 1);
  EXPECT_EQ(link[0][3].toLongLong(), 1);
  // The upload's document reads the student's finance, which makes the
  // dues of the running month when they are missing.
  const QStringList linkChanges = road.unexpectedChanges(
      beforeLink, {{QStringLiteral("parent_portal_links"), {1}}, {QStringLiteral("billing_obligations"), {}}});
  EXPECT_TRUE(linkChanges.isEmpty()) << linkChanges.join(u'\n').toStdString();
  // The driver hands the link to the guardian's process.
  road.leaveMarker(QStringLiteral("portal-link"), QStringLiteral("/p/") + token);
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // ---- A local backup, from the settings.
  ASSERT_TRUE(makeLocalBackupFromSettings(road, QStringLiteral("08"))) << describe(road);

  // ---- A change after the backup: the teacher's phone, from the profile.
  const DatabaseSnapshot beforeChange = road.snapshot();
  road.saveSnapshot(QStringLiteral("before-change"), beforeChange);
  road.saveLines(QStringLiteral("before-change-sessions"), road.rowTexts(QStringLiteral("SELECT * FROM sessions ORDER BY id")));
  ASSERT_TRUE(road.openFromSidebar(road.text(QStringLiteral(u"الإعدادات"), QStringLiteral("Settings")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/profile")));
  ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"تعديل الملف الشخصي"), QStringLiteral("Edit Profile"))))
      << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/edit-profile"))) << describe(road);
  auto* edit = road.waitShown<EditProfileScreen>();
  ASSERT_NE(edit, nullptr);
  TeacherProfileWizard* wizard = edit->wizard();
  ASSERT_TRUE(road.waitUntil([&] { return !wizard->isLoading(); }));
  ASSERT_NE(wizard->field(TeacherProfileWizard::Text::phone), nullptr);
  road.type(wizard->field(TeacherProfileWizard::Text::phone)->lineEdit(), QString::fromLatin1(plan::kChangedTeacherPhone));
  road.shot(QStringLiteral("08g_profile_change"));
  // The page goes once the profile is saved, possibly a moment before the
  // location changes: the wizard is followed through a guarded pointer.
  const QPointer<TeacherProfileWizard> live(wizard);
  const int steps = wizard->maxStep() + 1;
  for (int i = 0; i <= steps && live && road.location() == u"/edit-profile"; ++i) {
    ASSERT_TRUE(road.click(live->footer()->primaryButton())) << describe(road);
    road.settle();
    road.waitUntil([&] { return road.location() != u"/edit-profile" || !live || !live->isSaving(); });
  }
  road.waitUntil([&] { return road.location() != u"/edit-profile"; });
  ASSERT_NE(road.location(), u"/edit-profile") << describe(road);
  ASSERT_EQ(road.scalar(QStringLiteral("SELECT phone FROM teachers"))->toString(),
            QString::fromLatin1(plan::kChangedTeacherPhone));
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  // ---- The backup restored while the teacher leaves the data page; the
  // app still asks to be closed.
  ASSERT_TRUE(openDataAndBackupFromSettings(road)) << describe(road);
  QPointer<LocalBackupCard> localCard = road.shown<LocalBackupCard>();
  ASSERT_NE(localCard, nullptr);
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("LocalBackupRestore")))) << describe(road);
  ASSERT_NE(road.waitShownWithText(road.text(QStringLiteral(u"تأكيد الاستعادة"), QStringLiteral("Confirm Restore"))), nullptr)
      << describe(road);
  road.shot(QStringLiteral("08h_confirm_restore"));
  {
    RoadWorkerPoolHold hold;
    ASSERT_TRUE(road.waitUntil([&] { return hold.holding(); })) << "the app's worker pool stays busy";
    ASSERT_TRUE(road.clickText(road.text(QStringLiteral(u"متابعة"), QStringLiteral("Continue")))) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return localCard && localCard->isRestoring(); })) << describe(road);
    road.shot(QStringLiteral("08i_restoring"));
    const QString back = road.text(QStringLiteral(u"رجوع"), QStringLiteral("Back"));
    ASSERT_TRUE(road.click(road.waitShownWithText(back, 3000))) << describe(road);
    ASSERT_TRUE(road.waitUntil([&] { return road.location() != u"/data-backup"; })) << describe(road);
    ASSERT_TRUE(localCard.isNull() || !localCard->isVisible()) << "the data page is still shown";
    EXPECT_EQ(road.shown<AppButton>(QStringLiteral("RestoreRestartClose")), nullptr) << "the restore ended too early";
    road.shot(QStringLiteral("08j_left_during_restore"));
  }
  auto* close = road.waitShown<AppButton>(QStringLiteral("RestoreRestartClose"), 20000);
  ASSERT_NE(close, nullptr) << "no restart prompt after leaving the page: " << describe(road);
  road.settle();
  road.shot(QStringLiteral("08k_restored"));
  // The database file on disk is the backup's already.
  EXPECT_EQ(road.scalar(QStringLiteral("SELECT phone FROM teachers"))->toString(), QString::fromLatin1(plan::kTeacherPhone));

  // "Close App" ends the process; only a road without failures goes on in
  // the next process, and the driver reads the marker to know it got here.
  if (::testing::Test::HasFailure()) return;
  road.saveClock();
  road.leaveMarker(QStringLiteral("restore-restart"));
  const std::optional<int> code = road.runEventLoop([&road, close] { road.click(close); });
  ASSERT_TRUE(code.has_value()) << "the app did not close: " << describe(road);
  EXPECT_EQ(*code, 0);
}

}  // namespace quorvi::e2e
