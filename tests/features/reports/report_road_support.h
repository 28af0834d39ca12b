#pragma once

// The groups the reports roads read: students joined three months ago and
// completed lessons spread between the month's start and now, so they fall
// in the current month whatever day the road runs.
#include "core/database/database_connection.h"
#include "core/layout/sidebar_destination.h"
#include "local_app_road.h"

#include <QDateTime>
#include <QTest>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace quorvi::testing {

struct RoadGroup {
  QString id;
  QString name;
  QStringList students;
};

/// The attendance status and teacher rating of a group's student (by index)
/// in its lesson `lesson` (from 1).
using RoadMark = std::function<std::pair<QString, qint64>(const RoadGroup& group, int lesson, int student)>;

/// Students are named s1, s2, … across the groups in order; lessons
/// `<group>-L<k>`.
inline void seedRoadGroups(DatabaseConnection& db, const QString& teacher, const std::vector<RoadGroup>& groups,
                           int lessons, const RoadMark& mark) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime monthStart(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
  const QDateTime longAgo = monthStart.addMonths(-3);
  const qint64 span = monthStart.secsTo(now);
  int student = 0;
  for (const RoadGroup& g : groups) {
    db.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) VALUES (?, ?, ?, ?, ?)",
               {g.id, teacher, g.name, longAgo, longAgo});
    QStringList ids;
    for (const QString& name : g.students) {
      const QString id = QStringLiteral("s") + QString::number(++student);
      ids << id;
      db.execute("INSERT INTO students (id, teacher_id, name, group_id, status, enrollment_type, created_at) "
                 "VALUES (?, ?, ?, ?, 'active', 'group', ?)",
                 {id, teacher, name, g.id, longAgo});
      db.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES (?, ?, ?)", {g.id, id, longAgo});
    }
    for (int k = 1; k <= lessons; ++k) {
      const QString lesson = g.id + QStringLiteral("-L") + QString::number(k);
      const QDateTime when = monthStart.addSecs(span * k / (lessons + 1));
      db.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, ?, ?, ?, 'completed')",
                 {lesson, teacher, g.id, when});
      for (int i = 0; i < ids.size(); ++i) {
        const QString row = lesson + u'/' + ids[i];
        const auto [status, score] = mark(g, k, i);
        db.execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES (?, ?, ?)", {row, lesson, ids[i]});
        db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, performance_score) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {row, lesson, ids[i], status, score});
      }
    }
  }
}

/// Clicks the shown sidebar entry `label`; false when none shows.
inline bool clickSidebarEntry(QWidget* window, const QString& label) {
  SidebarDestination* entry = nullptr;
  const bool found = waitUntilRoad([&] {
    for (auto* d : window->findChildren<SidebarDestination*>())
      if (d->isVisible() && d->label() == label) entry = d;
    return entry != nullptr;
  });
  if (found) QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  return found;
}

// Most report widgets carry no meta-object of their own, so findChild
// cannot tell them apart.
template <class T>
T* shownIn(QWidget* root) {
  if (auto* t = dynamic_cast<T*>(root); t && t->isVisible()) return t;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

inline QWidget* shownWithAccessibleNameStarting(QWidget* root, const QString& start) {
  for (QWidget* w : root->findChildren<QWidget*>())
    if (w->isVisible() && w->accessibleName().startsWith(start)) return w;
  return nullptr;
}

inline void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace quorvi::testing
