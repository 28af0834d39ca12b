#pragma once

#include "core/error/result.h"
#include "features/finance/presentation/bloc/credit_audit_data.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class FinanceFullPage;

/// A read-only review of every student's credit per currency, largest
/// first: the totals behind it, the payments still holding it and where it
/// seems to come from. Reads once when it opens.
class CreditAuditScreen final : public QWidget {
  Q_OBJECT
public:
  using Loader = std::function<Result<CreditAuditData>()>;

  /// `loader` empty: the account's finance reads and students.
  explicit CreditAuditScreen(Loader loader = {}, QWidget* parent = nullptr);

  /// Pushes the screen as a full page titled "Credit audit".
  static FinanceFullPage* push(QWidget* context, Loader loader = {});

  /// The account scope's read.
  [[nodiscard]] static Loader containerLoader();

  [[nodiscard]] static QString classificationLabel(CreditClassification value, bool english);
  [[nodiscard]] static QString title(bool english);

  /// "loading", "error", "empty" or "list".
  [[nodiscard]] QString mode() const { return mode_; }
  /// The cards shown, in order.
  [[nodiscard]] QList<QWidget*> cards() const;

private:
  void start();
  void showData(const Result<CreditAuditData>& data);

  Loader loader_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
