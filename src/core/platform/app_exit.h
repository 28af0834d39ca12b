#pragma once

namespace quorvi {

/// Ends the application with an exit code. Screens take it injected so tests
/// can record the ask instead of leaving the test program.
class AppExit {
public:
  virtual ~AppExit() = default;

  virtual void exit(int code) = 0;
};

/// Closes the account scope (so the database file is let go cleanly) and then
/// leaves the event loop with `code`; the runner returns it from main.
class ProcessAppExit final : public AppExit {
public:
  void exit(int code) override;
};

}  // namespace quorvi
