/*
 * Saves a file where the user picks and then offers to open it, and builds the file names offered
 * on the way. Both share calls run the same steps: check the source, suggest a path in the start
 * folder, ask for a target, put the file there, offer to open it. shareNewFile() moves a staged
 * file and removes it on cancel or failure, while shareFile() copies and leaves its source alone.
 * The dialogs and the opening go through one process-wide set of replaceable functions, where an
 * empty member means the platform's own step.
 */
#include "core/platform/share_service.h"

#include "core/platform/app_directories.h"
#include "core/utils/log.h"
#include "core/utils/shown_path.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <stdexcept>
#include <utility>

namespace quorvi {

namespace {

// Built on first use and handed out by reference, so setSeams() and resetSeams() change what later
// calls see.
ShareService::Seams& shareServiceSeams() {
  static ShareService::Seams seams;
  return seams;
}

// The exports folder, or the home folder when asking for it throws. It is created here so that the
// dialog has an existing place to start in.
QString shareServiceStartFolder() {
  QString base;
  try {
    base = AppDirectories::exportsPath();
  } catch (const std::exception&) {
    base = QDir::homePath();
  }
  QDir().mkpath(base);
  return base;
}

bool shareServiceSameFile(const QString& a, const QString& b) {
  // canonicalFilePath() resolves links and is empty for a file that does not exist. Without the
  // check for empty, two missing files would compare as the same one.
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The save dialog of a share. What it offers may be the very file the app
// has just written where the user saves (an export in Documents/Quorvi):
// saving on that name keeps the file and asks nothing, while any other
// existing file still asks, in the toolkit's own words, before it is
// replaced; "No" goes back to the dialog, as the toolkit's own question does.
std::optional<QString> shareServicePickDefault(QWidget* parent, const QString& suggested, const QString& title,
                                               const QString& written) {
  QString offered = suggested;
  for (;;) {
    // The toolkit's own overwrite question is turned off because it would also ask about
    // `written`; the question below takes its place for other files.
    const QString picked =
        QFileDialog::getSaveFileName(parent, title, offered, {}, nullptr, QFileDialog::DontConfirmOverwrite);
    if (picked.isEmpty()) return std::nullopt;
    // Returned without a question: a name that is still free, or the written file itself, even
    // when reached through a linked folder.
    if (!QFileInfo::exists(picked) || shareServiceSameFile(picked, written)) return picked;
    const QString question =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(picked).fileName());
    if (QMessageBox::warning(parent, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes)
      return picked;
    // After "No" the dialog opens again on the refused path, so the user can alter that name
    // instead of starting over.
    offered = picked;
  }
}

bool shareServiceAskDefault(QWidget* parent, const QString& savedPath) {
  // The language follows the layout direction: left to right gives English, otherwise Arabic.
  const bool english = QGuiApplication::layoutDirection() == Qt::LeftToRight;
  const auto answer = QMessageBox::question(
      parent, english ? QStringLiteral("File saved") : QStringLiteral("تم حفظ الملف"),
      ShareService::savedQuestion(savedPath, english));
  return answer == QMessageBox::Yes;
}

// fromLocalFile() keeps characters such as "#" as part of the path; parsed as plain URL text, they
// would cut it short.
bool shareServiceOpenDefault(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace

QString ShareService::savedQuestion(const QString& savedPath, bool english) {
  const QString path = shownPath(QDir::toNativeSeparators(savedPath));
  return (english ? QStringLiteral("Saved to %1. Open it now?") : QStringLiteral("تم الحفظ في %1. فتح الملف الآن؟"))
      .arg(path);
}

std::optional<QString> ShareService::pickSavePath(QWidget* parent, const QString& fileName, const QString& title,
                                                 const QString& filter) {
  const QString suggested = QDir(shareServiceStartFolder()).filePath(fileName);
  // A replaced step gets the suggested path and the title but not `filter`, which goes to the real
  // dialog alone. That dialog keeps the toolkit's overwrite question, unlike the one used for
  // shares.
  if (const Seams& seams = shareServiceSeams(); seams.pickSaveLocation) return seams.pickSaveLocation(parent, suggested, title);
  const QString picked = QFileDialog::getSaveFileName(parent, title, suggested, filter);
  if (picked.isEmpty()) return std::nullopt;
  return picked;
}

// Cleans each part by itself, then joins what is left. The parts "Grade 5/B", "  " and "Report."
// with the suffix ".pdf" give "Grade 5_B_Report.pdf": the slash becomes "_", the blank part is
// dropped and the final dot is cut. The suffix is added as given.
QString ShareService::descriptiveFileName(const QStringList& parts, const QString& suffix) {
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  QStringList kept;
  for (const QString& part : parts) {
    QString clean;
    for (const QChar c : part) {
      // Replacing the slashes also keeps a part from adding a folder to the path. Control and
      // format characters include line breaks and the invisible marks that set text direction.
      if (forbidden.contains(c) || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
        clean += u'_';
      } else {
        clean += c;
      }
    }
    // Trims the ends and folds inner runs of spaces into one, so a part made of spaces becomes
    // empty and adds no stray "_".
    clean = clean.simplified();
    while (clean.endsWith(u'.')) clean.chop(1);  // Windows drops a trailing dot
    if (!clean.isEmpty()) kept << clean;
  }
  // With no usable part the name is still valid: "export.pdf" for the suffix ".pdf".
  return (kept.isEmpty() ? QStringLiteral("export") : kept.join(u'_')) + suffix;
}

QString ShareService::freeNameIn(const QString& folder, const QString& fileName) {
  const QDir dir(folder);
  if (!QFileInfo::exists(dir.filePath(fileName))) return fileName;
  const QFileInfo info(fileName);
  // Everything before the last dot, so the number lands in front of the final suffix:
  // "marks.v2.pdf" becomes "marks.v2 (2).pdf".
  const QString stem = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  // Counting starts at 2 because the plain name is the first. With "report.pdf" and "report
  // (2).pdf" taken, the answer is "report (3).pdf".
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
  }
}

QString ShareService::stagingFolder() {
  const QString folder = QDir(AppDirectories::temporaryPath()).filePath(QStringLiteral("quorvi_share_staging"));
  QDir().mkpath(folder);
  return folder;
}

namespace {

// A saved file: the teacher may open it at once.
ShareService::Outcome shareServiceOfferToOpen(QWidget* parent, const QString& destination,
                                              const ShareService::Seams& seams) {
  // Each step is chosen separately, so a test can answer the question and still use the platform's
  // opening, or the reverse.
  const auto ask = seams.askToOpen ? seams.askToOpen : shareServiceAskDefault;
  if (!ask(parent, destination)) return ShareService::Outcome::saved;
  const auto open = seams.openFile ? seams.openFile : shareServiceOpenDefault;
  // The file is already saved at this point, so a failure to open it is logged and reported as
  // saved, not as an error.
  if (!open(destination)) {
    logEvent(u"ShareService", {{u"open", QStringLiteral("failed")}, {u"path", destination}});
    return ShareService::Outcome::saved;
  }
  return ShareService::Outcome::opened;
}

}  // namespace

std::expected<ShareService::Outcome, QString> ShareService::shareNewFile(QWidget* parent, const QString& stagedPath,
                                                                        const QString& text,
                                                                        const QString& suggestedName,
                                                                        QString* savedTo) {
  const QFileInfo source(stagedPath);
  // Also refuses a folder. There is no staged file to drop yet, so this return does no clean-up.
  if (!source.isFile()) return std::unexpected(QStringLiteral("The file to share does not exist: ") + stagedPath);
  const QString staged = source.absoluteFilePath();
  const auto dropStaged = [&staged] { QFile::remove(staged); };
  const QString folder = shareServiceStartFolder();
  // A file staged in the start folder under the wanted name counts as taken, so "marks.pdf" is
  // then offered as "marks (2).pdf".
  const QString name = freeNameIn(folder, suggestedName.isEmpty() ? source.fileName() : suggestedName);
  const Seams& seams = shareServiceSeams();
  const std::optional<QString> target =
      seams.pickSaveLocation ? seams.pickSaveLocation(parent, QDir(folder).filePath(name), text)
                             : shareServicePickDefault(parent, QDir(folder).filePath(name), text, staged);
  if (!target) {
    dropStaged();
    return Outcome::cancelled;
  }
  const QString destination = QFileInfo(*target).absoluteFilePath();
  // When the staged file's own path is picked, the file simply stays: the removal below would
  // delete the one copy there is.
  if (destination != staged) {
    // The dialog asked before an existing file was picked.
    if (QFile::exists(destination) && !QFile::remove(destination)) {
      dropStaged();
      return std::unexpected(QStringLiteral("Could not replace ") + destination);
    }
    // rename() does not overwrite, which is why an existing target was removed first. When the
    // move fails, a copy is tried, and the staged file is dropped whether or not that copy worked.
    if (!QFile::rename(staged, destination)) {
      const bool copied = QFile::copy(staged, destination);
      dropStaged();
      if (!copied) return std::unexpected(QStringLiteral("Could not save the file to ") + destination);
    }
  }
  // Set once the file is in place and before the user is asked to open it; a cancelled or failed
  // share leaves it untouched.
  if (savedTo != nullptr) *savedTo = destination;
  return shareServiceOfferToOpen(parent, destination, seams);
}

// The whole set is replaced, so a member left empty here also undoes an earlier replacement of
// that step.
void ShareService::setSeams(Seams seams) { shareServiceSeams() = std::move(seams); }
void ShareService::resetSeams() { shareServiceSeams() = {}; }

std::expected<ShareService::Outcome, QString> ShareService::shareFile(QWidget* parent, const QString& filePath,
                                                                     const QString& text) {
  const QFileInfo source(filePath);
  if (!source.isFile()) return std::unexpected(QStringLiteral("The file to share does not exist: ") + filePath);
  const Seams& seams = shareServiceSeams();
  // The file's name where the user saves: an export written there is
  // offered as itself, and kept as it is when saved on that name.
  const QString suggested = QDir(shareServiceStartFolder()).filePath(source.fileName());
  const std::optional<QString> target =
      seams.pickSaveLocation ? seams.pickSaveLocation(parent, suggested, text)
                             : shareServicePickDefault(parent, suggested, text, source.absoluteFilePath());
  if (!target) return Outcome::cancelled;

  const QString destination = QFileInfo(*target).absoluteFilePath();
  // The dialog may spell the offered file's path another way (a linked folder).
  if (!shareServiceSameFile(destination, source.absoluteFilePath())) {
    // QFile::copy() refuses an existing target, so the file there has to go first.
    if (QFile::exists(destination) && !QFile::remove(destination))
      return std::unexpected(QStringLiteral("Could not replace ") + destination);
    if (!QFile::copy(source.absoluteFilePath(), destination))
      return std::unexpected(QStringLiteral("Could not save the file to ") + destination);
  }
  return shareServiceOfferToOpen(parent, destination, seams);
}

}  // namespace quorvi
