/*
 * Fills a lesson database and hands it to real follow-up cubits, while the two places a screen
 * reaches out to, the report launcher and the navigation, are replaced by recorders. SetUp writes
 * the rows first and then wraps the database in one report service, which the cubits and their
 * draft loaders share, so a failure flag flipped in a test reaches both. The callbacks from
 * viewDeps write into the fixture's own lists, so the fixture has to outlive the views built with
 * them. Extra students, names and phones belong before the screen that should show them is built.
 */
#pragma once

// A lesson account for the follow-up screens: group "gA" of Ali, Badr and
// Camil with lesson L1 today at 10:00, and Camil's private lesson P1, read
// through the real report service and draft loader. The report service can
// be told to fail, as a locked or broken file would.
#include "features/daily_followup/data/daily_follow_up_draft_loader_impl.h"
#include "features/daily_followup/data/daily_follow_up_report_service_impl.h"
#include "features/daily_followup/presentation/bloc/daily_follow_up_cubit.h"
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

namespace quorvi::testing {

/// The real report service, failing on demand.
class FollowUpFailingReports final : public DailyFollowUpReportService {
public:
  explicit FollowUpFailingReports(AppDatabase& db) : real_(std::make_shared<DailyFollowUpReportServiceImpl>(db)) {}

  // Passed through whatever the flags say, as are the single student's report and the field
  // definitions below.
  Result<std::optional<StudentSessionFollowUpProjection>> resolveProjection(const QString& s,
                                                                            const QString& st) override {
    return real_->resolveProjection(s, st);
  }
  // The flag is read on each call, so a test can let the first load fail, clear the flag and then
  // try the retry, or the other way round.
  Result<std::vector<DailyStudentReportData>> buildSessionReports(const QString& sessionId) override {
    if (failReports) return std::unexpected(DatabaseFailure(QStringLiteral("database is locked")));
    return real_->buildSessionReports(sessionId);
  }
  // Has a flag of its own, so the group's report can fail while the student rows of the same
  // lesson still load.
  Result<DailyGroupReportData> buildGroupReport(const QString& sessionId) override {
    if (failGroup) return std::unexpected(DatabaseFailure(QStringLiteral("group report unreadable")));
    return real_->buildGroupReport(sessionId);
  }
  Result<DailyStudentReportData> buildStudentReport(const QString& s, const QString& st) override {
    return real_->buildStudentReport(s, st);
  }
  Result<std::vector<FollowUpFieldConfig>> getEditableFieldDefinitions() override {
    return real_->getEditableFieldDefinitions();
  }

  bool failReports = false;
  bool failGroup = false;

private:
  std::shared_ptr<DailyFollowUpReportServiceImpl> real_;
};

/// Records what the follow-up screens asked of the launcher.
class RecordingFollowUpLauncher final : public DailyParentReportLauncher {
public:
  // Notes the call as lesson, number of drafts and number of students: a send for L1 with three
  // drafts and three students reads "L1:3:3". The overrides aren't noted.
  void openGroup(QWidget*, const QMap<QString, DailyFollowUpDraft>& drafts, const DailyGroupReportData& report,
                 const std::vector<DailyStudentReportData>& students,
                 const QMap<QString, ParentDailyReportFactOverrides>&) override {
    groups << report.sessionId + QStringLiteral(":") + QString::number(drafts.size()) + QStringLiteral(":") +
                  QString::number(students.size());
  }
  // Expects each single send to come without overrides. The check isn't fatal, so the student's id
  // is noted even when it fails.
  void openStudent(QWidget*, const DailyFollowUpDraft&, const DailyStudentReportData& report,
                   const std::optional<ParentDailyReportFactOverrides>& overrides) override {
    EXPECT_FALSE(overrides.has_value());
    students << report.studentId;
  }
  QStringList groups;
  QStringList students;
};

// Base for tests of the follow-up screens. The students s1 to s3 aren't inserted here; they have
// to be there once the base class has set up.
class FollowUpScreenFixture : public LessonFixture {
protected:
  // The base comes first because it opens the database that the rows and the report service below
  // use.
  void SetUp() override {
    LessonFixture::SetUp();
    today = QDate::currentDate();
    // Group and memberships start a year back, so a lesson that a test dates some days ago still
    // falls within them.
    addGroup(QStringLiteral("gA"), today.addYears(-1).startOfDay());
    for (const char* s : {"s1", "s2", "s3"}) addMember(QStringLiteral("gA"), QString::fromLatin1(s), today.addYears(-1).startOfDay());
    addLesson({.id = QStringLiteral("L1"), .when = QDateTime(today, QTime(10, 0)), .group = QStringLiteral("gA")});
    // A student in place of a group makes the lesson private. s3 is in gA as well, so one student
    // has lessons of both kinds today.
    addLesson({.id = QStringLiteral("P1"), .when = QDateTime(today, QTime(16, 30)), .student = QStringLiteral("s3")});
    reports = std::make_shared<FollowUpFailingReports>(*db);
  }

  // The loader factory keeps the service alive by sharing it but holds the database as a bare
  // pointer, so a cubit must be gone before the fixture's database is.
  std::unique_ptr<DailyFollowUpCubit> makeCubit() {
    AppDatabase* database = db.get();
    std::shared_ptr<DailyFollowUpReportService> service = reports;
    return std::make_unique<DailyFollowUpCubit>(service, [database, service] {
      return std::make_unique<DailyFollowUpDraftLoaderImpl>(
          DailyFollowUpDraftLoaderImpl::Dependencies{.database = database, .reports = service});
    });
  }

  /// Students s4.. joined to the group, named as given.
  void addGroupStudents(const QStringList& names) {
    // Numbering starts at 4 on each call, so call this once per test: a second call would use s4
    // again. Given Dana and then Fady, Dana is s4 and Fady s5.
    int n = 4;
    for (const QString& name : names) {
      const QString id = QStringLiteral("s") + QString::number(n++);
      c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
      addMember(QStringLiteral("gA"), id, today.addYears(-1).startOfDay());
    }
  }
  void rename(const char* id, const QString& name) {
    c().execute("UPDATE students SET name = ? WHERE id = ?", {name, QString::fromLatin1(id)});
  }
  void setParentPhone(const char* id, const QString& phone) {
    c().execute("UPDATE students SET parent_phone = ? WHERE id = ?", {phone, QString::fromLatin1(id)});
  }

  // One navigation a screen asked for. The closing callback is kept and not called, so a test can
  // play the opened page's return by calling it with a result.
  struct Pushed {
    QString location;
    std::any extra;
    std::function<void(const std::any&)> onClosed;
  };
  DailyFollowUpSessionView::Dependencies viewDeps() {
    DailyFollowUpSessionView::Dependencies deps;
    deps.launcher = [this]() -> DailyParentReportLauncher* { return &launcher; };
    // Answers without reading the database: gA comes back as "Group gA" with only id and name
    // filled in. The failure flag is read at the time of the call.
    deps.navigation.getGroupById = [this](const QString& id) -> Result<StudentGroup> {
      if (failGroupRead) return std::unexpected(DatabaseFailure(QStringLiteral("groups unreadable")));
      StudentGroup g;
      g.id = id;
      g.name = QStringLiteral("Group ") + id;
      return g;
    };
    // Opens nothing and only notes the request.
    deps.navigation.push = [this](const QString& location, std::any extra, std::function<void(const std::any&)> done) {
      pushed.push_back({location, std::move(extra), std::move(done)});
    };
    return deps;
  }

  QDate today;
  std::shared_ptr<FollowUpFailingReports> reports;
  RecordingFollowUpLauncher launcher;
  std::vector<Pushed> pushed;
  bool failGroupRead = false;
};

}  // namespace quorvi::testing
