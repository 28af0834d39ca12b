#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// Refuses a uid that cannot name an account file: only letters, digits,
/// '-' and '_', 1 to 128 characters (blank and padded uids included). Throws
/// InvalidArgumentException("uid", <what is wrong>, uid): "Firebase UID must
/// not be empty" for a blank one, else the length or the character rule.
void validateUid(const QString& uid);

/// "tavrin_" + uid + ".sqlite"; the uid is validated first.
[[nodiscard]] QString userDatabaseFileName(const QString& uid);

/// The account file in the documents folder (validated to stay inside it).
/// While a file of an earlier version still sits in the legacy folder and
/// none is in the documents folder (its move failed), that file is the
/// account's, so the account keeps opening, backing up and deleting the
/// file that holds its data.
[[nodiscard]] QString resolveUserDbFile(const QString& uid);

/// The account file where earlier versions kept it (the user's Documents),
/// or empty when there is no legacy folder.
[[nodiscard]] QString legacyUserDbFile(const QString& uid);

/// How the move of an account file out of the legacy folder went.
struct AccountFileMove {
  enum class Status { nothingToMove, moved, failed };
  Status status = Status::nothingToMove;
  /// The file left in place and why, when it failed.
  QString legacyFile;
  QString error;
};

/// Moves the account's file from the legacy folder into the documents
/// folder, once: when the documents folder has none and the legacy folder
/// has one, copies it (with what its write-ahead log holds) through SQLite's
/// backup API, checks the copy with PRAGMA integrity_check, puts it in place
/// and only then removes the legacy file and its companions. The
/// certificate images beside it are copied too. Any failure before the copy
/// is in place removes the copy and leaves the legacy file untouched; a
/// failure is logged and kept for takeAccountFileMoveFailure().
AccountFileMove moveLegacyAccountFile(const QString& uid);

/// The last failed move, once (the shell tells the user); empty otherwise.
[[nodiscard]] std::optional<AccountFileMove> takeAccountFileMoveFailure();

/// Whether the account file exists. Creates nothing.
[[nodiscard]] bool userDatabaseExists(const QString& uid);

/// The account file of the user signed in with the identity service. Throws
/// StateError when nobody is signed in.
[[nodiscard]] QString getAppDbFile();

/// The file of older installations, adopted once by the first account that
/// has no file of its own.
inline constexpr const char* kLegacyDatabaseFileName = "tavrin.sqlite";

/// The steps of the legacy adoption, in order; a test may fail any of them.
enum class AdoptionStep { copy, placeAccountFile, retireLegacyFile, retireWriteAheadLog, retireSharedMemory };

/// When `accountFile` is missing and the legacy file sits beside it, copies
/// the legacy database (with whatever its write-ahead log holds) through
/// SQLite's backup API into a temporary file, renames that into place, and
/// only then renames the legacy file and its companions to ".bak". A failure
/// before the rename into place leaves no account file and an untouched
/// legacy file, so the next opening tries again. Returns whether it adopted.
bool adoptLegacyDatabase(const QString& accountFile, const std::function<void(AdoptionStep)>& beforeStep = {});

}  // namespace quorvi
