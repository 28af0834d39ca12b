// A small account for the reports centre, the group page and the roster:
// groups, students, scripted period figures, the settings store and the
// preview sheets, recorded.
#pragma once

#include "core/di/async_support.h"
#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "parent_report_delivery_fixtures.h"

#include <QPromise>
#include <QTest>

#include <map>
#include <memory>

namespace quorvi::screens_fixture {

using namespace Qt::StringLiterals;

/// Figures by student: lessons, present lessons and an optional recitation
/// ratio; can fail.
class ScriptedSummaries final : public ParentReportGroupPeriodSummaryService {
public:
  // The defaults describe a student without lessons, which is also what an id missing from the
  // script gets.
  struct Figures {
    int lessons = 0;
    int present = 0;
    std::optional<double> recitation;
  };
  // Answers for exactly the ids asked for, with the period copied into each aggregate. The group
  // and the date are ignored, so a student has the same figures in every group.
  std::map<QString, ParentReportPeriodAggregate> summarize(const QString&, const QDate&, const ParentReportPeriod& period,
                                                           const QStringList& ids) override {
    // Counted before the failure check, so refused calls count as well.
    ++calls;
    // This failure is thrown, unlike those of the settings store below, which come back inside a
    // Result.
    if (failure) throw std::runtime_error(failure->toStdString());
    std::map<QString, ParentReportPeriodAggregate> out;
    for (const QString& id : ids) {
      ParentReportPeriodAggregate a;
      a.type = period.type;
      a.from = period.periodFrom;
      a.to = period.periodTo;
      // value() gives default figures for an unknown id and does not add it to the hash.
      const Figures f = figures.value(id);
      a.sessionsCount = f.lessons;
      a.presentCount = f.present;
      a.recitationAverageRatio = f.recitation;
      out[id] = a;
    }
    return out;
  }
  // The same set for every group and period, and `failure` does not affect it.
  QSet<QString> deliveredStudentIds(const QString&, const ParentReportPeriod&) override { return delivered; }

  QHash<QString, Figures> figures;
  QSet<QString> delivered;
  // Read on each call, so a test can set it, see the error, then reset it and retry.
  std::optional<QString> failure;
  int calls = 0;
};

/// The settings store, in memory; can refuse to read.
class MemorySettings final : public ParentReportConfigurationRepository {
public:
  Result<ParentReportSettings> loadSettings() override {
    // Counts attempts, including those that are refused.
    ++loads;
    if (failure) return std::unexpected(DatabaseFailure(*failure));
    return settings;
  }
  // Saving ignores `failure`: only the reads can be made to refuse. What is saved here is what the
  // next successful load returns.
  Result<Unit> saveSettings(const ParentReportSettings& s) override {
    settings = s;
    ++saves;
    return Unit{};
  }
  // Shares the failure with loadSettings but is not counted in `loads`.
  Result<std::vector<ParentReportPreset>> loadPresets() override {
    if (failure) return std::unexpected(DatabaseFailure(*failure));
    return ParentReportPreset::builtIns();
  }
  // Custom presets are accepted and dropped; loadPresets goes on returning the built-in ones.
  Result<Unit> saveCustomPreset(const ParentReportPreset&) override { return Unit{}; }
  Result<Unit> deleteCustomPreset(const QString&) override { return Unit{}; }

  ParentReportSettings settings;
  std::optional<QString> failure;
  int loads = 0;
  int saves = 0;
};

// Reads as an account with no report history: an empty list, never an error.
class NoRecentReports final : public ParentReportsOverviewRepository {
public:
  std::vector<ParentDailyReport> loadRecent() override { return {}; }
};

// Every group gets the same creation date and chat link, so only the id and the name tell groups
// apart.
inline StudentGroup group(const QString& id, const QString& name) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.createdAt = delivery_fixtures::at(2026, 1, 1);
  g.whatsappGroupLink = u"https://chat.whatsapp.com/AbCdEf123"_s;
  return g;
}

// Pass nullopt as the phone for a student whose parent has no number; a student may belong to
// several groups.
inline Student student(const QString& id, const QString& name, std::optional<QString> phone, QStringList groups) {
  Student s;
  s.id = id;
  s.name = name;
  s.parentPhone = std::move(phone);
  s.groupIds = std::move(groups);
  return s;
}

/// One opened preview sheet, open until `close()`.
struct OpenedPreview {
  QString studentId;
  // Empty for a group preview, which has no single parent.
  QString parentPhone;
  // The student's name or the group's name, depending on which kind of sheet was opened.
  QString title;
  // The message text for a group preview, but the report's id for a student preview.
  QString text;
  // Shared because a QPromise cannot be copied while this record can; every copy closes the same
  // sheet.
  std::shared_ptr<QPromise<void>> sheet;
  // Finishes the future that the screen is waiting on, then runs the event loop so that its
  // follow-up work is done when this returns.
  void close() const {
    sheet->finish();
    testing::processEvents();
  }
};

/// The account behind the screens.
class RosterWorld {
public:
  RosterWorld() {
    // g1 holds s1, s2 and s3; g2 holds s3 and s4. The students cover different cases: s2 has no
    // parent phone, s3 is in both groups and has no lessons, and only s1 counts as delivered.
    groups = {group(u"g1"_s, u"Dawn"_s), group(u"g2"_s, u"Noon"_s)};
    students = {student(u"s1"_s, u"Omar Adel"_s, u"01012345678"_s, {u"g1"_s}),
                student(u"s2"_s, u"Laila Samir"_s, std::nullopt, {u"g1"_s}),
                student(u"s3"_s, u"Youssef Nabil"_s, u"01098765432"_s, {u"g1"_s, u"g2"_s}),
                student(u"s4"_s, u"Mariam Fathy"_s, u"01111111111"_s, {u"g2"_s})};
    summaries.figures = {{u"s1"_s, {3, 2, 0.85}}, {u"s2"_s, {3, 3, std::nullopt}}, {u"s3"_s, {0, 0, std::nullopt}},
                         {u"s4"_s, {4, 4, 0.9}}};
    summaries.delivered = {u"s1"_s};
  }

  // The callbacks capture `this` and the holders get pointers to its members, so the world must
  // outlive every screen built from them and must not be moved.
  ParentReportPeriodStudentsView::Dependencies deps() {
    ParentReportPeriodStudentsView::Dependencies d;
    d.loadGroupOptions = [this]() -> Result<std::vector<std::pair<QString, QString>>> {
      // Checked on each load, so clearing groupsFailure lets a retry succeed.
      if (groupsFailure) return std::unexpected(DatabaseFailure(*groupsFailure));
      std::vector<std::pair<QString, QString>> out;
      for (const StudentGroup& g : groups) out.emplace_back(g.id, g.name);
      return out;
    };
    d.getGroupById = [this](const QString& id) -> Result<StudentGroup> {
      for (const StudentGroup& g : groups) {
        if (g.id == id) return g;
      }
      return std::unexpected(DatabaseFailure(u"Failed to fetch group: none"_s));
    };
    d.getAllStudents = [this]() -> Result<std::vector<Student>> {
      ++studentReads;
      return students;
    };
    // Each call makes a new holder, but all of them share one summaries service and one cache, so
    // a draft written with seedReport is within reach of any of them.
    d.batchCubit = [this] {
      return std::make_unique<ParentReportGroupBatchCubit>(ParentReportGroupBatchCubit::Dependencies{
          // A holder whose build fails: the settings cannot be read.
          .reportCubit =
              [this] {
                ParentDailyReportCubit::Dependencies r;
                r.configuration = &brokenSettings;
                return std::make_unique<ParentDailyReportCubit>(r);
              },
          .summaries = &summaries,
          .cache = &cache});
    };
    // Records the sheet in place of showing it. The future is started but not finished, so the
    // caller sees an open sheet until the test calls close() on the record.
    d.openStudentPreview = [this](QWidget*, const ParentDailyReport& report, const QString& phone, const QString& id,
                                  const QString& name) {
      auto sheet = std::make_shared<QPromise<void>>();
      sheet->start();
      previews.push_back({id, phone, name, report.id, sheet});
      return sheet->future();
    };
    d.openGroupPreview = [this](QWidget*, const StudentGroup& g, const QString& text) {
      auto sheet = std::make_shared<QPromise<void>>();
      sheet->start();
      groupPreviews.push_back({g.id, {}, g.name, text, sheet});
      return sheet->future();
    };
    d.push = [this](const QString& location) { pushed.push_back(location); };
    return d;
  }

  /// A built draft for a student in the period of `anchor`, as a first
  /// preview leaves it in the account's roster cache.
  void seedReport(const QString& groupId, ParentReportPeriodType type, const QDateTime& anchor, const QString& studentId,
                  int weekEndsOn = 7) {
    // The cache key depends on the resolved period, so `type`, `anchor` and `weekEndsOn` must
    // match what the screen uses; another week end can give another period and the draft would not
    // be found.
    const ParentReportPeriod period = ParentReportPeriodResolver::resolve(type, anchor, weekEndsOn);
    const QString key = ParentReportGroupSummaryCache::keyFor(groupId, period);
    // Starts from what is cached already, so seeding a second student keeps the first; an empty
    // cache gives a blank state.
    ParentReportGroupBatchState state = cache.read(key).value_or(ParentReportGroupBatchState{});
    // The body is the weekly fixture whatever `type` says. Only the report id and the student's
    // name are adapted: seeding s1 gives "draft-s1" and "Omar Adel". An unknown student id keeps
    // the fixture's name.
    ParentDailyReport report = delivery_fixtures::weeklyReport();
    report.id = u"draft-"_s + studentId;
    for (const Student& s : students) {
      if (s.id == studentId) report.facts.student.name = s.name;
    }
    bool found = false;
    for (ParentReportGroupBatchItem& item : state.items) {
      if (item.studentId == studentId) {
        // Replaced in place, so seeding a student twice leaves one row and the order of the rows
        // stays.
        item = item.copyWith(std::make_shared<const ParentDailyReport>(report), report.id);
        found = true;
      }
    }
    if (!found) {
      ParentReportGroupBatchItem item{studentId, {}, std::nullopt, false, nullptr, std::nullopt, nullptr};
      state.items.push_back(item.copyWith(std::make_shared<const ParentDailyReport>(report), report.id));
    }
    // `state` is a copy of the cached one, so nothing is kept without this write.
    cache.write(key, state);
  }

  std::vector<StudentGroup> groups;
  std::vector<Student> students;
  ScriptedSummaries summaries;
  ParentReportGroupSummaryCache cache;
  // Refuses from the start, so a screen cannot build a new report here; tests that need one put it
  // in the cache with seedReport.
  MemorySettings brokenSettings = [] {
    MemorySettings s;
    s.failure = u"database is locked"_s;
    return s;
  }();
  std::optional<QString> groupsFailure;
  std::vector<OpenedPreview> previews;
  std::vector<OpenedPreview> groupPreviews;
  std::vector<QString> pushed;
  int studentReads = 0;
};

/// Clicks a point of the roster list's viewport.
inline void clickRoster(ParentReportRosterList* list, const QPoint& at) {
  // An item view takes its mouse input on the viewport, so the point is in viewport coordinates,
  // not those of the list widget.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  testing::processEvents();
}

/// The shown row of a student, or -1.
inline int shownRow(ParentReportRosterList* list, const QString& studentId) {
  // Walks the filtered model, so a student hidden by the current filter is not found, and the row
  // returned is valid for that model, not for the one beneath it.
  for (int row = 0; row < list->filterModel()->rowCount(); ++row) {
    if (list->filterModel()->index(row, 0).data(ParentReportRosterModel::StudentIdRole).toString() == studentId) {
      return row;
    }
  }
  return -1;
}

}  // namespace quorvi::screens_fixture
