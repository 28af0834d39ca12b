#include "features/private_students/presentation/widgets/lessons/private_month_lessons.h"

#include <QPointer>

#include <utility>

namespace quorvi {

PrivateMonthLessons::PrivateMonthLessons(Inputs inputs, StudentLessonsRead read, std::function<QDateTime()> now,
                                         Builder builder, ErrorBuilder errorBuilder, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      read_(std::move(read)),
      now_(std::move(now)),
      builder_(std::move(builder)),
      errorBuilder_(std::move(errorBuilder)) {
  if (!now_) now_ = [] { return QDateTime::currentDateTime(); };
  fetchIfNeeded();
}

bool PrivateMonthLessons::sameList(const QList<Session>& a, const QList<Session>& b) {
  // Copies of one list share its data; a reloaded list has data of its own.
  if (a.isEmpty() && b.isEmpty()) return true;
  return a.size() == b.size() && a.constData() == b.constData();
}

QDate PrivateMonthLessons::monthValue() const { return monthOf(inputs_.month); }

bool PrivateMonthLessons::inWindow(QDate month) const {
  // The bounds the host's list was loaded for: a page left open into a new
  // month still holds the old window, whatever the clock says now.
  const LessonWindow window =
      inputs_.window && inputs_.window->start.isValid() && inputs_.window->end.isValid()
          ? *inputs_.window
          : PrivateStudentLessonPeriod::workspaceWindow(now_());
  const QDate m = monthOf(month);
  return m.startOfDay() >= window.start && m.addMonths(1).startOfDay() <= window.end;
}

bool PrivateMonthLessons::isCached(QDate month) const { return cache_.contains(monthOf(month)); }

bool PrivateMonthLessons::hasFailed(QDate month) const { return failed_.contains(monthOf(month)); }

void PrivateMonthLessons::setInputs(Inputs inputs) {
  if (!sameList(inputs.lessons, inputs_.lessons)) cache_.clear();
  inputs_ = std::move(inputs);
  fetchIfNeeded();
  build();
}

void PrivateMonthLessons::retry() {
  failed_.remove(monthValue());
  fetchIfNeeded();
  build();
}

void PrivateMonthLessons::build() {
  const QDate m = monthValue();
  if (failed_.contains(m)) {
    if (errorBuilder_) {
      QPointer<PrivateMonthLessons> self(this);
      errorBuilder_([self] {
        if (self) self->retry();
      });
    } else if (builder_) {
      builder_(QList<Session>());
    }
    return;
  }
  if (!builder_) return;
  if (inWindow(m)) {
    QList<Session> month;
    // Read through a const view: a non-const loop would detach the shared list.
    for (const Session& lesson : std::as_const(inputs_.lessons))
      if (PrivateStudentLessonPeriod::inMonth(lesson, m)) month << lesson;
    builder_(month);
    return;
  }
  const auto cached = cache_.constFind(m);
  builder_(cached == cache_.cend() ? std::nullopt : std::optional<QList<Session>>(*cached));
}

void PrivateMonthLessons::fetchIfNeeded() {
  const QDate m = monthValue();
  if (!m.isValid() || inWindow(m) || cache_.contains(m) || failed_.contains(m) || running_ == m) return;
  if (!read_) {
    failed_.insert(m);
    return;
  }
  running_ = m;
  ++readCount_;
  GetStudentSessionsParams params;
  params.studentId = inputs_.studentId;
  params.includeIndividualSessions = inputs_.includeIndividualSessions;
  params.includeGroupSessions = inputs_.includeGroupSessions;
  params.from = m.startOfDay();
  params.to = m.addMonths(1).startOfDay();
  QPointer<PrivateMonthLessons> self(this);
  read_(params, [self, m](Result<std::vector<Session>> result) {
    if (!self) return;  // the loader went: the answer is dropped
    self->running_.reset();
    if (result) {
      self->cache_.insert(m, QList<Session>(result->begin(), result->end()));
    } else {
      self->failed_.insert(m);
    }
    // Only the month on show changes what is drawn.
    if (self->monthValue() == m) self->build();
  });
}

}  // namespace quorvi
