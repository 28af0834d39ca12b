#pragma once

#include "core/bloc/cubit.h"
#include "core/error/failures.h"
#include "features/finance/domain/entities/record_payment_request.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace quorvi {

class RecordAllocatedPayment;

struct RecordPaymentInitial {
  friend bool operator==(const RecordPaymentInitial&, const RecordPaymentInitial&) = default;
};
struct RecordPaymentSaving {
  friend bool operator==(const RecordPaymentSaving&, const RecordPaymentSaving&) = default;
};
struct RecordPaymentSuccess {
  QString paymentId;
  friend bool operator==(const RecordPaymentSuccess&, const RecordPaymentSuccess&) = default;
};
/// A currency pair the ledger has no rate for: the sheet asks the teacher.
struct MissingExchangeRate {
  QString from;
  QString to;
  friend bool operator==(const MissingExchangeRate&, const MissingExchangeRate&) = default;
};
struct RecordPaymentError {
  QString message;
  /// Set when the payment was refused only because no rate is known.
  std::optional<MissingExchangeRate> missingRate;
  /// The use case's failure, whose kind and refusal code say why.
  std::optional<Failure> failure;
  friend bool operator==(const RecordPaymentError&, const RecordPaymentError&) = default;
};

using RecordPaymentState =
    std::variant<RecordPaymentInitial, RecordPaymentSaving, RecordPaymentSuccess, RecordPaymentError>;

/// The state holder of one payment entry sheet: a new one per sheet, closed
/// with it. The request's operation id is the sheet's; a retry reuses it, so
/// the ledger records the payment once.
class RecordPaymentCubit final : public SafeEmitMixin<Cubit<RecordPaymentState>> {
public:
  /// Stores a rate the teacher typed; throws for a rate that is not above 0.
  using ManualRateSetter = std::function<void(const QString& from, const QString& to, double rate)>;

  RecordPaymentCubit(std::shared_ptr<RecordAllocatedPayment> recordPayment, ManualRateSetter setManualRate = {});
  ~RecordPaymentCubit() override;

  /// Saving, then Success (true) or Error (false).
  bool submit(const RecordPaymentRequest& request);

  /// Keeps the teacher's rate for the pair, so the next submit can record.
  /// False when the rate is not one `keepsRate` allows or cannot be kept.
  bool setManualRate(const QString& from, const QString& to, double rate);
  /// Whether a rate can be kept: a finite number above 0 and below the
  /// largest rate the ledger stores.
  [[nodiscard]] static bool keepsRate(double rate);

  /// The pair named by the ledger's "no exchange rate" refusal, if it is one.
  [[nodiscard]] static std::optional<MissingExchangeRate> missingRateOf(const QString& message);

private:
  std::shared_ptr<RecordAllocatedPayment> recordPayment_;
  ManualRateSetter setManualRate_;
};

}  // namespace quorvi
