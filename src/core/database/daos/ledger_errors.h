#pragma once

#include "core/error/exceptions.h"

#include <QString>

#include <stdexcept>

namespace quorvi {

/// A ledger write refused a bad argument before touching the database.
class LedgerFormatError : public std::invalid_argument {
public:
  explicit LedgerFormatError(const QString& message) : std::invalid_argument(message.toStdString()) {}
};

/// A ledger rule failed against the stored rows; the write's transaction
/// rolled back.
class LedgerStateError : public std::logic_error {
public:
  explicit LedgerStateError(const QString& message) : std::logic_error(message.toStdString()) {}
};

/// A recorded payment exists under the operation id but differs from the
/// repeated request.
class GenericPaymentIdempotencyConflict : public IdempotencyConflictException {
public:
  GenericPaymentIdempotencyConflict() = default;
};

}  // namespace quorvi
