#pragma once

#include "features/finance/presentation/bloc/exchange_rate_state.h"
#include "features/finance/presentation/bloc/finance_state.h"
#include "features/finance/presentation/bloc/income_figures.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace quorvi {

class ExchangeRateCubit;
class FinanceCubit;
class FinanceMonthPicker;

/// An income figure: the Arabic money form of CurrencyFormatter in Arabic,
/// "<amount> <code>" otherwise.
[[nodiscard]] QString incomeAmountText(const MoneyAmount& money, QStringView languageCode);
/// A currency as the income views name it: the code in English, the Arabic
/// label in Arabic.
[[nodiscard]] QString incomeCurrencyName(const QString& code, QStringView languageCode);

/// The income header: the month's collected total in the display currency,
/// the expected total under it, and the display-currency choice.
class IncomeDetailsHeader final : public QWidget {
  Q_OBJECT
public:
  IncomeDetailsHeader(const IncomeHeaderFigures& figures, const QString& displayCurrency,
                      std::function<void(const QString&)> onCurrency, QWidget* parent = nullptr);

  /// "EGP", "USD", "SAR", "EUR", "AED", "KWD", "GBP".
  [[nodiscard]] static const QStringList& currencies();
  [[nodiscard]] QComboBox* currencyBox() const { return currency_; }
  [[nodiscard]] QLabel* collectedLabel() const { return collected_; }
  [[nodiscard]] QLabel* expectedLabel() const { return expected_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QComboBox* currency_ = nullptr;
  QLabel* collected_ = nullptr;
  QLabel* expected_ = nullptr;
};

/// One currency's expected and collected with its students; each "≈" figure
/// is turned from the card's currency to the base and then to the display
/// currency, or stays in the card's currency without usable rates.
class IncomeCurrencyGroupCard final : public QWidget {
  Q_OBJECT
public:
  /// `rows` are those the group was made from.
  IncomeCurrencyGroupCard(const IncomeCurrencyGroup& group, const FinanceStudentRows& rows, const QString& baseCurrency,
                          const std::optional<QString>& displayCurrency, const ExchangeRateState& rates,
                          QWidget* parent = nullptr);

  /// collected ÷ expected, at most 1; 0 when expected is below 1.
  [[nodiscard]] static double progressOf(qint64 collected, qint64 expected);

protected:
  void paintEvent(QPaintEvent* event) override;
};

/// The month's income by currency, with the month stepper at the top. It
/// reads the finance overview and the display rates (read once per visit,
/// as soon as a month is loaded).
class IncomeDetailsScreen final : public QWidget {
  Q_OBJECT
public:
  IncomeDetailsScreen(FinanceCubit& finance, ExchangeRateCubit& rates, std::function<void()> onBack = {},
                      std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); },
                      QWidget* parent = nullptr);

  void setDisplayCurrency(const QString& code);
  [[nodiscard]] const std::optional<QString>& displayCurrency() const { return displayCurrency_; }

  /// "loading", "error", "empty" or "cards".
  [[nodiscard]] QString mode() const { return mode_; }
  [[nodiscard]] IncomeDetailsHeader* header() const { return header_; }
  [[nodiscard]] QList<IncomeCurrencyGroupCard*> cards() const;

  static constexpr const char16_t* kTitle = u"تفاصيل الدخل";

protected:
  void changeEvent(QEvent* event) override;

private:
  void onStates();
  void rebuild();

  FinanceCubit& finance_;
  ExchangeRateCubit& rates_;
  std::function<QDateTime()> clock_;
  std::optional<QString> displayCurrency_;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  // The overview the shown cards were built from: a change of the state
  // that leaves it alone (a reload starting, the history landing) keeps them.
  std::optional<FinanceLoaded> shownOverview_;
  IncomeDetailsHeader* header_ = nullptr;
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
