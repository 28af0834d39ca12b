#include "theme_switch_shots.h"

#include "core/theme/app_color_scheme.h"
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"
#include "features/schedule/presentation/models/agenda_timeline.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_timeline_widgets.h"
#include "test_support.h"
#include "theme_colour_audit.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QDir>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace quorvi::testing {

using namespace Qt::StringLiterals;

namespace {

// Pixels whose colours differ by more than this in a channel differ; text
// edges drawn over the same colours match to a few steps.
constexpr int kThemeShotChannelTolerance = 40;
// The share of differing pixels two grabs of one view may have.
constexpr double kThemeShotDifferingShare = 0.0001;

// The widgets whose texts differ between two walks whatever the look, by
// class and object name (either may be empty), each with why.
struct ThemeShotWalkWidget {
  const char* className;
  const char* objectName;
  const char* why;
  /// The object name of an ancestor it must be inside; any when empty.
  const char* within = "";
};
constexpr ThemeShotWalkWidget kThemeShotWalkWidgets[] = {
    {"quorvi::SessionLiveCardSection", "", "the clock: \"starts in 2 hours 51 minutes\""},
    {"QLabel", "BackupPathText", "each walk's documents are in a temporary folder of its own"},
    {"quorvi::FormHeroPill", "studentCodePill", "a new student's code is drawn at random"},
    {"", "student-barcode", "a new student's code is drawn at random", "student-barcode-sheet"},
    {"", "student-code", "a new student's code is drawn at random", "student-barcode-sheet"},
    {"QLabel", "group-session-status-text", "the clock: \"5 hours 3 minutes remaining\""},
    {"QLabel", "parentReportMessage", "the clock: a template's sample report is stamped with the time now",
     "ParentReportTemplatePreviewSheet"},
    {"QLabel", "parentReportMessage", "the clock: a template's sample report is stamped with the time now",
     "ParentReportTemplateEditorSheet"},
    // The walker keeps its notices up; one names a file the walk wrote to a
    // temporary folder of its own.
    {"quorvi::AppSnackBarNotice", "", "a notice names a file in the walk's temporary folder"},
};

bool themeShotDiffersByWalk(const QWidget& w) {
  return std::any_of(std::begin(kThemeShotWalkWidgets), std::end(kThemeShotWalkWidgets),
                     [&](const ThemeShotWalkWidget& c) {
                       if (*c.className && !w.inherits(c.className)) return false;
                       if (*c.objectName && w.objectName() != QLatin1StringView(c.objectName)) return false;
                       if (!*c.within) return true;
                       for (const QWidget* up = w.parentWidget(); up; up = up->parentWidget())
                         if (up->objectName() == QLatin1StringView(c.within)) return true;
                       return false;
                     });
}

bool themeShotShown(const QWidget& w, const QWidget& root) { return &w == &root || w.isVisibleTo(&root); }

}  // namespace

QImage ThemeSwitchShot::picture() const {
  if (!image.isNull()) return image;
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

void ThemeSwitchShot::pack() {
  if (image.isNull()) return;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // A fast deflate: a walk packs hundreds of grabs.
  (void)image.save(&buffer, "PNG", 80);
  image = QImage();
}

QList<QRect> themeSwitchLeftOut(QWidget& root) {
  QList<QRect> out;
  for (QWidget* w : root.findChildren<QWidget*>()) {
    if (!themeShotShown(*w, root)) continue;
    const QRect box(w->mapTo(&root, QPoint()), w->size());
    if (w->inherits("quorvi::QuorviGuideLauncher")) {
      out << box.adjusted(-24, -24, 24, 24);
    } else if (const auto* sky = qobject_cast<const AgendaDaySky*>(w)) {
      const QRectF sun = sky->sunRect();
      if (!sun.isEmpty()) out << sun.translated(box.topLeft()).toAlignedRect().adjusted(-2, -2, 2, 2);
    } else if (themeShotDiffersByWalk(*w)) {
      out << box;
    } else if (const auto* notes = qobject_cast<const TeacherNotesListView*>(w)) {
      // A note's time stamp: the seeded notes are written at the minute.
      const QPoint viewport = notes->viewport()->mapTo(&root, QPoint());
      for (int row = 0; row < notes->model()->rowCount(); ++row) {
        const QRect card = notes->cardRect(row);
        const TeacherNoteCard::Geometry g = notes->cardAt(row).geometry(card.width());
        const QRect date = QStyle::visualRect(notes->layoutDirection(), QRect(0, 0, card.width(), g.height), g.date);
        out << date.translated(card.topLeft() + viewport).adjusted(-2, -2, 2, 2);
      }
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      // The agenda's "now" row tells the minute.
      const auto* agenda = qobject_cast<const AgendaTimelineModel*>(view->model());
      if (!agenda) continue;
      const QPoint viewport = view->viewport()->mapTo(&root, QPoint());
      const QRect shownPart(viewport, view->viewport()->size());
      for (int row = 0; row < agenda->rowCount(); ++row) {
        const TimelineItem& item = agenda->itemAt(row);
        const QRect box = view->visualRect(agenda->index(row)).translated(viewport);
        if (item.kind == TimelineItem::Kind::timeMarker) {
          out << box.intersected(shownPart);
        } else if (item.kind == TimelineItem::Kind::session &&
                   agendaSessionIsLive(item.session, agenda->selectedDate(), agenda->now())) {
          // A live lesson's progress bar, along the card's foot, grows by
          // the minute.
          out << QRect(box.left(), box.bottom() - 48, box.width(), 36).intersected(shownPart);
        }
      }
    }
  }
  return out;
}

ThemeSwitchShot themeSwitchShot(QWidget& root, std::vector<DrawnText> texts) {
  ThemeSwitchShot shot;
  shot.image = root.grab().toImage().convertToFormat(QImage::Format_RGB32);
  shot.texts = std::move(texts);
  shot.leftOut = themeSwitchLeftOut(root);
  return shot;
}

namespace {

bool themeShotLeftOut(const QRectF& r, const QList<QRect>& boxes) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return QRectF(b).intersects(r); });
}

// A widget path without the ids a view draws at random (a bulk-add draft
// row is named by one): two walks name the same widget apart.
QString themeShotWalkFreePath(QString path) {
  static const QRegularExpression randomId(u"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"_s);
  return path.replace(randomId, u"<id>"_s);
}

// The texts outside the boxes, as text and place, counted.
QMap<QString, int> themeShotTextsOutside(const ThemeSwitchShot& shot, const QList<QRect>& boxes) {
  QMap<QString, int> out;
  for (const DrawnText& t : shot.texts) {
    if (themeShotLeftOut(t.rect, boxes)) continue;
    const QRect r = t.rect.toAlignedRect();
    out[u"\"%1\" at %2,%3 %4x%5 (%6)"_s.arg(t.text.left(40))
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(themeShotWalkFreePath(t.widgetPath.section(u" > "_s, -2)))] += 1;
  }
  return out;
}

QString themeShotOnly(const QMap<QString, int>& in, const QMap<QString, int>& notIn) {
  QStringList only;
  for (auto it = in.begin(); it != in.end(); ++it)
    if (notIn.value(it.key()) < it.value()) only << it.key();
  const qsizetype shown = std::min<qsizetype>(only.size(), 6);
  QString out = only.mid(0, shown).join(u"; "_s);
  if (only.size() > shown) out += u"; %1 more"_s.arg(only.size() - shown);
  return out;
}

}  // namespace

QString themeSwitchDifference(const ThemeSwitchShot& shownShot, const ThemeSwitchShot& wantedShot,
                              const QString& folder, const QString& name) {
  const QImage shown = shownShot.picture();
  const QImage wanted = wantedShot.picture();
  if (shown.size() != wanted.size())
    return u"sizes differ (%1x%2 against %3x%4)"_s.arg(shown.width())
        .arg(shown.height())
        .arg(wanted.width())
        .arg(wanted.height());
  const QList<QRect> boxes = shownShot.leftOut + wantedShot.leftOut;
  // The boxes left out, as a mask.
  QImage leftOut(shown.size(), QImage::Format_Grayscale8);
  leftOut.fill(0);
  {
    QPainter mask(&leftOut);
    for (const QRect& r : boxes) mask.fillRect(r, Qt::white);
  }
  QImage diff(shown.size(), QImage::Format_RGB32);
  diff.fill(Qt::white);
  qint64 differing = 0;
  QRect where;
  for (int y = 0; y < shown.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
    const uchar* left = leftOut.constScanLine(y);
    auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
    for (int x = 0; x < shown.width(); ++x) {
      if (left[x] != 0) {
        d[x] = qRgb(200, 200, 255);
        continue;
      }
      const int far = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (far > kThemeShotChannelTolerance) {
        ++differing;
        where |= QRect(x, y, 1, 1);
        d[x] = qRgb(255, 0, 0);
      } else if (far > 0) {
        d[x] = qRgb(255, 200, 200);
      }
    }
  }
  const qint64 all = qint64(shown.width()) * shown.height();
  const QMap<QString, int> shownTexts = themeShotTextsOutside(shownShot, boxes);
  const QMap<QString, int> wantedTexts = themeShotTextsOutside(wantedShot, boxes);
  const bool pixelsAlike = double(differing) <= kThemeShotDifferingShare * double(all);
  if (pixelsAlike && shownTexts == wantedTexts) return {};
  QDir().mkpath(folder);
  (void)shown.save(QDir(folder).filePath(name + u"__switched.png"_s));
  (void)wanted.save(QDir(folder).filePath(name + u"__fresh.png"_s));
  (void)diff.save(QDir(folder).filePath(name + u"__diff.png"_s));
  QString out = u"%1 of %2 pixels differ in (%3,%4 %5x%6), see %7"_s.arg(differing)
                    .arg(all)
                    .arg(where.x())
                    .arg(where.y())
                    .arg(where.width())
                    .arg(where.height())
                    .arg(QDir(folder).filePath(name + u"__*.png"_s));
  const QString onlyShown = themeShotOnly(shownTexts, wantedTexts);
  const QString onlyWanted = themeShotOnly(wantedTexts, shownTexts);
  if (!onlyShown.isEmpty() || !onlyWanted.isEmpty())
    out += u"; texts only switched: %1; only fresh: %2"_s.arg(onlyShown.isEmpty() ? u"none"_s : onlyShown,
                                                              onlyWanted.isEmpty() ? u"none"_s : onlyWanted);
  return out;
}

QStringList themeSwitchColourLeftovers(const AppColorScheme& before, const AppColorScheme& after) {
  QStringList out;
  for (const QString& line : themeColourLeftovers(before, after)) out << line;
  return out;
}

}  // namespace quorvi::testing
