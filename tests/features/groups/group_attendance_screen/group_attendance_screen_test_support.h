#pragma once

// The attendance page over the real editor and repository on an account
// file (group lesson "L1" of Ali, Badr and Camil, private lesson "P1"), in
// a chosen language and theme, with what the page hands out recorded.
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"

#include "group_attendance_test_support.h"
#include "groups_screen_test_support.h"

#include <memory>

namespace quorvi::testing {

/// The text of the notice showing on `widget`'s window, or empty.
inline QString shownNotice(QWidget* widget) {
  AppSnackBarNotice* notice = AppSnackBarHost::of(widget).current();
  return notice ? notice->message() : QString();
}

/// No follow-up fields or drafts, and nothing to store.
class NoFollowUpDrafts final : public DailyFollowUpDraftLoader {
public:
  Result<DailyFollowUpDraftBundle> load(const QString&) override { return DailyFollowUpDraftBundle{}; }
  Result<Unit> save(const QString&, const QMap<QString, DailyFollowUpDraft>&) override { return Unit{}; }
  Result<Unit> saveHomeworkStatus(const QString&, HomeworkStatus, const QString&) override { return Unit{}; }
};

class AttendanceScreenFixture : public AttendanceAccountFixture {
public:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    useGroupsLanguage("en");
    load = std::make_shared<LoadGroupAttendance>(*repository);
    save = std::make_shared<SaveGroupAttendance>(*repository);
  }
  void TearDown() override {
    screen.reset();
    AttendanceAccountFixture::TearDown();
  }

  std::unique_ptr<GroupAttendanceEditorCubit> newEditor() {
    return std::make_unique<GroupAttendanceEditorCubit>(load, save, followUps);
  }

  /// Opens the page of `sessionId` (a group lesson unless `group` is none).
  GroupAttendanceScreen& open(const QString& sessionId, std::optional<QString> group = QStringLiteral("g"),
                              std::optional<QString> studentId = std::nullopt) {
    GroupAttendanceScreen::Dependencies deps;
    deps.editor = newEditor();
    deps.followUp = followUpServices;
    deps.followUp.open = [this](const QString& to) { opened << to; };
    deps.push = [this](const QString& to, std::any, std::function<void(const std::any&)> onResult) {
      opened << to;
      if (onResult) onResult(pushAnswer);
    };
    deps.close = [this] { ++closes; };
    deps.now = clock.fn();
    deps.billingPreview = [this](const QString& session, const std::optional<QString>& attendee, bool,
                                 const std::optional<QString>& status) {
      previewed << attendee.value_or(QString()) + u'=' + status.value_or(QString());
      (void)session;
      return previewImpact;
    };
    std::optional<StudentGroup> g;
    if (group) {
      StudentGroup value;
      value.id = *group;
      value.name = QStringLiteral("Group ") + *group;
      g = value;
    }
    screen = std::make_unique<GroupAttendanceScreen>(g, sessionId, QStringLiteral("Ali"), studentId, std::move(deps));
    screen->resize(900, 1000);
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->show();
    processEvents();
    return *screen;
  }

  std::shared_ptr<DailyFollowUpDraftLoader> followUps = std::make_shared<NoFollowUpDrafts>();
  std::shared_ptr<LoadGroupAttendance> load;
  std::shared_ptr<SaveGroupAttendance> save;
  GroupAttendanceFollowUpServices followUpServices;
  std::unique_ptr<GroupAttendanceScreen> screen;
  QStringList opened;
  QStringList previewed;
  LessonBillingImpact previewImpact;
  std::any pushAnswer;
  int closes = 0;
};

}  // namespace quorvi::testing
