// The launcher between a lesson's follow-up and the parent report sheets:
// real report holders over an in-memory report store; the preset choice
// and the two preview sheets are recorded stand-ins.
#include "features/daily_followup/presentation/services/daily_parent_report_launcher_impl.h"

#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "features/daily_followup/presentation/services/daily_parent_report_draft_labels.h"
#include "features/daily_followup/presentation/services/daily_parent_report_feedback.h"
#include "features/parent_reports/domain/parent_report_config_resolver.h"

#include "../parent_reports/parent_report_holder_fakes.h"
#include "../parent_reports/report_screens_test_support.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace launcher_test {

using namespace holder_fakes;

// Runs the report launcher from the preset choice to the preview sheet and checks what it builds,
// saves, shows and closes. A launch asks for a preset, makes one holder per report, builds and
// saves each report through the in-memory store, and then hands the result to a preview callback.
// The fixture supplies those callbacks and records each call, so tests set its switches first, run
// a launch to its end, and then read the records. awaitDone waits for a launch's future; for a
// void future there is no result to return.
template <class T>
T awaitDone(QFuture<T> future) {
  EXPECT_TRUE(uikit::waitUntil([&] { return future.isFinished(); })) << "the flow did not end";
  if constexpr (!std::is_void_v<T>) return future.result();
}

// Reports in memory, one per student; students named in `failing` cannot
// be built, and saves fail while `saveFails` is set.
class ReportStore final : public CanonicalParentDailyReportRepository {
public:
  Result<ParentDailyReport> build(const ParentDailyReportBuildRequest& request) override {
    // The request is recorded before the failure check, so a student whose build fails still
    // counts as requested.
    requests.push_back(request);
    if (onBuild) onBuild();
    if (failing.count(request.studentId)) return std::unexpected(ValidationFailure(u"no lesson"_s));
    ParentDailyReport r = delivery_fixtures::dailyReport();
    // The id follows from the student, so building the same student again and saving replaces the
    // earlier draft instead of adding one.
    r.id = u"report-"_s + request.studentId;
    r.facts.student.id = request.studentId;
    r.facts.student.name = u"Student "_s + request.studentId;
    // Presentation and configuration are carried over from the request, so the previewed report
    // reflects what the launcher asked for.
    r.presentation = request.presentation;
    r.resolvedConfig = request.config;
    return r;
  }
  // A failed save leaves the map untouched, so the number of stored reports equals the number of
  // students whose draft was saved.
  Result<ParentDailyReport> saveDraft(const ParentDailyReport& report) override {
    if (saveFails) return std::unexpected(DatabaseFailure(u"disk is full"_s));
    stored[report.id] = report;
    return report;
  }
  Result<std::optional<ParentDailyReport>> reopenDraft(const QString&) override { return std::nullopt; }
  // Works only for a report that was saved before: the lookup throws on an unknown id.
  Result<ParentDailyReport> review(const QString& id) override { return stored.at(id); }
  Result<ParentDailyReport> publish(const QString& id) override { return stored.at(id); }
  Result<ParentReportDeliveryAttempt> recordDeliveryAttempt(const ParentReportDeliveryAttempt& a) override { return a; }
  Result<std::vector<ParentDailyReport>> history() override { return std::vector<ParentDailyReport>{}; }
  Result<ParentDailyReport> updatePresentation(const QString&, const PresentationOverrides&) override {
    return std::unexpected(ValidationFailure(u"unused"_s));
  }

  std::vector<ParentDailyReportBuildRequest> requests;
  std::map<QString, ParentDailyReport> stored;
  std::set<QString> failing;
  bool saveFails = false;
  // Runs in the middle of a build, which lets a test look at the screen at that very moment.
  std::function<void()> onBuild;
};

// What the group sheet was given, copied so that it can be checked after the launch has ended.
struct GroupPreview {
  QString title;
  QString text;
  std::optional<QString> link;
};

class DailyParentReportLauncherTest : public report_screens::ReportScreensTest {
protected:
  void SetUp() override {
    ReportScreensTest::SetUp();
    uikit::useTheme(true, false);
    page = place(new QWidget);
  }

  // The callbacks capture the fixture, so a launcher made from them must not outlive the test. The
  // preview callbacks return finished futures, as if the sheet had been closed at once.
  DailyParentReportLauncherImpl::Dependencies deps() {
    DailyParentReportLauncherImpl::Dependencies d;
    d.choosePreset = [this](QWidget*) {
      ++presetAsks;
      // With a pending choice the launch stays suspended until the test finishes the promise;
      // otherwise the answer is there immediately, and an empty one means the teacher cancelled.
      if (pendingChoice) return pendingChoice->future();
      return readyFuture(choice);
    };
    d.makeHolder = [this] {
      // Each call makes a new holder over the same store. The fixture keeps its own reference, so
      // a test can still ask whether the holder was closed after the launcher has let go of it.
      auto holder = std::make_shared<ParentDailyReportCubit>(useCases.dependencies({
          .share = &share,
          .teachers = nullptr,
          .configuration = &configuration,
          .resolver = &resolver,
          .portal = &portal,
          .writeRefusal = [](WorkspacePermission) -> std::optional<Failure> { return std::nullopt; },
          .clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(18, 0)); },
          .newId = [this] { return u"id-%1"_s.arg(++ids); }}));
      holders.push_back(holder);
      return holder;
    };
    d.openStudentPreview = [this](QWidget*, ParentDailyReportCubit& holder, const DailyStudentReportData& report) {
      EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr) << "the progress closes before the sheet";
      // The sheet works with this holder, so it must still be open here; it is closed only after
      // the returned future has finished. The report is copied out for the same reason.
      EXPECT_FALSE(holder.isClosed());
      previewedReports.push_back(holder.state().report);
      previewedStudents << report.studentId;
      return readyFuture();
    };
    d.openGroupPreview = [this](QWidget*, const QString& title, const QString& text,
                                const std::optional<QString>& link) {
      EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr) << "the progress closes before the sheet";
      groupPreviews.push_back({title, text, link});
      return readyFuture();
    };
    d.confirmUnsavedSend = [this](QWidget*, const QString& error) {
      EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr) << "the progress closes before the question";
      unsavedQuestions << error;
      return readyFuture(sendUnsaved);
    };
    return d;
  }

  static DailyStudentReportData student(const QString& id) {
    DailyStudentReportData r;
    r.studentId = id;
    r.studentName = u"Student "_s + id;
    r.groupId = u"g1"_s;
    r.groupName = u"Dawn Group"_s;
    r.sessionId = u"L1"_s;
    r.sessionDate = QDateTime(QDate(2026, 3, 4), QTime(17, 0));
    r.parentPhone = u"01001112223"_s;
    return r;
  }
  // Current and loaded values are equal, so the draft counts as unchanged until a test edits one
  // side. The field f2 has no value, to show how an unset custom field is sent.
  static DailyFollowUpDraft unchangedDraft() {
    DailyFollowUpDraft d;
    d.memorization = d.loadedMemorization = MemorizationLevel::good;
    d.homework = d.loadedHomework = HomeworkStatus::done;
    d.interaction = d.loadedInteraction = InteractionLevel::active;
    d.note = d.loadedNote = u"Stored note"_s;
    d.customValues = d.loadedCustomValues = {{u"f1"_s, u"opt_2"_s}, {u"f2"_s, std::nullopt}};
    return d;
  }
  // Students keep the order of the ids given, and the link is stored just as passed, so it may be
  // one the launcher has to drop.
  DailyGroupReportData group(std::vector<QString> ids, std::optional<QString> link) {
    DailyGroupReportData g;
    g.groupName = u"Dawn Group"_s;
    g.sessionId = u"L1"_s;
    g.sessionDate = QDateTime(QDate(2026, 3, 4), QTime(17, 0));
    g.whatsappGroupLink = std::move(link);
    for (const QString& id : ids) g.students.push_back(student(id));
    return g;
  }
  // The launcher is local, so the wait has to finish before it goes out of scope.
  void runStudent(const DailyFollowUpDraft& draft, const std::optional<ParentDailyReportFactOverrides>& facts) {
    DailyParentReportLauncherImpl launcher(deps());
    awaitDone(launcher.launchStudent(page, draft, student(u"s1"_s), facts));
  }
  // The report's own students serve as the list to build. Only those with an entry in the drafts
  // are built, and a student without an entry in the facts gets none.
  void runGroup(const QMap<QString, DailyFollowUpDraft>& drafts, const DailyGroupReportData& report,
                const QMap<QString, ParentDailyReportFactOverrides>& facts = {}) {
    DailyParentReportLauncherImpl launcher(deps());
    awaitDone(launcher.launchGroup(page, drafts, report, report.students, facts));
  }
  // Also true when no holder was made, so tests that expect reports check their number or the
  // previews as well.
  [[nodiscard]] bool allHoldersClosed() const {
    for (const auto& h : holders)
      if (!h->isClosed()) return false;
    return true;
  }

  QWidget* page = nullptr;
  std::optional<ParentReportPreset> choice = ParentReportPreset::builtIns().front();
  std::shared_ptr<QPromise<std::optional<ParentReportPreset>>> pendingChoice;
  int presetAsks = 0;
  ReportStore store;
  MemoryConfiguration configuration;
  ParentReportConfigResolver resolver;
  ControlledPortal portal;
  ReportShareService share{u"t.me"_s};
  HolderUseCases useCases{store};
  // Declared after the store, the use cases and the other objects the holders work with, so that
  // the holders are released before them.
  std::vector<std::shared_ptr<ParentDailyReportCubit>> holders;
  std::vector<std::optional<ParentDailyReport>> previewedReports;
  QStringList previewedStudents;
  std::vector<GroupPreview> groupPreviews;
  QStringList unsavedQuestions;
  bool sendUnsaved = false;
  int ids = 0;
};

// What reaches the report build for a draft, with and without the editor's
// facts: label overrides only for levels changed on a draft without facts,
// the note from the facts when they are given.
TEST_F(DailyParentReportLauncherTest, SendsTheOverridesTheDraftAndFactsCallFor) {
  ParentDailyReportFactOverrides facts;
  facts.attendance = ReportAttendance::late;
  facts.teacherNote = u"Editor note"_s;
  facts.hasTeacherNote = true;
  struct Row {
    const char* what;
    std::function<void(DailyFollowUpDraft&)> edit;
    std::optional<ParentDailyReportFactOverrides> facts;
    // The three flags say whether a label overrides the report's own value. The labels themselves
    // are expected in every case, whether or not their flag is set.
    bool homework, recitation, performance;
    std::optional<QString> homeworkLabel, recitationLabel, performanceLabel;
    std::optional<QString> note;
  };
  // The flag is what tells a cleared level from an untouched one: homework going from done to none
  // gives a set flag with no label, while the unchanged draft gives "Done" with the flag off. In
  // the last row the draft's homework did change and its label reads "Not done", but the flag
  // stays off because facts were given, and the note is the editor's instead of the stored one.
  const Row rows[] = {
      {"nothing changed", [](DailyFollowUpDraft&) {}, std::nullopt, false, false, false, u"Done"_s, u"Good"_s,
       u"Active"_s, u"Stored note"_s},
      {"homework done to none", [](DailyFollowUpDraft& d) { d.homework.reset(); }, std::nullopt, true, false, false,
       std::nullopt, u"Good"_s, u"Active"_s, u"Stored note"_s},
      {"every level and the note changed",
       [](DailyFollowUpDraft& d) {
         d.memorization = MemorizationLevel::excellent;
         d.interaction = InteractionLevel::weak;
         d.homework = HomeworkStatus::partial;
         d.note = u"New note"_s;
       },
       std::nullopt, true, true, true, u"Partial"_s, u"Excellent"_s, u"Weak"_s, u"New note"_s},
      {"the editor's facts", [](DailyFollowUpDraft& d) { d.homework = HomeworkStatus::notDone; }, facts, false, false,
       false, u"Not done"_s, u"Good"_s, u"Active"_s, u"Editor note"_s},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Requests are cleared for each row, so the check for exactly one request below covers this
    // launch alone.
    store.requests.clear();
    DailyFollowUpDraft draft = unchangedDraft();
    row.edit(draft);
    runStudent(draft, row.facts);
    ASSERT_EQ(store.requests.size(), 1u);
    const ParentDailyReportBuildRequest& r = store.requests.front();
    EXPECT_EQ(r.studentId, u"s1"_s);
    EXPECT_EQ(r.groupId, std::optional(u"g1"_s));
    EXPECT_EQ(r.sessionId, std::optional(u"L1"_s));
    EXPECT_EQ(r.period.type, ParentReportPeriodType::today);
    // The lesson is at 17:00, but the period starts at midnight of that day; for the end only the
    // date is checked.
    EXPECT_EQ(r.period.periodFrom, QDate(2026, 3, 4).startOfDay());
    EXPECT_EQ(r.period.periodTo.date(), QDate(2026, 3, 4));
    // The unset field f2 is not left out: it is sent as an empty string.
    EXPECT_EQ(r.customFieldOverrides, (std::map<QString, QString>{{u"f1"_s, u"opt_2"_s}, {u"f2"_s, QString()}}));
    EXPECT_EQ(r.factOverrides, row.facts);
    EXPECT_EQ(r.presentation.teacherNote, row.note);
    EXPECT_EQ(r.presentation.overrideHomeworkLabel, row.homework);
    EXPECT_EQ(r.presentation.overrideRecitationLabel, row.recitation);
    EXPECT_EQ(r.presentation.overridePerformanceLabel, row.performance);
    EXPECT_EQ(r.presentation.homeworkLabel, row.homeworkLabel);
    EXPECT_EQ(r.presentation.recitationLabel, row.recitationLabel);
    EXPECT_EQ(r.presentation.performanceLabel, row.performanceLabel);
  }
  // One preview for each of the four rows; this list is not cleared in the loop.
  EXPECT_EQ(previewedStudents.size(), 4);
  EXPECT_TRUE(allHoldersClosed());
}

TEST_F(DailyParentReportLauncherTest, TheLabelsFollowTheInterfaceLanguage) {
  const DailyParentReportDraftLabels arabic(false);
  const DailyParentReportDraftLabels english(true);
  EXPECT_EQ(arabic.memorization(MemorizationLevel::excellent), std::optional(u"ممتاز"_s));
  EXPECT_EQ(english.memorization(MemorizationLevel::excellent), std::optional(u"Excellent"_s));
  EXPECT_EQ(english.homework(HomeworkStatus::notDone), std::optional(u"Not done"_s));
  EXPECT_EQ(english.interaction(InteractionLevel::average), std::optional(u"Average"_s));
  // No level gives no label at all, rather than an empty one.
  EXPECT_EQ(english.homework(std::nullopt), std::nullopt);
  EXPECT_EQ(DailyParentReportFeedback::buildErrorText(false), u"تعذر إنشاء التقرير"_s);
}

TEST_F(DailyParentReportLauncherTest, AStudentReportIsSavedAsADraftThenPreviewed) {
  runStudent(unchangedDraft(), std::nullopt);
  ASSERT_EQ(previewedReports.size(), 1u);
  ASSERT_TRUE(previewedReports.front().has_value());
  EXPECT_EQ(previewedReports.front()->id, u"report-s1"_s);
  // The sheet received a report that the store already holds, so the save did take place and not
  // just the build.
  EXPECT_EQ(store.stored.count(u"report-s1"_s), 1u);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_TRUE(holders.front()->isClosed()) << "closed once the sheet has closed";
  EXPECT_EQ(noticeText(), QString());
}

// A report whose draft could not be saved is not sent on its own: the
// teacher is asked, and only her yes opens the sheet (student and group).
TEST_F(DailyParentReportLauncherTest, AFailedDraftSaveWaitsForTheTeachersChoice) {
  store.saveFails = true;
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "send anyway" : "cancel");
    sendUnsaved = yes;
    // Questions and previews are cleared for each answer, while the holders pile up over both
    // rounds, so the last check covers the holders of cancelled launches too.
    unsavedQuestions.clear();
    previewedStudents.clear();
    groupPreviews.clear();
    testing::LogCapture log;
    runStudent(unchangedDraft(), std::nullopt);
    runGroup({{u"s1"_s, unchangedDraft()}, {u"s2"_s, unchangedDraft()}},
             group({u"s1"_s, u"s2"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
    // Two questions for three failed saves: one for the single student and one for the group of
    // two, which is asked once and not per student.
    EXPECT_EQ(unsavedQuestions, (QStringList{u"disk is full"_s, u"disk is full"_s}));
    EXPECT_EQ(previewedStudents, yes ? QStringList{u"s1"_s} : QStringList{});
    EXPECT_EQ(groupPreviews.size(), yes ? 1u : 0u);
    // Sending anyway does not store the draft after all; the report is previewed from the holder's
    // state.
    EXPECT_TRUE(store.stored.empty());
    EXPECT_TRUE(log.contains(u"parent_report_draft_save failed student= s1"_s));
    EXPECT_TRUE(allHoldersClosed());
  }
  // A saved draft asks nothing.
  store.saveFails = false;
  unsavedQuestions.clear();
  runStudent(unchangedDraft(), std::nullopt);
  EXPECT_TRUE(unsavedQuestions.isEmpty());
}

// The question itself, in both languages.
TEST_F(DailyParentReportLauncherTest, TheUnsavedDraftQuestionSaysWhatHappened) {
  for (const char* lang : {"en", "ar"}) {
    SCOPED_TRACE(lang);
    uikit::useTheme(QByteArray(lang) == "en", false);
    // The error text goes in as an argument, but the check below requires that the dialog does not
    // show it to the teacher.
    QFuture<bool> answer = DailyParentReportLauncherImpl::askToSendUnsaved(page, u"disk is full"_s);
    AppDialogOverlay* overlay = AppDialogOverlay::topmost(window);
    ASSERT_NE(overlay, nullptr);
    auto* dialog = overlay->findChild<ConfirmationDialog*>();
    ASSERT_NE(dialog, nullptr);
    QStringList shown;
    for (StyledText* t : dialog->findChildren<StyledText*>()) shown << t->text();
    const QString texts = shown.join(u'|');
    EXPECT_TRUE(texts.contains(QByteArray(lang) == "ar" ? u"لم تُحفظ مسودة التقرير"_s : u"The report draft was not saved"_s))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(u"disk is full"_s));
    // Cancelling has to finish the future with false; a question left unanswered would keep the
    // launch waiting.
    dialog->cancelButton()->click();
    EXPECT_FALSE(awaitDone(answer));
  }
  uikit::useTheme(true, false);
}

TEST_F(DailyParentReportLauncherTest, CancellingThePresetChoiceBuildsAndOpensNothing) {
  choice.reset();
  runStudent(unchangedDraft(), std::nullopt);
  runGroup({{u"s1"_s, unchangedDraft()}}, group({u"s1"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
  // One question per launch, so the group does not ask again for each student.
  EXPECT_EQ(presetAsks, 2);
  // No holder exists, which shows that the choice comes before any report work and leaves nothing
  // to close.
  EXPECT_TRUE(holders.empty());
  EXPECT_TRUE(store.requests.empty());
  EXPECT_TRUE(previewedStudents.isEmpty());
  EXPECT_TRUE(groupPreviews.empty());
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
  EXPECT_EQ(noticeText(), QString());
}

TEST_F(DailyParentReportLauncherTest, AScreenGoneDuringTheChoiceGetsNothing) {
  pendingChoice = std::make_shared<QPromise<std::optional<ParentReportPreset>>>();
  // A started but unfinished promise holds the launch at the preset question while the page is
  // deleted.
  pendingChoice->start();
  DailyParentReportLauncherImpl launcher(deps());
  QFuture<void> done = launcher.launchStudent(page, unchangedDraft(), student(u"s1"_s), std::nullopt);
  delete page;
  page = nullptr;
  // The answer is a real preset and not a cancel, so it is the missing page alone that must stop
  // the launch.
  pendingChoice->addResult(choice);
  pendingChoice->finish();
  // The launch's future still has to finish, even though there is no screen left to show anything
  // on.
  awaitDone(done);
  EXPECT_TRUE(holders.empty());
  EXPECT_TRUE(previewedStudents.isEmpty());
  EXPECT_EQ(noticeText(), QString());
}

TEST_F(DailyParentReportLauncherTest, AFailedStudentBuildShowsTheError) {
  store.failing = {u"s1"_s};
  runStudent(unchangedDraft(), std::nullopt);
  EXPECT_TRUE(previewedStudents.isEmpty());
  EXPECT_EQ(noticeText(), u"Could not generate the report"_s);
  // The progress overlay has to go on the failure path as well, or it would stay on top of the
  // page.
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
  EXPECT_TRUE(allHoldersClosed());
}

TEST_F(DailyParentReportLauncherTest, TheGroupIsBuiltInOrderWithEachStudentsFacts) {
  ParentDailyReportFactOverrides late;
  late.attendance = ReportAttendance::late;
  const QMap<QString, DailyFollowUpDraft> drafts{
      {u"s1"_s, unchangedDraft()}, {u"s3"_s, unchangedDraft()}, {u"s2"_s, unchangedDraft()}};
  // s4 is in the group but has no draft, so it is passed over without counting as a failure: three
  // reports are built and the group sheet still opens.
  runGroup(drafts, group({u"s1"_s, u"s2"_s, u"s4"_s, u"s3"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s),
           {{u"s2"_s, late}});
  QStringList built;
  for (const auto& r : store.requests) built << r.studentId;
  EXPECT_EQ(built, (QStringList{u"s1"_s, u"s2"_s, u"s3"_s})) << "s4 has no draft";
  // s1 has no entry in the facts, and its request carries no facts at all instead of an empty set;
  // s2's late attendance goes to s2 alone.
  EXPECT_EQ(store.requests[0].factOverrides, std::nullopt);
  EXPECT_EQ(store.requests[1].factOverrides, std::optional(late));
  EXPECT_EQ(store.stored.size(), 3u);
  ASSERT_EQ(groupPreviews.size(), 1u);
  EXPECT_EQ(groupPreviews.front().title, u"Dawn Group"_s);
  EXPECT_TRUE(groupPreviews.front().text.contains(u"Student s3"_s)) << groupPreviews.front().text.toStdString();
  EXPECT_EQ(groupPreviews.front().link, std::optional(u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
  // No holder was made for s4.
  EXPECT_EQ(holders.size(), 3u);
  EXPECT_TRUE(allHoldersClosed());
}

TEST_F(DailyParentReportLauncherTest, OneStudentThatCannotBeBuiltStopsTheGroupPreview) {
  // The failing student is the middle one, so the request for s3 shows that the run continued,
  // while s1 and s3 account for the two saved drafts. A single failure is still enough to withhold
  // the group sheet.
  store.failing = {u"s2"_s};
  const QMap<QString, DailyFollowUpDraft> drafts{
      {u"s1"_s, unchangedDraft()}, {u"s2"_s, unchangedDraft()}, {u"s3"_s, unchangedDraft()}};
  runGroup(drafts, group({u"s1"_s, u"s2"_s, u"s3"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
  EXPECT_EQ(store.requests.size(), 3u) << "the run goes on after a failure";
  EXPECT_TRUE(groupPreviews.empty());
  EXPECT_EQ(noticeText(), u"Could not generate the report"_s);
  EXPECT_EQ(store.stored.size(), 2u) << "the others stay saved as drafts";
  EXPECT_TRUE(allHoldersClosed());
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
}

TEST_F(DailyParentReportLauncherTest, AGroupWithoutDraftsShowsTheBuildError) {
  // Without any draft there is nobody to build for, and that is reported as a failed build instead
  // of opening an empty sheet.
  runGroup({}, group({u"s1"_s, u"s2"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
  EXPECT_TRUE(holders.empty());
  EXPECT_TRUE(groupPreviews.empty());
  EXPECT_EQ(noticeText(), u"Could not generate the report"_s);
}

// Only the canonical https invite link reaches the sheet; anything else
// that a group row holds is dropped.
TEST_F(DailyParentReportLauncherTest, TheGroupLinkReachesTheSheetOnlyInCanonicalForm) {
  struct Case {
    std::optional<QString> stored;
    std::optional<QString> handed;
  };
  // The second case is cleaned up, not refused: outer spaces, the trailing slash, the query and
  // the fragment go, scheme and host become lower case, and the invite code keeps its letter case.
  // In the case with an @, the host is the part after it, so the link does not match.
  const Case cases[] = {
      {u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s},
      {u" HTTPS://Chat.WhatsApp.com/AbCdEfGhIjKl/?utm=x#y "_s, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s},
      {u"javascript:alert(1)"_s, std::nullopt},
      {u"file:///etc/passwd"_s, std::nullopt},
      {u"https://evil.example/AbCdEfGhIjKl"_s, std::nullopt},
      {u"http://chat.whatsapp.com@evil.example/AbCdEfGhIjKl"_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(u"<none>"_s).toStdString());
    groupPreviews.clear();
    runGroup({{u"s1"_s, unchangedDraft()}}, group({u"s1"_s}, c.stored));
    // A dropped link does not stop the launch: the sheet opens all the same, just without a link.
    ASSERT_EQ(groupPreviews.size(), 1u);
    EXPECT_EQ(groupPreviews.front().link, c.handed);
  }
}

TEST_F(DailyParentReportLauncherTest, TheProgressRingIsShownWhileEachReportIsBuilt) {
  int builtUnderRing = 0;
  // The hook runs inside the store's build, the only point where the progress overlay can be seen,
  // since it is gone again by the time the launch has ended.
  store.onBuild = [&] {
    AppDialogOverlay* progress = AppDialogOverlay::topmost(window);
    if (progress && progress->findChild<QWidget*>(u"parentReportBuildProgress"_s)) ++builtUnderRing;
  };
  runStudent(unchangedDraft(), std::nullopt);
  runGroup({{u"s1"_s, unchangedDraft()}, {u"s2"_s, unchangedDraft()}},
           group({u"s1"_s, u"s2"_s}, u"https://chat.whatsapp.com/AbCdEfGhIjKl"_s));
  // One build for the single student and two for the group, each with the ring on top.
  EXPECT_EQ(builtUnderRing, 3);
  EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
}

}  // namespace launcher_test
}  // namespace quorvi
