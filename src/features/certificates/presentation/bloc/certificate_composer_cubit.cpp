/*
 * Holds the state of a certificate being composed, from loading students and settings to issuing
 * the records. Edits go through publish, which emits a changed copy of the state, and those that
 * affect the picture then call schedulePreview to redraw it after a short delay. Group replies,
 * exam replies and preview renders are posted through the scheduler with a generation number, so
 * one overtaken by a newer request is dropped. load comes first, since selecting a group or exam
 * looks it up in lists already in the state. issue validates the draft before passing it on.
 */
#include "features/certificates/presentation/bloc/certificate_composer_cubit.h"
#include "core/utils/search_text.h"

#include "features/certificates/certificate_screen_services.h"
#include "features/certificates/domain/services/certificate_payload_builder.h"
#include "features/certificates/domain/services/certificate_text_fitter.h"
#include "features/certificates/domain/services/certificate_token_resolver.h"

#include "core/di/async_support.h"

#include <QDebug>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

using ComposerKey = CertificateFieldKey;

const QString kComposerLoadFailed = u"تعذّر تحميل بيانات الطلاب والمجموعات."_s;
const QString kComposerGroupFailed = u"تعذّر تحميل طلاب المجموعة."_s;
const QString kComposerExamFailed = u"تعذّر تحميل درجات الامتحان."_s;
const QString kComposerPreviewFailed = u"تعذّر عرض المعاينة. حاول مرة أخرى."_s;
const QString kComposerSettingsSaveFailed = u"تعذّر حفظ إعدادات الشهادات."_s;

// Turns an exception from the autofill service into a failed Result, so the cubit handles a
// throwing read and a failed one by the same test. The caller names T because it can't be deduced
// from the callable.
template <class T, class F>
Result<T> composerRead(F&& read) {
  try {
    return read();
  } catch (const std::exception& e) {
    return failed<T>(Failure(FailureKind::Database, QString::fromUtf8(e.what())));
  } catch (...) {
    return failed<T>(Failure(FailureKind::Database, u"the read failed"_s));
  }
}

// result() rethrows what the worker threw, so the call has to sit inside the try. An empty
// optional reaches showRendered as a failed preview; the cause goes to the debug log if it is a
// std::exception.
std::optional<QByteArray> composerRenderResult(QFuture<QByteArray> finished) {
  try {
    return finished.result();
  } catch (const std::exception& e) {
    qDebug().noquote() << u"[CertificateComposerCubit] preview failed: "_s + QString::fromUtf8(e.what());
  } catch (...) {
  }
  return std::nullopt;
}

// Runs the cubit's delayed work on the Qt event loop of the thread that creates it. context_ is
// the receiver for the timer and the posted tasks, so a task still queued when the scheduler is
// destroyed is not run.
class QtComposerScheduler final : public CertificateComposerScheduler {
public:
  QtComposerScheduler() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &context_, [this] {
      // fire_ is emptied before the call because the callback may start the timer again; clearing
      // it afterwards would wipe the newly stored callback, and running it in place could destroy
      // it mid-call.
      if (auto fire = std::exchange(fire_, nullptr)) fire();
    });
  }
  void startPreviewTimer(int milliseconds, std::function<void()> fire) override {
    // One callback is held at a time: a new start replaces the pending one and restarts the delay.
    fire_ = std::move(fire);
    timer_.start(milliseconds);
  }
  void cancelPreviewTimer() override {
    timer_.stop();
    fire_ = nullptr;
  }
  void post(std::function<void()> task) override { QTimer::singleShot(0, &context_, std::move(task)); }
  void whenRendered(QFuture<QByteArray> render, std::function<void(std::optional<QByteArray>)> done) override {
    // The window keeps running while the page is drawn on the worker.
    whenFinished(render, [done = std::move(done)](QFuture<QByteArray> finished) { done(composerRenderResult(finished)); });
  }

private:
  QObject context_;
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace

// Used by schedulers that don't override it: the posted task blocks until the render is done and
// then hands over the result. The lambda is mutable since waitForFinished is not const.
void CertificateComposerScheduler::whenRendered(QFuture<QByteArray> render,
                                                std::function<void(std::optional<QByteArray>)> done) {
  post([render, done = std::move(done)]() mutable {
    render.waitForFinished();
    done(composerRenderResult(render));
  });
}

std::shared_ptr<CertificateComposerScheduler> makeQtCertificateComposerScheduler() {
  return std::make_shared<QtComposerScheduler>();
}

// Each lambda captures the shared pointer by value, so the service lives as long as any of these
// sources does. The inner callables may capture by reference, because composerRead runs them
// before it returns.
CertificateComposerSources CertificateComposerSources::from(std::shared_ptr<const CertificateAutofillService> autofill) {
  CertificateComposerSources s;
  s.students = [autofill](const std::optional<QString>& groupId) {
    return composerRead<std::vector<CertificateStudentOption>>([&] { return autofill->loadStudents(groupId); });
  };
  s.groups = [autofill] {
    return composerRead<std::vector<CertificateGroupOption>>([&] { return autofill->loadGroups(); });
  };
  s.exams = [autofill](const QString& groupId) {
    return composerRead<std::vector<CertificateExamOption>>([&] { return autofill->loadExams(groupId); });
  };
  s.examResults = [autofill](const QString& examId) {
    return composerRead<std::map<QString, CertificateExamResult>>([&] { return autofill->loadExamResults(examId); });
  };
  s.teacherName = [autofill] {
    return composerRead<std::optional<QString>>([&] { return autofill->loadTeacherName(); });
  };
  s.centerName = [autofill] {
    return composerRead<std::optional<QString>>([&] { return autofill->loadCenterName(); });
  };
  return s;
}

QSet<QString> CertificateComposerState::selectedStudentIds() const {
  QSet<QString> ids;
  for (const CertificateRecipient& r : draft.recipients) ids.insert(r.studentId);
  return ids;
}

std::vector<CertificateStudentOption> CertificateComposerState::visibleStudents() const {
  // Case-sensitive for Latin letters; the Arabic spellings fold.
  const QString query = SearchText::foldArabic(searchQuery.trimmed());
  if (query.isEmpty()) return students;
  std::vector<CertificateStudentOption> out;
  for (const CertificateStudentOption& s : students) {
    if (SearchText::foldArabic(s.name).contains(query)) out.push_back(s);
  }
  return out;
}

namespace {

CertificateComposerState initialComposerState(const QDateTime& now) {
  CertificateComposerState s;
  s.draft.type = CertificateType::appreciation;
  s.draft.config.templateId = u"quorvi_modern_v1"_s;
  s.draft.config.logoPosition = CertificateLogoPosition::topCenter;
  s.draft.config.logoSize = CertificateLogoSize::medium;
  s.draft.issueDate = now;
  s.draft.signatureMode = CertificateSignatureMode::saved;
  return s;
}

}  // namespace

// The base class is initialised before deps_, so the clock is read from deps while it still holds
// its content; the move comes after. Without a clock the system time is taken. Scheduler and date
// format get defaults here, so the methods below can call them without a test.
CertificateComposerCubit::CertificateComposerCubit(Dependencies deps)
    : SafeEmitMixin(initialComposerState(deps.clock ? deps.clock() : QDateTime::currentDateTime())),
      deps_(std::move(deps)) {
  if (!deps_.scheduler) deps_.scheduler = makeQtCertificateComposerScheduler();
  if (!deps_.formatDate) deps_.formatDate = [](const QDateTime& d) { return d.date().toString(Qt::ISODate); };
}

// Destroying alive_ makes the weak pointers held by posted tasks expire, which is how they learn
// that the cubit is gone. The timer is cancelled as well, because the scheduler is shared and may
// outlive the cubit.
CertificateComposerCubit::~CertificateComposerCubit() {
  *alive_ = false;
  if (deps_.scheduler) deps_.scheduler->cancelPreviewTimer();
}

// Runs change at once on a copy of the state and emits the copy, so callers may capture locals by
// reference. Inside change, state() still returns the old values, and a nested publish would be
// overwritten by the outer copy.
void CertificateComposerCubit::publish(const std::function<void(CertificateComposerState&)>& change) {
  CertificateComposerState next = state();
  change(next);
  emit(std::move(next));
}

QString CertificateComposerCubit::dateText() const { return deps_.formatDate(state().draft.issueDate); }

// Builds a fresh recipient with the automatic values known from the student list. Score and rank
// are not among them; refreshExamMarks adds those, so code that adds recipients while an exam is
// selected has to call it.
CertificateRecipient CertificateComposerCubit::recipientFrom(const CertificateStudentOption& option) {
  CertificateRecipient r{option.id, option.name, option.groupId, {}};
  r.fields = CertificateFieldSet().withAutoValues({{ComposerKey::studentName, option.name},
                                                   {ComposerKey::groupName, option.groupName},
                                                   {ComposerKey::grade, option.grade},
                                                   {ComposerKey::subject, option.subjectName}});
  return r;
}

// ---- load ------------------------------------------------------------------

void CertificateComposerCubit::load() {
  publish([](auto& s) { s.status = CertificateComposerStatus::loading; });
  CertificateSettings settings = deps_.settings->getSettings().value_or(CertificateSettings{});
  auto students = deps_.autofill.students(std::nullopt);
  // Later reads are skipped after a failure. The empty Result is just a placeholder: the failed
  // read before it already makes the test below true.
  auto groups = students ? deps_.autofill.groups() : Result<std::vector<CertificateGroupOption>>{};
  auto teacher = (students && groups) ? deps_.autofill.teacherName() : Result<std::optional<QString>>{};
  if (!students || !groups || !teacher) {
    publish([](auto& s) {
      s.status = CertificateComposerStatus::error;
      s.errorMessage = kComposerLoadFailed;
    });
    return;
  }
  // The certificates' own centre name when one is set, else the profile's,
  // as the teacher's name falls back to the profile's name.
  std::optional<QString> centre = settings.centerName;
  if (!centre || centre->trimmed().isEmpty()) {
    const Result<std::optional<QString>> profile =
        deps_.autofill.centerName ? deps_.autofill.centerName() : Result<std::optional<QString>>{};
    centre = profile ? *profile : std::nullopt;  // unreadable: no centre name, as with no profile
  }
  std::vector<CertificateSavedReason> reasons = deps_.certificates->getReasonPresets().value_or(
      std::vector<CertificateSavedReason>{});

  publish([&](CertificateComposerState& s) {
    CertificateTemplateConfig config = s.draft.config;
    // isRegistered has to be false for an unset id, because the id is dereferenced right after. An
    // unregistered id falls back to the default template.
    config.templateId = CertificateTemplateRegistry::isRegistered(settings.preferredTemplateId)
                            ? *settings.preferredTemplateId
                            : u"quorvi_modern_v1"_s;
    config.visibility = settings.defaultVisibility;
    config.logoPosition = CertificateLogoPosition::topCenter;
    config.logoSize = CertificateLogoSize::medium;
    s.draft.config = config;
    s.draft.sharedFields = s.draft.sharedFields.withAutoValues(
        {{ComposerKey::teacherName, settings.teacherDisplayName ? settings.teacherDisplayName : *teacher},
         {ComposerKey::centerName, centre}});
    s.status = CertificateComposerStatus::ready;
    s.settings = settings;
    s.students = *students;
    s.groups = *groups;
    s.savedReasons = reasons;
    s.errorMessage.reset();
  });

  const CertificateComposerArgs args = deps_.args;
  // Ends load on whichever path was taken. It captures this without a guard, so it must run either
  // directly from load or inside a callback that has already tested alive. args is copied since
  // such callbacks run after load has returned.
  auto finish = [this, args] {
    if (args.reasonPreset) setReasonPreset(*args.reasonPreset);
    schedulePreview(false);
  };
  if (args.groupId) {
    // The steps are chained because later ones read what earlier ones put in the state: the
    // group's recipients are narrowed to the given student ids, and the exam is looked up in the
    // group's exam list. args.studentId is not used on this path.
    selectGroupThen(*args.groupId, [this, args, finish] {
      if (args.studentIds) {
        std::vector<CertificateRecipient> kept;
        for (const CertificateRecipient& r : state().draft.recipients) {
          if (args.studentIds->contains(r.studentId)) kept.push_back(r);
        }
        applyRecipients(std::move(kept));
      }
      if (args.examId) {
        selectExamThen(*args.examId, finish);
      } else {
        finish();
      }
    });
    return;
  }
  if (args.studentId) {
    for (const CertificateStudentOption& o : state().students) {
      if (o.id == *args.studentId) {
        // The loop stops at the match, so it does not go on walking the list after toggleStudent
        // has published a new state. An id not in the list adds nobody.
        toggleStudent(o);
        break;
      }
    }
  }
  finish();
}

// ---- recipients --------------------------------------------------------------

void CertificateComposerCubit::applyRecipients(std::vector<CertificateRecipient> recipients) {
  std::optional<QString> source;
  QSet<QString> groupIds;
  bool noGroup = false;
  for (const CertificateRecipient& r : recipients) {
    if (r.groupId) groupIds.insert(*r.groupId);
    else noGroup = true;
  }
  if (groupIds.size() == 1 && !noGroup) source = *groupIds.begin();
  publish([&](CertificateComposerState& s) {
    CertificateDraft::Changes c;
    c.recipients = std::move(recipients);
    c.sourceGroupId = source;
    s.draft = s.draft.copyWith(c);
    s.previewIndex = 0;
    s.validationMessage.reset();
  });
  // Comes after the publish, since it fills marks into the recipients in the state; students just
  // added have none yet.
  refreshExamMarks();
  schedulePreview(false);
}

// Switching modes starts the selection over, while the reason, the design and the teacher and
// centre names stay. Raising both generations makes group and exam replies still in the queue drop
// themselves, so they can't refill the lists emptied here.
void CertificateComposerCubit::setRecipientMode(CertificateRecipientMode mode) {
  if (mode == state().recipientMode) return;
  ++groupGeneration_;
  ++examGeneration_;
  publish([&](CertificateComposerState& s) {
    CertificateDraft::Changes c;
    c.recipients = std::vector<CertificateRecipient>{};
    c.batchScopeName = std::optional<QString>(QString());
    c.sourceGroupId = std::optional<QString>();
    // Automatic values belong to the group and exam just dropped.
    c.sharedFields = s.draft.sharedFields.withAutoValues({{ComposerKey::groupName, std::nullopt},
                                                          {ComposerKey::grade, std::nullopt},
                                                          {ComposerKey::subject, std::nullopt},
                                                          {ComposerKey::examName, std::nullopt},
                                                          {ComposerKey::maxScore, std::nullopt}});
    s.draft = s.draft.copyWith(c);
    s.recipientMode = mode;
    s.selectedGroupId.reset();
    s.selectedExamId.reset();
    s.examResults.clear();
    s.exams.clear();
    s.previewIndex = 0;
  });
  schedulePreview(false);
}

void CertificateComposerCubit::selectGroup(const QString& groupId) { selectGroupThen(groupId, {}); }

// Replaces the recipients with the whole group and then runs then, if given. The reads happen at
// once, in the caller; the state change is posted. After two quick selections the first reply
// carries generation 1 while the counter is at 2, so it is dropped together with its then.
void CertificateComposerCubit::selectGroupThen(const QString& groupId, std::function<void()> then) {
  const int generation = ++groupGeneration_;
  auto students = deps_.autofill.students(groupId);
  auto exams = students ? deps_.autofill.exams(groupId) : Result<std::vector<CertificateExamOption>>{};
  std::weak_ptr<bool> alive = alive_;
  deps_.scheduler->post([this, alive, generation, groupId, students, exams, then] {
    // alive goes first: if the cubit is gone, isClosed() would read a destroyed object. The other
    // callbacks keep the same order.
    if (alive.expired() || isClosed()) return;
    // A later selection (or a mode switch) wins over this reply.
    if (generation != groupGeneration_) return;
    if (!students || !exams) {
      publish([](auto& s) { s.errorMessage = kComposerGroupFailed; });
      return;
    }
    // Raised after the error return: a group that fails to load leaves a pending exam reply valid,
    // while a loaded one replaces the exam list and makes that reply obsolete.
    ++examGeneration_;
    std::optional<CertificateGroupOption> group;
    for (const CertificateGroupOption& g : state().groups) {
      if (g.id == groupId) group = g;
    }
    publish([&](CertificateComposerState& s) {
      std::vector<CertificateRecipient> recipients;
      for (const CertificateStudentOption& o : *students) recipients.push_back(recipientFrom(o));
      CertificateDraft::Changes c;
      c.recipients = std::move(recipients);
      c.sourceGroupId = std::optional<QString>(groupId);
      if (group) c.batchScopeName = std::optional<QString>(group->name);
      // Automatic values of the former group and exam are overwritten even where the new group has
      // none, so the old exam's name and maximum score can't linger.
      c.sharedFields = s.draft.sharedFields.withAutoValues(
          {{ComposerKey::groupName, group ? std::optional<QString>(group->name) : std::nullopt},
           {ComposerKey::grade, group ? group->grade : std::nullopt},
           {ComposerKey::subject, group ? group->subjectName : std::nullopt},
           {ComposerKey::examName, std::nullopt},
           {ComposerKey::maxScore, std::nullopt}});
      s.draft = s.draft.copyWith(c);
      s.recipientMode = CertificateRecipientMode::group;
      s.selectedGroupId = groupId;
      s.exams = *exams;
      s.selectedExamId.reset();
      s.examResults.clear();
      s.previewIndex = 0;
    });
    schedulePreview(false);
    if (then) then();
  });
}

// Matches by student id. Recipients that stay keep their edited fields, but a student removed and
// added again is built anew from the option, without earlier edits.
void CertificateComposerCubit::toggleStudent(const CertificateStudentOption& option) {
  std::vector<CertificateRecipient> next;
  bool removed = false;
  for (const CertificateRecipient& r : state().draft.recipients) {
    if (r.studentId == option.id) removed = true;
    else next.push_back(r);
  }
  if (!removed) next.push_back(recipientFrom(option));
  applyRecipients(std::move(next));
}

// Adds to the present selection what the search shows. ids is extended on the way, so neither a
// chosen student nor a repeated id in the list gives a second recipient.
void CertificateComposerCubit::selectAllVisible() {
  std::vector<CertificateRecipient> next = state().draft.recipients;
  QSet<QString> ids = state().selectedStudentIds();
  for (const CertificateStudentOption& o : state().visibleStudents()) {
    if (ids.contains(o.id)) continue;
    ids.insert(o.id);
    next.push_back(recipientFrom(o));
  }
  applyRecipients(std::move(next));
}

void CertificateComposerCubit::clearRecipients() { applyRecipients({}); }

void CertificateComposerCubit::search(const QString& text) {
  publish([&](auto& s) { s.searchQuery = text; });
}

// ---- content -----------------------------------------------------------------

void CertificateComposerCubit::setType(CertificateType type) {
  publish([&](auto& s) { s.draft.type = type; });
  schedulePreview(false);
}

void CertificateComposerCubit::setCustomTitle(const QString& text) {
  publish([&](auto& s) { s.draft.customTitle = text; });
  schedulePreview(false);
}

void CertificateComposerCubit::setReasonText(const QString& text) {
  publish([&](auto& s) {
    s.draft.reason = s.draft.reason.copyWith(text);
    s.validationMessage.reset();
  });
  schedulePreview(false);
}

// The preset's text is copied into the reason, because validate reads reason.text and not the
// preset value.
void CertificateComposerCubit::setReasonPreset(CertificateReasonPreset preset) {
  publish([&](auto& s) {
    s.draft.reason = CertificateReasonSpec{preset, certificateReasonPresetText(preset, deps_.isArabic), std::nullopt};
    s.validationMessage.reset();
  });
  schedulePreview(false);
}

void CertificateComposerCubit::setSavedReason(const CertificateSavedReason& reason) {
  publish([&](auto& s) {
    s.draft.reason = CertificateReasonSpec{CertificateReasonPreset::custom, reason.templateText, reason.id};
    s.validationMessage.reset();
  });
  schedulePreview(false);
}

// A custom reason is labelled by its own text: one of 52 units gives at most 40 plus the ellipsis,
// one of 40 is returned whole, and a blank one gets a fixed label.
QString CertificateComposerCubit::reasonLabel(const CertificateReasonSpec& reason, bool isArabic) {
  if (reason.preset != CertificateReasonPreset::custom) return certificateReasonPresetLabel(reason.preset, isArabic);
  const QString text = reason.text.trimmed();
  if (text.isEmpty()) return isArabic ? u"سبب مخصص"_s : u"Custom reason"_s;
  // The cut never splits a surrogate pair (an emoji at the 40th unit).
  if (text.size() > 40) return CertificateFilename::leftWhole(text, 40) + u'…';
  return text;
}

void CertificateComposerCubit::saveReasonAsPreset() {
  const CertificateReasonSpec reason = state().draft.reason;
  if (reason.text.trimmed().isEmpty()) return;
  (void)deps_.certificates->recordReasonUse(reasonLabel(reason, deps_.isArabic), reason.text);
  // The list is read again instead of patched in memory, so it shows what is stored. If that read
  // fails, the old list stays.
  auto reasons = deps_.certificates->getReasonPresets();
  if (reasons) publish([&](auto& s) { s.savedReasons = *reasons; });
}

void CertificateComposerCubit::deleteReasonPreset(const QString& id) {
  (void)deps_.certificates->deleteReasonPreset(id);
  auto reasons = deps_.certificates->getReasonPresets();
  if (reasons) publish([&](auto& s) { s.savedReasons = *reasons; });
}

// ---- exam ----------------------------------------------------------------------

void CertificateComposerCubit::selectExam(const std::optional<QString>& examId) { selectExamThen(examId, {}); }

// Selects an exam or, without an id, clears the choice at once. An id that is not in the loaded
// exam list changes nothing. then still runs in both cases and after a failed read, so load can
// finish; a reply overtaken by a newer request drops it.
void CertificateComposerCubit::selectExamThen(const std::optional<QString>& examId, std::function<void()> then) {
  if (!examId) {
    // Makes a reply still in the queue outdated; otherwise it would select its exam again after
    // this reset.
    ++examGeneration_;
    publish([](CertificateComposerState& s) {
      s.draft.sharedFields =
          s.draft.sharedFields.withAutoValues({{ComposerKey::examName, std::nullopt}, {ComposerKey::maxScore, std::nullopt}});
      s.selectedExamId.reset();
      s.examResults.clear();
      std::vector<CertificateRecipient> recipients = s.draft.recipients;
      for (CertificateRecipient& r : recipients) {
        r.fields = r.fields.withAutoValues({{ComposerKey::score, std::nullopt}, {ComposerKey::rank, std::nullopt}});
      }
      s.draft.recipients = std::move(recipients);
    });
    schedulePreview(false);
    if (then) then();
    return;
  }
  std::optional<CertificateExamOption> exam;
  for (const CertificateExamOption& e : state().exams) {
    if (e.id == *examId) exam = e;
  }
  if (!exam) {
    if (then) then();
    return;
  }
  const int generation = ++examGeneration_;
  auto results = deps_.autofill.examResults(*examId);
  std::weak_ptr<bool> alive = alive_;
  deps_.scheduler->post([this, alive, generation, exam = *exam, results, then] {
    if (alive.expired() || isClosed()) return;
    if (generation != examGeneration_) return;
    if (!results) {
      publish([](auto& s) { s.errorMessage = kComposerExamFailed; });
      if (then) then();
      return;
    }
    publish([&](CertificateComposerState& s) {
      s.selectedExamId = exam.id;
      s.examResults = *results;
      s.draft.sharedFields = s.draft.sharedFields.withAutoValues(
          {{ComposerKey::examName, exam.name}, {ComposerKey::maxScore, QString::number(exam.maxScore)}});
      // refreshExamMarks returns early on empty results, so the marks have to be cleared here.
      if (results->empty()) {
        // An exam without results leaves no marks of the previous exam behind.
        std::vector<CertificateRecipient> recipients = s.draft.recipients;
        for (CertificateRecipient& r : recipients) {
          r.fields = r.fields.withAutoValues({{ComposerKey::score, std::nullopt}, {ComposerKey::rank, std::nullopt}});
        }
        s.draft.recipients = std::move(recipients);
      }
    });
    refreshExamMarks();
    schedulePreview(false);
    if (then) then();
  });
}

// Writes score and rank for every recipient, also when there are none to write: a student without
// a result gets both reset, which removes marks of the exam before. The results are kept in the
// state, so adding students needs no new read.
void CertificateComposerCubit::refreshExamMarks() {
  if (!state().selectedExamId || state().examResults.empty()) return;
  publish([](CertificateComposerState& s) {
    std::vector<CertificateRecipient> recipients = s.draft.recipients;
    for (CertificateRecipient& r : recipients) {
      std::optional<QString> score;
      std::optional<QString> rank;
      auto it = s.examResults.find(r.studentId);
      if (it != s.examResults.end()) {
        const CertificateExamResult& result = it->second;
        // An absent student gets no score even if one is stored, while the rank is taken as it
        // stands. A score of 17.25 appears as "17.3", 18.0 as "18".
        if (result.score && !result.isAbsent) score = CertificateTokenResolver::formatNumber(result.score);
        if (result.rank) rank = QString::number(*result.rank);
      }
      r.fields = r.fields.withAutoValues({{ComposerKey::score, score}, {ComposerKey::rank, rank}});
    }
    s.draft.recipients = std::move(recipients);
  });
}

// ---- fields and design ----------------------------------------------------------

void CertificateComposerCubit::overrideSharedField(CertificateFieldKey key, const QString& text) {
  publish([&](auto& s) {
    s.draft.sharedFields = s.draft.sharedFields.overrideField(key, text);
    s.validationMessage.reset();
  });
  schedulePreview(false);
}

void CertificateComposerCubit::resetSharedField(CertificateFieldKey key) {
  publish([&](auto& s) { s.draft.sharedFields = s.draft.sharedFields.resetField(key); });
  schedulePreview(false);
}

void CertificateComposerCubit::overrideRecipientField(const QString& studentId, CertificateFieldKey key,
                                                      const QString& text) {
  publish([&](auto& s) {
    s.draft = s.draft.updateRecipient(studentId, [&](const CertificateFieldSet& f) { return f.overrideField(key, text); });
    s.validationMessage.reset();
  });
  schedulePreview(false);
}

void CertificateComposerCubit::resetRecipientField(const QString& studentId, CertificateFieldKey key) {
  publish([&](auto& s) {
    s.draft = s.draft.updateRecipient(studentId, [&](const CertificateFieldSet& f) { return f.resetField(key); });
  });
  schedulePreview(false);
}

void CertificateComposerCubit::setTemplate(const QString& templateId) {
  if (!CertificateTemplateRegistry::isRegistered(templateId)) return;
  publish([&](auto& s) { s.draft.config.templateId = templateId; });
  schedulePreview(false);
}

void CertificateComposerCubit::toggleField(CertificateFieldKey key, bool visible) {
  publish([&](auto& s) { s.draft.config.visibility = s.draft.config.visibility.withField(key, visible); });
  schedulePreview(false);
}

void CertificateComposerCubit::setLogoSize(CertificateLogoSize size) {
  publish([&](auto& s) { s.draft.config.logoSize = size; });
  schedulePreview(false);
}

void CertificateComposerCubit::setLogoPosition(CertificateLogoPosition position) {
  publish([&](auto& s) { s.draft.config.logoPosition = position; });
  schedulePreview(false);
}

void CertificateComposerCubit::setSignatureMode(CertificateSignatureMode mode) {
  publish([&](auto& s) {
    CertificateDraft::Changes c;
    c.signatureMode = mode;
    c.clearFreshSignature = mode != CertificateSignatureMode::fresh;
    s.draft = s.draft.copyWith(c);
  });
  schedulePreview(false);
}

// Imports the drawing first, since both the draft and the defaults refer to it by asset id. A
// failed import leaves the draft as it was; a failure to save the default is reported but does not
// take the signature out of this draft.
void CertificateComposerCubit::applyDrawnSignature(const QByteArray& png, bool saveAsDefault) {
  auto imported = deps_.settings->importSignatureBytes(png);
  if (!imported) {
    publish([&](auto& s) { s.errorMessage = imported.error().message(); });
    return;
  }
  publish([&](auto& s) {
    CertificateDraft::Changes c;
    c.signatureMode = CertificateSignatureMode::fresh;
    c.freshSignatureAssetId = *imported;
    s.draft = s.draft.copyWith(c);
  });
  if (saveAsDefault) {
    // Built on the stored settings read now, never on a copy that may not
    // have loaded: only the signature changes.
    auto stored = deps_.settings->getSettings();
    if (!stored) {
      publish([](auto& s) { s.errorMessage = kComposerSettingsSaveFailed; });
    } else {
      CertificateSettings next = *stored;
      next.signatureAssetId = *imported;
      auto saved = deps_.settings->saveSettings(next);
      // The preview passes s.settings on to the branding, so the state has to take over the saved
      // copy.
      if (saved) publish([&](auto& s) { s.settings = *saved; });
      else publish([&](auto& s) { s.errorMessage = saved.error().message(); });
    }
  }
  schedulePreview(false);
}

void CertificateComposerCubit::setIssueDate(const QDateTime& date) {
  publish([&](auto& s) { s.draft.issueDate = date; });
  schedulePreview(false);
}

// ---- validation -------------------------------------------------------------------

QString CertificateComposerCubit::missingTokenLabel(const QString& token) {
  static const std::map<QString, QString> labels = {
      {u"exam_name"_s, u"اسم الامتحان"_s}, {u"score"_s, u"الدرجة"_s},        {u"max_score"_s, u"الدرجة الكاملة"_s},
      {u"percentage"_s, u"النسبة"_s},      {u"rank"_s, u"الترتيب"_s},        {u"group_name"_s, u"المجموعة"_s},
      {u"subject"_s, u"المادة"_s},         {u"teacher_name"_s, u"اسم المعلم"_s}, {u"center_name"_s, u"اسم المركز"_s}};
  auto it = labels.find(token);
  return it == labels.end() ? token : it->second;
}

// Returns the first problem found, or none if the draft can be issued. Placeholders are checked
// for each recipient since values such as the score differ: if one of 30 students has no score and
// the reason uses {{score}}, the draft is held back and the message names that field once. It does
// not say which student.
std::optional<QString> CertificateComposerCubit::validate() const {
  const CertificateDraft& d = state().draft;
  if (d.recipients.empty()) return u"اختر طالبًا واحدًا على الأقل."_s;
  if (d.reason.text.trimmed().isEmpty()) return u"اكتب سبب منح الشهادة."_s;
  if (d.type == CertificateType::custom && d.customTitle.value_or(QString()).trimmed().isEmpty()) {
    return u"اكتب عنوان الشهادة المخصصة."_s;
  }
  const QString date = deps_.formatDate(d.issueDate);
  QStringList missing;
  for (const CertificateRecipient& r : d.recipients) {
    const CertificateTokenValues values = CertificatePayloadBuilder::tokenValues(date, d, r);
    for (const QString& token : CertificateTokenResolver::missingTokens(d.reason.text, values)) {
      if (!missing.contains(token)) missing << token;
    }
  }
  if (missing.isEmpty()) return std::nullopt;
  QStringList labels;
  for (const QString& token : missing) {
    const QString label = missingTokenLabel(token);
    if (!labels.contains(label)) labels << label;
  }
  return u"أكمل البيانات الناقصة في السبب: "_s + labels.join(u"، "_s) + u'.';
}

// ---- preview --------------------------------------------------------------------------

void CertificateComposerCubit::schedulePreview(bool immediate) {
  if (isClosed()) return;
  deps_.scheduler->cancelPreviewTimer();
  if (immediate) {
    renderPreview();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  deps_.scheduler->startPreviewTimer(kPreviewDelayMs, [this, alive] {
    if (!alive.expired() && !isClosed()) renderPreview();
  });
}

// A drawn signature is passed on in fresh mode alone, and the last argument is true in saved mode
// alone. If the branding can't be loaded, a default one is used and the certificate is still
// built.
CertificateBranding CertificateComposerCubit::brandingForDraft(const CertificateComposerState& s) const {
  const CertificateDraft& d = s.draft;
  const std::optional<QString> drawn =
      d.signatureMode == CertificateSignatureMode::fresh ? d.freshSignatureAssetId : std::nullopt;
  auto branding = deps_.settings->loadBrandingForDraft(
      drawn, d.config.visibility.isVisible(CertificateFieldKey::logo),
      d.config.visibility.isVisible(CertificateFieldKey::secondarySignature), s.settings,
      d.signatureMode == CertificateSignatureMode::saved);
  return branding.value_or(CertificateBranding{});
}

// Takes a snapshot and builds its payload now, then posts the drawing. Say render 4 is still on
// the worker when render 5 starts: its picture arrives with generation 4, differs from the counter
// and is dropped, and the loading flag stays set until 5 reports back.
void CertificateComposerCubit::renderPreview() {
  if (state().draft.recipients.empty()) {
    publish([](auto& s) {
      s.isPreviewLoading = false;
      s.previewImage.reset();
      s.previewError.reset();
    });
    return;
  }
  const int generation = ++previewGeneration_;
  publish([](auto& s) {
    s.isPreviewLoading = true;
    s.previewError.reset();
  });
  const CertificateComposerState snapshot = state();
  // The early return for an empty list guards this line: with no recipients the upper bound would
  // be -1, and std::clamp is undefined when it lies below the lower one.
  const int index = std::clamp(snapshot.previewIndex, 0, snapshot.draft.recipientCount() - 1);
  std::optional<CertificateRenderPayload> payload;
  // A throw here leaves payload unset, which the posted task turns into the preview error instead
  // of letting it escape into the edit that asked for the preview.
  try {
    payload = CertificatePayloadBuilder::forRecipient(deps_.formatDate(snapshot.draft.issueDate), snapshot.draft,
                                                      deps_.isArabic, snapshot.draft.recipients[index],
                                                      brandingForDraft(snapshot));
  } catch (...) {
  }
  std::weak_ptr<bool> alive = alive_;
  // The render runs after the current edit has been published, so typing
  // in between starts a newer render and this one's result is dropped.
  deps_.scheduler->post([this, alive, generation, payload] {
    if (alive.expired() || isClosed() || generation != previewGeneration_) return;
    if (!payload || !deps_.exports) {
      showRendered(generation, std::nullopt);
      return;
    }
    // Loaded fonts are kept for later renders. A failed load leaves fonts_ unset, so the next
    // render tries again.
    if (!fonts_) {
      auto loaded = deps_.exports->loadFonts();
      if (loaded) fonts_ = *loaded;
    }
    // Drawn on a worker; an edit made meanwhile starts a newer render and
    // this one's picture is dropped when it arrives.
    deps_.scheduler->whenRendered(deps_.exports->previewAsync({*payload}, fonts_),
                                  [this, alive, generation](std::optional<QByteArray> png) {
                                    if (alive.expired() || isClosed()) return;
                                    showRendered(generation, std::move(png));
                                  });
  });
}

// Ends a render in the state. Empty bytes count as a failure, and then the previous picture stays
// next to the error. The generation is compared here too, since a newer render may have begun
// during the drawing.
void CertificateComposerCubit::showRendered(int generation, std::optional<QByteArray> png) {
  if (generation != previewGeneration_) return;
  if (png && !png->isEmpty()) {
    publish([&](auto& s) {
      s.isPreviewLoading = false;
      s.previewImage = *png;
      s.previewError.reset();
    });
  } else {
    publish([](auto& s) {
      s.isPreviewLoading = false;
      s.previewError = kComposerPreviewFailed;
    });
  }
}

void CertificateComposerCubit::refreshPreview() { schedulePreview(true); }

// index counts from 0; one outside the list is ignored without an emit.
void CertificateComposerCubit::showRecipient(int index) {
  if (index < 0 || index >= state().draft.recipientCount()) return;
  publish([&](auto& s) { s.previewIndex = index; });
  schedulePreview(true);
}

std::vector<CertificateRenderPayload> CertificateComposerCubit::buildAllPayloads() const {
  const CertificateBranding branding = brandingForDraft(state());
  return CertificatePayloadBuilder::fromDraft(branding, deps_.formatDate(state().draft.issueDate), state().draft,
                                              deps_.isArabic);
}

// Built from the issued records, not the draft, so edits made after issuing do not show up here.
// Template, date and branding are looked up for each record on its own.
std::vector<CertificateRenderPayload> CertificateComposerCubit::buildIssuedPayloads() const {
  std::vector<CertificateRenderPayload> out;
  for (const CertificateRecord& record : state().issuedRecords) {
    const CertificateBranding branding = deps_.settings->loadBrandingForRecord(record).value_or(CertificateBranding{});
    out.push_back(CertificatePayloadBuilder::fromRecord(branding, deps_.formatDate(record.issueDate),
                                                        CertificateTemplateRegistry::descriptorFor(record.config.templateId),
                                                        deps_.isArabic, record));
  }
  return out;
}

// ---- issue ------------------------------------------------------------------------------

std::optional<std::vector<CertificateRecord>> CertificateComposerCubit::issue() {
  // A repeated call returns the records already issued, so it creates no duplicates.
  if (state().hasIssued()) return state().issuedRecords;
  // Turns away a call that comes in while the status change below is being emitted or the issue
  // call is still running.
  if (state().status == CertificateComposerStatus::issuing) return std::nullopt;
  if (auto message = validate()) {
    publish([&](auto& s) { s.validationMessage = *message; });
    return std::nullopt;
  }
  publish([](auto& s) {
    s.status = CertificateComposerStatus::issuing;
    s.errorMessage.reset();
    s.validationMessage.reset();
  });
  const CertificateComposerState snapshot = state();
  auto records = deps_.certificates->issue(deps_.formatDate(snapshot.draft.issueDate), snapshot.draft, deps_.isArabic,
                                           snapshot.settings);
  if (!records) {
    publish([&](auto& s) {
      // Back to ready, not error, so issue can be called again with the draft as it stands.
      s.status = CertificateComposerStatus::ready;
      s.errorMessage = records.error().message();
    });
    return std::nullopt;
  }
  publish([&](auto& s) {
    s.status = CertificateComposerStatus::ready;
    s.issuedRecords = *records;
  });
  return *records;
}

void CertificateComposerCubit::clearError() {
  publish([](auto& s) { s.errorMessage.reset(); });
}

// The timer goes first, so no delayed render starts after closing; tasks already posted see
// isClosed() and return.
void CertificateComposerCubit::close() {
  deps_.scheduler->cancelPreviewTimer();
  SafeEmitMixin::close();
}

}  // namespace quorvi
