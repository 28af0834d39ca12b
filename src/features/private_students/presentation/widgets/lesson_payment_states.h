#pragma once

#include "core/bloc/cubit.h"
#include "features/private_students/domain/private_lesson_payment_reads.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <expected>
#include <functional>
#include <memory>
#include <vector>

namespace quorvi {

class FinanceRevisionService;
struct Session;

using LessonPaymentStateMap = PrivateLessonPaymentStateMap;

/// Reads the payment states of the lessons on show and hands them to the
/// list it builds. It reads again only when the student, the lessons' ids,
/// their order or their statuses change, or when a finance change names the
/// student (or no student), so redrawing costs no database work.
class LessonPaymentStates final : public QWidget {
public:
  using Result = std::expected<LessonPaymentStateMap, QString>;
  using Done = std::function<void(Result)>;
  /// Starts one read; `done` runs later on the UI thread's event loop.
  using Reader = std::function<void(const QStringList& lessonIds, const QString& studentId, Done done)>;
  using Builder = std::function<QWidget*(QWidget* parent, const LessonPaymentStateMap& states)>;

  /// `reads` run after the current event, on the UI thread's event loop.
  [[nodiscard]] static Reader eventLoopReader(std::shared_ptr<PrivateLessonPaymentReads> reads);

  LessonPaymentStates(Reader reader, FinanceRevisionService* financeChanges, Builder builder,
                      QWidget* parent = nullptr);

  /// New inputs; loads when they matter.
  void setInputs(const QString& studentId, const std::vector<Session>& lessons);

  [[nodiscard]] const LessonPaymentStateMap& states() const { return states_; }
  /// "<student>|<id>:<status>,..." over the lessons in list order.
  [[nodiscard]] static QString loadKey(const QString& studentId, const std::vector<Session>& lessons);
  /// The reads started so far.
  [[nodiscard]] int readCount() const { return readCount_; }

private:
  void load();
  void redraw();

  Reader reader_;
  Builder builder_;
  Subscription financeSubscription_;
  QString studentId_;
  QStringList billedLessonIds_;
  LessonPaymentStateMap states_;
  QString lastKey_;
  // Each read carries its generation; only the latest may apply.
  quint64 generation_ = 0;
  int readCount_ = 0;
  QPointer<QWidget> content_;
};

}  // namespace quorvi
