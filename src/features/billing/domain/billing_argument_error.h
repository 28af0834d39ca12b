#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace quorvi {

/// A negative amount or count given to the due builders; they never clamp
/// one. `argumentName` names the offending input.
class BillingArgumentError : public std::invalid_argument {
public:
  BillingArgumentError(QString argumentName, const QString& message)
      : std::invalid_argument(message.toStdString()), argumentName_(std::move(argumentName)) {}
  [[nodiscard]] const QString& argumentName() const { return argumentName_; }

private:
  QString argumentName_;
};

}  // namespace quorvi
