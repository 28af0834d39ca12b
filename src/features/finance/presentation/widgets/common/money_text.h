#pragma once

// Offered for reuse by other features.


#include "core/theme/app_text_style.h"

#include <QLabel>
#include <QString>

#include <optional>

namespace quorvi {

/// One whole amount with its currency label ("12,500 EGP", "١٢,٥٠٠ ج.م") in
/// the language of the widget; a single text in the caller's style.
class MoneyText : public QLabel {
  Q_OBJECT
public:
  MoneyText(qint64 amount, const QString& currency, QWidget* parent = nullptr);
  MoneyText(qint64 amount, const QString& currency, const AppTextStyle& style, QWidget* parent = nullptr);

  void setAmount(qint64 amount, const QString& currency);
  [[nodiscard]] qint64 amount() const { return amount_; }
  [[nodiscard]] const QString& currency() const { return currency_; }

  /// The text for `languageCode` ("ar" or "en").
  [[nodiscard]] static QString textFor(qint64 amount, const QString& currency, QStringView languageCode);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  qint64 amount_ = 0;
  QString currency_;
  std::optional<AppTextStyle> style_;
};

}  // namespace quorvi
