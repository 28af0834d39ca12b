#pragma once

#include <exception>

namespace quorvi {

/// A failed workspace backend call, by kind. The kinds carry no message or
/// data; what() names the kind for logs.
class WorkspaceException : public std::exception {
public:
  [[nodiscard]] const char* what() const noexcept override { return "WorkspaceException"; }
};

class WorkspaceTimeoutException final : public WorkspaceException {
public:
  [[nodiscard]] const char* what() const noexcept override { return "WorkspaceTimeoutException"; }
};

class WorkspaceNetworkException final : public WorkspaceException {
public:
  [[nodiscard]] const char* what() const noexcept override { return "WorkspaceNetworkException"; }
};

class WorkspaceAuthException final : public WorkspaceException {
public:
  [[nodiscard]] const char* what() const noexcept override { return "WorkspaceAuthException"; }
};

class WorkspaceBackendException final : public WorkspaceException {
public:
  [[nodiscard]] const char* what() const noexcept override { return "WorkspaceBackendException"; }
};

}  // namespace quorvi
