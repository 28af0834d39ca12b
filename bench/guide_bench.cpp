// The guide's two hot reads: finding the screen and its open tabs in the
// widget tree of a page (on every page change), and answering a typed
// question (after each typing pause). The pages are built as trees the size
// of a house-size account's dashboard, group detail and student file; the
// real pages of a grown account are walked by bench_main_road (BM_GuideOn*).

#include "median_reporter.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/quorvi_guide/domain/guide_catalog.h"
#include "features/quorvi_guide/presentation/quorvi_guide_navigator_observer.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_tab_marker.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using namespace quorvi;

/// One list row as pages draw them: a card with an avatar, two texts, a
/// chip and a trailing button, nested a few levels deep.
QWidget* guideBenchRow(int i, QWidget* parent) {
  auto* card = new QWidget(parent);
  auto* row = new QHBoxLayout(card);
  auto* avatar = new QLabel(QStringLiteral("A"), card);
  row->addWidget(avatar);
  auto* texts = new QWidget(card);
  auto* column = new QVBoxLayout(texts);
  column->addWidget(new QLabel(QStringLiteral("Student %1").arg(i), texts));
  column->addWidget(new QLabel(QStringLiteral("Group %1").arg(i % 40), texts));
  row->addWidget(texts, 1);
  row->addWidget(new QLabel(QStringLiteral("paid"), card));
  row->addWidget(new QLabel(QStringLiteral(">"), card));
  return card;
}

/// A page: a header with a tab bar (or a marker), then `rows` rows in a
/// scrolling list, plus `sections` summary sections of small cards.
std::unique_ptr<QWidget> guideBenchPage(int rows, int sections, bool tabs) {
  auto page = std::make_unique<QWidget>();
  page->resize(1280, 800);
  auto* column = new QVBoxLayout(page.get());
  if (tabs) {
    auto* bar = new QuorviSegmentedTabBar({QStringLiteral("Student"), QStringLiteral("Sessions"), QStringLiteral("Guardian"),
                                           QStringLiteral("Finance"), QStringLiteral("Academic Performance")},
                                          page.get());
    bar->setCurrentIndex(3);
    column->addWidget(bar);
  } else {
    column->addWidget(new QuorviGuideTabMarker(new QLabel(QStringLiteral("Today")), QStringLiteral("Today"), page.get()));
  }
  for (int s = 0; s < sections; ++s) {
    auto* section = new QWidget(page.get());
    auto* grid = new QHBoxLayout(section);
    for (int c = 0; c < 4; ++c) {
      auto* cell = new QWidget(section);
      auto* cellColumn = new QVBoxLayout(cell);
      cellColumn->addWidget(new QLabel(QStringLiteral("%1").arg(s * 4 + c), cell));
      cellColumn->addWidget(new QLabel(QStringLiteral("figure"), cell));
      grid->addWidget(cell);
    }
    column->addWidget(section);
  }
  auto* scroll = new QScrollArea(page.get());
  auto* list = new QWidget();
  auto* listColumn = new QVBoxLayout(list);
  for (int i = 0; i < rows; ++i) listColumn->addWidget(guideBenchRow(i, list));
  scroll->setWidget(list);
  scroll->setWidgetResizable(true);
  column->addWidget(scroll, 1);
  page->setAttribute(Qt::WA_DontShowOnScreen);
  page->show();
  QApplication::processEvents();
  return page;
}

void guideBenchDetect(benchmark::State& state, int rows, int sections, bool tabs) {
  auto page = guideBenchPage(rows, sections, tabs);
  for (auto _ : state) {
    GuideScreenContext context = detectVisibleScreenIn(page.get());
    benchmark::DoNotOptimize(context);
  }
}

void BM_DetectOnTheDashboard(benchmark::State& state) { guideBenchDetect(state, 40, 12, false); }
void BM_DetectOnAGroupsDetail(benchmark::State& state) { guideBenchDetect(state, 200, 2, true); }
void BM_DetectOnAStudentsFile(benchmark::State& state) { guideBenchDetect(state, 120, 6, true); }

void BM_AnswerATenWordQuestion(benchmark::State& state) {
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QStringLiteral("ar")));
  const QString question = QStringLiteral("ازاي اسجل دفع الطالب في المجموعة وابعت الايصال لولي الامر");
  for (auto _ : state) {
    auto answers = answerGuideQuestion(ar, question);
    benchmark::DoNotOptimize(answers);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return quorvi::bench::runAgainstTarget(argc, argv, "In-app guide",
                                         {{"BM_DetectOnTheDashboard", BM_DetectOnTheDashboard, 2},
                                          {"BM_DetectOnAGroupsDetail", BM_DetectOnAGroupsDetail, 2},
                                          {"BM_DetectOnAStudentsFile", BM_DetectOnAStudentsFile, 2},
                                          {"BM_AnswerATenWordQuestion", BM_AnswerATenWordQuestion, 1}},
                                         0);
}
