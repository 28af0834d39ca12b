/*
 * Drives the sessions bloc with events against a test database and compares the states it sends
 * out, each turned into a short text. The bloc gets the fixture's dependencies except for the step
 * that lays a day's recurring lessons, which is replaced by a recorder that can also throw or
 * store a lesson. Events are handled before add returns, so states and rows are checked right
 * after it. Whether a write is followed by a reload depends on a list being the current state.
 */
#include "features/sessions/presentation/bloc/sessions_bloc.h"

#include "features/schedule/domain/services/conflict_detector.h"
#include "features/sessions/domain/session_use_cases.h"

#include "sessions_test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::at;

/// A state in a few words: its kind and the fields a screen acts on.
QString describeSessionsState(const SessionsState& state) {
  return std::visit(
      [](const auto& s) -> QString {
        using S = std::decay_t<decltype(s)>;
        // Each branch compiles only for its own state type. The last one takes whatever type is
        // left, so that type must have sessions and a mode, with the date set for byDate and the
        // student id set otherwise.
        if constexpr (std::is_same_v<S, SessionsInitial>) return QStringLiteral("initial");
        else if constexpr (std::is_same_v<S, SessionsLoading>) return QStringLiteral("loading");
        else if constexpr (std::is_same_v<S, SessionsError>) return QStringLiteral("error: ") + s.message;
        else if constexpr (std::is_same_v<S, SessionActionSuccess>) return QStringLiteral("success: ") + s.message;
        else if constexpr (std::is_same_v<S, SessionConflictWarning>) {
          QStringList ids;
          for (const SessionConflict& c : s.conflicts) ids << c.conflictingId;
          return QStringLiteral("conflict%1 %2: %3").arg(s.isUpdate ? "(update)" : "", s.session.id, ids.join(u','));
        } else {
          QStringList ids;
          for (const Session& l : s.sessions) ids << l.id;
          const QString key = s.mode == SessionLoadMode::byDate ? s.date->date().toString(Qt::ISODate)
                                                               : QStringLiteral("student ") + *s.studentId;
          return QStringLiteral("loaded %1: %2").arg(key, ids.join(u','));
        }
      },
      state);
}

class SessionsBlocTest : public testing::SessionsFixture {
protected:
  void SetUp() override {
    SessionsFixture::SetUp();
    SessionsBloc::Dependencies deps = sessionsBlocDependencies();
    // The range is noted before the throw, so a failing call is recorded too. A lesson stored here
    // shows up in the list only if the bloc makes this call before it reads the day.
    deps.ensureMaterialized = [this](const QDateTime& from, const QDateTime& to) {
      materialized << from.toString(Qt::ISODateWithMs) + QStringLiteral(" .. ") + to.toString(Qt::ISODateWithMs);
      if (materializeFails) throw std::runtime_error("engine down");
      if (layOnMaterialize) addLesson(*layOnMaterialize);
    };
    bloc = std::make_unique<SessionsBloc>(std::move(deps));
    subscription = bloc->listen([this](const SessionsState& s) { states << describeSessionsState(s); });
    addLesson({QStringLiteral("tue-10"), at(2024, 3, 12, 10, 0), std::nullopt, QStringLiteral("s2")});
  }

  /// Shows 12 March and forgets the states that took.
  void showTuesday() {
    bloc->add(LoadSessionsByDate{at(2024, 3, 12, 8, 30)});
    states.clear();
  }

  // Members are destroyed from the bottom up, so the subscription and the bloc go before the lists
  // their callbacks write to.
  QStringList states;
  QStringList materialized;
  bool materializeFails = false;
  std::optional<Lesson> layOnMaterialize;
  std::unique_ptr<SessionsBloc> bloc;
  Subscription subscription;
};

TEST_F(SessionsBlocTest, LoadingADayLaysItsOccurrencesFirst) {
  layOnMaterialize = Lesson{QStringLiteral("laid"), at(2024, 4, 15, 9, 0), std::nullopt, QStringLiteral("s1")};
  bloc->add(LoadSessionsByDate{at(2024, 4, 15, 17, 45)});
  // The requested time of 17:45 is widened to the whole day, up to its last millisecond.
  EXPECT_EQ(materialized, QStringList{"2024-04-15T00:00:00.000 .. 2024-04-15T23:59:59.999"});
  EXPECT_EQ(states, (QStringList{"loading", "loaded 2024-04-15: laid"}));
  const auto& loaded = std::get<SessionsLoaded>(bloc->state());
  EXPECT_EQ(loaded.date, at(2024, 4, 15, 17, 45));  // the whole value is kept
  EXPECT_TRUE(loaded.includeIndividualSessions && loaded.includeGroupSessions);
}

TEST_F(SessionsBlocTest, AFailingMaterialisationStillListsWhatIsStored) {
  materializeFails = true;
  bloc->add(LoadSessionsByDate{at(2024, 3, 12)});
  EXPECT_EQ(states, (QStringList{"loading", "loaded 2024-03-12: tue-10"}));
}

TEST_F(SessionsBlocTest, AnOverlapWarnsAndWritesNothingUntilConfirmed) {
  showTuesday();
  // 10:30 falls inside tue-10 although the two lessons belong to different students, so the clash
  // is one of time alone.
  const Session overlapping = privateLesson(QStringLiteral("new"), at(2024, 3, 12, 10, 30));
  bloc->add(AddNewSession{overlapping, false});
  EXPECT_EQ(states, (QStringList{"loading", "conflict new: tue-10"}));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM sessions WHERE id = 'new'")->toInt64(), 0);

  // Confirmed: written without a second check; the warning it left is no list to reload.
  states.clear();
  bloc->add(AddNewSession{overlapping, true});
  EXPECT_EQ(states, (QStringList{"loading", "success: تمت الإضافة بنجاح"}));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM sessions WHERE id = 'new'")->toInt64(), 1);
}

TEST_F(SessionsBlocTest, AnAddThatTouchesOnlyReloadsTheDayShown) {
  showTuesday();
  // A start at 11:00 does not count as an overlap with tue-10. The list on show then gives the
  // reload its date.
  bloc->add(AddNewSession{privateLesson(QStringLiteral("after"), at(2024, 3, 12, 11, 0)), false});
  EXPECT_EQ(states, (QStringList{"loading", "success: تمت الإضافة بنجاح", "loading", "loaded 2024-03-12: tue-10,after"}));
}

TEST_F(SessionsBlocTest, EditingALessonInPlaceDoesNotConflictWithItself) {
  showTuesday();
  Session edited = privateLesson(QStringLiteral("tue-10"), at(2024, 3, 12, 10, 0), QStringLiteral("s2"));
  edited.notes = QStringLiteral("room 2");
  bloc->add(UpdateSessionEvent{edited, false});
  EXPECT_EQ(states, (QStringList{"loading", "success: تم التحديث بنجاح", "loading", "loaded 2024-03-12: tue-10"}));

  // Moved onto another lesson, the warning says it is an edit.
  addLesson({QStringLiteral("tue-12"), at(2024, 3, 12, 12, 0), std::nullopt, QStringLiteral("s1")});
  states.clear();
  // At 12:30 the lesson clashes with tue-12 alone; its own stored row at 10:00 is not reported.
  edited.scheduledAt = at(2024, 3, 12, 12, 30);
  bloc->add(UpdateSessionEvent{edited, false});
  EXPECT_EQ(states, (QStringList{"loading", "conflict(update) tue-10: tue-12"}));
}

TEST_F(SessionsBlocTest, AStatusChangeReloadsOnlyAShownList) {
  addLesson({QStringLiteral("past"), at(2024, 3, 10, 9, 0), std::nullopt, QStringLiteral("s1")});
  // The lesson began at 09:00, before the fixture's noon, so attendance may be recorded. No list
  // has been loaded yet, so the success stands alone, and unlike an add or an update it has no
  // loading state before it.
  bloc->add(ChangeSessionStatus{QStringLiteral("past"), SessionStatus::kAttended});
  EXPECT_EQ(states, QStringList{"success: تم تحديث الحالة بنجاح"});

  bloc->add(LoadSessionsByStudent{QStringLiteral("s1"), true, false, at(2024, 3, 1), at(2024, 3, 31)});
  states.clear();
  bloc->add(ChangeSessionStatus{QStringLiteral("past"), SessionStatus::kAbsent});
  EXPECT_EQ(states, (QStringList{"success: تم تحديث الحالة بنجاح", "loading", "loaded student s1: past"}));
  const auto& loaded = std::get<SessionsLoaded>(bloc->state());
  // The reload repeats the filter and the range of the list it replaces.
  EXPECT_FALSE(loaded.includeGroupSessions);
  EXPECT_EQ(loaded.from, at(2024, 3, 1));
}

TEST_F(SessionsBlocTest, ADeniedWriteEndsInTheError) {
  // The right to manage sessions does not cover a status change, which needs the attendance right;
  // the error ends the event with no reload after it.
  gate->setCurrentContext(
      testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::manageSessions}));
  showTuesday();
  bloc->add(ChangeSessionStatus{QStringLiteral("tue-10"), SessionStatus::kCancelled});
  EXPECT_EQ(states, QStringList{"error: ليس لديك صلاحية للقيام بهذا الإجراء."});
}

TEST_F(SessionsBlocTest, NothingAfterClose) {
  bloc->close();
  bloc->add(LoadSessionsByDate{at(2024, 3, 12)});
  bloc->add(ChangeSessionStatus{QStringLiteral("tue-10"), SessionStatus::kCancelled});
  EXPECT_TRUE(states.isEmpty());
  EXPECT_TRUE(materialized.isEmpty());
  // Reads the row itself, since a write could happen without any state being sent.
  EXPECT_EQ(c().scalar("SELECT status FROM sessions WHERE id = 'tue-10'")->toText(), SessionStatus::kScheduled);
}

}  // namespace
}  // namespace quorvi
