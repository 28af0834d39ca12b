/*
 * Records a view as pixels, drawn texts, widget rectangles and the boxes that change with the
 * clock or the run, then reports how two such records differ. themeSwitchShot() fills a record in
 * one go, pack() may later trade its pixels for PNG bytes, and picture() gives them back in either
 * state. themeSwitchDifference() joins the boxes of both records before it compares pixels, texts
 * and places, so what one grab leaves out is left out of the other too. Widget paths are numbers
 * into one table shared by the whole process, which lets places from different grabs be matched by
 * number. The pixel tolerance is worked out once from the colour roles of both schemes.
 */
#include "theme_switch_shots.h"

#include "core/theme/app_color_scheme.h"
#include "core/theme/theme_color_remap.h"
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"
#include "features/schedule/presentation/models/agenda_timeline.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_tab_view.h"
#include "features/schedule/presentation/widgets/agenda_tab/agenda_timeline_widgets.h"
#include "test_support.h"
#include "theme_colour_audit.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <tuple>

namespace quorvi::testing {

using namespace Qt::StringLiterals;

namespace {

// The share of differing pixels two grabs of one view may have.
constexpr double kThemeShotDifferingShare = 0.0001;

// The widgets whose texts differ between two walks whatever the look, by
// class and object name (either may be empty), each with why.
struct ThemeShotWalkWidget {
  // Matched with inherits(), so subclasses match too; it has to be spelled as the meta-object has
  // it, namespace included.
  const char* className;
  const char* objectName;
  const char* why;
  /// The object name of an ancestor it must be inside; any when empty.
  const char* within = "";
};
// An entry applies when all its non-empty fields match. One with class, object name and ancestor
// all empty would match every widget and so empty the comparison.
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
                       // The search starts at the parent, so a widget that bears the ancestor's
                       // name itself does not count as inside it.
                       for (const QWidget* up = w.parentWidget(); up; up = up->parentWidget())
                         if (up->objectName() == QLatin1StringView(c.within)) return true;
                       return false;
                     });
}

// Visibility is taken relative to the root, so a root that is not on screen still has shown
// descendants. The root is tested first because isVisibleTo() would look at its own hidden state
// and ancestors.
bool themeShotShown(const QWidget& w, const QWidget& root) { return &w == &root || w.isVisibleTo(&root); }

// A widget path without the ids a view draws at random (a bulk-add draft
// row is named by one): two walks name the same widget apart.
QString themeShotWalkFreePath(QString path) {
  // Matches lower-case hexadecimal ids in groups of 8-4-4-4-12 without needing braces around them;
  // static, so the pattern is built once for the many widgets of a walk.
  static const QRegularExpression randomId(u"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"_s);
  return path.replace(randomId, u"<id>"_s);
}

// The widget paths of every grab, numbered: a walk holds hundreds of grabs
// of thousands of widgets, most of them on the same paths.
struct ThemeShotPaths {
  // The two members are inverses: paths[ids[p]] is p. Entries are added and never removed, so a
  // number held in a shot stays valid until the process ends.
  QHash<QString, int> ids;
  QStringList paths;
};
ThemeShotPaths& themeShotPaths() {
  static ThemeShotPaths paths;
  return paths;
}

// Numbers follow the order in which paths are first met, not the alphabet: the first path gets 0,
// the next new one 1. Sorting places by number therefore groups equal paths but does not order
// them by name.
int themeShotPathId(const QString& path) {
  ThemeShotPaths& all = themeShotPaths();
  const auto found = all.ids.constFind(path);
  if (found != all.ids.constEnd()) return *found;
  all.paths << path;
  // The path was appended just before, so its index is the new size less one.
  return *all.ids.insert(path, int(all.paths.size() - 1));
}

// Compares x, then y, width and height, so two rectangles are equivalent here only when they are
// equal. The sort of the places and the set differences taken later must share this order.
bool themeShotRectBefore(const QRect& a, const QRect& b) {
  return std::make_tuple(a.x(), a.y(), a.width(), a.height()) < std::make_tuple(b.x(), b.y(), b.width(), b.height());
}

// The shown widgets under `parent` (whose path from the root is `path`)
// outside the widgets whose texts differ between two walks (their size may
// follow the text), one pass down the tree.
void themeShotPlacesUnder(const QWidget& parent, const QString& path, QPoint at, std::vector<ThemeSwitchPlace>& out) {
  for (QObject* child : parent.children()) {
    if (!child->isWidgetType()) continue;
    const auto* w = static_cast<const QWidget*>(child);
    // Skipping a widget skips its whole subtree. Child windows are left out because their pos() is
    // not relative to the parent, and isHidden() is asked rather than isVisible() so that a root
    // not on screen still yields its children.
    if (w->isWindow() || w->isHidden() || themeShotDiffersByWalk(*w)) continue;
    QString part = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) part += u'#' + themeShotWalkFreePath(w->objectName());
    const QString mine = path.isEmpty() ? part : path + u" > "_s + part;
    // `at` is the parent's top left in the root's coordinates: a parent at 10,20 with a child at
    // 5,5 puts the child at 15,25. The box is not clipped, so scrolled-out content keeps its true
    // place.
    const QRect box(at + w->pos(), w->size());
    out.push_back({themeShotPathId(mine), box});
    themeShotPlacesUnder(*w, mine, box.topLeft(), out);
  }
}

std::vector<ThemeSwitchPlace> themeShotPlaces(QWidget& root) {
  std::vector<ThemeSwitchPlace> out;
  themeShotPlacesUnder(root, {}, QPoint(), out);
  // themeShotPlaceDifferences() walks two of these lists side by side and relies on this order, by
  // path number and then by rectangle.
  std::sort(out.begin(), out.end(), [](const ThemeSwitchPlace& a, const ThemeSwitchPlace& b) {
    return a.path != b.path ? a.path < b.path : themeShotRectBefore(a.rect, b.rect);
  });
  return out;
}

}  // namespace

int themeSwitchChannelTolerance() {
  // Computed at the first call and kept, since it compares each pair of roles in both schemes.
  static const int tolerance = [] {
    int closest = 256;
    const std::vector<AppColorRole>& roles = appColorRoles();
    for (const AppColorScheme* scheme : {&AppColorScheme::light(), &AppColorScheme::dark()}) {
      for (size_t i = 0; i < roles.size(); ++i) {
        for (size_t j = i + 1; j < roles.size(); ++j) {
          const QColor a = scheme->*roles[i].color;
          const QColor b = scheme->*roles[j].color;
          // A transparent role paints nothing.
          if (a.alpha() == 0 || b.alpha() == 0 || a.rgba() == b.rgba()) continue;
          // The distance of two colours is that of their furthest channel, the same measure
          // themeSwitchDifference() uses for pixels: #101010 and #101418 are 0, 4 and 8 apart, so
          // 8.
          closest = std::min({closest, std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                                 std::abs(a.blue() - b.blue())})});
        }
      }
    }
    // Half the closest distance leaves room for small rounding while a swapped role still exceeds
    // it: with 8 the tolerance is 4, with 1 it is 0 and pixels must match exactly.
    return closest / 2;
  }();
  return tolerance;
}

// A number the table does not hold gives an empty string.
QString themeSwitchPlacePath(int path) { return themeShotPaths().paths.value(path); }

// Both branches give RGB32, the format the grab was converted to, because the comparison reads the
// scan lines as QRgb. A packed shot is decoded anew at each call, so callers should keep the
// result while they use it.
QImage ThemeSwitchShot::picture() const {
  if (!image.isNull()) return image;
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

void ThemeSwitchShot::pack() {
  // An already packed shot has no image, so a second call leaves its PNG bytes alone.
  if (image.isNull()) return;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // A fast deflate: a walk packs hundreds of grabs.
  (void)image.save(&buffer, "PNG", 80);
  // Dropping the image frees the pixels and makes picture() turn to the PNG, which is lossless, so
  // packing does not alter a comparison.
  image = QImage();
}

QList<QRect> themeSwitchLeftOut(QWidget& root) {
  QList<QRect> out;
  for (QWidget* w : root.findChildren<QWidget*>()) {
    if (!themeShotShown(*w, root)) continue;
    const QRect box(w->mapTo(&root, QPoint()), w->size());
    // Only the first matching branch applies to a widget, so the special cases stand before the
    // general item view.
    if (const auto* sky = qobject_cast<const AgendaDaySky*>(w)) {
      const QRectF sun = sky->sunRect();
      // The sun's rectangle is moved to the root's coordinates, rounded outwards and widened by 2.
      // A sun at 10.4,5.6 of 20x20 in a sky at 100,50 becomes 110,55 21x21 and then 108,53 25x25.
      if (!sun.isEmpty()) out << sun.translated(box.topLeft()).toAlignedRect().adjusted(-2, -2, 2, 2);
    } else if (themeShotDiffersByWalk(*w)) {
      out << box;
    } else if (const auto* notes = qobject_cast<const TeacherNotesListView*>(w)) {
      // A note's time stamp: the seeded notes are written at the minute.
      const QPoint viewport = notes->viewport()->mapTo(&root, QPoint());
      for (int row = 0; row < notes->model()->rowCount(); ++row) {
        const QRect card = notes->cardRect(row);
        const TeacherNoteCard::Geometry g = notes->cardAt(row).geometry(card.width());
        // The date's place is mirrored within the card when the list runs right-to-left: in a card
        // 300 wide, a date at x 10 and 80 wide moves to x 210. Without this the box would cover
        // the wrong end of the card.
        const QRect date = QStyle::visualRect(notes->layoutDirection(), QRect(0, 0, card.width(), g.height), g.date);
        out << date.translated(card.topLeft() + viewport).adjusted(-2, -2, 2, 2);
      }
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      // The agenda's "now" row tells the minute.
      const auto* agenda = qobject_cast<const AgendaTimelineModel*>(view->model());
      // Item views on other models leave nothing out and are compared in full.
      if (!agenda) continue;
      const QPoint viewport = view->viewport()->mapTo(&root, QPoint());
      // Rows can reach past the viewport; clipping to it keeps a scrolled row from hiding widgets
      // around the list. A row wholly outside gives an empty box, which covers nothing.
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
  // The grab comes first because it lays out a widget not shown yet; boxes and places are then
  // read from the geometry that was painted. They are in widget units, so they line up with the
  // image's pixels at a device pixel ratio of 1.
  shot.image = root.grab().toImage().convertToFormat(QImage::Format_RGB32);
  shot.texts = std::move(texts);
  shot.leftOut = themeSwitchLeftOut(root);
  shot.places = themeShotPlaces(root);
  return shot;
}

namespace {

bool themeShotLeftOut(const QRectF& r, const QList<QRect>& boxes) {
  // Any overlap drops a text, while edges that merely touch do not.
  return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return QRectF(b).intersects(r); });
}

// The texts outside the boxes, as text and place, counted.
QMap<QString, int> themeShotTextsOutside(const ThemeSwitchShot& shot, const QList<QRect>& boxes) {
  QMap<QString, int> out;
  for (const DrawnText& t : shot.texts) {
    if (themeShotLeftOut(t.rect, boxes)) continue;
    const QRect r = t.rect.toAlignedRect();
    // The key holds the first 40 characters, the rectangle in whole pixels and the last two steps
    // of the path. Counting per key keeps a text drawn twice distinct from one drawn once.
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
  // A key missing from the other map counts as 0 there. A text drawn twice here and once there is
  // listed, but one time only; of nine such keys six are named and the rest become "3 more".
  for (auto it = in.begin(); it != in.end(); ++it)
    if (notIn.value(it.key()) < it.value()) only << it.key();
  const qsizetype shown = std::min<qsizetype>(only.size(), 6);
  QString out = only.mid(0, shown).join(u"; "_s);
  if (only.size() > shown) out += u"; %1 more"_s.arg(only.size() - shown);
  return out;
}

QString themeShotRectText(const QRect& r) {
  return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The places outside the boxes left out of either grab: a notice shown in
// one grab only leaves out what lies under it in both.
std::vector<ThemeSwitchPlace> themeShotPlacesOutside(const std::vector<ThemeSwitchPlace>& places,
                                                     const QList<QRect>& boxes) {
  std::vector<ThemeSwitchPlace> out;
  std::copy_if(places.begin(), places.end(), std::back_inserter(out), [&](const ThemeSwitchPlace& p) {
    // A place is dropped only when one box holds all of it, unlike a text: a large container that
    // merely overlaps a box must still be where it was.
    return std::none_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return b.contains(p.rect); });
  });
  return out;
}

// The widgets not where the other grab has them: the resized first, the
// deepest first (a field that grew moves everything below it), then the
// moved, then those shown in one grab only. Empty when all agree.
QStringList themeShotPlaceDifferences(const std::vector<ThemeSwitchPlace>& shown,
                                      const std::vector<ThemeSwitchPlace>& wanted) {
  // At least one of the two rectangles is set; an empty one means the widget has no counterpart in
  // that grab.
  struct Apart {
    int path;
    std::optional<QRect> shown, wanted;
  };
  std::vector<Apart> apart;
  auto byPath = [](const ThemeSwitchPlace& a, const ThemeSwitchPlace& b) { return a.path < b.path; };
  auto a = shown.begin();
  auto b = wanted.begin();
  // Merges the two sorted lists one path at a time. Each round consumes the whole run of that path
  // from both, so at least one iterator moves on and the loop ends.
  while (a != shown.end() || b != wanted.end()) {
    // Takes the smaller path number at the two fronts, or that of the list not yet used up. With
    // fronts 3 and 5 it takes 3, and the run in the other list is then empty.
    const int path = b == wanted.end() || (a != shown.end() && a->path < b->path) ? a->path : b->path;
    const auto aEnd = std::upper_bound(a, shown.end(), ThemeSwitchPlace{path, {}}, byPath);
    const auto bEnd = std::upper_bound(b, wanted.end(), ThemeSwitchPlace{path, {}}, byPath);
    // Widgets on one path are told apart by their places alone: a view
    // that builds a part again lists it after its siblings.
    std::vector<QRect> onlyShown, onlyWanted;
    auto rectOf = [](const ThemeSwitchPlace& p) { return p.rect; };
    std::vector<QRect> as, bs;
    std::transform(a, aEnd, std::back_inserter(as), rectOf);
    std::transform(b, bEnd, std::back_inserter(bs), rectOf);
    // Equal rectangles cancel one for one, so two widgets stacked on the same place against a
    // single one leave one over.
    std::set_difference(as.begin(), as.end(), bs.begin(), bs.end(), std::back_inserter(onlyShown), themeShotRectBefore);
    std::set_difference(bs.begin(), bs.end(), as.begin(), as.end(), std::back_inserter(onlyWanted), themeShotRectBefore);
    // What is left is paired in order of place, not by identity: one shown and two wanted
    // rectangles give one pair and one entry without a shown side.
    for (size_t k = 0; k < std::max(onlyShown.size(), onlyWanted.size()); ++k)
      apart.push_back({path, k < onlyShown.size() ? std::optional(onlyShown[k]) : std::nullopt,
                       k < onlyWanted.size() ? std::optional(onlyWanted[k]) : std::nullopt});
    a = aEnd;
    b = bEnd;
  }
  // Lower ranks are reported first, which matters because themeSwitchDifference() names just the
  // first six.
  auto rank = [](const Apart& x) {
    if (!x.shown || !x.wanted) return 2;
    return x.shown->size() != x.wanted->size() ? 0 : 1;
  };
  auto depth = [](const Apart& x) { return themeSwitchPlacePath(x.path).count(u" > "_s); };
  // Stable, so entries of equal rank and depth keep the order by path and place.
  std::stable_sort(apart.begin(), apart.end(), [&](const Apart& x, const Apart& y) {
    return rank(x) != rank(y) ? rank(x) < rank(y) : depth(x) > depth(y);
  });
  QStringList out;
  for (const Apart& x : apart)
    out << u"%1 switched %2, fresh %3"_s.arg(themeSwitchPlacePath(x.path).section(u" > "_s, -3),
                                            x.shown ? themeShotRectText(*x.shown) : u"not shown"_s,
                                            x.wanted ? themeShotRectText(*x.wanted) : u"not shown"_s);
  return out;
}

}  // namespace

QString themeSwitchDifference(const ThemeSwitchShot& shownShot, const ThemeSwitchShot& wantedShot,
                              const QString& folder, const QString& name) {
  const QImage shown = shownShot.picture();
  const QImage wanted = wantedShot.picture();
  // The loop below reads both images with the same coordinates, so unequal sizes have to end here;
  // no pictures are written in this case.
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
    // The inner block ends the painter before the mask's scan lines are read.
    QPainter mask(&leftOut);
    for (const QRect& r : boxes) mask.fillRect(r, Qt::white);
  }
  const int tolerance = themeSwitchChannelTolerance();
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
      // Left-out pixels are tinted blue in the difference picture and never counted.
      if (left[x] != 0) {
        d[x] = qRgb(200, 200, 255);
        continue;
      }
      const int far = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x]))});
      // With a tolerance of 4, a pixel 5 apart is counted and painted red, while one 3 apart is
      // painted pale red and not counted.
      if (far > tolerance) {
        ++differing;
        where |= QRect(x, y, 1, 1);
        d[x] = qRgb(255, 0, 0);
      } else if (far > 0) {
        d[x] = qRgb(255, 200, 200);
      }
    }
  }
  // The left-out pixels are part of this total, so the permitted share is of the whole picture: at
  // 1000x800, 80 pixels may differ and 81 may not.
  const qint64 all = qint64(shown.width()) * shown.height();
  const QMap<QString, int> shownTexts = themeShotTextsOutside(shownShot, boxes);
  const QMap<QString, int> wantedTexts = themeShotTextsOutside(wantedShot, boxes);
  const bool pixelsAlike = double(differing) <= kThemeShotDifferingShare * double(all);
  const QStringList placesApart = themeShotPlaceDifferences(themeShotPlacesOutside(shownShot.places, boxes),
                                                            themeShotPlacesOutside(wantedShot.places, boxes));
  // The three tests are independent: a moved text or a resized invisible container fails even when
  // the pixels agree, and the message may then begin with 0 differing pixels. Files are written
  // only past this point.
  if (pixelsAlike && shownTexts == wantedTexts && placesApart.isEmpty()) return {};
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
  if (!placesApart.isEmpty()) {
    const qsizetype named = std::min<qsizetype>(placesApart.size(), 6);
    out += u"; %1 widgets not where the fresh view has them: %2"_s.arg(placesApart.size())
               .arg(placesApart.mid(0, named).join(u"; "_s));
    if (placesApart.size() > named) out += u"; %1 more"_s.arg(placesApart.size() - named);
  }
  return out;
}

QStringList themeSwitchColourLeftovers(const AppColorScheme& before, const AppColorScheme& after) {
  QStringList out;
  for (const QString& line : themeColourLeftovers(before, after)) out << line;
  return out;
}

QString themeSwitchViewsAround(const QStringList& own, const QStringList& other, const QString& name,
                               const QString& ownWalk, const QString& otherWalk) {
  // The first occurrence is used when a view was reached more than once.
  const qsizetype at = own.indexOf(name);
  auto line = [](const QString& walk, const QStringList& views, qsizetype from, qsizetype to, qsizetype mark) {
    QStringList shown;
    // Callers may pass a range that runs over either end; it is cut to the list, and "..." stands
    // where views remain beyond it. A mark of -1 brackets nothing.
    from = std::max<qsizetype>(from, 0);
    to = std::min<qsizetype>(to, views.size() - 1);
    if (from > 0) shown << QStringLiteral("...");
    for (qsizetype i = from; i <= to; ++i) shown << (i == mark ? u'[' + views[i] + u']' : views[i]);
    if (to < views.size() - 1) shown << QStringLiteral("...");
    if (views.isEmpty()) shown << QStringLiteral("(no view)");
    return QStringLiteral("\n  the %1 walk: ").arg(walk) + shown.join(QStringLiteral(", "));
  };
  // A name missing from its own walk has no surroundings, so that line reads "(no view)" and the
  // other shows its first five views.
  if (at < 0) return line(ownWalk, {}, 0, -1, -1) + line(otherWalk, other, 0, 4, -1);
  // The last view before it that the other walk reached too.
  qsizetype shared = -1;
  // Searches backwards until a view is found in the other walk. For x in a, b, x, c against a, c,
  // d, b is not found and a is at 0, so the other line shows a, c, d. With none shared, it shows
  // the first three views.
  for (qsizetype i = at - 1; i >= 0 && shared < 0; --i) shared = other.indexOf(own[i]);
  return line(ownWalk, own, at - 2, at + 2, at) + line(otherWalk, other, shared - 1, shared + 3, -1);
}

}  // namespace quorvi::testing
