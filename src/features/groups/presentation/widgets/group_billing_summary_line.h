#pragma once

// Offered for reuse by other features.

#include <QLabel>
#include <QString>
#include <QStringView>

namespace quorvi {

/// One bold line with a group's price: per month, per lesson, or the
/// amount of a whole cycle.
class GroupBillingSummaryLine final : public QLabel {
  Q_OBJECT
public:
  GroupBillingSummaryLine(QString paymentType, qint64 price, QString currency, QWidget* parent = nullptr);

  void setValues(const QString& paymentType, qint64 price, const QString& currency);

  /// The line in a language: the formatted price, then " / month" for
  /// "monthly", nothing for "specific_sessions", " / session" otherwise.
  [[nodiscard]] static QString summary(QStringView languageCode, const QString& paymentType, qint64 price,
                                       const QString& currency);

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  QString paymentType_;
  qint64 price_;
  QString currency_;
};

}  // namespace quorvi
