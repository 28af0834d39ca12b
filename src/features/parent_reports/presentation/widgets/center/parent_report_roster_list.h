#pragma once

// Offered for reuse by other features.

#include "core/widgets/navigation/status_tone.h"
#include "features/parent_reports/presentation/bloc/parent_report_group_batch_cubit.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QSortFilterProxyModel>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace quorvi {

/// What one roster row shows, in the current language.
struct ParentReportRosterRowText {
  /// Empty when the row has no figures yet.
  QString detail;
  bool phoneUsable = false;
  StatusTone tone = StatusTone::neutral;
};

/// The batch items, one row each, with the texts a row shows.
class ParentReportRosterModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role {
    StudentIdRole = Qt::UserRole + 1,
    DetailRole,
    DeliveredRole,
    PhoneUsableRole,
    BusyRole,
    ToneRole,
  };

  using QAbstractListModel::QAbstractListModel;

  /// Rows whose item did not change keep their row; a new roster of the same
  /// students only tells the views which rows changed.
  void setItems(const std::vector<ParentReportGroupBatchItem>& items);
  void setEnglish(bool english);
  void setBusy(const QSet<QString>& studentIds);

  [[nodiscard]] const std::vector<ParentReportGroupBatchItem>& items() const { return items_; }
  [[nodiscard]] const ParentReportGroupBatchItem* itemAt(int row) const;
  [[nodiscard]] bool isBusy(const QString& studentId) const { return busy_.contains(studentId); }
  [[nodiscard]] bool english() const { return english_; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  /// The texts and tone of a row.
  [[nodiscard]] static ParentReportRosterRowText rowText(const ParentReportGroupBatchItem& item, bool english);
  /// The figures line of an aggregate: lessons, attendance and recitation,
  /// or the incomplete-data text for a period without lessons.
  [[nodiscard]] static QString detailLine(const ParentReportPeriodAggregate& aggregate, bool english);

private:
  std::vector<ParentReportGroupBatchItem> items_;
  QSet<QString> busy_;
  bool english_ = false;
};

/// Keeps the rows whose name holds the trimmed, lower-cased search text.
class ParentReportRosterFilter final : public QSortFilterProxyModel {
  Q_OBJECT
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void setQuery(const QString& query);
  [[nodiscard]] const QString& query() const { return query_; }

protected:
  [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  QString query_;
};

/// The student rows of a roster, painted by a delegate so a long roster
/// costs no widgets. A row opens the student's preview on a tap (not while
/// busy), through its preview button and its Send button (only with a
/// usable parent phone); "Fix number" opens the student.
class ParentReportRosterList final : public QListView {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const QString& studentId)> preview;
    std::function<void(const QString& studentId)> fixNumber;
  };

  /// The parts of a row, in the row's own coordinates (mirrored for right
  /// to left).
  struct RowGeometry {
    QRect card;
    QRect avatar;
    QRect text;
    QRect previewButton;
    QRect sendButton;
    QRect spinner;
    QRect fixLink;
  };

  explicit ParentReportRosterList(Actions actions, QWidget* parent = nullptr);

  [[nodiscard]] ParentReportRosterModel* rosterModel() const { return model_; }
  [[nodiscard]] ParentReportRosterFilter* filterModel() const { return filter_; }

  /// The geometry of a shown row (proxy row), in viewport coordinates.
  [[nodiscard]] RowGeometry rowGeometry(int row) const;
  [[nodiscard]] static RowGeometry geometryFor(const QRect& itemRect, bool warningLine, bool hasDetail,
                                               Qt::LayoutDirection direction, bool english);
  /// Height of a row with or without the warning and figures lines.
  [[nodiscard]] static int rowHeight(bool warningLine, bool hasDetail);
  /// As tall as its shown rows: the roster scrolls them with its overview.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  /// The turn of the busy spinners, 0..1.
  [[nodiscard]] qreal spinnerPhase() const { return phase_; }

  static constexpr int kGap = 8;
  static constexpr int kPadding = 12;
  static constexpr int kRadius = 14;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void updateSpinner();

  Actions actions_;
  ParentReportRosterModel* model_;
  ParentReportRosterFilter* filter_;
  QVariantAnimation* spin_;
  qreal phase_ = 0;
};

}  // namespace quorvi
