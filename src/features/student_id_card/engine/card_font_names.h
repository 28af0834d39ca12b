#pragma once

#include <QByteArray>
#include <QString>

namespace quorvi {

/// The family the card faces of Alexandria are registered under.
inline constexpr const char* kCardAlexandriaFamily = "QuorviCardAlexandria";

/// A copy of the TrueType font `bytes` whose name table names it `family`
/// with a style for `weight`; empty when the bytes are not a TrueType font.
[[nodiscard]] QByteArray renamedCardFont(const QByteArray& bytes, const QString& family, int weight);

}  // namespace quorvi
