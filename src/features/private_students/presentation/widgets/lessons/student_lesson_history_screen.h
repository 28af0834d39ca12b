#pragma once

#include "features/private_students/presentation/widgets/lesson_payment_states.h"
#include "features/private_students/presentation/widgets/lessons/private_month_lessons.h"
#include "features/students/domain/student.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class AppButton;
class FinanceRevisionService;
class LessonDayList;
class RangeNavigatorBar;
class StyledText;

/// Every lesson of one student for one calendar year, month by month with
/// the newest month first, each month with its summary and its lessons by
/// day. The user steps back through the years and forward up to this year.
class StudentLessonHistoryScreen final : public QWidget {
  Q_OBJECT
public:
  using OpenLesson = std::function<void(QWidget* context, const Session& lesson)>;

  struct Dependencies {
    StudentLessonsRead readLessons;
    LessonPaymentStates::Reader paymentReader;
    FinanceRevisionService* financeChanges = nullptr;
    std::function<QDateTime()> now;
    /// Pushes the built page as a full page; the default uses the app's router.
    std::function<void(std::function<QWidget*(QWidget* parent)> build)> pushPage;
    /// Closes the page; the default pops the app's router.
    std::function<void()> back;
    [[nodiscard]] static Dependencies fromContainer();
  };

  StudentLessonHistoryScreen(Student student, bool includeGroupLessons, QHash<QString, QString> groupNames,
                             OpenLesson onOpenLesson, Dependencies deps, QWidget* parent = nullptr);

  /// Pushes the screen as a full page; `closed` runs when the page goes.
  static void open(QWidget* context, const Student& student, bool includeGroupLessons,
                   const QHash<QString, QString>& groupNames, OpenLesson onOpenLesson,
                   Dependencies deps = Dependencies::fromContainer(), std::function<void()> closed = {});

  [[nodiscard]] int year() const { return year_; }
  [[nodiscard]] bool isLoaded(int year) const { return cache_.contains(year); }
  [[nodiscard]] bool hasFailed(int year) const { return failed_.contains(year); }
  /// Month sections are made a few per event-loop turn; true until all are.
  [[nodiscard]] bool isBuilding() const { return !pendingMonths_.isEmpty(); }

  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString yearText() const;
  /// "No lessons in <year>", or empty when the year has lessons or is not loaded.
  [[nodiscard]] QString emptyText() const;
  [[nodiscard]] RangeNavigatorBar* yearBar() const { return yearBar_; }
  /// Null unless the shown year failed.
  [[nodiscard]] AppButton* retryButton() const;
  /// The month headings and day lists built so far, newest month first.
  [[nodiscard]] QStringList monthHeadings() const;
  [[nodiscard]] QList<LessonDayList*> dayLists() const;
  [[nodiscard]] QList<LessonPaymentStates*> paymentStates() const;

  void changeYear(int delta);
  void load(int year, bool force = false);

  /// The distinct months of the lessons (first days), newest first.
  [[nodiscard]] static QList<QDate> monthsNewestFirst(const QList<Session>& lessons);
  /// The heading's count: "No lessons", "1 lesson", ... or the Arabic forms.
  [[nodiscard]] static QString lessonsCountText(int count, bool english);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildBody();
  void buildNextMonths(int count);
  void refreshBars();
  [[nodiscard]] int currentYear() const;

  Student student_;
  bool includeGroupLessons_;
  QHash<QString, QString> groupNames_;
  OpenLesson onOpenLesson_;
  Dependencies deps_;
  int year_ = 0;
  QHash<int, QList<Session>> cache_;
  QSet<int> failed_;
  StyledText* title_ = nullptr;
  RangeNavigatorBar* yearBar_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QPointer<AppButton> retry_;
  QPointer<StyledText> empty_;
  QList<QDate> pendingMonths_;
  QList<QPointer<StyledText>> headings_;
  QList<QPointer<LessonDayList>> dayLists_;
  QList<QPointer<LessonPaymentStates>> paymentStates_;
  quint64 buildGeneration_ = 0;
};

}  // namespace quorvi
