#pragma once

#include <QHash>
#include <QString>

namespace quorvi {

/// The colours of the illustration scenes, by token name. Two fixed
/// instances exist, for the light and the dark theme.
class QuorviIllustrationPalette final {
public:
  [[nodiscard]] static const QuorviIllustrationPalette& light();
  [[nodiscard]] static const QuorviIllustrationPalette& dark();

  /// The token's value ("#RRGGBB", or a number for `shadeOp`); empty when the
  /// palette has no such token.
  [[nodiscard]] QString value(const QString& token) const { return values_.value(token); }
  [[nodiscard]] const QHash<QString, QString>& values() const { return values_; }

  /// The document with every "{{token}}" replaced by its value; a token the
  /// palette lacks becomes "#FF00FF".
  [[nodiscard]] QString resolve(const QString& svg) const;

private:
  explicit QuorviIllustrationPalette(QHash<QString, QString> values) : values_(std::move(values)) {}
  QHash<QString, QString> values_;
};

}  // namespace quorvi
