// The route walker's verdict on a file dialog is the same in every home: it
// reads the texts the app gives the dialog, not the folders, files, places
// and columns the machine fills it with. Its allow rows for texts kept in
// Arabic on English screens name those texts. A page is recorded once it
// says its loading ended, however long the machine takes.
#include "route_walker.h"
#include "screen_text_audit.h"
#include "test_support.h"
#include "theme_switch_shots.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/di/async_support.h"
#include "core/di/thread_handoff.h"
#include "core/widgets/page_loading.h"
#include "core/router/app_router.h"
#include "features/finance/presentation/pages/credit_audit_screen.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/groups/presentation/widgets/exams/add_exam_bottom_sheet.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/pages/student_detailed_report_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::DrawnText;
using testing::ScreenTextAudit;
using testing::TextFinding;

// Sets HOME for the life of a case.
class ScopedWalkerHome {
public:
  explicit ScopedWalkerHome(const QString& home) : was_(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home)); }
  ~ScopedWalkerHome() { qputenv("HOME", was_); }
  ScopedWalkerHome(const ScopedWalkerHome&) = delete;
  ScopedWalkerHome& operator=(const ScopedWalkerHome&) = delete;

private:
  QByteArray was_;
};

struct WalkerDialogVerdict {
  QStringList texts;
  QStringList findings;
  QStringList drawnFindings;  // of everything the dialog draws
};

// A save dialog as the app opens one, in `home`; `crowded` fills the home
// with long folder names in both scripts and squeezes the list's columns.
WalkerDialogVerdict walkerFileDialogVerdict(const QString& home, bool crowded, bool english, const QString& title) {
  ScopedWalkerHome scoped(home);
  if (crowded) {
    for (const QString& name : {u"مجلد المعلمة منى عادل للدروس والتقارير الشهرية وملفات أولياء الأمور"_s,
                                u"A folder with a very long name the teacher made years ago for lessons"_s}) {
      QDir(home).mkpath(name);
      QFile file(QDir(home).filePath(name + u".txt"_s));
      (void)file.open(QIODevice::WriteOnly);
    }
  }
  QFileDialog dialog(nullptr, title, QDir(home).filePath(u"students_1798544379013.pdf"_s),
                     english ? u"PDF files (*.pdf)"_s : u"ملفات PDF (*.pdf)"_s);
  auto* model = dialog.findChild<QFileSystemModel*>();
  EXPECT_NE(model, nullptr);
  QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
  dialog.resize(640, 420);
  dialog.show();
  if (crowded) {
    if (auto* tree = dialog.findChild<QTreeView*>(u"treeView"_s)) {
      dialog.setViewMode(QFileDialog::Detail);
      for (int i = 0; i < tree->header()->count(); ++i) tree->header()->resizeSection(i, 24);
    }
  }
  // The dialog lists the folder once its model has read it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return listed.count() > 0; }, 10000));

  ScreenTextAudit::Options options;
  options.language = english ? u"en"_s : u"ar"_s;
  options.allow = testing::routeTextAllowList(english);
  WalkerDialogVerdict verdict;
  const std::vector<DrawnText> texts = testing::modalTexts(dialog);
  for (const DrawnText& t : texts) verdict.texts << t.widgetPath + u": "_s + t.text;
  for (const TextFinding& f : ScreenTextAudit::check(texts, options)) verdict.findings << f.describe();
  for (const TextFinding& f : ScreenTextAudit::check(ScreenTextAudit::record(dialog), options))
    verdict.drawnFindings << f.describe();
  dialog.reject();
  return verdict;
}

TEST(RouteWalkerTest, AFileDialogIsJudgedByTheTextsTheAppGivesItInEveryHome) {
  const struct {
    bool english;
    QString title;
    int findings;
  } cases[] = {
      {true, u"Save the students list"_s, 0},
      {false, u"حفظ قائمة الطلاب"_s, 0},
      // A title in the other language is found in every home.
      {false, u"Save the students list"_s, 1},
      {true, u"حفظ قائمة الطلاب"_s, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.english ? "en: " : "ar: ") + c.title.toStdString());
    testing::TempDir plain, crowded;
    const WalkerDialogVerdict fresh = walkerFileDialogVerdict(plain.path(), false, c.english, c.title);
    const WalkerDialogVerdict full = walkerFileDialogVerdict(crowded.path(), true, c.english, c.title);
    // The title, the filter and the suggested name, whatever the home holds.
    ASSERT_EQ(fresh.texts.size(), 3) << fresh.texts.join(u'\n').toStdString();
    EXPECT_EQ(fresh.texts, full.texts) << full.texts.join(u'\n').toStdString();
    EXPECT_EQ(fresh.findings, full.findings) << full.findings.join(u'\n').toStdString();
    EXPECT_EQ(fresh.findings.size(), c.findings) << fresh.findings.join(u'\n').toStdString();
    // What the crowded home draws (its folders' names cut, its squeezed
    // columns) would judge the machine instead.
    EXPECT_FALSE(full.drawnFindings.isEmpty());
  }
}

// On an English screen the help centre, the about page and the all-grades
// chip keep the Arabic texts they are given, and only those: another
// Arabic text in the same widgets is found.
TEST(RouteWalkerTest, TheEnglishRowsOfThePagesKeptInArabicHoldForTheirOwnTextsOnly) {
  ScreenTextAudit::Options options;
  options.language = u"en"_s;
  options.allow = testing::routeTextAllowList(true);
  const QString untranslated = u"نص جديد لم يترجم"_s;
  const struct {
    QString widget;
    QString kept;
  } cases[] = {
      {u"QWidget > QWidget > quorvi::QuorviPageHero > quorvi::StyledText"_s, u"نحن هنا لمساعدتك وسماع صوتك"_s},
      {u"QWidget > quorvi::AppCard#HelpSuggestionCard > QWidget > quorvi::StyledText"_s, u"تقديم اقتراح"_s},
      {u"QWidget > QWidget > QWidget > quorvi::StyledText#InfoSectionHeader"_s, u"تابعنا على منصاتنا الرسمية"_s},
      {u"QWidget > QWidget > quorvi::InfoCard#AboutFeatureTile > quorvi::StyledText#AboutFeatureTitle"_s,
       u"المساعد الشخصي الذكي"_s},
      {u"QWidget > quorvi::InfoCard#AboutHeaderCard > QWidget > quorvi::StyledText#AboutVersionText"_s, u"الإصدار"_s},
      {u"quorvi::FilterChipRow > quorvi::FilterChoiceChip#students-filter-grade-all"_s, u"جميع الصفوف"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget.toStdString());
    DrawnText kept;
    kept.text = kept.shown = c.kept;
    kept.widgetPath = c.widget;
    DrawnText other = kept;
    other.text = other.shown = untranslated;
    EXPECT_TRUE(ScreenTextAudit::check({kept}, options).empty());
    EXPECT_EQ(ScreenTextAudit::check({other}, options).size(), 1u);
  }
}

// On an Arabic screen the agenda's day counts and a roster row's figures
// keep plain digits, and only those: a date or another widget in Western
// digits is found.
TEST(RouteWalkerTest, TheArabicRowsOfPlainDigitCountsHoldForTheirLinesOnly) {
  ScreenTextAudit::Options options;
  options.language = u"ar"_s;
  options.allow = testing::routeTextAllowList(false);
  const QString hero = u"QWidget#qt_scrollarea_viewport > QWidget > QWidget#agenda-hero > quorvi::StyledText"_s;
  const QString roster =
      u"QWidget > QStackedWidget > quorvi::ParentReportRosterList#ParentReportRosterList > QWidget#qt_scrollarea_viewport"_s;
  const QString other = u"QWidget > QWidget > quorvi::StyledText#value"_s;
  const struct {
    QString widget;
    QString text;
    size_t findings;
  } cases[] = {
      {hero, u"الأربعاء، ١٨ مارس  ·  1 حصة  ·  0 اتسجلت  ·  1 لسه"_s, 0},
      {hero, u"الأربعاء، ١٨ مارس  ·  12 حصة  ·  10 اتسجلت  ·  1 لسه"_s, 0},
      {hero, u"الأربعاء، 18 مارس  ·  12 حصة  ·  10 اتسجلت  ·  1 لسه"_s, 1},
      {other, u"الأربعاء، ١٨ مارس  ·  12 حصة  ·  10 اتسجلت  ·  1 لسه"_s, 1},
      {roster, u"1 حصص  ·  حضور 0%"_s, 0},
      {roster, u"12 حصص  ·  حضور 83%  ·  تسميع 8.5"_s, 0},
      {roster, u"12 طالب  ·  حضور 83%"_s, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.widget + u": "_s + c.text).toStdString());
    DrawnText drawn;
    drawn.text = drawn.shown = c.text;
    drawn.widgetPath = c.widget;
    const std::vector<TextFinding> findings = ScreenTextAudit::check({drawn}, options);
    QStringList described;
    for (const TextFinding& f : findings) described << f.describe();
    EXPECT_EQ(findings.size(), c.findings) << described.join(u'\n').toStdString();
  }
}

// A page of one line of text, not yet shown.
QLabel* oneLinePage(QWidget& page, const QString& text) {
  page.setAttribute(Qt::WA_DontShowOnScreen);
  page.resize(640, 200);
  auto* column = new QVBoxLayout(&page);
  auto* label = new QLabel(text, &page);
  column->addWidget(label);
  return label;
}

// A page whose read shows no spinner says it is loading: the walker records
// it once it says it is done, not once two recordings agree.
TEST(RouteWalkerTest, APageIsRecordedOnceItSaysItsLoadingEnded) {
  QWidget page;
  QLabel* text = oneLinePage(page, u"Loading the lessons..."_s);
  setPageLoading(&page, true);
  page.show();
  // The read ends a while after the page is shown.
  QTimer::singleShot(400, &page, [&] {
    text->setText(u"3 lessons"_s);
    setPageLoading(&page, false);
  });
  const std::vector<DrawnText> drawn = testing::RouteWalker::settled(page, u"lessons"_s);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text.toStdString(), "3 lessons");
}

// Today's lessons keep their times unless a walk runs near one of their
// marks; then they start later, with every mark clear of the minutes a
// test's walks take.
TEST(RouteWalkerTest, TodaysLessonsHaveNoMarkWithinTheMinutesTheWalksRun) {
  const QDate day(2026, 12, 30);
  struct Case {
    QTime now;
    bool moves;
  };
  const Case cases[] = {{QTime(12, 0), false}, {QTime(17, 40), false}, {QTime(17, 52), true},
                        {QTime(17, 58), true}, {QTime(18, 2), false},  {QTime(19, 27), true},
                        {QTime(19, 33), false}, {QTime(19, 41), true}, {QTime(20, 30), false}};
  for (const Case& c : cases) {
    const QDateTime now(day, c.now);
    const QTime start = testing::routeWalkLessonStart(QTime(18, 0), 90, now);
    EXPECT_EQ(start != QTime(18, 0), c.moves) << c.now.toString().toStdString();
    EXPECT_GE(start, QTime(18, 0));
    const QDateTime at(day, start);
    for (const qint64 mark : {-5 * 60, 0, 90 * 60, 105 * 60}) {
      const qint64 from = now.secsTo(at.addSecs(mark));
      EXPECT_TRUE(from <= -60 || from >= 6 * 60)
          << "at " << c.now.toString().toStdString() << " a mark of the lesson at "
          << start.toString().toStdString() << " comes " << from << " s later";
    }
  }
}

// A dialog is visited from inside the timer that found it, as the walker
// visits one; what an earlier press posted opens another dialog over it
// meanwhile. That one is closed and the visit ends; outside a press's
// round a dialog that opens is closed, inside one it is the press's own.
TEST(RouteWalkerTest, ADialogOpenedOverTheOneVisitedIsClosedAndTheVisitEnds) {
  testing::RouteWalkStrayDialogs strays;
  strays.setInRound(true);
  QDialog visited;
  QDialog over;
  bool overClosed = false;
  bool visitEnded = false;
  QTimer finder;
  finder.setSingleShot(true);
  QObject::connect(&finder, &QTimer::timeout, [&] {
    strays.setVisited(&visited);
    QTimer::singleShot(0, &over, [&] {
      over.exec();
      overClosed = true;
    });
    // The visit turns the event loop until its view is still, as a settle does.
    (void)QTest::qWaitFor([&] { return overClosed; }, 30000);
    strays.setVisited(nullptr);
    visitEnded = true;
    visited.reject();
  });
  // Rather a failure than a hang.
  QTimer rescue;
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    over.reject();
    visited.reject();
  });
  rescue.start(20000);
  finder.start(0);
  visited.exec();
  EXPECT_TRUE(overClosed);
  EXPECT_TRUE(visitEnded);
  EXPECT_TRUE(rescue.isActive()) << "the dialog over the visited one stayed open";

  // In a round, a dialog that is not visited is left to the press.
  QDialog own;
  QTimer::singleShot(300, &own, [&] { own.accept(); });
  EXPECT_EQ(own.exec(), QDialog::Accepted);
  strays.setInRound(false);
  QDialog late;
  EXPECT_EQ(late.exec(), QDialog::Rejected);
}

// A step the page queued runs a short task on the workers' pool, which
// hands its result back while the step is still being handled: the result
// waits for the loop's next pass, and the page is recorded with it, not
// before it is drawn.
TEST(RouteWalkerTest, AResultHandedBackWhileAStepRunsIsDrawnBeforeThePageIsRecorded) {
  QWidget page;
  QLabel* score = oneLinePage(page, u"Reading the score..."_s);
  page.show();
  QMetaObject::invokeMethod(
      &page,
      [score] {
        QFuture<void> read =
            runOnWorkerThread([score] { handoff::post(score, [score] { score->setText(u"71 / 100"_s); }); });
        // A small account's score is there before the step ends.
        read.waitForFinished();
        while (appWorkerPool().activeThreadCount() > 0) QThread::yieldCurrentThread();
      },
      Qt::QueuedConnection);
  const std::vector<DrawnText> drawn = testing::RouteWalker::settled(page, u"score"_s);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text.toStdString(), "71 / 100");
}

// The detailed student report reads its student list with no loading view:
// with the read held back, the page is recorded once the list is there.
TEST(RouteWalkerTest, TheStudentReportIsRecordedOnceItsStudentListIsThere) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  auto open = std::make_shared<std::atomic<bool>>(false);
  const auto release = [open] {
    *open = true;
    open->notify_all();
  };
  // A lane still held at the end would keep the worker's end waiting.
  const auto unhold = qScopeGuard(release);
  StudentDetailedReportCubit::Dependencies cubitDeps;
  cubitDeps.worker = worker;
  cubitDeps.studentsRead = [open]() -> std::function<Result<std::vector<Student>>(DatabaseConnection&)> {
    return [open](DatabaseConnection&) -> Result<std::vector<Student>> {
      open->wait(false);
      Student ahmed;
      ahmed.id = u"s1"_s;
      ahmed.name = u"أحمد سامي"_s;
      return std::vector<Student>{ahmed};
    };
  };
  StudentDetailedReportScreen::Dependencies deps;
  deps.makeCubit = [&cubitDeps] { return std::make_shared<StudentDetailedReportCubit>(cubitDeps); };
  QWidget window;
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.setLayoutDirection(Qt::RightToLeft);
  window.resize(1280, 720);
  auto* column = new QVBoxLayout(&window);
  auto* screen = new StudentDetailedReportScreen(deps, &window);
  column->addWidget(screen);
  window.show();
  QTimer::singleShot(400, &window, release);
  const std::vector<DrawnText> drawn = testing::RouteWalker::settled(window, u"/reports/student-detailed"_s);
  EXPECT_FALSE(drawn.empty());
  ASSERT_EQ(screen->cubit().studentList().size(), 1u) << "recorded while the student list was read";
  EXPECT_FALSE(isPageLoading(screen));
}

// Views that read without a spinner say they are loading, as the pages
// above do: each is seen loading while its read runs, and still once the
// read is done, when the walker records what it shows.
TEST(RouteWalkerTest, TheViewsThatShowALoadingTextSayTheyAreLoadingUntilTheirReadEnds) {
  using Read = std::function<void()>;
  const struct {
    const char* view;
    // Builds the view in `column`; its read calls `reading` before it ends.
    std::function<void(QVBoxLayout& column, Read reading)> open;
    QString loading;
    QString done;
  } cases[] = {
      {"the student page's group label",
       [](QVBoxLayout& column, Read reading) {
         Student mariam;
         mariam.id = u"s1"_s;
         mariam.name = u"مريم علي"_s;
         mariam.groupIds = {u"g1"_s};
         auto* body = new StudentDetailBody(StudentDetailData::collect(mariam, GroupsLoading{}, SessionsInitial{}), {});
         column.addWidget(body);
         // The groups' read lands a while after the page shows.
         QTimer::singleShot(400, body, [body, mariam, reading] {
           reading();
           StudentGroup physics;
           physics.id = u"g1"_s;
           physics.name = u"فيزياء ٣"_s;
           body->setData(StudentDetailData::collect(mariam, GroupsLoaded{.groups = {physics}}, SessionsInitial{}));
         });
       },
       u"جاري التحميل..."_s, u"فيزياء ٣"_s},
      {"the credit audit's progress bar",
       [](QVBoxLayout& column, Read reading) {
         column.addWidget(new CreditAuditScreen([reading]() -> Result<CreditAuditData> {
           reading();
           return CreditAuditData{};
         }));
       },
       QString(), u"لا توجد مدفوعات مطابقة للبحث أو الفلاتر"_s},
      {"the add-exam sheet's lessons",
       [](QVBoxLayout& column, Read reading) {
         AddExamBottomSheet::Sources sources;
         sources.lessonsOf = [reading](const QString&) {
           reading();
           return std::vector<SessionData>{};
         };
         sources.examsOf = [](const QString&) { return std::vector<ExamData>{}; };
         column.addWidget(new AddExamBottomSheet(u"g1"_s, nullptr, std::move(sources)));
       },
       u"جارٍ تحميل الحصص..."_s, u"لا توجد حصص متاحة للربط بها"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(1280, 720);
    auto* column = new QVBoxLayout(&window);
    QStringList seenWhileReading;
    int reads = 0;
    c.open(*column, [&] {
      ++reads;
      if (const QWidget* loading = shownPageLoading(window))
        seenWhileReading << QString::fromLatin1(loading->metaObject()->className());
    });
    window.show();
    const std::vector<DrawnText> drawn = testing::RouteWalker::settled(window, QString::fromLatin1(c.view));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(seenWhileReading.size(), 1) << "not seen loading while it read";
    EXPECT_EQ(shownPageLoading(window), nullptr) << "still loading once its read ended";
    QStringList texts;
    for (const DrawnText& t : drawn) texts << t.text;
    EXPECT_TRUE(texts.contains(c.done)) << texts.join(u" | "_s).toStdString();
    if (!c.loading.isEmpty()) {
      EXPECT_FALSE(texts.contains(c.loading)) << "recorded while it read";
    }
  }
}

// The guide's button is compared with the rest of a view: in every walk,
// light or dark, it rests at one place, and its first-start callout, on
// timers of its own, never comes.
TEST(RouteWalkerTest, TheGuideButtonRestsAtOnePlaceWithoutItsCalloutInEveryWalk) {
  std::optional<QRect> first;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    testing::RouteWalker::Options options;
    options.dark = dark;
    testing::RouteWalker walker(options);
    ASSERT_TRUE(walker.start());
    walker.router().go(u"/groups"_s);
    (void)testing::RouteWalker::settled(*walker.window(), u"groups"_s);
    auto* launcher = walker.window()->findChild<QuorviGuideLauncher*>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->isButtonVisible());
    // The callout would come 2 s after the button was made.
    EXPECT_FALSE(QTest::qWaitFor([&] { return launcher->isIntroShowing(); },
                                 QuorviGuideLauncher::kIntroDelayMs + 500));
    const QRect button(launcher->parentWidget()->mapTo(walker.window(), launcher->buttonRect().topLeft()),
                       launcher->buttonRect().size());
    if (!first) first = button;
    EXPECT_EQ(button, *first);
    for (const QRect& out : testing::themeSwitchLeftOut(*walker.window()))
      EXPECT_FALSE(out.intersects(button)) << "the comparison leaves out the button";
  }
}

// A selection of several steps, each once the one before has shown what it
// works on: a name typed key by key (Arabic too), a list's row, a button
// found by its title in either language, a card scrolled into view.
TEST(RouteWalkerTest, ASelectionTypesANameOpensARowPressesATitledButtonAndScrollsToACard) {
  QWidget window;
  window.resize(400, 300);
  auto* column = new QVBoxLayout(&window);
  auto* search = new QLineEdit(&window);
  search->setObjectName(u"walker-search"_s);
  auto* results = new QListWidget(&window);
  results->setObjectName(u"walker-results"_s);
  results->addItems({u"سارة حسن"_s, u"أحمد علي"_s});
  results->hide();
  auto* save = new QPushButton(u"حفظ"_s, &window);
  save->hide();
  column->addWidget(search);
  column->addWidget(results);
  column->addWidget(save);
  // What a person would see: the results once a name is typed, the button
  // once a row is opened.
  QObject::connect(search, &QLineEdit::textEdited, results, [results](const QString& text) {
    results->setVisible(!text.isEmpty());
  });
  int opened = -1;
  QObject::connect(results, &QListWidget::itemClicked, save, [&](QListWidgetItem* item) {
    opened = results->row(item);
    save->show();
  });
  bool saved = false;
  QObject::connect(save, &QPushButton::clicked, [&] { saved = true; });
  window.show();
  // A card at the foot of a scrolling column.
  auto* area = new QScrollArea(&window);
  area->setFixedHeight(80);
  auto* tall = new QWidget;
  tall->resize(300, 600);
  auto* foot = new QWidget(tall);
  foot->setObjectName(u"walker-foot"_s);
  foot->setGeometry(0, 540, 300, 50);
  area->setWidget(tall);
  column->addWidget(area);
  testing::RouteWalkRow row{"/walker", "/walker", false, nullptr,
                            "walker-search={studentName} > walker-results:1 > ~Save|حفظ > ^walker-foot"};
  testing::RouteWalkAccount account;
  account.studentName = u"أحمد"_s;
  testing::routeWalkSelect(window, row, account);
  EXPECT_EQ(search->text(), u"أحمد"_s);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(saved);
  const QRect shown(foot->mapTo(area->viewport(), QPoint()), foot->size());
  EXPECT_TRUE(area->viewport()->rect().contains(shown)) << "the card at the foot was not scrolled into view";
}

// A press that leaves a page (its back button) brings the walker back to a
// page built anew, which the allocator may place where the deleted one was;
// only then does the walker make the row's selection again. Taking the new
// page for the old one left a filter unselected in some walks.
TEST(RouteWalkerTest, APageBuiltAnewWhereTheDeletedOneWasIsAnotherPage) {
  auto* pressedOn = new QWidget;
  const QPointer<QWidget> before(pressedOn);
  EXPECT_FALSE(testing::routeWalkShowsAnotherPage(before, pressedOn)) << "the page pressed on, still shown";
  delete pressedOn;
  // Freed and asked for again at once, the same size of block comes back.
  std::vector<std::unique_ptr<QWidget>> built;
  for (int i = 0; i < 8; ++i) built.push_back(std::make_unique<QWidget>());
  for (const std::unique_ptr<QWidget>& page : built)
    EXPECT_TRUE(testing::routeWalkShowsAnotherPage(before, page.get())) << "a page built anew";
  QWidget other;
  const QPointer<QWidget> shown(&other);
  auto* next = new QWidget;
  EXPECT_TRUE(testing::routeWalkShowsAnotherPage(shown, next)) << "another live page";
  delete next;
}

}  // namespace
}  // namespace quorvi
