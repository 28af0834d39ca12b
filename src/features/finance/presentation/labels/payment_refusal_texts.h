#pragma once

// Offered for reuse by other features.

#include "core/error/failures.h"

#include <QString>

#include <optional>

namespace quorvi {

class AppLocalizations;

/// What a sheet was writing when the ledger refused: the advice for a
/// missing permission names the permission the write needs, and a few
/// refusals have another way out on the cycle and edit sheets.
enum class PaymentWrite {
  record,  ///< the record, quick and full payment sheets
  credit,  ///< settling, refunding or correcting credit
  cycle,   ///< paying one session cycle (its quote included)
  edit,    ///< editing a recorded payment
};

/// Why the ledger refused a payment or credit write and what to do instead,
/// in the language of `l10n`. None for a failure that is no refusal (a
/// database or other technical error): the sheet says the change could not
/// be saved.
[[nodiscard]] std::optional<QString> paymentRefusalText(const Failure& failure, PaymentWrite write,
                                                        const AppLocalizations& l10n);

/// One log line with the failure's detail ("[PaymentWrite] refused
/// write=record code=noPayableObligation kind=ValidationFailure message=..."):
/// what the sentence shown to the teacher leaves out.
void logPaymentWriteFailure(const Failure& failure, PaymentWrite write);

/// An undo of a payment's deletion that failed: logs the failure's detail
/// and answers why the ledger refused, in the language of `l10n`; none for
/// a failure that is no refusal.
[[nodiscard]] std::optional<QString> paymentRestoreRefusalText(const Failure& failure, const AppLocalizations& l10n);

}  // namespace quorvi
