#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace quorvi {

/// One currency's figures of the dues summary card.
struct PaymentsDuesFigure {
  QString currency;
  qint64 required = 0;
  qint64 collected = 0;
  qint64 remaining = 0;
  friend bool operator==(const PaymentsDuesFigure&, const PaymentsDuesFigure&) = default;
};

/// The month summary card above the dues page tabs: the month bar with its
/// two arrows, the collected line with the progress ring, and the remaining,
/// required and expenses stats. Figures of several currencies are shown one
/// per currency, never summed under one label.
class PaymentsDuesSummaryHeader final : public QWidget {
  Q_OBJECT
public:
  struct Config {
    /// One entry per currency, in the order to show; empty reads as 0 in `fallbackCurrency`.
    std::vector<PaymentsDuesFigure> figures;
    QString fallbackCurrency = QStringLiteral("EGP");
    QDate month;
    qint64 expensesTotal = 0;
    QString expensesCurrency = QStringLiteral("EGP");
    bool loading = false;
    std::function<void()> onPreviousMonth;
    /// Absent: the next arrow is disabled.
    std::function<void()> onNextMonth;
    friend bool operator==(const Config& a, const Config& b) {
      return a.figures == b.figures && a.fallbackCurrency == b.fallbackCurrency && a.month == b.month &&
             a.expensesTotal == b.expensesTotal && a.expensesCurrency == b.expensesCurrency &&
             a.loading == b.loading && bool(a.onNextMonth) == bool(b.onNextMonth);
    }
  };

  explicit PaymentsDuesSummaryHeader(Config config, QWidget* parent = nullptr);
  ~PaymentsDuesSummaryHeader() override;

  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return config_; }

  /// collected ÷ required kept in 0…1 when required > 0, else 0 (one currency).
  [[nodiscard]] static double ratio(qint64 collected, qint64 required);
  /// round(100 × ratio), halves away from zero.
  [[nodiscard]] static int percent(double ratio);
  /// Whether the progress ring is shown: not loading, one currency, required > 0.
  [[nodiscard]] bool showsProgressRing() const;
  /// The ring's centre text (localised digits) and its spoken label.
  [[nodiscard]] QString ringText() const;
  [[nodiscard]] QString ringAccessibleText() const;
  /// The chevron each arrow draws, after mirroring: true when it points right.
  [[nodiscard]] bool previousPointsRight() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Parts;
  void rebuild();

  Config config_;
  Parts* parts_ = nullptr;
};

}  // namespace quorvi
