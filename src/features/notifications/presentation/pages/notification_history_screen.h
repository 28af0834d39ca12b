#pragma once

#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/notifications/presentation/bloc/notification_history_cubit.h"

#include "features/notifications/presentation/pages/notification_page_parts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class SwipeActionPane;

/// The brand glyph of a history row's category.
[[nodiscard]] QuorviGlyph notificationGlyphFor(const QString& notificationKey);

/// One delivered notification: the category glyph, the title with its
/// "Sent" pill, the body and the delivery time.
class NotificationListItem final : public QWidget {
  Q_OBJECT
public:
  explicit NotificationListItem(const NotificationHistoryData& row, QWidget* parent = nullptr);
  [[nodiscard]] qint64 rowId() const { return id_; }

private:
  qint64 id_;
};

/// The delivered notifications, each removable by a swipe; the empty view
/// without rows.
class NotificationHistoryList final : public QWidget {
  Q_OBJECT
public:
  /// Rows made in one turn of the event loop: a long history shows its
  /// first rows at once and the rest follow, in order, without one long
  /// pause of the window.
  static constexpr int kRowsPerTurn = 10;

  NotificationHistoryList(const std::vector<NotificationHistoryData>& rows, std::function<void(qint64)> onDelete,
                          QWidget* parent = nullptr);
  /// The swipe panes made so far, in the shown order (object names "history_<id>").
  [[nodiscard]] std::vector<SwipeActionPane*> entries() const;
  /// Whether rows are still waiting for a later turn.
  [[nodiscard]] bool isBuilding() const { return next_ < rows_.size(); }

private:
  void buildMore();

  std::vector<NotificationHistoryData> rows_;
  std::function<void(qint64)> onDelete_;
  QVBoxLayout* rowsColumn_ = nullptr;
  QString deleteLabel_;
  std::size_t next_ = 0;
};

/// The body of the notification history page over its state holder.
class NotificationHistoryView final : public NotificationPageBase {
  Q_OBJECT
public:
  NotificationHistoryView(NotificationHistoryCubit& cubit, std::function<void()> onBack = {},
                          QWidget* parent = nullptr);

  /// The app bar's trash action: clears the history at once.
  void clearAll();

private:
  void rebuild() override;

  NotificationHistoryCubit& cubit_;
  std::function<void()> onBack_;
  QVBoxLayout* column_ = nullptr;
};

/// The page of "/notifications": owns a new state holder per visit and
/// closes it when the page goes.
class NotificationHistoryScreen final : public QWidget {
  Q_OBJECT
public:
  NotificationHistoryScreen(std::unique_ptr<NotificationHistoryCubit> cubit, std::function<void()> onBack = {},
                            QWidget* parent = nullptr);
  ~NotificationHistoryScreen() override;

  [[nodiscard]] NotificationHistoryView* view() const { return view_; }
  [[nodiscard]] NotificationHistoryCubit& cubit() const { return *cubit_; }

private:
  std::unique_ptr<NotificationHistoryCubit> cubit_;
  NotificationHistoryView* view_ = nullptr;
};

}  // namespace quorvi
