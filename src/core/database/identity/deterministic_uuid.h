#pragma once

#include <QString>

namespace quorvi {

/// UUID version 5 (RFC 4122, SHA-1) in the URL namespace
/// 6ba7b811-9dad-11d1-80b4-00c04fd430c8 over the UTF-8 bytes of `name`, in
/// canonical form: 36 lower-case characters, 8-4-4-4-12.
[[nodiscard]] QString uuidV5InUrlNamespace(const QString& name);

/// A new random UUID version 4 in canonical form.
[[nodiscard]] QString newUuidV4();

}  // namespace quorvi
