#pragma once

#include "features/finance/presentation/bloc/payment_history/student_payment_history_state.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QListView;

namespace quorvi {

class FilterChoiceChip;
class PaymentHistoryCard;
class StudentPaymentHistoryListModel;

/// The loaded payment history: the summary in the screen's currency, the
/// four filter chips and the payments grouped by month (or the empty view),
/// in one centred column at most 760 wide.
class PaymentHistoryContent final : public QWidget {
  Q_OBJECT
public:
  using SelectFilter = std::function<void(StudentPaymentHistoryFilter)>;

  PaymentHistoryContent(const QString& studentName, const QString& currency, QHash<QString, QString> groupNames,
                        const StudentPaymentHistoryLoaded& state, SelectFilter onSelect, QWidget* parent = nullptr);

  /// Follows a new loaded state (another filter, or a new read).
  void setState(const StudentPaymentHistoryLoaded& state);

  [[nodiscard]] StudentPaymentHistoryListModel* model() const { return model_; }
  [[nodiscard]] QListView* listView() const { return list_; }
  [[nodiscard]] const std::vector<FilterChoiceChip*>& chips() const { return chips_; }
  /// Null while some payment is visible.
  [[nodiscard]] QWidget* emptyState() const { return empty_; }

  static constexpr int kMaxWidth = 760;

  /// The chip's text.
  [[nodiscard]] static QString filterLabel(StudentPaymentHistoryFilter filter, bool english);

private:
  void fitList();

  QString currency_;
  QHash<QString, QString> groupNames_;
  QWidget* column_ = nullptr;
  QWidget* summary_ = nullptr;
  StudentPaymentHistoryListModel* model_ = nullptr;
  PaymentHistoryCard* card_ = nullptr;
  QListView* list_ = nullptr;
  QWidget* empty_ = nullptr;
  std::vector<FilterChoiceChip*> chips_;
  std::shared_ptr<const StudentPaymentHistorySnapshot> shown_;
};

}  // namespace quorvi
