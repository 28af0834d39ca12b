/*
 * Keeps the payment states of one student's lessons and swaps in a freshly built child widget when
 * they change. New inputs or a finance change lead to load(), which starts a read through the
 * injected reader; the callback stores the states and calls redraw(). Results can come back late
 * or after the widget is gone, so a generation number and a QPointer decide whether one still
 * applies.
 */
#include "features/private_students/presentation/widgets/lesson_payment_states.h"

#include "core/database/services/finance_revision_service.h"
#include "features/sessions/domain/session.h"

#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace quorvi {

LessonPaymentStates::Reader LessonPaymentStates::eventLoopReader(std::shared_ptr<PrivateLessonPaymentReads> reads) {
  return [reads](const QStringList& lessonIds, const QString& studentId, Done done) {
    // One student's own lessons: a bounded read, run after the current
    // event so building the list never waits for it.
    QTimer::singleShot(0, [reads, lessonIds, studentId, done = std::move(done)] {
      // This error also goes through the timer, so the caller sees done run later here too, not
      // inside its own call.
      if (!reads) {
        done(std::unexpected(QStringLiteral("no billing reads")));
        return;
      }
      try {
        done(reads->read(lessonIds, studentId));
      } catch (const std::exception& error) {
        done(std::unexpected(QString::fromUtf8(error.what())));
      }
    });
  };
}

LessonPaymentStates::LessonPaymentStates(Reader reader, FinanceRevisionService* financeChanges, Builder builder,
                                         QWidget* parent)
    : QWidget(parent), reader_(std::move(reader)), builder_(std::move(builder)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (financeChanges) {
    // A payment changes a lesson's state without changing the lessons.
    financeSubscription_ = financeChanges->listen([this](const FinanceChange& change) {
      // lastKey_ is empty only until setInputs() has run: even no student and no lessons give the
      // key "|".
      if (lastKey_.isEmpty()) return;
      if (change.studentId && *change.studentId != studentId_) return;
      load();
    });
  }
  redraw();
}

QString LessonPaymentStates::loadKey(const QString& studentId, const std::vector<Session>& lessons) {
  QStringList items;
  items.reserve(qsizetype(lessons.size()));
  for (const auto& lesson : lessons) items << lesson.id + u':' + lesson.status;
  return studentId + u'|' + items.join(u',');
}

void LessonPaymentStates::setInputs(const QString& studentId, const std::vector<Session>& lessons) {
  const QString key = loadKey(studentId, lessons);
  if (key == lastKey_) return;
  lastKey_ = key;
  studentId_ = studentId;
  billedLessonIds_.clear();
  // A lesson without a billing type is kept; only monthly ones are left out of the read.
  for (const auto& lesson : lessons)
    if (lesson.billingType.value_or(QString()) != u"monthly") billedLessonIds_ << lesson.id;
  load();
}

void LessonPaymentStates::load() {
  // Raised before the empty check, so a read still under way cannot bring old states back after
  // they are cleared below. If read 4 is pending, this call makes the generation 5 and the result
  // of 4 is dropped.
  const quint64 generation = ++generation_;
  if (billedLessonIds_.isEmpty()) {
    if (!states_.isEmpty()) {
      states_.clear();
      redraw();
    }
    return;
  }
  ++readCount_;
  QPointer<LessonPaymentStates> self(this);
  reader_(billedLessonIds_, studentId_, [self, generation](Result result) {
    if (!self || self->generation_ != generation) return;  // gone, or overtaken
    if (!result) return;  // a failed read keeps the states on show
    self->states_ = std::move(*result);
    self->redraw();
  });
}

void LessonPaymentStates::redraw() {
  if (!builder_) return;
  QWidget* next = builder_(this, states_);
  // The old content is removed after its successor is built, and deleted later because a redraw
  // may start from one of its own events.
  if (content_) {
    layout()->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = next;
  if (next) layout()->addWidget(next);
}

}  // namespace quorvi
