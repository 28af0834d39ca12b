#pragma once

#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

class QWidget;

namespace quorvi {

/// Stands in for the share sheet: the file is saved where the user picks
/// (a save dialog starting in the exports folder, Documents/Quorvi), then
/// the user is offered to open it.
class ShareService final {
public:
  enum class Outcome { saved, opened, cancelled };

  /// The three user-facing steps; tests answer them.
  struct Seams {
    /// Answers the chosen path, or nothing when the user cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& suggestedPath, const QString& title)>
        pickSaveLocation;
    /// True when the user wants the saved file opened.
    std::function<bool(QWidget* parent, const QString& savedPath)> askToOpen;
    /// Opens the file with its default application; false when that failed.
    std::function<bool(const QString& path)> openFile;
  };

  ShareService() = delete;

  /// Shares one file: saves a copy at the picked place (replacing a file of
  /// that name) and offers to open it. `text` titles the dialog, which
  /// offers the file's name in the exports folder; a file already written
  /// there is kept as it is when saved on that name, with no question. An
  /// error text when the file is missing or the copy fails.
  [[nodiscard]] static std::expected<Outcome, QString> shareFile(QWidget* parent, const QString& filePath,
                                                                 const QString& text);

  /// Shares a file made only for this share (`stagedPath`, wherever it was
  /// written): the dialog suggests `suggestedName` (else the staged file's
  /// name) in the exports folder, turned into a free name there, so nothing
  /// is replaced unless the user picks an existing file and confirms it in
  /// the dialog. The staged file never stays behind: it is moved to the
  /// picked place (written to `savedTo` when given), and removed when the
  /// share is cancelled or fails.
  [[nodiscard]] static std::expected<Outcome, QString> shareNewFile(QWidget* parent, const QString& stagedPath,
                                                                    const QString& text,
                                                                    const QString& suggestedName = {},
                                                                    QString* savedTo = nullptr);

  /// A file name that says what the file holds: the non-empty `parts`
  /// joined by "_", each without the characters a file name may not hold,
  /// then `suffix` (".pdf").
  [[nodiscard]] static QString descriptiveFileName(const QStringList& parts, const QString& suffix);
  /// `fileName` in `folder`, or the first "name (2).ext", "name (3).ext"...
  /// that no file takes there.
  [[nodiscard]] static QString freeNameIn(const QString& folder, const QString& fileName);
  /// Where an export waits for its share: a private temporary folder.
  [[nodiscard]] static QString stagingFolder();

  /// Asks where to save a new file named `fileName` (starting in the
  /// documents folder's Quorvi folder, offering only `filter` when given);
  /// nothing when the user cancelled. Goes through the same seam as shareFile.
  [[nodiscard]] static std::optional<QString> pickSavePath(QWidget* parent, const QString& fileName,
                                                           const QString& title, const QString& filter = {});
  /// The question asked after a save, naming where the file went. The path
  /// is isolated left to right, so the Arabic text around it cannot
  /// reorder its folders.
  [[nodiscard]] static QString savedQuestion(const QString& savedPath, bool english);

  /// Replaces the steps for the process (tests); an empty member keeps the
  /// platform's step.
  static void setSeams(Seams seams);
  static void resetSeams();
};

}  // namespace quorvi
