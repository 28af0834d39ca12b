// The parent report screens on a big group: a roster of 60 students from a
// summary that is ready, painted; a keystroke in the roster's search.
#include "screen_bench_main.h"

#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"
#include "features/parent_reports/presentation/bloc/parent_daily_report_cubit.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_period_students_view.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"

#include <QImage>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace parent_report_screens_bench {

constexpr int kRosterSize = 60;

// The figures of a summary that is already done.
class ReadySummaries final : public ParentReportGroupPeriodSummaryService {
public:
  std::map<QString, ParentReportPeriodAggregate> summarize(const QString&, const QDate&, const ParentReportPeriod& period,
                                                           const QStringList& ids) override {
    std::map<QString, ParentReportPeriodAggregate> out;
    int n = 0;
    for (const QString& id : ids) {
      ParentReportPeriodAggregate a;
      a.type = period.type;
      a.from = period.periodFrom;
      a.to = period.periodTo;
      a.sessionsCount = n % 7 == 0 ? 0 : 4;
      a.presentCount = n % 4;
      if (n % 3 == 0) a.recitationAverageRatio = 0.1 * (n % 10);
      out[id] = a;
      ++n;
    }
    return out;
  }
  QSet<QString> deliveredStudentIds(const QString&, const ParentReportPeriod&) override {
    QSet<QString> sent;
    for (int i = 0; i < kRosterSize; i += 5) sent.insert(u"s%1"_s.arg(i));
    return sent;
  }
};

struct RosterHouse {
  RosterHouse() {
    group.id = u"g0"_s;
    group.name = u"مجموعة الأحد"_s;
    group.createdAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    const QString first[] = {u"عمر"_s, u"ليلى"_s, u"يوسف"_s, u"مريم"_s, u"سارة"_s, u"أحمد"_s};
    for (int i = 0; i < kRosterSize; ++i) {
      Student s;
      s.id = u"s%1"_s.arg(i);
      s.name = first[i % 6] + u" طالب "_s + QString::number(i);
      if (i % 6 != 1) s.parentPhone = u"0101234%1"_s.arg(i, 4, 10, QLatin1Char('0'));
      s.groupIds = {group.id};
      students.push_back(s);
    }
  }
  ParentReportPeriodStudentsView::Dependencies deps() {
    ParentReportPeriodStudentsView::Dependencies d;
    d.getAllStudents = [this]() -> Result<std::vector<Student>> { return students; };
    d.batchCubit = [this] {
      return std::make_unique<ParentReportGroupBatchCubit>(ParentReportGroupBatchCubit::Dependencies{
          .reportCubit = [] { return std::unique_ptr<ParentDailyReportCubit>(); },
          .summaries = &summaries,
          .cache = &cache});
    };
    return d;
  }
  StudentGroup group;
  std::vector<Student> students;
  ReadySummaries summaries;
  ParentReportGroupSummaryCache cache;
};

std::unique_ptr<ParentReportPeriodStudentsView> openRoster(RosterHouse& house) {
  ParentReportPeriodStudentsView::Inputs inputs;
  inputs.periodType = ParentReportPeriodType::thisWeek;
  inputs.anchor = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
  inputs.group = house.group;
  auto view = std::make_unique<ParentReportPeriodStudentsView>(std::move(inputs), house.deps());
  view->resize(720, 900);
  return view;
}

void BM_RosterOf60FirstPaint(benchmark::State& state) {
  RosterHouse house;
  QImage frame(720, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    std::unique_ptr<ParentReportPeriodStudentsView> view = openRoster(house);
    view->render(&frame);
    if (view->rosterList()->filterModel()->rowCount() != kRosterSize) {
      state.SkipWithError("the roster did not fill");
      break;
    }
  }
}

void BM_RosterSearchKeystroke(benchmark::State& state) {
  RosterHouse house;
  std::unique_ptr<ParentReportPeriodStudentsView> view = openRoster(house);
  QImage frame(720, 900, QImage::Format_ARGB32_Premultiplied);
  view->render(&frame);
  const int summaries = view->summaryCount();
  const QString queries[] = {u"ل"_s, u"ليلى"_s, u"ليلى طالب 1"_s, u""_s};
  int n = 0;
  for (auto _ : state) {
    view->setSearchQuery(queries[n++ % 4]);
    view->render(&frame);
  }
  if (view->summaryCount() != summaries) state.SkipWithError("a keystroke summarised again");
}

void quietParentReportScreensBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace parent_report_screens_bench
}  // namespace quorvi

int main(int argc, char** argv) {
  using namespace quorvi::parent_report_screens_bench;
  qInstallMessageHandler(quietParentReportScreensBench);
  return quorvi::bench::runScreenBench(argc, argv, "Parent report screens",
                                       {{"BM_RosterOf60FirstPaint", BM_RosterOf60FirstPaint, 100},
                                        {"BM_RosterSearchKeystroke", BM_RosterSearchKeystroke, 16}},
                                       100);
}
