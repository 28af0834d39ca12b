#pragma once

#include "features/sessions/domain/session.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace quorvi {

struct SessionData;

/// Where a lesson billed by session cycles stands: its position in its
/// cycle once attended, else how far the owner's open cycle has got.
struct CycleProgress {
  int count = 0;
  int total = 0;
  bool isAttended = false;
  friend bool operator==(const CycleProgress&, const CycleProgress&) = default;
};

/// The one-line cycle label under a lesson on the session card. It reads
/// the owner's lessons once when first shown and again only when the lesson
/// given changes in id, status or cycle size; until a read answers, the
/// previous text (or nothing) stays.
class BillingCycleProgressLabel final : public QWidget {
  Q_OBJECT
public:
  /// The owner's lessons (the group's, else the student's); may throw.
  using OwnerSessionsReader = std::function<std::vector<SessionData>(const Session& session)>;

  explicit BillingCycleProgressLabel(Session session, OwnerSessionsReader reader = {}, QWidget* parent = nullptr);

  /// The sessions data-access object's read of the owner's lessons.
  [[nodiscard]] static OwnerSessionsReader containerReader();

  /// The progress of `session` among the owner's lessons `ownerRows`.
  [[nodiscard]] static std::optional<CycleProgress> progressOf(const Session& session,
                                                               const std::vector<SessionData>& ownerRows);
  /// The label text for `progress`, plain decimal digits.
  [[nodiscard]] static QString textFor(const QWidget* context, const CycleProgress& progress);

  /// A new lesson value; reads again only when id, status or cycle size differ.
  void setSession(Session session);

  [[nodiscard]] const std::optional<CycleProgress>& progress() const { return progress_; }
  [[nodiscard]] QString text() const;
  /// How many reads this label has started.
  [[nodiscard]] int readCount() const { return reads_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void startRead();
  void showProgress();

  Session session_;
  OwnerSessionsReader reader_;
  std::optional<CycleProgress> progress_;
  int reads_ = 0;
  quint64 generation_ = 0;
  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
};

}  // namespace quorvi
