/*
 * Converts one stored SQL value between the variant's kinds. Each reader visits the variant and
 * has a branch for integer, real, text and blob, while NULL falls to the last branch and gives 0,
 * 0.0 or null text. Nothing here throws or changes the value.
 */
#include "core/database/sql_value.h"

namespace quorvi {

SqlValue::SqlValue(const QDateTime& v) {
  if (v.isValid()) v_ = toUnixSeconds(v);
}

// Text and blobs are trimmed first, so " 12 " gives 12. Text that is not a number gives 0, just as
// NULL does, so ask isNull() to tell them apart.
qint64 SqlValue::toInt64() const {
  return std::visit(
      [](const auto& x) -> qint64 {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, qint64>) return x;
        else if constexpr (std::is_same_v<X, double>) return static_cast<qint64>(x);
        else if constexpr (std::is_same_v<X, QString>) return x.trimmed().toLongLong();
        else if constexpr (std::is_same_v<X, QByteArray>) return x.trimmed().toLongLong();
        else return 0;
      },
      v_);
}

double SqlValue::toDouble() const {
  return std::visit(
      [](const auto& x) -> double {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, qint64>) return static_cast<double>(x);
        else if constexpr (std::is_same_v<X, double>) return x;
        else if constexpr (std::is_same_v<X, QString>) return x.trimmed().toDouble();
        else if constexpr (std::is_same_v<X, QByteArray>) return x.trimmed().toDouble();
        else return 0.0;
      },
      v_);
}

QString SqlValue::toText() const {
  return std::visit(
      [](const auto& x) -> QString {
        using X = std::decay_t<decltype(x)>;
        // Seventeen significant digits let a double be parsed back unchanged: 0.1 becomes
        // "0.10000000000000001".
        if constexpr (std::is_same_v<X, qint64>) return QString::number(x);
        else if constexpr (std::is_same_v<X, double>) return QString::number(x, 'g', 17);
        else if constexpr (std::is_same_v<X, QString>) return x;
        else if constexpr (std::is_same_v<X, QByteArray>) return QString::fromUtf8(x);
        else return QString();
      },
      v_);
}

QByteArray SqlValue::toBlob() const {
  if (const auto* b = std::get_if<QByteArray>(&v_)) return *b;
  if (const auto* s = std::get_if<QString>(&v_)) return s->toUtf8();
  if (isNull()) return {};
  // Only numbers get here, written as their digits: 42 becomes the two bytes "42".
  return toText().toUtf8();
}

}  // namespace quorvi
