#pragma once

// The code generator cannot read the domain's concepts; it needs only the
// page's own declaration, which the guide recognises by its class name.
#ifndef Q_MOC_RUN
#include "features/performance/domain/performance_dashboard.h"
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"
#endif

#include <QAbstractListModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QListView;

namespace quorvi {

class PerformanceFormat;
class PerformanceSectionHeader;

/// What a student row shows, worked out once from its item.
struct PerformanceStudentRowData {
  struct Line {
    QString text;
    /// A "from → to" line: `text` is the label (maybe empty).
    std::optional<std::pair<QString, QString>> transition;
  };
  QString studentId;
  QString name;
  QString avatarLetter;
  PerformanceStudentRowMode mode = PerformanceStudentRowMode::score;
  std::optional<int> rank;
  QString rankText;
  std::vector<Line> lines;
  /// The end column: the score (or "—") and, under it, "Not enough data".
  QString endScore;
  QString endNote;
  /// The change chip of the end, when any.
  std::optional<double> change;
  QString spoken;

  [[nodiscard]] static PerformanceStudentRowData of(const StudentPeriodPerformance& student,
                                                    PerformanceStudentRowMode mode,
                                                    const std::vector<AttentionReason>& reasons,
                                                    std::optional<int> rank, const PerformanceFormat& format);
  [[nodiscard]] int height() const;
};

/// Paints student rows; shared by the row widget and the list page's delegate.
class PerformanceStudentRowPainter final {
public:
  static void paint(QPainter& painter, const QRect& rect, const PerformanceStudentRowData& row,
                    Qt::LayoutDirection direction, bool hovered);
};

/// One tappable student row in one of the three forms.
class PerformanceStudentRow final : public QWidget {
public:
  PerformanceStudentRow(const StudentPeriodPerformance& student, PerformanceStudentRowMode mode,
                        std::vector<AttentionReason> reasons, std::optional<int> rank,
                        std::function<void()> onTap, QWidget* parent = nullptr);
  [[nodiscard]] const PerformanceStudentRowData& data() const { return data_; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  PerformanceStudentRowData data_;
  std::function<void()> onTap_;
  bool hovered_ = false;
};

/// A plain card holding rows one under the other with thin dividers.
class PerformanceListCard final : public QWidget {
public:
  explicit PerformanceListCard(std::vector<QWidget*> children, QWidget* parent = nullptr);
  [[nodiscard]] const std::vector<QWidget*>& rows() const { return rows_; }

private:
  std::vector<QWidget*> rows_;
};

/// What a short list shows: its count, its first rows, and every row for
/// "See all", built only when asked for.
struct PerformanceStudentListSource {
  int count = 0;
  std::vector<PerformanceStudentListItem> first;
  std::function<std::vector<PerformanceStudentListItem>()> all;
};

/// A short student list of the report: a header with the count and, past
/// the limit, "See all (n)"; the first rows; or an empty note.
class PerformanceStudentListSection : public QWidget {
public:
  PerformanceStudentListSection(QString title, QString emptyText, std::vector<PerformanceStudentListItem> items,
                                int limit, PerformanceNavigatorPtr navigator, QWidget* parent = nullptr);
  /// `source.first` holds at least the first `limit` rows (or all of them).
  PerformanceStudentListSection(QString title, QString emptyText, PerformanceStudentListSource source, int limit,
                                PerformanceNavigatorPtr navigator, QWidget* parent = nullptr);
  [[nodiscard]] PerformanceSectionHeader* header() const { return header_; }
  /// The rows shown (none in the empty case).
  [[nodiscard]] std::vector<PerformanceStudentRow*> rows() const { return rows_; }
  [[nodiscard]] const QString& emptyText() const { return emptyText_; }
  [[nodiscard]] bool isEmptyCase() const { return rows_.empty(); }

private:
  PerformanceSectionHeader* header_;
  std::vector<PerformanceStudentRow*> rows_;
  QString emptyText_;
};

class PerformanceMostImprovedSection final : public PerformanceStudentListSection {
public:
  /// Keeps a copy of the dashboard for "See all".
  PerformanceMostImprovedSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                                 QWidget* parent = nullptr);
  /// Copies only the rows shown; "See all" builds its list from the shared dashboard.
  PerformanceMostImprovedSection(const std::shared_ptr<const PerformanceDashboard>& dashboard, PerformanceNavigatorPtr navigator,
                                 QWidget* parent = nullptr);
};

class PerformanceDeclineSection final : public PerformanceStudentListSection {
public:
  /// Keeps a copy of the dashboard for "See all".
  PerformanceDeclineSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                            QWidget* parent = nullptr);
  /// Copies only the rows shown; "See all" builds its list from the shared dashboard.
  PerformanceDeclineSection(const std::shared_ptr<const PerformanceDashboard>& dashboard, PerformanceNavigatorPtr navigator,
                            QWidget* parent = nullptr);
};

class PerformanceAttentionSection final : public PerformanceStudentListSection {
public:
  /// Keeps a copy of the dashboard for "See all".
  PerformanceAttentionSection(const PerformanceDashboard& dashboard, PerformanceNavigatorPtr navigator,
                              QWidget* parent = nullptr);
  /// Copies only the rows shown; "See all" builds its list from the shared dashboard.
  PerformanceAttentionSection(const std::shared_ptr<const PerformanceDashboard>& dashboard, PerformanceNavigatorPtr navigator,
                              QWidget* parent = nullptr);
};

/// The rows of the full list page, then the footnote.
class PerformanceStudentListModel final : public QAbstractListModel {
public:
  enum Role { rowDataRole = Qt::UserRole + 1, footnoteRole };
  PerformanceStudentListModel(std::vector<PerformanceStudentRowData> rows, std::optional<QString> footnote,
                              QObject* parent = nullptr);
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] const PerformanceStudentRowData* rowAt(int row) const;
  [[nodiscard]] const std::optional<QString>& footnote() const { return footnote_; }

private:
  std::vector<PerformanceStudentRowData> rows_;
  std::optional<QString> footnote_;
};

class PerformanceStudentRowDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// The full-screen student list of the report, closed by its back action.
/// It shows what it was given and never reloads.
class PerformanceStudentListPage final : public QWidget {
  Q_OBJECT
public:
  PerformanceStudentListPage(PerformanceStudentListArgs args, PerformanceNavigatorPtr navigator,
                             std::function<void()> onBack, QWidget* parent = nullptr);
  [[nodiscard]] const PerformanceStudentListModel& model() const { return *model_; }
  [[nodiscard]] QListView* view() const { return view_; }
  [[nodiscard]] const QString& title() const { return title_; }
  /// Opens the student of model row `row` (as a tap would).
  void activateRow(int row);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString title_;
  PerformanceStudentListModel* model_;
  QListView* view_;
  PerformanceNavigatorPtr navigator_;
  std::function<void()> onBack_;
};

}  // namespace quorvi
