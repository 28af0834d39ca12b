#pragma once
// What every fuzz target shares: a Qt application to read in, a temporary
// folder of its own, and a check that fails loudly when a reader's promise
// is broken (libFuzzer and the replay both treat an abort as a finding).
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

namespace quorvi::fuzz {

/// Gives the process a machine of its own, as every test process has, once:
/// its temporary files (TMPDIR), home and runtime folder in a temporary
/// folder removed at exit, and no session bus. The replay calls it first.
void useOwnMachine();

/// Starts a QGuiApplication on the offscreen platform once per process, on
/// a machine of its own (useOwnMachine).
void ensureApplication();

/// A folder under the system's temporary folder, made once per process and
/// removed at exit; targets write nothing outside it.
[[nodiscard]] QString scratchFolder();

/// The input as bytes / as UTF-8 text (invalid sequences replaced).
[[nodiscard]] QByteArray bytes(const uint8_t* data, size_t size);
[[nodiscard]] QString text(const uint8_t* data, size_t size);

/// Aborts with the message when the condition does not hold.
void require(bool condition, const char* promise);

}  // namespace quorvi::fuzz
