#pragma once

#include "features/private_students/domain/private_lesson_payment_reads.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class LessonRow;

/// Announces `widget` as a heading to assistive tools.
void markAsAccessibleHeading(QWidget* widget);

/// The heading of one day of lessons: weekday and date, in the primary
/// colour on today. Announced as a heading.
class LessonDayHeader final : public QWidget {
  Q_OBJECT
public:
  LessonDayHeader(QDate day, bool today, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const;
  [[nodiscard]] bool isToday() const { return today_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QDate day_;
  bool today_;
};

/// A student's lessons sorted by time and grouped by local day, one rounded
/// card of rows per day under its heading. Tapping a row reports its lesson.
class LessonDayList final : public QWidget {
public:
  using OnOpen = std::function<void(const Session& lesson)>;
  using Clock = std::function<QDateTime()>;

  LessonDayList(QList<Session> lessons, OnOpen onOpen, PrivateLessonPaymentStateMap paymentStates,
                QHash<QString, QString> groupNames, bool newestFirst, Clock now = {}, QWidget* parent = nullptr);

  /// New lessons and payment states; the rows are made again.
  void setData(QList<Session> lessons, PrivateLessonPaymentStateMap paymentStates);

  /// The days shown, in order.
  [[nodiscard]] QList<QDate> days() const;
  [[nodiscard]] QList<LessonDayHeader*> headers() const;
  /// The rows in the order shown.
  [[nodiscard]] QList<LessonRow*> rows() const;
  /// The rows of the `index`th day.
  [[nodiscard]] QList<LessonRow*> rowsOfDay(int index) const;

  /// The lessons ordered and grouped as shown.
  [[nodiscard]] static QList<QList<Session>> groupByDay(QList<Session> lessons, bool newestFirst);

private:
  void rebuild();

  QList<Session> lessons_;
  OnOpen onOpen_;
  PrivateLessonPaymentStateMap paymentStates_;
  QHash<QString, QString> groupNames_;
  bool newestFirst_;
  Clock now_;
  QVBoxLayout* column_ = nullptr;
  QList<LessonDayHeader*> headers_;
  QList<QList<LessonRow*>> rows_;
};

}  // namespace quorvi
