#pragma once

#include <QJsonValue>
#include <QString>

#include <stdexcept>

namespace quorvi {

/// A backend function answered with a failure status; `body` is its decoded
/// JSON body (null when it was not JSON). Transport failures are other
/// exceptions.
class BackendFunctionException : public std::runtime_error {
public:
  BackendFunctionException(int status, QJsonValue body)
      : std::runtime_error("backend function failed with status " + std::to_string(status)),
        status_(status),
        body_(std::move(body)) {}
  [[nodiscard]] int status() const { return status_; }
  [[nodiscard]] const QJsonValue& body() const { return body_; }

private:
  int status_;
  QJsonValue body_;
};

}  // namespace quorvi
