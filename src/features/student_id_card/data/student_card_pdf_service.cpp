/*
 * Collects what a card print needs and has the PDF built from it. prepare runs first, on the UI
 * thread, and copies settings, texts, paths and font bytes into a CardPrintJob; renderJob then
 * builds from that job alone on a worker. Missing portal links or a missing teacher are tolerated,
 * and their read errors are logged. Other failures come back through the future that render
 * returns.
 */
#include "features/student_id_card/data/student_card_pdf_service.h"

#include "core/database/app_database.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/async_support.h"
#include "core/di/service_locator.h"
#include "core/error/current_exception_text.h"
#include "core/services/app_link_settings.h"
#include "core/utils/arabic_pdf_font.h"
#include "core/utils/log.h"
#include "features/student_id_card/data/card_settings_service.h"
#include "features/student_id_card/domain/card_content_factory.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <tuple>

namespace quorvi {

namespace {

// Font files by asset path, kept for the life of the process. No lock guards the map, so its
// callers have to stay on one thread.
QHash<QString, QByteArray>& cardFontCache() {
  static QHash<QString, QByteArray> cache;
  return cache;
}

// Which of two active links of one student the card prints: the one changed
// last, then the one made last, then the greater id, so the choice does not
// depend on the order the rows are read in.
bool isLaterPortalLink(const ParentPortalLinkData& a, const ParentPortalLinkData& b) {
  return std::tie(a.updatedAt, a.createdAt, a.id) > std::tie(b.updatedAt, b.createdAt, b.id);
}

}  // namespace

// Maps student id to trimmed path, only for files that exist, so being in the map means having a
// photo. It touches the disk once per path, and works from values alone, so a worker can run it.
QHash<QString, QString> StudentCardPdfService::existingPhotos(const QList<Student>& students) {
  QHash<QString, QString> out;
  for (const Student& s : students) {
    if (!s.avatarPath) continue;
    const QString path = s.avatarPath->trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) continue;
    out.insert(s.id, path);
  }
  return out;
}

QHash<QString, QString> StudentCardPdfService::resolvePortalUrls(const QStringList& studentIds) {
  QHash<QString, QString> out;
  try {
    AppDatabase* db = registeredScopeService<AppDatabase>();
    if (!db || studentIds.isEmpty()) return out;
    const QUrl site = AppLinkSettings::current().parentPortalPage;
    // One link per student, whatever order the rows come in: of two active rows updated at 10:00
    // and 12:00, the 12:00 one ends up here.
    QHash<QString, ParentPortalLinkData> chosen;
    for (const ParentPortalLinkData& row : db->parentPortalLinksDao().getLinksForStudents(studentIds)) {
      // Dropped before the comparison, so that a newer inactive link cannot push out an older
      // active one.
      if (!row.isActive) continue;
      const auto it = chosen.constFind(row.studentId);
      if (it == chosen.constEnd() || isLaterPortalLink(row, *it)) chosen.insert(row.studentId, row);
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
      const QString link = AppLinkSettings::parentPortalLink(site, it->token);
      // A student whose link comes out empty is left out, so a found entry is a usable text.
      if (!link.isEmpty()) out.insert(it.key(), link);
    }
  } catch (...) {
    logEvent(u"StudentCard", {{u"portalLinks", currentExceptionText()}});
    // Gives up all links, those already collected included; the cards are then made without them.
    return {};
  }
  return out;
}

// Having no teacher is a normal result here: the content factory takes an optional, so the cards
// can still be made.
std::optional<TeacherData> StudentCardPdfService::loadTeacher() {
  try {
    TeacherDao* dao = registeredScopeService<TeacherDao>();
    if (!dao) return std::nullopt;
    return dao->getTeacher();
  } catch (...) {
    logEvent(u"StudentCard", {{u"teacher", currentExceptionText()}});
    return std::nullopt;
  }
}

QHash<QString, QByteArray> StudentCardPdfService::loadFontBytes(const CardFont& font) {
  QHash<QString, QByteArray>& cache = cardFontCache();
  QHash<QString, QByteArray> out;
  for (const QString& path : font.assetPaths()) {
    auto it = cache.constFind(path);
    if (it == cache.constEnd()) {
      QFile file(CardFont::filePathOf(path));
      // A file that cannot be opened is not cached either, so the next print tries it again.
      if (!file.open(QIODevice::ReadOnly)) continue;  // the build names the missing face
      it = cache.insert(path, file.readAll());
    }
    out.insert(path, *it);
  }
  return out;
}

CardPrintJob StudentCardPdfService::prepare(const QList<Student>& students, const std::optional<QString>& groupName,
                                           CardPrintLayout layout) {
  const CardSettings settings = CardSettingsService::load();
  const CardContentFactory factory(settings, loadTeacher());
  QStringList ids;
  for (const Student& s : students) ids << s.id;
  // Links and photos are looked up only when the settings show them; an empty map makes every card
  // go without.
  const QHash<QString, QString> portals = settings.showParentQr ? resolvePortalUrls(ids) : QHash<QString, QString>();
  const QHash<QString, QString> photos = settings.showPhoto ? existingPhotos(students) : QHash<QString, QString>();
  const std::optional<QString> logoPath = factory.logoPath();
  // Checked once for the whole job, so the flag in each card's content and the job's logo path
  // agree.
  const bool hasLogo = logoPath && QFileInfo(*logoPath).isFile();

  CardPrintJob job;
  job.design = settings.design;
  job.accent = settings.accentInEffect();
  job.font = settings.fontInEffect();
  job.layout = layout;
  job.logoPath = hasLogo ? logoPath : std::nullopt;
  job.items.reserve(std::size_t(students.size()));
  for (const Student& s : students) {
    const auto photo = photos.constFind(s.id);
    const auto portal = portals.constFind(s.id);
    CardPrintItem item;
    // The content's photo flag and the item's path come from the same lookup; the builder draws a
    // photo only when it has both.
    item.content = factory.build(groupName, hasLogo, photo != photos.constEnd(),
                                 portal != portals.constEnd() ? std::optional<QString>(*portal) : std::nullopt, s);
    if (photo != photos.constEnd()) item.photoPath = *photo;
    job.items.push_back(std::move(item));
  }
  job.fontBytes = loadFontBytes(job.font);
  // The faces meet the font database here, on the UI thread; the worker's
  // fonts of the same bytes find them registered.
  CardFont::ensureRegistered();
  // The result is dropped on purpose: a face that fails to parse here fails again in the build,
  // which throws with its path.
  for (const QByteArray& bytes : std::as_const(job.fontBytes)) std::ignore = ArabicPdfFont::fromBytes(bytes);
  return job;
}

QFuture<QByteArray> StudentCardPdfService::render(const QList<Student>& students,
                                                  const std::optional<QString>& groupName, CardPrintLayout layout) {
  // Refused before anything is read, and as a failed future like the other errors, so callers have
  // one way to handle them.
  if (students.isEmpty()) {
    return failedFuture<QByteArray>(std::make_exception_ptr(std::invalid_argument("No students to print.")));
  }
  // Declared outside the try so that it can be moved to the worker afterwards.
  CardPrintJob job;
  try {
    job = prepare(students, groupName, layout);
  } catch (...) {
    qWarning().noquote() << QStringLiteral("Student card PDF failed: ") + currentExceptionText();
    return failedFuture<QByteArray>(std::current_exception());
  }
  return renderJob(std::move(job));
}

QFuture<QByteArray> StudentCardPdfService::renderJob(CardPrintJob job) {
  // The job moves into the task, which then owns all it reads and does not depend on the caller
  // staying alive.
  return runOnWorkerThread([job = std::move(job)] {
    try {
      return CardPdfBuilder::build(job);
    } catch (...) {
      qWarning().noquote() << QStringLiteral("Student card PDF failed: ") + currentExceptionText();
      // Rethrown unchanged after logging, so the original exception type and text are kept.
      throw;
    }
  });
}

}  // namespace quorvi
