/*
 * Records, shows and shares the scores of one exam for the students of a group. Two state holders
 * feed it: the students state says who is in the group, and the exams state brings the stored
 * scores. Changes in either end in refresh(), which picks the visible page, creates missing cards
 * and updates the order, search filter, overview and statistics. What the user types lives in the
 * cards kept in fields_, which later loads do not overwrite. saveScores() reads those cards,
 * checks them and hands the rows to the exams state holder, whose answer comes back through
 * onExamsState().
 */
#include "features/groups/presentation/pages/exam_scores_screen.h"

#include "core/database/identity/exam_child_identity.h"
#include "core/utils/log.h"
#include "core/utils/search_text.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_scores_overview.h"
#include "features/groups/presentation/widgets/exams/student_score_list_item.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

// The content's stretch of 100 against 1 on either side gives it nearly the whole width until it
// reaches maxWidth; beyond that the two sides share the rest equally.
QWidget* scoresCentred(QWidget* content, int maxWidth, QWidget* parent) {
  auto* host = new QWidget(parent);
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  content->setParent(host);
  content->setMaximumWidth(maxWidth);
  // The stretches share what the capped content leaves, so it stays centred.
  row->addStretch(1);
  row->addWidget(content, 100, Qt::AlignTop);
  row->addStretch(1);
  return host;
}

}  // namespace

QString ExamScoresScreen::sanitizeInput(const QString& text) { return sanitizeExamNumberInput(text); }

QString ExamScoresScreen::scoreFieldText(std::optional<double> score) {
  if (!score) return {};
  // Whole scores are shown without decimals: 7.0 gives "7", while 7.5 takes the last line and
  // gives "7.5". The 1e15 limit keeps the cast within the range of long long and sends infinity to
  // the general format.
  if (*score == std::floor(*score) && std::abs(*score) < 1e15) return QString::number(static_cast<long long>(*score));
  return QString::number(*score, 'g', QLocale::FloatingPointShortest);
}

QString ExamScoresScreen::whatsappNumber(const QString& phone) { return WhatsAppHelper::chatNumberOf(phone); }

// The message is in Arabic whatever the app's language is. It is addressed to the parent when a
// parent name is stored, otherwise to the student, and the notes sentence is left out when there
// are no notes.
QString ExamScoresScreen::shareMessage(const Student& student, const ExamData& exam, const QString& result,
                                       const QString& notes) {
  const QString addressee = student.parentName ? *student.parentName : student.name;
  QString message = QStringLiteral("السلام عليكم يا أستاذ/أستاذة ") + addressee +
                    QStringLiteral("، نود إحاطتكم علماً بأن الطالب/الطالبة ") + student.name +
                    QStringLiteral(" قد حصل في امتحان (") + exam.name + QStringLiteral(") بتاريخ ") +
                    exam.date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" على درجة: ") + result +
                    QStringLiteral(". ");
  if (!notes.isEmpty()) message += QStringLiteral("ملاحظات: ") + notes;
  return message;
}

QStringList ExamScoresScreen::tabLabels(const AppLocalizations& l10n) {
  return {l10n.pick(u"الدرجات", u"Grades"), l10n.pick(u"الإحصائيات", u"Statistics")};
}

ExamScoresScreen::ExamScoresScreen(StudentGroup group, ExamData exam, Services services, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), exam_(std::move(exam)), services_(std::move(services)) {
  setObjectName(QStringLiteral("exam-scores-screen"));
  setAutoFillBackground(true);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(examPageBar(l10n.pick(u"رصد الدرجات", u"Record scores"), exam_.name, services_.onBack, this));
  tabBar_ = new QuorviSegmentedTabBar(tabLabels(l10n), this);
  tabBar_->setObjectName(QStringLiteral("exam-scores-tabs"));
  column->addWidget(tabBar_);

  body_ = new QStackedWidget(this);
  loadingPage_ = new AppLoadingIndicator(body_);
  emptyPage_ = new QWidget(body_);
  failedPage_ = new QWidget(body_);
  // Left empty here; refresh() fills this layout each time a load has failed.
  new QVBoxLayout(failedPage_);
  tabs_ = new QStackedWidget(body_);
  tabBar_->setController(tabs_);

  // Grades: the cards, or the no-students state.
  auto* grades = new QWidget(tabs_);
  auto* gradesLayout = new QVBoxLayout(grades);
  gradesLayout->setContentsMargins(0, 0, 0, 0);
  gradesLayout->setSpacing(0);
  gradesStack_ = new QStackedWidget(grades);
  noStudents_ = new AppEmptyState(EmptyIllustrationType::students,
                                  l10n.pick(u"لا يوجد طلاب في هذه المجموعة بعد", u"No students in this group yet"),
                                  gradesStack_);
  auto* scroll = new QScrollArea(gradesStack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent because scoresCentred() below moves it into its host, which the
  // scroll area then takes over.
  gradesPage_ = new QWidget;
  gradesColumn_ = new QVBoxLayout(gradesPage_);
  gradesColumn_->setContentsMargins(16, 16, 16, 16);
  gradesColumn_->setSpacing(12);
  search_ = new AppSearchField(l10n.pick(u"البحث عن طالب...", u"Search for a student..."),
                               [this](const QString& text) { setQuery(text); }, gradesPage_);
  search_->setObjectName(QStringLiteral("exam-scores-search"));
  gradesColumn_->addWidget(search_);
  auto* cards = new QWidget(gradesPage_);
  cardsColumn_ = new QVBoxLayout(cards);
  cardsColumn_->setContentsMargins(0, 0, 0, 0);
  cardsColumn_->setSpacing(10);
  gradesColumn_->addWidget(cards);
  noMatch_ = new AppEmptyState(EmptyIllustrationType::search, l10n.pick(u"لا يوجد نتائج للبحث", u"No search results"),
                               AppEmptyState::Options{.compact = true}, gradesPage_);
  gradesColumn_->addWidget(noMatch_);
  gradesColumn_->addStretch(1);
  scroll->setWidget(scoresCentred(gradesPage_, 900, nullptr));
  gradesStack_->addWidget(noStudents_);
  // The scroll area must stay the second page: refresh() selects it by index 1.
  gradesStack_->addWidget(scroll);
  gradesLayout->addWidget(gradesStack_, 1);

  auto* bar = new QWidget(grades);
  bar->setObjectName(QStringLiteral("exam-scores-save-bar"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(16, 10, 16, 14);
  barRow->setSpacing(10);
  barRow->addStretch(1);
  retry_ = new AppButton(l10n.pick(u"إعادة المحاولة", u"Retry"), AppButtonVariant::outlined, AppButtonSize::lg, bar);
  retry_->setObjectName(QStringLiteral("exam-scores-retry"));
  retry_->setOnPressed([this] { retryLoad(); });
  barRow->addWidget(retry_);
  save_ = new AppButton(l10n.pick(u"حفظ درجات الطلاب", u"Save student scores"), AppButtonVariant::primary,
                        AppButtonSize::lg, bar);
  save_->setObjectName(QStringLiteral("exam-scores-save"));
  save_->setButtonIcon(ExamIcons::check);
  save_->setMaximumWidth(760);
  save_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  barRow->addWidget(save_, 10);
  barRow->addStretch(1);
  gradesLayout->addWidget(bar);
  // The pages are added in the order of tabLabels(): grades first, then statistics.
  tabs_->addWidget(grades);

  statsHost_ = new QWidget(tabs_);
  new QVBoxLayout(statsHost_);
  statsHost_->layout()->setContentsMargins(0, 0, 0, 0);
  tabs_->addWidget(statsHost_);

  body_->addWidget(loadingPage_);
  body_->addWidget(emptyPage_);
  body_->addWidget(failedPage_);
  body_->addWidget(tabs_);
  column->addWidget(body_, 1);

  if (services_.exams)
    examsSubscription_ = services_.exams->listen([this](const ExamsState&) { onExamsState(); });
  if (services_.students)
    studentsSubscription_ = services_.students->listen([this](const StudentsState&) { refresh(); });
  // Draws the state as it is now, so a page opened over data that is already loaded does not wait
  // for the next change.
  onExamsState();
}

// The subscriptions are cancelled before the exams state holder is closed, so that closing cannot
// call back into a page being destroyed. The students state holder is used but not closed here.
ExamScoresScreen::~ExamScoresScreen() {
  examsSubscription_.cancel();
  studentsSubscription_.cancel();
  if (services_.exams) services_.exams->close();
}

QString ExamScoresScreen::mode() const {
  QWidget* current = body_->currentWidget();
  if (current == loadingPage_) return QStringLiteral("loading");
  if (current == emptyPage_) return QStringLiteral("empty");
  if (current == failedPage_) return QStringLiteral("failed");
  return QStringLiteral("tabs");
}

StudentScoreListItem* ExamScoresScreen::card(const QString& studentId) const {
  const auto it = fields_.find(studentId);
  return it == fields_.end() ? nullptr : it->card;
}

QLineEdit* ExamScoresScreen::scoreField(const QString& studentId) const {
  StudentScoreListItem* c = card(studentId);
  return c ? c->scoreField() : nullptr;
}

QLineEdit* ExamScoresScreen::notesField(const QString& studentId) const {
  StudentScoreListItem* c = card(studentId);
  return c ? c->notesField() : nullptr;
}

bool ExamScoresScreen::isAbsent(const QString& studentId) const {
  const auto it = fields_.find(studentId);
  return it != fields_.end() && it->absent;
}

QLineEdit* ExamScoresScreen::searchField() const { return search_->lineEdit(); }

// Returns copies of the group's students in the order of the students state. Other states, such as
// loading, give an empty list, so callers that must tell "no students" from "not loaded" have to
// look at the state itself, as refresh() does.
std::vector<Student> ExamScoresScreen::groupStudents() const {
  std::vector<Student> out;
  if (!services_.students) return out;
  const auto* loaded = std::get_if<StudentsLoaded>(&services_.students->state());
  const StudentsLoaded* base = loaded;
  if (!base) {
    // A finished student operation carries the list as well, but it is a separate alternative of
    // the variant, so the first lookup does not find it.
    if (const auto* done = std::get_if<StudentOperationSuccess>(&services_.students->state())) base = done;
  }
  if (!base) return out;
  for (const Student& s : base->students)
    if (s.groupIds.contains(group_.id)) out.push_back(s);
  return out;
}

QStringList ExamScoresScreen::shownStudentIds() const {
  QStringList out;
  const QString key = SearchText::normalize(query_);
  for (const Student& s : groupStudents())
    if (SearchText::matchesNormalized(s.name, key)) out << s.id;
  return out;
}

// True when each given student has a card made from loaded scores. An empty list passes.
bool ExamScoresScreen::allFieldsKnown(const std::vector<Student>& students) const {
  for (const Student& s : students)
    if (!fields_.contains(s.id)) return false;
  return true;
}

void ExamScoresScreen::onExamsState() {
  if (!services_.exams) return refresh();
  const ExamsState& state = services_.exams->state();
  // The last loaded scores are kept, so the statistics still have data while the state moves on to
  // saving, success or an error.
  if (const auto* loaded = std::get_if<ExamScoresLoaded>(&state)) loadedScores_ = loaded->scores;
  // The page is brought up to date before a notice is shown, so the message appears over the
  // content it belongs to.
  refresh();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (const auto* error = std::get_if<ExamsError>(&state)) AppSnackBar::showError(this, error->message);
  if (std::holds_alternative<ExamsOperationSuccess>(state))
    AppSnackBar::showSuccess(this, l10n.pick(u"تم حفظ الدرجات بنجاح", u"Scores saved successfully"));
}

void ExamScoresScreen::initStudentFields(const Student& student, const std::vector<ExamScoreData>& scores) {
  // A student who already has a card is left alone. This lets refresh() run at any time, and a
  // reload after a save, without losing text being typed.
  if (fields_.contains(student.id)) return;
  const ExamScoreData* row = nullptr;
  for (const ExamScoreData& s : scores)
    if (s.studentId == student.id) {
      row = &s;
      break;
    }
  StudentFields f;
  f.absent = row ? row->isAbsent : false;
  // A stored row keeps its id and creation time, so saving updates it. For a student without one,
  // the id is derived from the exam and the student instead of being random, and stays in fields_,
  // so repeated saves write to the same row.
  f.rowId = row ? row->id : ExamChildIdentity::examScoreId(exam_.id, student.id);
  f.createdAt = row ? row->createdAt : (services_.clock ? services_.clock() : QDateTime::currentDateTime());
  f.card = new StudentScoreListItem(student, exam_.maxScore, linked(), scoreFieldText(row ? row->score : std::nullopt),
                                    row && row->notes ? *row->notes : QString(), f.absent, gradesPage_);
  // The handlers capture a copy of the id, since `student` is a reference into a list that is gone
  // when they run.
  const QString id = student.id;
  connect(f.card, &StudentScoreListItem::presenceTapped, this, [this, id] { toggleAbsent(id); });
  connect(f.card, &StudentScoreListItem::shareTapped, this, [this, id] { shareViaWhatsApp(id); });
  fields_.insert(student.id, f);
  fieldOrder_.push_back(student.id);
}

// Works from the top down and stops at the first page that fits: no usable students, loading,
// failed, then the tabs. Everything after the switch to the tabs can rely on a loaded student
// list. It makes no change to the typed texts or the absence marks, so it can be called for any
// state change.
void ExamScoresScreen::refresh() {
  if (!services_.students) return body_->setCurrentWidget(emptyPage_);
  const StudentsState& studentsState = services_.students->state();
  if (std::holds_alternative<StudentsLoading>(studentsState)) return body_->setCurrentWidget(loadingPage_);
  if (!std::holds_alternative<StudentsLoaded>(studentsState) &&
      !std::holds_alternative<StudentOperationSuccess>(studentsState))
    return body_->setCurrentWidget(emptyPage_);
  const std::vector<Student> students = groupStudents();

  // Without an exams state holder the state counts as initial, so the loading page is shown as
  // long as there are no cards.
  const ExamsState examsState = services_.exams ? services_.exams->state() : ExamsState{ExamsInitial{}};
  const bool examsBusy =
      std::holds_alternative<ExamsLoading>(examsState) || std::holds_alternative<ExamsInitial>(examsState);
  // The loading page is for the first load. Once cards exist, a reload or a save in progress
  // leaves them on screen.
  if (examsBusy && fields_.isEmpty()) return body_->setCurrentWidget(loadingPage_);
  // Fields come from loaded scores only: a failed first load is not an
  // exam without scores.
  if (const auto* loaded = std::get_if<ExamScoresLoaded>(&examsState)) {
    for (const Student& s : students) initStudentFields(s, loaded->scores);
  }
  // Reached with students but no cards, which means that no scores have been loaded. A group
  // without students skips this and gets the no-students state below.
  if (fields_.isEmpty() && !students.empty()) {
    const AppLocalizations& l10n = AppLocalizations::of(this);
    QLayout* layout = failedPage_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
      // The old content goes through deleteLater() because its retry button may be what started
      // this call; deleting it at once would destroy a button still handling its click. `delete
      // item` frees the layout entry, not the widget.
      if (QWidget* w = item->widget()) w->deleteLater();
      delete item;
    }
    const auto* error = std::get_if<ExamsError>(&examsState);
    AppEmptyState::Options options;
    // Technical error text stays in the notice, which explains it.
    const QString missing = QStringLiteral("الامتحان غير موجود");
    // The match is on the exact text, so this literal must stay equal to the message the exams
    // state carries; with any other text the page shows its title and retry button alone.
    if (error && error->message == missing) options.message = missing;
    options.actionLabel = l10n.pick(u"إعادة المحاولة", u"Retry");
    options.onAction = [this] { retryLoad(); };
    auto* failed = new AppEmptyState(EmptyIllustrationType::error,
                                     l10n.pick(u"تعذر تحميل درجات هذا الامتحان", u"Could not load this exam's scores"),
                                     options, failedPage_);
    failed->setObjectName(QStringLiteral("exam-scores-failed"));
    layout->addWidget(failed);
    return body_->setCurrentWidget(failedPage_);
  }

  body_->setCurrentWidget(tabs_);
  if (students.empty()) {
    gradesStack_->setCurrentWidget(noStudents_);
  } else {
    gradesStack_->setCurrentIndex(1);
  }
  // The overview follows every student of the group.
  QStringList ids;
  for (const Student& s : students) ids << s.id;
  // The overview is made for a fixed list of ids, so a student joining, leaving or changing place
  // calls for a new one. Otherwise a refresh is enough. Its callbacks look the cards up by id on
  // each call and give null for a student who has no card yet.
  if (!overview_ || ids != overviewIds_) {
    delete overview_;
    overviewIds_ = ids;
    overview_ = new ExamScoresOverview(
        exam_, ids, [this](const QString& id) { return scoreField(id); }, [this](const QString& id) { return isAbsent(id); },
        gradesPage_);
    // Position 0 keeps the overview above the search field.
    gradesColumn_->insertWidget(0, overview_);
  } else {
    overview_->refresh();
  }
  // Cards in the group's order; those outside the search are hidden.
  const QStringList shown = shownStudentIds();
  int index = 0;
  for (const Student& s : students) {
    StudentScoreListItem* c = card(s.id);
    if (!c) continue;
    // A card is moved only when it is out of place. With cards A, B, C and students B, A, C, B
    // moves to 0, after which A is found at 1 and C at 2. A new card is in no layout yet, so
    // indexOf() gives -1 and it is inserted here.
    if (cardsColumn_->indexOf(c) != index) {
      cardsColumn_->removeWidget(c);
      cardsColumn_->insertWidget(index, c);
    }
    // Counts cards, not students: one without a card is skipped above and leaves no gap.
    ++index;
    c->setVisible(shown.contains(s.id));
  }
  for (const QString& id : fieldOrder_) {
    const bool inGroup = std::any_of(students.begin(), students.end(), [&](const Student& s) { return s.id == id; });
    // Cards of students who left the group are hidden, not deleted, so their typed text is back if
    // the student returns.
    if (!inGroup) fields_[id].card->setVisible(false);
  }
  noMatch_->setVisible(!students.empty() && shown.isEmpty());
  // False when a student joined while the exams state held no loaded scores, for example just
  // after a save. The save action is then withdrawn and the retry button appears; a new load
  // creates the missing card.
  const bool canSave = allFieldsKnown(students);
  save_->setOnPressed(canSave ? std::function<void()>([this] { saveScores(); }) : std::function<void()>{});
  retry_->setVisible(!canSave);
  rebuildStatistics();
}

// Built anew on each pass from the last loaded scores, not from the cards, so unsaved input shows
// in the overview but not here. The search has no effect on it: all students of the group are
// passed on.
void ExamScoresScreen::rebuildStatistics() {
  delete stats_;
  stats_ = new ExamStatisticsTab(group_, exam_, groupStudents(), loadedScores_.value_or(std::vector<ExamScoreData>{}),
                                 services_.openComposer, statsHost_);
  statsHost_->layout()->addWidget(stats_);
}

void ExamScoresScreen::setQuery(const QString& query) {
  if (query_ == query) return;
  // Stored before the field is updated: setting the text can call this method again, and that
  // second call then ends at the check above.
  query_ = query;
  if (search_->lineEdit()->text() != query) search_->lineEdit()->setText(query);
  refresh();
}

// Shared by the failed page and the save bar. The result arrives as a new exams state; cards that
// already exist keep their content.
void ExamScoresScreen::retryLoad() {
  if (services_.exams) services_.exams->loadScoresForExam(exam_.id);
}

void ExamScoresScreen::toggleAbsent(const QString& studentId) {
  // While linked() holds, absence cannot be changed from this page.
  if (linked()) return;
  auto it = fields_.find(studentId);
  if (it == fields_.end()) return;
  it->absent = !it->absent;
  // An absent student has no score, so the field is emptied. Taking the mark back does not restore
  // the old number; the notes are kept either way.
  if (it->absent) it->card->scoreField()->clear();
  it->card->setAbsent(it->absent);
  // The cards and their order are unchanged, so the overview's figures are all that need updating.
  if (overview_) overview_->refresh();
}

// All or nothing: the rows are collected first and handed over after the last one has passed, so
// one invalid score stops the whole save with a message naming the student. Students hidden by the
// search are included.
void ExamScoresScreen::saveScores() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const std::vector<Student> students = groupStudents();
  // Saving before every student's scores are known would store empty rows
  // over scores that were never shown.
  if (!services_.exams || !allFieldsKnown(students)) return;
  const QDateTime now = services_.clock ? services_.clock() : QDateTime::currentDateTime();
  std::vector<ExamScoresCompanion> rows;
  rows.reserve(students.size());
  for (const Student& s : students) {
    // The check above guarantees an entry; operator[] would otherwise add a default one to
    // fields_.
    const StudentFields& f = fields_[s.id];
    const QString text = sanitizeInput(f.card->scoreField()->text());
    const QString notes = f.card->notesField()->text().trimmed();
    std::optional<double> score;
    // An absent student or an empty field leaves the score without a value, and the row is still
    // written. Clearing a field and saving therefore removes the stored score.
    if (!f.absent && !text.isEmpty()) {
      bool ok = false;
      const double value = text.toDouble(&ok);
      if (!ok || !std::isfinite(value)) {
        AppSnackBar::showError(this, l10n.pick(u"يرجى إدخال درجة صحيحة للطالب ", u"Please enter a valid score for ") + s.name);
        return;
      }
      // Both ends are allowed: with a maximum of 20, "0" and "20" pass and "20.5" is refused.
      if (value < 0 || value > double(exam_.maxScore)) {
        const QString total = QString::number(exam_.maxScore);
        AppSnackBar::showError(this, l10n.isEnglish()
                                         ? QStringLiteral("Score must be between 0 and ") + total + QStringLiteral(" for ") + s.name
                                         : QStringLiteral("الدرجة يجب أن تكون بين 0 و") + total + QStringLiteral(" للطالب ") + s.name);
        return;
      }
      score = value;
    }
    ExamScoresCompanion row;
    row.id = f.rowId;
    row.examId = exam_.id;
    row.studentId = s.id;
    row.score = score;
    row.isAbsent = f.absent;
    row.notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
    row.createdAt = f.createdAt;
    row.updatedAt = now;
    rows.push_back(std::move(row));
  }
  services_.exams->saveStudentScores(exam_.id, rows);
}

// Uses the card as it stands, so a score can be shared before it is saved. An absent student is
// shared as absent; a present one needs a score first.
void ExamScoresScreen::shareViaWhatsApp(const QString& studentId) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const auto it = fields_.find(studentId);
  if (it == fields_.end()) return;
  const Student& student = it->card->student();
  const QString text = sanitizeInput(it->card->scoreField()->text());
  const QString notes = it->card->notesField()->text().trimmed();
  QString result;
  if (it->absent) {
    result = l10n.pick(u"غائب", u"Absent");
  } else if (text.isEmpty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"يرجى رصد درجة الطالب أولاً قبل مشاركتها",
                                          u"Please record the student's score before sharing it"));
    return;
  } else {
    // With "18" typed and a maximum of 20 this gives "18 من 20", that is, 18 out of 20.
    result = text + QStringLiteral(" من ") + QString::number(exam_.maxScore);
  }
  // The parent's number comes first, and the student's own is used when no parent number is
  // stored.
  const std::optional<QString> phone = student.parentPhone ? student.parentPhone : student.phone;
  if (!phone || phone->isEmpty()) {
    AppSnackBar::showInfo(this, l10n.pick(u"رقم الهاتف لولي الأمر أو الطالب غير مسجل",
                                          u"No phone number on file for the parent or student"));
    return;
  }
  const QUrl url = WhatsAppHelper::chatUrl(whatsappNumber(*phone), shareMessage(student, exam_, result, notes));
  // A link that does not open is written to the log; no notice is shown on the page.
  if (!WhatsAppHelper::openExternal(url))
    logEvent(u"ExamScoresScreen", {{u"error", QStringLiteral("Could not launch WhatsApp: the link was not opened")}});
}

}  // namespace quorvi
