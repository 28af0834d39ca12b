#pragma once

#include <QString>

#include <exception>

namespace quorvi {

/// A parent-portal upload that could not be done. what() names the type
/// only: the message is meant for logs and for callers that show it on
/// purpose, not for a generic error text.
class PortalSyncException final : public std::exception {
public:
  explicit PortalSyncException(QString message) : message_(std::move(message)) {}

  [[nodiscard]] const QString& message() const noexcept { return message_; }
  [[nodiscard]] const char* what() const noexcept override { return "PortalSyncException"; }

private:
  QString message_;
};

}  // namespace quorvi
