#pragma once

#include "core/error/failures.h"
#include "core/error/result.h"
#include "core/platform/future_support.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace quorvi {

using GroupStudentsRead = std::function<QFuture<Result<QStringList>>(const QString& groupId)>;

/// Starts the read of a group's active students; a read that throws before
/// it starts is a failed read, so the holder always gets an answer.
[[nodiscard]] inline QFuture<Result<QStringList>> startGroupStudentsRead(const GroupStudentsRead& read,
                                                                         const QString& groupId) {
  try {
    return read(groupId);
  } catch (const std::exception& e) {
    return QtFuture::makeReadyFuture(failed<QStringList>(DatabaseFailure(QString::fromUtf8(e.what()))));
  }
}

/// The answer of a finished group read; an exception inside it is a failure.
[[nodiscard]] inline Result<QStringList> groupStudentsReadAnswer(const QFuture<Result<QStringList>>& f) {
  return futureException(f) ? failed<QStringList>(DatabaseFailure(QStringLiteral("Unexpected error"))) : f.result();
}

}  // namespace quorvi
