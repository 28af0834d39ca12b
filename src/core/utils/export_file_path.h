#pragma once

#include <QString>
#include <QtGlobal>

#include <expected>

namespace quorvi {

/// The path of a new export in the documents folder, named
/// `<stem><milliseconds><suffix>` ("receipt_AB12_", ms, ".pdf"); a name
/// already taken moves on to the next millisecond, so two exports never
/// share a file. An error when there is no documents folder or the name
/// would lead outside it (the stem must not hold a folder part).
[[nodiscard]] std::expected<QString, QString> newDocumentFilePath(const QString& stem, qint64 milliseconds,
                                                                  const QString& suffix);

}  // namespace quorvi
