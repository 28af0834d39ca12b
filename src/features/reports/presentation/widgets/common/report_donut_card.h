#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QChartView;

namespace quorvi {

class StyledText;

/// One share of a donut, in legend order.
struct ReportDonutSlice {
  QString label;
  double value = 0;
  QColor color;
};

/// What a donut shows, computed from its inputs alone.
struct ReportDonutModel {
  struct LegendLine {
    QString label;
    QColor color;
    /// The slice's share of the sum in whole percent, digits of the language.
    QString share;
    bool operator==(const LegendLine&) const = default;
  };

  /// The slices add up to 0 or less.
  bool empty = true;
  double sum = 0;
  /// Indices of the slices drawn as ring sections (those above 0).
  QList<int> sections;
  /// One line per slice, zeros included.
  QList<LegendLine> legend;
  /// The amount in the hole (the given total, not the slices' sum).
  QString centreAmount;

  [[nodiscard]] static ReportDonutModel of(const QList<ReportDonutSlice>& slices, qint64 total,
                                           const QString& languageCode);
};

/// Shares of a whole: a ring with the total and its currency in the middle
/// and a legend of shares in percent beside it. It draws no card around
/// itself.
class ReportDonutCard final : public QWidget {
  Q_OBJECT
public:
  ReportDonutCard(QList<ReportDonutSlice> slices, qint64 total, QString currency, QString emptyText,
                  QWidget* parent = nullptr);

  [[nodiscard]] const ReportDonutModel& model() const { return model_; }
  /// Null while the empty state is shown.
  [[nodiscard]] QChartView* chartView() const { return view_; }
  /// Null while the empty state is shown.
  [[nodiscard]] StyledText* centreAmountText() const { return amount_; }
  [[nodiscard]] StyledText* currencyText() const { return currency_; }

  static constexpr int kRing = 108;
  static constexpr int kThickness = 20;

private:
  void restyle();

  QList<ReportDonutSlice> slices_;
  ReportDonutModel model_;
  QChartView* view_ = nullptr;
  StyledText* amount_ = nullptr;
  StyledText* currency_ = nullptr;
};

}  // namespace quorvi
