/*
 * Drives the certificate composer through loading, recipients, marks, validation, preview and
 * issue, on a real database with time and replies under the test's control. The cubit hands its
 * delayed work to a manual scheduler, so replies and renders wait until a test runs the posts or
 * moves the clock. Two wrappers sit between the cubit and the real repositories to count calls and
 * inject failures, and the autofill loaders come from a set of sources that a test can replace. A
 * test prepares data and failures first, then makes the cubit, acts, runs the posts and reads the
 * state.
 */
#include "features/certificates/presentation/bloc/certificate_composer_cubit.h"

#include "features/certificates/data/repositories/certificate_settings_repository_impl.h"
#include "features/certificates/data/repositories/certificates_repository_impl.h"
#include "features/certificates/data/services/certificate_asset_store.h"
#include "features/certificates/data/services/certificate_autofill_service.h"

#include "certificate_test_fixture.h"

#include <deque>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using K = CertificateFieldKey;

/// A clock the test moves by hand; posted replies wait until run.
class ManualComposerScheduler final : public CertificateComposerScheduler {
public:
  // There is one slot, so a new start replaces the pending callback and its due time. This is what
  // lets repeated edits push the preview back.
  void startPreviewTimer(int milliseconds, std::function<void()> fire) override {
    due_ = now_ + milliseconds;
    fire_ = std::move(fire);
  }
  // Dropping the callback is the whole cancel; the old due time can stay because advance() looks
  // at the callback first.
  void cancelPreviewTimer() override { fire_ = nullptr; }
  void post(std::function<void()> task) override { posts.push_back(std::move(task)); }

  void advance(int milliseconds) {
    now_ += milliseconds;
    if (fire_ && due_ <= now_) {
      // The slot is emptied before the call, so a timer started from inside the callback is kept
      // and not wiped afterwards.
      auto fire = std::exchange(fire_, nullptr);
      fire();
    }
  }
  // Each task leaves the queue before it runs, because it may post more. Those run in the same
  // call, which returns once the queue is empty.
  void runPosts() {
    while (!posts.empty()) {
      auto task = std::move(posts.front());
      posts.pop_front();
      task();
    }
  }
  [[nodiscard]] bool timerPending() const { return fire_ != nullptr; }
  // Public so that a test can take a reply out and run it later than a newer one.
  std::deque<std::function<void()>> posts;

private:
  qint64 now_ = 0;
  qint64 due_ = 0;
  std::function<void()> fire_;
};

/// The real settings repository with one read or save made to fail.
class FailingSettingsRepository final : public CertificateSettingsRepository {
public:
  explicit FailingSettingsRepository(std::shared_ptr<CertificateSettingsRepository> inner) : inner_(std::move(inner)) {}
  Result<CertificateSettings> getSettings() override {
    // Counted before the failure test, so a failed read counts as well.
    ++reads;
    if (failReads) return failed<CertificateSettings>(Failure(FailureKind::Database, u"read"_s));
    return inner_->getSettings();
  }
  // Saving is forwarded even while failReads is set; the flag affects getSettings alone.
  Result<CertificateSettings> saveSettings(const CertificateSettings& s) override {
    ++saves;
    return inner_->saveSettings(s);
  }
  Result<QString> importLogoFile(const QString& p) override { return inner_->importLogoFile(p); }
  Result<QString> importSignatureBytes(const QByteArray& b) override { return inner_->importSignatureBytes(b); }
  Result<CertificateBranding> loadBrandingForDraft(const std::optional<QString>& d, bool l, bool s2,
                                                   const CertificateSettings& s, bool u) override {
    return inner_->loadBrandingForDraft(d, l, s2, s, u);
  }
  Result<CertificateBranding> loadBrandingForRecord(const CertificateRecord& r) override {
    return inner_->loadBrandingForRecord(r);
  }
  Result<int> pruneUnusedAssets() override { return inner_->pruneUnusedAssets(); }
  bool failReads = false;
  int reads = 0;
  int saves = 0;

private:
  std::shared_ptr<CertificateSettingsRepository> inner_;
};

/// The real certificates repository whose issue can be made to fail.
class CountingCertificatesRepository final : public CertificatesRepository {
public:
  explicit CountingCertificatesRepository(std::shared_ptr<CertificatesRepository> inner) : inner_(std::move(inner)) {}
  Result<std::vector<CertificateRecord>> issue(const QString& t, const CertificateDraft& d, bool a,
                                               const CertificateSettings& s) override {
    // Counts attempts, including those that fail below.
    ++issues;
    // The hook is cleared before it is called, so an issue() made from inside it cannot run it
    // again and recurse.
    if (auto once = std::exchange(onIssue, nullptr)) once();
    if (failIssue) return failed<std::vector<CertificateRecord>>(Failure(FailureKind::Database, u"disk full"_s));
    return inner_->issue(t, d, a, s);
  }
  QueryStream<std::vector<CertificateRecord>> watchCertificates(const CertificateHistoryFilter& f) override {
    return inner_->watchCertificates(f);
  }
  Result<CertificateRecord> getCertificateById(const QString& id) override { return inner_->getCertificateById(id); }
  Result<Unit> deleteCertificate(const QString& id) override { return inner_->deleteCertificate(id); }
  Result<std::vector<CertificateSavedReason>> getReasonPresets() override { return inner_->getReasonPresets(); }
  Result<Unit> recordReasonUse(const QString& label, const QString& text) override {
    // Noted before the call is forwarded, so tests see the label exactly as the cubit shortened
    // it.
    labels << label;
    return inner_->recordReasonUse(label, text);
  }
  Result<Unit> deleteReasonPreset(const QString& id) override { return inner_->deleteReasonPreset(id); }
  int issues = 0;
  bool failIssue = false;
  std::function<void()> onIssue;
  QStringList labels;

private:
  std::shared_ptr<CertificatesRepository> inner_;
};

class CertificateComposerCubitTest : public testing::CertificateDatabaseFixture {
protected:
  void SetUp() override {
    CertificateDatabaseFixture::SetUp();
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math')");
    c().execute("INSERT INTO student_groups (id, teacher_id, name, subject_id, grade) VALUES "
                "('g1', '1', 'Alpha', 'math', 'Grade 3'), ('g2', '1', 'Beta', NULL, 'Grade 4')");
    for (const auto& [id, name, group] : {std::tuple{"s1", "Sara", "g1"}, {"s2", "Omar", "g1"}, {"s3", "Laila", "g1"},
                                          {"s4", "Sami", "g2"}}) {
      c().execute("INSERT INTO students (id, teacher_id, name, group_id) VALUES (?, '1', ?, ?)",
                  {QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(group)});
      c().execute("INSERT INTO group_members (group_id, student_id) VALUES (?, ?)",
                  {QString::fromLatin1(group), QString::fromLatin1(id)});
    }
    // e0 has no scores at all, and e4 belongs to the other group; both are used as edge cases
    // below.
    c().execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES "
                "('e1', 'g1', 'Quiz', 1700000000, 20), ('e2', 'g1', 'Final', 1800000000, 50), "
                "('e0', 'g1', 'Empty', 1600000000, 10), ('e4', 'g2', 'Beta quiz', 1700000000, 30)");
    // Laila (s3) was absent from e1 but has a stored score of 12, so a test can tell whether
    // absence is respected. She has no row for e2.
    c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent) VALUES "
                "('x1', 'e1', 's1', 18, 0), ('x2', 'e1', 's2', 15.5, 0), ('x3', 'e1', 's3', 12, 1), "
                "('y1', 'e2', 's1', 40, 0), ('y2', 'e2', 's2', 45, 0)");
    autofill = std::make_shared<CertificateAutofillService>(*db);
    // Holds the loaders as replaceable members. A test that wants one to fail assigns it before it
    // makes the cubit, since make() hands the set over at that point.
    sources = CertificateComposerSources::from(autofill);
    certs = std::make_shared<CountingCertificatesRepository>(
        std::make_shared<CertificatesRepositoryImpl>(CertificatesRepositoryImpl::Dependencies{.dao = &db->certificatesDao()}));
    settingsRepo = std::make_shared<FailingSettingsRepository>(std::make_shared<CertificateSettingsRepositoryImpl>(
        CertificateSettingsRepositoryImpl::Dependencies{.dao = &db->certificatesDao(),
                                                        .assets = std::make_shared<CertificateAssetStore>(),
                                                        .ownDatabaseFileName = u"tavrin_certUid.sqlite"_s}));
    exports = std::make_shared<CertificateExportService>();
  }

  // The clock stands still at one moment in 2026, so dates in payloads can be compared. The
  // scheduler is shared by the cubits of one test, and so are its time and its queue.
  std::unique_ptr<CertificateComposerCubit> make(CertificateComposerArgs args = {}, bool arabic = true) {
    auto cubit = std::make_unique<CertificateComposerCubit>(CertificateComposerCubit::Dependencies{
        .certificates = certs, .settings = settingsRepo, .autofill = sources, .exports = exports,
        .formatDate = [](const QDateTime& d) { return d.date().toString(u"ddd, MMM d"_s); }, .isArabic = arabic,
        .args = std::move(args), .scheduler = scheduler,
        .clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }});
    sub = cubit->listen([this](const CertificateComposerState& s) {
      // Counts the change from not loading to loading, not every state: several states in a row
      // with the flag set are still one render.
      if (s.isPreviewLoading && !wasLoading) ++renders;
      wasLoading = s.isPreviewLoading;
    });
    return cubit;
  }
  // Runs the replies to load() but does not move the clock, so a preview waiting on its timer has
  // not been drawn yet.
  std::unique_ptr<CertificateComposerCubit> loaded(CertificateComposerArgs args = {}, bool arabic = true) {
    auto cubit = make(std::move(args), arabic);
    cubit->load();
    scheduler->runPosts();
    return cubit;
  }
  static QStringList recipientIds(const CertificateComposerCubit& c) {
    QStringList ids;
    for (const auto& r : c.state().draft.recipients) ids << r.studentId;
    return ids;
  }
  // Gives the value as the certificate would show it, with the recipient's own fields laid over
  // the shared ones. No value and no such recipient both come back as nullopt.
  static std::optional<QString> score(const CertificateComposerCubit& c, const QString& id, K key = K::score) {
    for (const auto& r : c.state().draft.recipients) {
      if (r.studentId == id) return r.fields.resolvedAgainst(c.state().draft.sharedFields).valueOf(key);
    }
    return std::nullopt;
  }
  // Takes the option from the loaded list, as a tap in the list would. An unknown id gives an
  // empty option.
  static CertificateStudentOption option(const CertificateComposerCubit& c, const QString& id) {
    for (const auto& s : c.state().students) {
      if (s.id == id) return s;
    }
    return {};
  }

  std::shared_ptr<CertificateAutofillService> autofill;
  CertificateComposerSources sources;
  std::shared_ptr<CountingCertificatesRepository> certs;
  std::shared_ptr<FailingSettingsRepository> settingsRepo;
  std::shared_ptr<CertificateExportService> exports;
  std::shared_ptr<ManualComposerScheduler> scheduler = std::make_shared<ManualComposerScheduler>();
  Subscription sub;
  int renders = 0;
  bool wasLoading = false;
};

TEST_F(CertificateComposerCubitTest, LoadGivesTheStartingDraft) {
  // These settings must be stored before loaded(), which reads them once while building the draft.
  ASSERT_TRUE(settingsRepo->saveSettings({.centerName = u"Nour centre"_s, .teacherDisplayName = u"Mr Adel"_s,
                                          .preferredTemplateId = u"no_such_template"_s}));
  auto cubit = loaded();
  const auto& s = cubit->state();
  EXPECT_EQ(s.status, CertificateComposerStatus::ready);
  EXPECT_EQ(s.students.size(), 4u);
  EXPECT_EQ(s.groups.size(), 2u);
  EXPECT_EQ(s.draft.config.templateId, u"quorvi_modern_v1"_s);  // unknown preferred template
  EXPECT_EQ(s.draft.sharedFields.valueOf(K::teacherName), u"Mr Adel"_s);
  EXPECT_EQ(s.draft.sharedFields.valueOf(K::centerName), u"Nour centre"_s);
  EXPECT_EQ(s.draft.type, CertificateType::appreciation);
  EXPECT_EQ(s.draft.signatureMode, CertificateSignatureMode::saved);
  EXPECT_TRUE(s.draft.recipients.empty());
}

TEST_F(CertificateComposerCubitTest, TheCentreNameComesFromTheSettingsElseFromTheProfile) {
  // The padding has to be gone in the shown name.
  c().execute("UPDATE teachers SET center_name = '  Nour Centre  '");
  struct Case {
    const char* what;
    std::optional<QString> certificateCentre;
    std::optional<QString> shown;
  };
  // A centre name of spaces counts as unset and gives way to the profile; a real one wins over it.
  for (const Case& k : {Case{"never set", std::nullopt, u"Nour Centre"_s}, Case{"left blank", u"  "_s, u"Nour Centre"_s},
                        Case{"own name", u"Riverside"_s, u"Riverside"_s}}) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(settingsRepo->saveSettings({.centerName = k.certificateCentre}));
    auto cubit = loaded();
    EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::centerName), k.shown);
  }
  // No centre in either place: none, and the load still succeeds.
  c().execute("UPDATE teachers SET center_name = NULL");
  // Overwrites the name left by the last case, which would otherwise hide the missing profile
  // name.
  ASSERT_TRUE(settingsRepo->saveSettings({}));
  auto cubit = loaded();
  EXPECT_EQ(cubit->state().status, CertificateComposerStatus::ready);
  EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::centerName), std::nullopt);
}

TEST_F(CertificateComposerCubitTest, StartingValues) {
  struct Case {
    const char* name;
    CertificateComposerArgs args;
    QStringList recipients;
    std::optional<QString> exam;
  };
  // An id that cannot be matched is dropped without an error. Exam e4 belongs to g2, so g1 is
  // still taken whole but without an exam, and a list of students counts only together with a
  // group.
  const Case cases[] = {
      {"unknown student", {.studentId = u"nobody"_s}, {}, std::nullopt},
      {"one student", {.studentId = u"s4"_s}, {u"s4"_s}, std::nullopt},
      {"group keeps listed, group order", {.groupId = u"g1"_s, .examId = u"e1"_s, .studentIds = QStringList{u"s3"_s, u"s1"_s}},
       {u"s1"_s, u"s3"_s}, u"e1"_s},
      {"exam of another group", {.groupId = u"g1"_s, .examId = u"e4"_s}, {u"s1"_s, u"s2"_s, u"s3"_s}, std::nullopt},
      {"ids without group ignored", {.studentIds = QStringList{u"s1"_s}}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto cubit = loaded(c.args);
    QStringList got = recipientIds(*cubit);
    // For a group only the set of recipients is compared, so both sides are sorted. Without a
    // group the order counts as it stands.
    if (c.args.groupId) std::sort(got.begin(), got.end());
    QStringList want = c.recipients;
    if (c.args.groupId) std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.name;
    EXPECT_EQ(cubit->state().selectedExamId, c.exam) << c.name;
  }
  // Naming an exam at the start also brings its marks and shared values, with no selectExam call.
  auto withMarks = loaded({.groupId = u"g1"_s, .examId = u"e1"_s, .studentIds = QStringList{u"s1"_s, u"s3"_s},
                           .reasonPreset = CertificateReasonPreset::examExcellence});
  EXPECT_EQ(score(*withMarks, u"s1"_s), u"18"_s);
  EXPECT_EQ(score(*withMarks, u"s3"_s), std::nullopt);  // absent: no automatic score
  EXPECT_EQ(withMarks->state().draft.reason.preset, CertificateReasonPreset::examExcellence);
  EXPECT_EQ(withMarks->state().draft.sharedFields.valueOf(K::examName), u"Quiz"_s);
  EXPECT_EQ(withMarks->state().draft.sharedFields.valueOf(K::maxScore), u"20"_s);
}

TEST_F(CertificateComposerCubitTest, LoadFailureShowsTheErrorAndSettingsFailureIsSilent) {
  // Stays set for both cubits, so the second one's error can only come from the group loader.
  settingsRepo->failReads = true;
  auto ok = loaded();
  EXPECT_EQ(ok->state().status, CertificateComposerStatus::ready);
  // Replaced before the next loaded(), because the cubit gets its sources when it is made.
  sources.groups = [] { return failed<std::vector<CertificateGroupOption>>(Failure(FailureKind::Database, u"x"_s)); };
  auto broken = loaded();
  EXPECT_EQ(broken->state().status, CertificateComposerStatus::error);
  EXPECT_EQ(broken->state().errorMessage, u"تعذّر تحميل بيانات الطلاب والمجموعات."_s);
}

TEST_F(CertificateComposerCubitTest, RecipientsAndModes) {
  auto cubit = loaded();
  const auto sara = option(*cubit, u"s1"_s);
  cubit->toggleStudent(sara);
  cubit->toggleStudent(option(*cubit, u"s4"_s));
  EXPECT_EQ(recipientIds(*cubit), (QStringList{u"s1"_s, u"s4"_s}));
  EXPECT_EQ(cubit->state().draft.sourceGroupId, std::nullopt);  // two groups
  cubit->showRecipient(1);
  // Off and on again moves Sara to the end, since the list keeps the order of choosing. Removing
  // her leaves one recipient, so preview index 1 no longer exists and becomes 0.
  cubit->toggleStudent(sara);
  cubit->toggleStudent(sara);
  EXPECT_EQ(recipientIds(*cubit), (QStringList{u"s4"_s, u"s1"_s}));
  EXPECT_EQ(cubit->state().previewIndex, 0);

  cubit->clearRecipients();
  cubit->toggleStudent(option(*cubit, u"s4"_s));
  // The spaces around the query are ignored, but its capital counts, as the search for "sa" below
  // shows.
  cubit->search(u"  Sa "_s);
  cubit->selectAllVisible();  // Sara and Sami match; Sami already there
  EXPECT_EQ(recipientIds(*cubit), (QStringList{u"s4"_s, u"s1"_s}));
  cubit->search(u"sa"_s);  // case-sensitive
  EXPECT_TRUE(cubit->state().visibleStudents().empty());

  // This must be a copy: a reference to the state would compare the state with itself. The mode is
  // already students, so setting it again may not change a thing.
  const auto before = cubit->state();
  cubit->setRecipientMode(CertificateRecipientMode::students);
  EXPECT_EQ(cubit->state(), before);

  cubit->selectGroup(u"g1"_s);
  // The group's reply brings its exams, so it has to run before an exam is chosen.
  scheduler->runPosts();
  cubit->selectExam(u"e1"_s);
  scheduler->runPosts();
  EXPECT_EQ(cubit->state().recipientMode, CertificateRecipientMode::group);
  EXPECT_EQ(cubit->state().draft.batchScopeName, u"Alpha"_s);
  // Leaving group mode drops everything that came with the group: recipients, both selections,
  // exams, results and the scope name.
  cubit->setRecipientMode(CertificateRecipientMode::students);
  const auto& s = cubit->state();
  EXPECT_TRUE(s.draft.recipients.empty());
  EXPECT_EQ(s.selectedGroupId, std::nullopt);
  EXPECT_EQ(s.selectedExamId, std::nullopt);
  EXPECT_TRUE(s.examResults.empty());
  EXPECT_TRUE(s.exams.empty());
  EXPECT_EQ(s.draft.batchScopeName, u""_s);
}

TEST_F(CertificateComposerCubitTest, MarksUnderOverrides) {
  auto cubit = loaded();
  cubit->selectGroup(u"g1"_s);
  scheduler->runPosts();
  cubit->selectExam(u"e1"_s);
  scheduler->runPosts();
  // A half mark keeps its fraction, while a whole one has no decimals: 18 is shown as "18"
  // elsewhere.
  EXPECT_EQ(score(*cubit, u"s2"_s), u"15.5"_s);
  EXPECT_EQ(score(*cubit, u"s1"_s, K::rank), u"1"_s);
  cubit->overrideRecipientField(u"s1"_s, K::score, u"19"_s);
  cubit->overrideSharedField(K::examName, u"Big quiz"_s);
  // A second exam replaces the automatic marks under the overrides, so the typed 19 and "Big quiz"
  // stay while Omar's score moves from 15.5 to 45.
  cubit->selectExam(u"e2"_s);
  scheduler->runPosts();
  EXPECT_EQ(score(*cubit, u"s1"_s), u"19"_s);  // typed score stays
  EXPECT_EQ(score(*cubit, u"s2"_s), u"45"_s);
  EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::examName), u"Big quiz"_s);
  // Resetting uncovers the value of the exam selected now, Final, and not the Quiz that was
  // current when the override was typed.
  cubit->resetSharedField(K::examName);
  EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::examName), u"Final"_s);

  // Choosing no exam needs no reply, so the automatic marks are gone at once and no posts have to
  // run.
  cubit->selectExam(std::nullopt);
  EXPECT_EQ(score(*cubit, u"s1"_s), u"19"_s);
  EXPECT_EQ(score(*cubit, u"s2"_s), std::nullopt);
  EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::maxScore), std::nullopt);
  cubit->overrideRecipientField(u"s2"_s, K::score, u""_s);  // blanks the value
  EXPECT_EQ(score(*cubit, u"s2"_s), std::nullopt);

  sources.examResults = [](const QString&) {
    return failed<std::map<QString, CertificateExamResult>>(Failure(FailureKind::Database, u"x"_s));
  };
  auto failing = loaded({.groupId = u"g1"_s});
  failing->selectExam(u"e1"_s);
  scheduler->runPosts();
  EXPECT_EQ(failing->state().errorMessage, u"تعذّر تحميل درجات الامتحان."_s);
  // A failed load also undoes the selection, so the state does not name an exam whose marks it
  // does not have.
  EXPECT_EQ(failing->state().selectedExamId, std::nullopt);
}

TEST_F(CertificateComposerCubitTest, ValidationMessagesInOrder) {
  auto cubit = loaded();
  // Checks are made in a fixed order and the first that fails gives the message: recipients, then
  // reason, then custom title, then placeholders with no value.
  EXPECT_EQ(cubit->validate(), u"اختر طالبًا واحدًا على الأقل."_s);
  EXPECT_FALSE(cubit->issue());  // the reason shows under the preview, nothing is written
  EXPECT_EQ(cubit->state().validationMessage, u"اختر طالبًا واحدًا على الأقل."_s);
  EXPECT_EQ(certs->issues, 0);
  cubit->selectGroup(u"g1"_s);
  scheduler->runPosts();
  cubit->setReasonText(u"   "_s);
  EXPECT_EQ(cubit->validate(), u"اكتب سبب منح الشهادة."_s);
  cubit->setReasonText(u"Well done"_s);
  cubit->setType(CertificateType::custom);
  cubit->setCustomTitle(u"  "_s);
  EXPECT_EQ(cubit->validate(), u"اكتب عنوان الشهادة المخصصة."_s);
  cubit->setType(CertificateType::excellence);
  EXPECT_EQ(cubit->validate(), std::nullopt);  // blank title only matters for custom

  // Missing fields are listed in order of appearance and each once, so the repeated score shows up
  // a single time. Known fields appear under their Arabic label; an unknown one keeps its raw key.
  cubit->setReasonText(u"{{exam_name}} {{score}} {{score}} {{mystery}}"_s);
  EXPECT_EQ(cubit->validate(),
            u"أكمل البيانات الناقصة في السبب: اسم الامتحان، الدرجة، mystery."_s);
  cubit->setReasonText(u"{{exam_name}} {{score}}"_s);
  // The exam fills in the name for everyone, but one recipient without a score is enough to hold
  // back the whole batch.
  cubit->selectExam(u"e1"_s);
  scheduler->runPosts();  // Laila was absent: no score
  EXPECT_EQ(cubit->validate(), u"أكمل البيانات الناقصة في السبب: الدرجة."_s);
  // Takes Laila out of the batch. The remaining two have a score and a maximum, and the percentage
  // follows from those: 18 of 20 is 90, 15.5 of 20 is 77.5.
  cubit->toggleStudent(option(*cubit, u"s3"_s));
  cubit->setReasonText(u"{{percentage}}"_s);
  EXPECT_EQ(cubit->validate(), std::nullopt);

}

TEST_F(CertificateComposerCubitTest, TenEditsGiveOneRenderAfterThePause) {
  auto cubit = loaded({.studentId = u"s1"_s});
  // Gets the first preview out of the way, so the count below starts from a settled state.
  scheduler->advance(400);
  scheduler->runPosts();
  ASSERT_TRUE(cubit->state().previewImage.has_value());
  EXPECT_TRUE(cubit->state().previewImage->startsWith("\x89PNG"));
  renders = 0;
  // Edits come 100 ms apart, shorter than the 350 ms pause, so each restarts the wait. The loop
  // ends 100 ms after the last edit; 249 more make 349 and still nothing renders, and 1 more
  // reaches 350.
  for (int i = 0; i < 10; ++i) {
    cubit->setReasonText(u"Reason "_s + QString::number(i));
    scheduler->advance(100);
  }
  EXPECT_EQ(renders, 0);
  scheduler->advance(249);
  EXPECT_EQ(renders, 0);
  scheduler->advance(1);
  scheduler->runPosts();
  EXPECT_EQ(renders, 1);
  EXPECT_FALSE(cubit->state().isPreviewLoading);

  // showRecipient out of range does nothing; in range renders at once.
  cubit->showRecipient(1);
  // With a single recipient, index 1 does not exist.
  EXPECT_EQ(renders, 1);
  // With nobody left to show, the old image has to go rather than stay on screen.
  cubit->clearRecipients();
  scheduler->advance(350);
  EXPECT_EQ(cubit->state().previewImage, std::nullopt);
}

TEST_F(CertificateComposerCubitTest, AStaleRenderIsDropped) {
  auto cubit = loaded({.studentId = u"s1"_s});
  scheduler->advance(350);
  // The timer has fired but its render is only queued, which is the gap the test needs.
  ASSERT_EQ(scheduler->posts.size(), 1u);
  // Taken out and held back, so the older render can finish after a newer one was asked for.
  auto first = std::move(scheduler->posts.front());
  scheduler->posts.clear();
  cubit->setReasonText(u"Newer"_s);
  // Asks for a render at once, without the pause, and so makes the held one outdated.
  cubit->refreshPreview();  // newer generation
  first();                  // the older render finishes later: dropped
  // The dropped result may not clear the loading flag either: the newer render is still on its
  // way.
  EXPECT_TRUE(cubit->state().isPreviewLoading);
  EXPECT_EQ(cubit->state().previewImage, std::nullopt);
  scheduler->runPosts();
  EXPECT_FALSE(cubit->state().isPreviewLoading);
  EXPECT_TRUE(cubit->state().previewImage.has_value());
}

TEST_F(CertificateComposerCubitTest, IssueOnceAndAConcurrentCall) {
  auto cubit = loaded({.groupId = u"g1"_s});
  cubit->setReasonText(u"Well done {{student_name}}"_s);
  // Two layers on purpose: the outer one tells whether the second call was made at all, the inner
  // one is what that call returned.
  std::optional<std::optional<std::vector<CertificateRecord>>> inner;
  // The hook runs inside the repository's issue(), so this call reaches the cubit in the middle of
  // its own write. It must return nothing and not write a second batch.
  certs->onIssue = [&] { inner = cubit->issue(); };  // while writing
  auto records = cubit->issue();
  ASSERT_TRUE(records);
  EXPECT_EQ(records->size(), 3u);
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(*inner, std::nullopt);
  cubit->setReasonText(u"Changed"_s);
  // Once issued, the same records are handed back even after an edit. The count of 1 shows that
  // the repository was not asked again.
  auto again = cubit->issue();
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *records);
  EXPECT_EQ(certs->issues, 1);
  EXPECT_EQ(cubit->state().status, CertificateComposerStatus::ready);

  auto failing = loaded({.studentId = u"s4"_s});
  failing->setReasonText(u"Well done"_s);
  // A failed write puts the cubit back to ready with nothing issued, so the user can try again,
  // and shows the repository's own message.
  certs->failIssue = true;
  EXPECT_EQ(failing->issue(), std::nullopt);
  EXPECT_EQ(failing->state().status, CertificateComposerStatus::ready);
  EXPECT_EQ(failing->state().errorMessage, u"disk full"_s);
  EXPECT_FALSE(failing->state().hasIssued());
}

TEST_F(CertificateComposerCubitTest, MendTheLastSelectionOfEachKindWins) {
  auto cubit = loaded();
  cubit->selectGroup(u"g1"_s);
  cubit->selectGroup(u"g2"_s);
  // Both replies are queued and none has run, so the test can choose the order in which they
  // arrive.
  ASSERT_EQ(scheduler->posts.size(), 2u);
  auto g1Reply = std::move(scheduler->posts.front());
  scheduler->posts.pop_front();
  scheduler->runPosts();  // g2 replies first
  g1Reply();              // the earlier ask arrives later: dropped
  EXPECT_EQ(cubit->state().selectedGroupId, u"g2"_s);
  EXPECT_EQ(recipientIds(*cubit), QStringList{u"s4"_s});

  auto exams = loaded({.groupId = u"g1"_s});
  exams->selectExam(u"e1"_s);
  exams->selectExam(u"e2"_s);
  // loaded() emptied the queue, so its front is the reply for e1.
  auto e1Reply = std::move(scheduler->posts.front());
  scheduler->posts.pop_front();
  scheduler->runPosts();
  e1Reply();
  EXPECT_EQ(exams->state().selectedExamId, u"e2"_s);
  // 40 is Sara's score in e2; the late reply for e1 would have put 18 here.
  EXPECT_EQ(score(*exams, u"s1"_s), u"40"_s);
}

TEST_F(CertificateComposerCubitTest, MendAutomaticValuesNeverOutliveTheirSource) {
  auto cubit = loaded({.groupId = u"g1"_s, .examId = u"e1"_s});
  // Typed by the user, so it has to outlast both the change of group and the change of mode,
  // unlike the automatic values around it.
  cubit->overrideSharedField(K::subject, u"Algebra"_s);
  EXPECT_EQ(cubit->state().draft.sharedFields.valueOf(K::examName), u"Quiz"_s);
  cubit->selectGroup(u"g2"_s);  // a new group: the old exam's values go
  scheduler->runPosts();
  const auto& shared = cubit->state().draft.sharedFields;
  EXPECT_EQ(shared.valueOf(K::examName), std::nullopt);
  EXPECT_EQ(shared.valueOf(K::maxScore), std::nullopt);
  EXPECT_EQ(shared.valueOf(K::groupName), u"Beta"_s);
  EXPECT_EQ(shared.valueOf(K::subject), u"Algebra"_s);  // override stays

  // Without a group there is no source for its name or grade, so both are cleared.
  cubit->setRecipientMode(CertificateRecipientMode::students);
  const auto& after = cubit->state().draft.sharedFields;
  EXPECT_EQ(after.valueOf(K::groupName), std::nullopt);
  EXPECT_EQ(after.valueOf(K::grade), std::nullopt);
  EXPECT_EQ(after.valueOf(K::subject), u"Algebra"_s);

  auto marks = loaded({.groupId = u"g1"_s, .examId = u"e1"_s});
  marks->overrideRecipientField(u"s2"_s, K::rank, u"top"_s);
  // An exam without results still replaces the previous one: its name is taken over, the old
  // scores and ranks go, and the typed rank stays.
  marks->selectExam(u"e0"_s);  // no results
  scheduler->runPosts();
  EXPECT_EQ(score(*marks, u"s1"_s), std::nullopt);
  EXPECT_EQ(score(*marks, u"s1"_s, K::rank), std::nullopt);
  EXPECT_EQ(score(*marks, u"s2"_s, K::rank), u"top"_s);
  EXPECT_EQ(marks->state().draft.sharedFields.valueOf(K::examName), u"Empty"_s);
}

TEST_F(CertificateComposerCubitTest, MendIssuedExportsComeFromTheStoredRecords) {
  auto cubit = loaded({.groupId = u"g1"_s, .examId = u"e1"_s});
  cubit->setReasonText(u"Well done {{student_name}}"_s);
  ASSERT_TRUE(cubit->issue());
  // Changes the draft after the issue. The issued payloads may not pick this up, because they
  // describe certificates that are already stored.
  cubit->overrideRecipientField(u"s1"_s, K::studentName, u"Someone else"_s);
  const auto issued = cubit->buildIssuedPayloads();
  ASSERT_EQ(issued.size(), 3u);
  QStringList names;
  for (const auto& p : issued) names << p.studentName;
  EXPECT_FALSE(names.contains(u"Someone else"_s));
  const auto draftPayloads = cubit->buildAllPayloads();
  // The stored date has to come out in the same wording as the draft's, so an issued certificate
  // looks like its preview.
  EXPECT_EQ(issued[0].dateText, draftPayloads[0].dateText);
}

TEST_F(CertificateComposerCubitTest, MendSaveAsDefaultBuildsOnTheStoredSettings) {
  auto cubit = loaded();
  // Saved past the cubit, whose own copy of the settings was read at load. Writing that copy back
  // would lose this name.
  ASSERT_TRUE(settingsRepo->saveSettings({.centerName = u"Saved later"_s}));  // the composer's copy is older
  const QByteArray png = testing::certPng(Qt::black, QSize(120, 60), true);
  // The second argument asks for the signature to become the default. That has to read the stored
  // settings again and change the signature in them.
  cubit->applyDrawnSignature(png, true);
  auto stored = settingsRepo->getSettings();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->centerName, u"Saved later"_s);
  EXPECT_EQ(stored->signatureAssetId, cubit->state().draft.freshSignatureAssetId);
  EXPECT_EQ(cubit->state().draft.signatureMode, CertificateSignatureMode::fresh);

  const int saves = settingsRepo->saves;
  // Without a fresh read there is nothing to build on, so the save is given up and an error shown,
  // rather than stored settings being overwritten.
  settingsRepo->failReads = true;
  cubit->applyDrawnSignature(testing::certPng(Qt::blue, QSize(120, 60), true), true);
  EXPECT_EQ(settingsRepo->saves, saves);  // nothing saved
  EXPECT_EQ(cubit->state().errorMessage, u"تعذّر حفظ إعدادات الشهادات."_s);

  // Choosing no signature also forgets the drawn one, so it does not linger in the draft.
  cubit->setSignatureMode(CertificateSignatureMode::none);
  EXPECT_EQ(cubit->state().draft.freshSignatureAssetId, std::nullopt);
}

TEST_F(CertificateComposerCubitTest, SavedReasonLabels) {
  auto cubit = loaded();
  // One letter over the limit: the label keeps 40 and adds an ellipsis.
  const QString fortyOne = QString(41, u'a');
  // 39 letters, then an emoji whose two units are the 40th and 41st.
  const QString emoji = QString(39, u'b') + QString::fromUcs4(U"\U0001F3C6") + u"cc"_s;
  const struct {
    QString text;
    QString label;
  } cases[] = {
      {fortyOne, QString(40, u'a') + u'…'},
      {u"  short  "_s, u"short"_s},
      {emoji, QString(39, u'b') + u'…'},
  };
  for (const auto& c : cases) {
    certs->labels.clear();
    cubit->setReasonText(c.text);
    cubit->saveReasonAsPreset();
    ASSERT_EQ(certs->labels.size(), 1);
    EXPECT_EQ(certs->labels.front(), c.label);
    // Looks at the unit before the ellipsis, where a split pair would leave its first half.
    EXPECT_FALSE(certs->labels.front().at(certs->labels.front().size() - 2).isHighSurrogate());
  }
  EXPECT_EQ(cubit->state().savedReasons.size(), 3u);
  // A reason of spaces is not worth keeping: the repository is not called and no label is
  // recorded.
  cubit->setReasonText(u"   "_s);
  certs->labels.clear();
  cubit->saveReasonAsPreset();
  EXPECT_TRUE(certs->labels.isEmpty());
  // An empty custom reason still needs a name, so a fixed one is used, here in English because the
  // last argument is false.
  EXPECT_EQ(CertificateComposerCubit::reasonLabel({CertificateReasonPreset::custom, u""_s, {}}, false), u"Custom reason"_s);

  const QString id = cubit->state().savedReasons.front().id;
  cubit->deleteReasonPreset(id);
  EXPECT_EQ(cubit->state().savedReasons.size(), 2u);
}

TEST(CertificateComposerStateTest, StudentSearchFoldsArabicSpellings) {
  CertificateComposerState state;
  state.students = {{.id = u"a"_s, .name = u"أحمد سامي"_s},
                    {.id = u"b"_s, .name = u"محمد على"_s},
                    {.id = u"c"_s, .name = u"Sara 010"_s}};
  // Sets the query on the shared state and gives the ids still visible, so each check replaces the
  // query before it.
  const auto shown = [&](const QString& query) {
    state.searchQuery = query;
    QStringList ids;
    for (const CertificateStudentOption& o : state.visibleStudents()) ids << o.id;
    return ids;
  };
  // Typed without the hamza and still found. The second student's name contains part of this word
  // but not its first letter, so it does not match.
  EXPECT_EQ(shown(u"احمد"_s), QStringList{u"a"_s});
  // The stored name ends in a dotless letter and the query in the dotted one; the two count as
  // equal.
  EXPECT_EQ(shown(u"علي"_s), QStringList{u"b"_s});
  // Arabic digits in the query match the Latin digits in the name.
  EXPECT_EQ(shown(u"٠١٠"_s), QStringList{u"c"_s});
  EXPECT_TRUE(shown(u"sara"_s).isEmpty());  // Latin letters keep their case
}

}  // namespace
}  // namespace quorvi
