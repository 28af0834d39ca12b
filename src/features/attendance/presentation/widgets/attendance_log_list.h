#pragma once

#include "features/attendance/presentation/widgets/attendance_log_rows.h"

#include <QAbstractListModel>
#include <QListView>

#include <memory>

namespace quorvi {

/// The rows of one log tab for the list view.
class AttendanceLogModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { KindRole = Qt::UserRole + 1 };

  explicit AttendanceLogModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  /// Shares the index (the state holder's, built off the UI thread).
  void setIndex(std::shared_ptr<const AttendanceLogIndex> index, const QString& query);
  void setQuery(const QString& query);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

  [[nodiscard]] const std::vector<AttendanceLogRow>& rows() const { return rows_; }
  [[nodiscard]] const AttendanceLogCounts& counts() const { return counts_; }
  [[nodiscard]] const AttendanceRecord& recordAt(const AttendanceLogRow& row) const {
    return index_->records()[size_t(row.record)];
  }

private:
  std::shared_ptr<const AttendanceLogIndex> index_ = std::make_shared<AttendanceLogIndex>();
  QString query_;
  std::vector<AttendanceLogRow> rows_;
  AttendanceLogCounts counts_{0, 0, 0, 0};
};

/// One log tab's list: the strip of status counts, day headers and record
/// cards, painted by a delegate so that long logs stay quick.
class AttendanceLogList final : public QListView {
  Q_OBJECT
public:
  explicit AttendanceLogList(QWidget* parent = nullptr);
  [[nodiscard]] AttendanceLogModel* logModel() const { return model_; }

private:
  AttendanceLogModel* model_;
};

}  // namespace quorvi
