/*
 * Decides whether an error is SQLite's duplicate-key error, in whichever form it arrives. The
 * overloads unpack an exception, an exception pointer or a Failure's text into a code and a
 * message, and isUnique() judges the pair.
 */
#include "core/database/utils/unique_constraint.h"

#include "core/database/database_exceptions.h"
#include "core/error/failures.h"

#include <QRegularExpression>

#include <SQLiteCpp/Exception.h>

namespace quorvi {

namespace {

// Extended codes keep the base code 19 (constraint) in the low byte: 2067 is 8 * 256 + 19, and
// 1555 is 6 * 256 + 19.
constexpr int kUniqueCode = 2067;      // SQLITE_CONSTRAINT_UNIQUE
constexpr int kPrimaryKeyCode = 1555;  // SQLITE_CONSTRAINT_PRIMARYKEY

bool isUnique(int extendedCode, const QString& message) {
  if (extendedCode == kUniqueCode || extendedCode == kPrimaryKeyCode) return true;
  return message.contains(u"UNIQUE constraint failed") || message.contains(u"PRIMARY KEY must be unique");
}

}  // namespace

bool isUniqueConstraintViolation(const std::exception& error) {
  if (const auto* e = dynamic_cast<const SqliteException*>(&error)) {
    return isUnique(e->extendedCode(), e->sqliteMessage());
  }
  if (const auto* e = dynamic_cast<const SQLite::Exception*>(&error)) {
    return isUnique(e->getExtendedErrorCode(), QString::fromUtf8(e->what()));
  }
  return false;
}

bool isUniqueConstraintViolation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return isUniqueConstraintViolation(e);
  } catch (...) {
    return false;
  }
}

bool isUniqueConstraintViolation(const Failure& failure) {
  // The greedy (.*) runs to the last " (code ", so a message that holds this text itself is
  // captured whole; the option lets it span lines.
  static const QRegularExpression wrapped(QStringLiteral(R"(SqliteException\((-?[0-9]+)\): (.*) \(code -?[0-9]+\))"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const auto match = wrapped.match(failure.message());
  if (!match.hasMatch()) return false;
  return isUnique(match.captured(1).toInt(), match.captured(2));
}

}  // namespace quorvi
