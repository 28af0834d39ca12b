#include "core/platform/share_service.h"

#include "core/platform/app_directories.h"
#include "core/utils/log.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include <stdexcept>

namespace quorvi {

namespace {

ShareService::Seams& shareServiceSeams() {
  static ShareService::Seams seams;
  return seams;
}

QString shareServiceStartFolder() {
  QString base;
  try {
    base = AppDirectories::documentsPath();
  } catch (const std::exception&) {
    base = QDir::homePath();
  }
  const QString folder = QDir(base).filePath(QStringLiteral("Quorvi"));
  QDir().mkpath(folder);
  return folder;
}

std::optional<QString> shareServicePickDefault(QWidget* parent, const QString& suggested, const QString& title) {
  const QString picked = QFileDialog::getSaveFileName(parent, title, suggested);
  if (picked.isEmpty()) return std::nullopt;
  return picked;
}

bool shareServiceAskDefault(QWidget* parent, const QString& savedPath) {
  const bool english = QGuiApplication::layoutDirection() == Qt::LeftToRight;
  const auto answer = QMessageBox::question(
      parent, english ? QStringLiteral("File saved") : QStringLiteral("تم حفظ الملف"),
      ShareService::savedQuestion(savedPath, english));
  return answer == QMessageBox::Yes;
}

bool shareServiceOpenDefault(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace

QString ShareService::savedQuestion(const QString& savedPath, bool english) {
  // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE around the path.
  const QString path = QChar(0x2066) + QDir::toNativeSeparators(savedPath) + QChar(0x2069);
  return (english ? QStringLiteral("Saved to %1. Open it now?") : QStringLiteral("تم الحفظ في %1. فتح الملف الآن؟"))
      .arg(path);
}

std::optional<QString> ShareService::pickSavePath(QWidget* parent, const QString& fileName, const QString& title,
                                                 const QString& filter) {
  const QString suggested = QDir(shareServiceStartFolder()).filePath(fileName);
  if (const Seams& seams = shareServiceSeams(); seams.pickSaveLocation) return seams.pickSaveLocation(parent, suggested, title);
  const QString picked = QFileDialog::getSaveFileName(parent, title, suggested, filter);
  if (picked.isEmpty()) return std::nullopt;
  return picked;
}

void ShareService::setSeams(Seams seams) { shareServiceSeams() = std::move(seams); }
void ShareService::resetSeams() { shareServiceSeams() = {}; }

std::expected<ShareService::Outcome, QString> ShareService::shareFile(QWidget* parent, const QString& filePath,
                                                                     const QString& text) {
  const QFileInfo source(filePath);
  if (!source.isFile()) return std::unexpected(QStringLiteral("The file to share does not exist: ") + filePath);
  const Seams& seams = shareServiceSeams();
  const QString suggested = QDir(shareServiceStartFolder()).filePath(source.fileName());
  const auto pick = seams.pickSaveLocation ? seams.pickSaveLocation : shareServicePickDefault;
  const std::optional<QString> target = pick(parent, suggested, text);
  if (!target) return Outcome::cancelled;

  const QString destination = QFileInfo(*target).absoluteFilePath();
  if (destination != source.absoluteFilePath()) {
    if (QFile::exists(destination) && !QFile::remove(destination))
      return std::unexpected(QStringLiteral("Could not replace ") + destination);
    if (!QFile::copy(source.absoluteFilePath(), destination))
      return std::unexpected(QStringLiteral("Could not save the file to ") + destination);
  }
  const auto ask = seams.askToOpen ? seams.askToOpen : shareServiceAskDefault;
  if (!ask(parent, destination)) return Outcome::saved;
  const auto open = seams.openFile ? seams.openFile : shareServiceOpenDefault;
  if (!open(destination)) {
    logEvent(u"ShareService", {{u"open", QStringLiteral("failed")}, {u"path", destination}});
    return Outcome::saved;
  }
  return Outcome::opened;
}

}  // namespace quorvi
