// Every page of the route table, built in one look and then switched to the
// other, draws what the page built fresh in that look draws. One app walks
// the pages light, one dark; on each page the look is switched as the
// settings switch does, and back, with the page left as it was built.
#include "route_walker.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Pixels whose colours differ by more than this in a channel differ; text
// edges drawn over the same colours match to a few steps.
constexpr int kThemeSwitchChannelTolerance = 40;
// The share of differing pixels two grabs of one page may have.
constexpr double kThemeSwitchDifferingShare = 0.0001;

// Grabs held as PNG bytes: two walks' worth of full-window pictures.
QByteArray themeSwitchGrab(QWidget& window) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  (void)window.grab().toImage().convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG", 100);
  return bytes;
}

QImage themeSwitchImage(const QByteArray& png) {
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// One grab and the texts it draws.
struct ThemeSwitchShot {
  QByteArray png;
  std::vector<testing::DrawnText> texts;
  /// Where the guide's launcher floats (it moves and offers its callout on
  /// timers of its own) and where the agenda's sky draws the sun at the
  /// minute: two walks meet them at different times.
  QList<QRect> floating;
};

ThemeSwitchShot themeSwitchShot(QWidget& window, std::vector<testing::DrawnText> texts) {
  ThemeSwitchShot shot{themeSwitchGrab(window), std::move(texts), {}};
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisible() && (w->inherits("quorvi::QuorviGuideLauncher") || w->inherits("quorvi::AgendaDaySky")))
      shot.floating << QRect(w->mapTo(&window, QPoint()), w->size()).adjusted(-24, -24, 24, 24);
  return shot;
}

struct ThemeSwitchLooks {
  // As built, after one switch, after switching back.
  QMap<QString, ThemeSwitchShot> fresh, switched, back;
  QStringList order;
};

// Where the guide floats in either shot, and where they draw different texts: the two walks run minutes
// apart, and what reads the clock ("starts in 2 hours 51 minutes") may
// read differently there. Those boxes are left out of the comparison.
QList<QRect> themeSwitchTextsApart(const ThemeSwitchShot& a, const ThemeSwitchShot& b) {
  auto has = [](const std::vector<testing::DrawnText>& in, const testing::DrawnText& t) {
    return std::any_of(in.begin(), in.end(),
                       [&](const testing::DrawnText& o) { return o.text == t.text && o.rect == t.rect; });
  };
  QList<QRect> apart = a.floating + b.floating;
  for (const testing::DrawnText& t : a.texts)
    if (!has(b.texts, t)) apart << t.rect.toAlignedRect().adjusted(-2, -2, 2, 2);
  for (const testing::DrawnText& t : b.texts)
    if (!has(a.texts, t)) apart << t.rect.toAlignedRect().adjusted(-2, -2, 2, 2);
  return apart;
}

class RouteThemeSwitchTest : public ::testing::Test {
protected:
  // Walks the pages in one look, grabbing each as built, switched to the
  // other look and switched back.
  static ThemeSwitchLooks walk(bool english, bool dark) {
    ThemeSwitchLooks looks;
    testing::RouteWalker::Options options;
    options.english = english;
    options.dark = dark;
    options.pressButtons = false;
    testing::RouteWalker walker(options);
    EXPECT_TRUE(walker.start());
    if (::testing::Test::HasFailure()) return looks;
    QWidget* window = walker.window();
    (void)walker.walk([&](const testing::WalkedState& state) {
      if (state.kind != testing::WalkedKind::Page || testing::routeMovesOnWhenSignedIn(state.pattern)) return;
      looks.order << state.name;
      looks.fresh.insert(state.name, themeSwitchShot(*window, state.texts));
      walker.switchTheme(!dark);
      std::vector<testing::DrawnText> texts = testing::RouteWalker::settled(*window, state.name + u" switched"_s);
      looks.switched.insert(state.name, themeSwitchShot(*window, std::move(texts)));
      walker.switchTheme(dark);
      texts = testing::RouteWalker::settled(*window, state.name + u" switched back"_s);
      looks.back.insert(state.name, themeSwitchShot(*window, std::move(texts)));
    });
    return looks;
  }

  // How far two grabs of one page are apart, outside the boxes left out.
  struct Apart {
    qint64 differing = 0;
    qint64 all = 0;
    QRect where;
    QImage shown, wanted, diff;
    [[nodiscard]] bool alike() const {
      return shown.size() == wanted.size() && double(differing) <= kThemeSwitchDifferingShare * double(all);
    }
  };

  static Apart apartOf(const ThemeSwitchShot& shownShot, const ThemeSwitchShot& wantedShot) {
    Apart out;
    out.shown = themeSwitchImage(shownShot.png);
    out.wanted = themeSwitchImage(wantedShot.png);
    if (out.shown.size() != out.wanted.size()) return out;
    // The boxes left out, as a mask: a page can have a hundred of them.
    QImage leftOut(out.shown.size(), QImage::Format_Grayscale8);
    leftOut.fill(0);
    {
      QPainter mask(&leftOut);
      for (const QRect& r : themeSwitchTextsApart(shownShot, wantedShot)) mask.fillRect(r, Qt::white);
    }
    out.diff = QImage(out.shown.size(), QImage::Format_RGB32);
    out.diff.fill(Qt::white);
    for (int y = 0; y < out.shown.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(out.shown.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(out.wanted.constScanLine(y));
      const uchar* left = leftOut.constScanLine(y);
      auto* d = reinterpret_cast<QRgb*>(out.diff.scanLine(y));
      for (int x = 0; x < out.shown.width(); ++x) {
        if (left[x] != 0) {
          d[x] = qRgb(200, 200, 255);
          continue;
        }
        const int far = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
        if (far > kThemeSwitchChannelTolerance) {
          ++out.differing;
          out.where |= QRect(x, y, 1, 1);
          d[x] = qRgb(255, 0, 0);
        } else if (far > 0) {
          d[x] = qRgb(255, 200, 200);
        }
      }
    }
    out.all = qint64(out.shown.width()) * out.shown.height();
    return out;
  }

  // What one grab draws and the other does not, for the message: a page
  // that moved or lost a part says so in its texts.
  static QString textsOnlyIn(const ThemeSwitchShot& in, const ThemeSwitchShot& notIn) {
    QStringList only;
    for (const testing::DrawnText& t : in.texts) {
      const bool shared = std::any_of(notIn.texts.begin(), notIn.texts.end(), [&](const testing::DrawnText& o) {
        return o.text == t.text && o.rect == t.rect;
      });
      if (shared) continue;
      const QRect r = t.rect.toAlignedRect();
      only << u"\"%1\" at %2,%3"_s.arg(t.text.left(40)).arg(r.x()).arg(r.y());
    }
    const qsizetype shown = std::min<qsizetype>(only.size(), 6);
    QString out = only.mid(0, shown).join(u"; "_s);
    if (only.size() > shown) out += u"; %1 more"_s.arg(only.size() - shown);
    return out.isEmpty() ? u"none"_s : out;
  }

  // Empty when `shown` draws what `wanted` draws, within anti-aliasing;
  // otherwise says how far apart and leaves both grabs and their difference
  // in the screenshot folder.
  static QString compare(const ThemeSwitchShot& shownShot, const ThemeSwitchShot& wantedShot, const QString& name) {
    const Apart apart = apartOf(shownShot, wantedShot);
    if (apart.shown.size() != apart.wanted.size()) return u"sizes differ"_s;
    if (apart.alike()) return {};
    const QString dir = testing::screenshotPath(u"route_theme_switch"_s);
    QDir().mkpath(dir);
    (void)apart.shown.save(QDir(dir).filePath(name + u"__switched.png"_s));
    (void)apart.wanted.save(QDir(dir).filePath(name + u"__fresh.png"_s));
    (void)apart.diff.save(QDir(dir).filePath(name + u"__diff.png"_s));
    return u"%1 of %2 pixels differ in (%3,%4 %5x%6), see %7; texts drawn only switched: %8; only fresh: %9"_s
        .arg(apart.differing)
        .arg(apart.all)
        .arg(apart.where.x())
        .arg(apart.where.y())
        .arg(apart.where.width())
        .arg(apart.where.height())
        .arg(QDir(dir).filePath(name + u"__*.png"_s), textsOnlyIn(shownShot, wantedShot),
             textsOnlyIn(wantedShot, shownShot));
  }

  static void check(bool english) {
    const QString lang = english ? u"en"_s : u"ar"_s;
    const ThemeSwitchLooks light = walk(english, false);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const ThemeSwitchLooks dark = walk(english, true);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_FALSE(light.order.isEmpty());
    QStringList faults;
    for (const QString& page : light.order) {
      if (!dark.fresh.contains(page)) {
        faults << page + u": not opened in the dark walk"_s;
        continue;
      }
      struct Pair {
        const char* what;
        ThemeSwitchShot shown;
        ThemeSwitchShot wanted;
        const char* tag;
      };
      const Pair pairs[] = {
          {"light, switched to dark", light.switched[page], dark.fresh[page], "light_to_dark"},
          {"dark, switched to light", dark.switched[page], light.fresh[page], "dark_to_light"},
          {"light, to dark and back", light.back[page], light.fresh[page], "light_dark_light"},
          {"dark, to light and back", dark.back[page], dark.fresh[page], "dark_light_dark"},
      };
      for (const Pair& p : pairs) {
        const QString name = lang + u'_' + QString::fromLatin1(p.tag) + u'_' + page;
        const QString fault = compare(p.shown, p.wanted, name);
        if (!fault.isEmpty()) faults << page + u" ("_s + QString::fromLatin1(p.what) + u"): "_s + fault;
      }
    }
    std::cout << "[THEME] " << lang.toStdString() << ": " << light.order.size() << " pages, " << faults.size()
              << " differ" << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " pages do not draw as built fresh:\n"
                                  << faults.join(u'\n').toStdString();
  }
};

TEST_F(RouteThemeSwitchTest, ArabicPagesSwitchedDrawAsBuiltFresh) { check(false); }
TEST_F(RouteThemeSwitchTest, EnglishPagesSwitchedDrawAsBuiltFresh) { check(true); }

}  // namespace
}  // namespace quorvi
