// The report cards, rows and headers: what a reader sees and what reacts.
#include "features/reports/presentation/widgets/common/kpi_card.h"
#include "features/reports/presentation/widgets/common/report_avatar_circle.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_kpi_grid.h"
#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/widgets/common/report_list_row.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_page_header.h"
#include "features/reports/presentation/widgets/common/report_section_header.h"

#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "core/widgets/motion/circular_spinner.h"

#include "../../../../core/widgets/motion/ui_kit_test_support.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Puts up the report cards, rows, lists and headers one at a time and checks their texts, their
// optional parts and their reactions to input. The fixtures share a click helper, while hover and
// wheel events are made by hand and sent straight to the widget. Optional parts are read through
// accessors that give null when the part is not built, so most tests check the pointer before the
// text. Tests that set no theme run in Arabic. The painted list is also compared pixel by pixel
// with the row widget, and a gallery of the components is written out as PNGs.
class ReportComponentsTest : public uikit::UiKitTest {
protected:
  void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    // Work queued by the click is done before the helper returns, so a test can check the result
    // on its next line.
    testing::processEvents();
  }
};

class KpiCardTest : public ReportComponentsTest {};

TEST_F(KpiCardTest, TheRingTruncatesThePercent) {
  // The percent is cut, not rounded: 0.999 gives 99% and 0.014 gives 1%. A ring close to full
  // therefore does not claim 100%.
  const std::pair<double, const char*> cases[] = {{0.999, "99%"}, {0.5, "50%"}, {0.0, "0%"}, {1.0, "100%"}, {0.014, "1%"}};
  for (const auto& [progress, text] : cases) {
    auto* card = place(new KpiCard(u"Collected"_s, u"1,500 EGP"_s, Qt::darkGreen, HugeIcons::money01, progress));
    EXPECT_TRUE(card->hasRing());
    EXPECT_EQ(card->ringText(), QString::fromLatin1(text)) << progress;
    delete card;
  }
  // Leaving the progress out is not the same as passing 0.0: without it there is no ring, while
  // 0.0 gives a ring that reads 0%.
  auto* plain = place(new KpiCard(u"Students"_s, u"12"_s, Qt::darkBlue, HugeIcons::user));
  EXPECT_FALSE(plain->hasRing());
  EXPECT_TRUE(plain->ringText().isEmpty());
  EXPECT_EQ(plain->valueText()->text(), u"12"_s);
  EXPECT_EQ(plain->titleText()->text(), u"Students"_s);
}

// Hover shows in the border's opacity, which goes from 0.15 to 0.5.
TEST_F(KpiCardTest, HoverDeepensTheBorder) {
  auto* card = place(new KpiCard(u"Students"_s, u"12"_s, QColor(0x1C, 0x9A, 0x66), HugeIcons::user));
  EXPECT_FALSE(card->isHovered());
  EXPECT_NEAR(card->borderColor().alphaF(), 0.15, 0.01);
  // The events are sent directly, so the test does not depend on where the real pointer is.
  // sendEvent returns after delivery, and the new state can be read at once.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(card, &enter);
  EXPECT_TRUE(card->isHovered());
  EXPECT_NEAR(card->borderColor().alphaF(), 0.5, 0.01);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(card, &leave);
  EXPECT_FALSE(card->isHovered());
}

class ReportAvatarCircleTest : public ReportComponentsTest {};

TEST_F(ReportAvatarCircleTest, ShowsTheFirstCharacterOfTheTrimmedName) {
  // Spaces are trimmed before the first character is taken, and a name with nothing left gives a
  // question mark. The letter's case is kept: ahmed gives a small a.
  const std::pair<QString, QString> cases[] = {
      {u"  محمد علي "_s, u"م"_s}, {u""_s, u"?"_s}, {u"   "_s, u"?"_s}, {u"ahmed"_s, u"a"_s}, {u"Sara"_s, u"S"_s}};
  for (const auto& [name, letter] : cases) {
    EXPECT_EQ(ReportAvatarCircle::letterFor(name), letter) << name.toStdString();
  }
  auto* avatar = place(new ReportAvatarCircle(u"ليلى"_s, Qt::darkCyan, 40));
  EXPECT_EQ(avatar->letter(), u"ل"_s);
  EXPECT_EQ(avatar->width(), 40);
}

class ReportListRowTest : public ReportComponentsTest {};

// Where a chevron's ink sits on its top rows: the arms of ">" start on its
// left half, those of "<" on its right half.
bool chevronPointsRight(QWidget* chevron) {
  // The format gives each pixel an alpha value to test. This works for a chevron with no
  // background of its own; a filled one would count as ink everywhere.
  const QImage image = chevron->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    int sum = 0, count = 0;
    for (int x = 0; x < image.width(); ++x) {
      // Faint edge pixels are skipped, so they cannot pull the average to one side.
      if (qAlpha(image.pixel(x, y)) > 100) {
        sum += x;
        ++count;
      }
    }
    // The first row with ink decides, by its average x. In a picture 16 wide, ink at 5 and 6
    // averages to 5, which is left of 8, so the chevron points right.
    if (count > 0) return sum / count < image.width() / 2;
  }
  // An empty picture is recorded as a failure; without that, the false below would pass for a
  // chevron pointing left.
  ADD_FAILURE() << "no ink in the chevron";
  return false;
}

TEST_F(ReportListRowTest, ABadgeReplacesTheValueAndOnlyAnActionMakesItTappable) {
  int taps = 0;
  // Both a value and a badge are given, and the badge wins: no value text is built. With no onTap
  // the row has no chevron either.
  auto* badged = place(new ReportListRow({.leading = new ReportAvatarCircle(u"Omar"_s, Qt::darkBlue),
                                          .title = u"Omar"_s,
                                          .subtitle = u"Group A"_s,
                                          .value = u"300 EGP"_s,
                                          .badge = u"Paid"_s}));
  EXPECT_EQ(badged->badgeText(), u"Paid"_s);
  EXPECT_EQ(badged->valueText(), nullptr);
  EXPECT_EQ(badged->chevron(), nullptr);
  EXPECT_FALSE(badged->isTappable());
  click(badged);

  // A callback is what brings the chevron and the tap. The missing subtitle leaves a null pointer,
  // not an empty label.
  auto* tappable = place(new ReportListRow({.title = u"Lina"_s, .value = u"87%"_s, .onTap = [&] { ++taps; }}));
  ASSERT_NE(tappable->valueText(), nullptr);
  EXPECT_EQ(tappable->valueText()->text(), u"87%"_s);
  EXPECT_EQ(tappable->subtitleText(), nullptr);
  ASSERT_NE(tappable->chevron(), nullptr);
  click(tappable);
  EXPECT_EQ(taps, 1);
  // The chevron points toward the line's end: left in Arabic, right in English.
  EXPECT_FALSE(chevronPointsRight(tappable->chevron()));
  // The language changes only after the Arabic row has been checked, and a new row is built to
  // take it up.
  uikit::useTheme(true, false);
  auto* english = place(new ReportListRow({.title = u"Lina"_s, .value = u"87%"_s, .onTap = [] {}}));
  EXPECT_TRUE(chevronPointsRight(english->chevron()));
}

class ReportListRowsViewTest : public ReportComponentsTest {
protected:
  // `w` drawn with its children on the card colour, without its own
  // background.
  static QImage onCard(QWidget* w, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(AppTheme::current().scheme.surface);
    // The region cuts the drawing to the given size, so of a list with two lines only the first
    // gets into the picture.
    w->render(&image, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    return image;
  }
  // The share of pixels that differ by more than a trace of antialiasing.
  static double differing(const QImage& a, const QImage& b) {
    int off = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const QColor p = a.pixelColor(x, y);
        const QColor q = b.pixelColor(x, y);
        // The widest of the three channel differences decides, not their sum. Both pictures must
        // have the same size, since the loops run over the first one's.
        if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())}) > 60)
          ++off;
      }
    }
    // Dividing as double keeps the fraction: 100 differing pixels in a 100 by 100 picture give
    // 0.01, where whole numbers would give 0.
    return double(off) / (a.width() * a.height());
  }
};

TEST_F(ReportListRowsViewTest, APaintedLineLooksLikeTheRowWidget) {
  for (const bool english : {false, true}) {
    for (const bool badge : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (english ? "en" : "ar") << (badge ? " badge" : " value"));
      uikit::useTheme(english, false);
      const QColor color = badge ? QColor(0xFFE08E0B) : QColor(0xFF1C9A66);
      const QString name = english ? u"Salma Adel"_s : u"سلمى عادل"_s;
      const QString subtitle = english ? u"6:05 PM · Cash · Reversed"_s : u"٦:٠٥ م • نقدي • مرتجع"_s;
      const QString value = english ? u"1,000 EGP"_s : u"١٬٠٠٠ EGP"_s;
      // The widget's config and the list's data are filled from the same strings and colours, so a
      // difference in the pictures comes from the drawing. The row is handed a finished avatar
      // widget 36 wide, while the list gets just a name and a colour and has to paint a matching
      // circle.
      ReportListRow::Config config{.leading = new ReportAvatarCircle(name, color, 36),
                                   .title = name,
                                   .subtitle = subtitle,
                                   .value = badge ? QString() : value,
                                   .valueColor = color};
      ReportListRowData data{.avatarName = name, .avatarColor = color, .title = name, .subtitle = subtitle,
                             .value = badge ? QString() : value, .valueColor = color};
      if (badge) {
        // One assignment sets both sides, which keeps the two badges the same.
        config.badge = data.badge = english ? u"Excused"_s : u"بعذر"_s;
        config.badgeColor = data.badgeColor = color;
      }
      ReportListRow row(config);
      // Two equal lines let the height check show that the list is exactly two rows tall.
      ReportListRowsView list({data, data});
      // The casts give both entries one type, which the braced list needs.
      for (QWidget* w : {static_cast<QWidget*>(&row), static_cast<QWidget*>(&list)}) {
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->resize(560, w->sizeHint().height());
        w->show();
      }
      testing::processEvents();
      // The widget and the painted line must agree in height, or the pictures would be shifted
      // against each other.
      EXPECT_EQ(row.height(), ReportListRowDelegate::rowHeight());
      EXPECT_EQ(list.height(), 2 * ReportListRowDelegate::rowHeight());
      const QSize size(560, row.height());
      // The viewport has to be as wide as the row; a frame or a scroll bar taking some of the
      // width would move the line's contents.
      ASSERT_EQ(list.viewport()->width(), size.width());
      const QImage widget = onCard(&row, size);
      const QImage painted = onCard(list.viewport(), size);
      const QString png = u"report_list_rows_%1_%2_"_s.arg(english ? u"en"_s : u"ar"_s, badge ? u"badge"_s : u"value"_s);
      // Both pictures are saved before the comparison, so they are there to look at when it fails.
      widget.save(testing::screenshotPath(png + u"widget.png"_s));
      painted.save(testing::screenshotPath(png + u"painted.png"_s));
      // Less than one pixel in a hundred may differ, which allows for small differences in text
      // and edges.
      EXPECT_LT(differing(widget, painted), 0.01);
    }
  }
}

class ReportBoundedListViewTest : public ReportComponentsTest {
protected:
  static std::vector<ReportLine> lines(int count) {
    std::vector<ReportLine> out;
    for (int i = 0; i < count; ++i) {
      out.push_back({.key = QString::number(i), .title = u"Line %1"_s.arg(i), .value = u"%1 EGP"_s.arg(i),
                     .leadingColor = Qt::darkGreen, .letter = u"L"_s});
    }
    return out;
  }
  // With no parent given, the caller owns the list; the tests hold it in a unique_ptr.
  static ReportLineList* list(int count, int cap, QWidget* parent = nullptr) {
    ReportLineList::Config config;
    config.maxVisibleRows = cap;
    config.dividers = true;
    config.onTap = [](const ReportLine&) {};
    return new ReportLineList(lines(count), std::move(config), parent);
  }
  // Whether the list kept the wheel; one it leaves goes on to its parents.
  static bool wheelKept(QWidget* w, int dy) {
    const QPointF at(w->rect().center());
    // The pixel delta is left empty and the turn goes in as an angle: 120 is one notch up, -120
    // one notch down.
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
    testing::processEvents();
    // The event lives on this stack and is delivered synchronously, so its accepted flag is final
    // here.
    return event.isAccepted();
  }
};

TEST_F(ReportBoundedListViewTest, AsTallAsItsLinesUpToTheCap) {
  // The rows shown are the smaller of the line count and the cap, with the cap counted as at least
  // 1: 3000 lines under a cap of 10 show 10, 5 lines under a cap of 0 show 1, and no lines show
  // none.
  const struct {
    int lines;
    int cap;
    int shown;
  } cases[] = {{0, 10, 0}, {3, 10, 3}, {10, 10, 10}, {3000, 10, 10}, {40, 12, 12}, {5, 0, 1}};
  for (const auto& c : cases) {
    std::unique_ptr<ReportLineList> view(list(c.lines, c.cap));
    EXPECT_EQ(view->sizeHint().height(), c.shown * view->lineHeight()) << c.lines << " lines, cap " << c.cap;
    // The minimum equals the preferred height, so a layout does not squeeze the list below its
    // capped rows.
    EXPECT_EQ(view->minimumSizeHint().height(), view->sizeHint().height());
  }
  // The 20 rows must stay at or above kDefaultVisibleRows, or the height would follow the row
  // count instead of the cap.
  std::vector<ReportListRowData> rows(20, ReportListRowData{.avatarName = u"Ali"_s, .title = u"Ali"_s});
  ReportListRowsView rowsView(rows);
  EXPECT_EQ(rowsView.sizeHint().height(), ReportListRowsView::kDefaultVisibleRows * ReportListRowDelegate::rowHeight());
}

TEST_F(ReportBoundedListViewTest, TheWheelScrollsTheListThenPassesOnAtEitherEnd) {
  std::unique_ptr<ReportLineList> view(list(50, 5));
  view->setAttribute(Qt::WA_DontShowOnScreen);
  // At its preferred height the list shows 5 of its 50 lines, which leaves something to scroll.
  // The scroll range is read after the list has been shown and its events processed.
  view->resize(400, view->sizeHint().height());
  view->show();
  testing::processEvents();
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);

  // A turn that cannot move the list must be left unaccepted, so that the page around it can
  // scroll.
  EXPECT_FALSE(wheelKept(view->viewport(), 120)) << "up at the top";
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(wheelKept(view->viewport(), -120));
  EXPECT_GT(bar->value(), 0);
  // Turning up is kept this time, because the notch before moved the list away from the top.
  EXPECT_TRUE(wheelKept(view->viewport(), 120));
  bar->setValue(bar->maximum());
  EXPECT_FALSE(wheelKept(view->viewport(), -120)) << "down at the bottom";
  EXPECT_EQ(bar->value(), bar->maximum());

  // A list that fits never keeps the wheel.
  std::unique_ptr<ReportLineList> shortList(list(3, 5));
  shortList->setAttribute(Qt::WA_DontShowOnScreen);
  shortList->resize(400, shortList->sizeHint().height());
  shortList->show();
  testing::processEvents();
  // Three lines under a cap of 5 all fit, so both ends are reached at once and the wheel is passed
  // on.
  EXPECT_FALSE(wheelKept(shortList->viewport(), -120));
}

class ReportPageHeaderTest : public ReportComponentsTest {};

TEST_F(ReportPageHeaderTest, TheExportActionFollowsItsInputs) {
  // isExporting alone brings no button; the export action exists only when onExport is given.
  auto* bare = place(new ReportPageHeader({.title = u"Expenses"_s, .subtitle = u"March 2026"_s, .isExporting = true}));
  EXPECT_EQ(bare->exportButton(), nullptr);
  EXPECT_EQ(bare->height(), ReportPageHeader::kHeight);

  int exports = 0;
  int backs = 0;
  auto* header = place(new ReportPageHeader({.title = u"Expenses"_s,
                                             .subtitle = u"March 2026"_s,
                                             .onExport = [&] { ++exports; },
                                             .isExporting = true,
                                             .onBack = [&] { ++backs; }}));
  ASSERT_NE(header->exportButton(), nullptr);
  // During an export the button stays in place but is disabled, with the spinner showing. click()
  // on a disabled Qt button does nothing, so the count below stays at 0.
  EXPECT_FALSE(header->exportButton()->isEnabled());
  EXPECT_TRUE(header->exportSpinner()->isVisible());
  header->exportButton()->click();
  EXPECT_EQ(exports, 0);
  // Ending the export enables the same button again, without building a new header.
  header->setExporting(false);
  EXPECT_FALSE(header->exportSpinner()->isVisible());
  header->exportButton()->click();
  EXPECT_EQ(exports, 1);
  EXPECT_EQ(header->exportButton()->toolTip(), u"تصدير التقرير كملف PDF"_s);
  header->backButton()->click();
  EXPECT_EQ(backs, 1);
}

class ReportSectionHeaderTest : public ReportComponentsTest {};

TEST_F(ReportSectionHeaderTest, AnActionLabelReactsOnlyWithAnAction) {
  // A label without a callback is still shown but does not react; with no label at all, as in the
  // last case, actionText() is null.
  auto* inert = place(new ReportSectionHeader(u"أعلى الطلاب"_s, u"الكل"_s));
  ASSERT_NE(inert->actionText(), nullptr);
  EXPECT_EQ(inert->actionText()->text(), u"الكل"_s);
  EXPECT_FALSE(inert->actionArea()->isTappable());
  int taps = 0;
  auto* live = place(new ReportSectionHeader(u"Top Students"_s, u"View All"_s, [&] { ++taps; }));
  click(live->actionArea());
  EXPECT_EQ(taps, 1);
  auto* plain = place(new ReportSectionHeader(u"Summary"_s));
  EXPECT_EQ(plain->actionText(), nullptr);
}

class ReportMetricCardTest : public ReportComponentsTest {};

// The card looks for a brand glyph by its icon: userEdit01 has one, sun03 does not and keeps none.
// The last argument makes the card compact, which drops the fixed regular width.
TEST_F(ReportMetricCardTest, ABrandGlyphReplacesTheTileAndCompactCardsTakeTheirRowsWidth) {
  auto* branded = place(new ReportMetricCard(HugeIcons::userEdit01, Qt::darkBlue, u"Students"_s, u"12"_s));
  EXPECT_EQ(branded->shownGlyph(), QuorviGlyph::student);
  EXPECT_EQ(branded->width(), ReportMetricCard::kRegularWidth);
  auto* plain = place(new ReportMetricCard(HugeIcons::sun03, Qt::darkYellow, u"Mornings"_s, u"4"_s, true));
  EXPECT_FALSE(plain->shownGlyph().has_value());
  EXPECT_NE(plain->width(), ReportMetricCard::kRegularWidth);
}

// The components together, in each language and brightness, for a look.
QWidget* gallery(bool english) {
  // The page has no parent, so whoever calls this must delete it, and the widgets in its layout go
  // with it.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  // Takes both texts and returns the one for the page's language, so each pair stands together at
  // the place it is used.
  auto pick = [english](const char16_t* ar, const char16_t* en) { return QString::fromUtf16(english ? en : ar); };
  column->addWidget(new ReportPageHeader({.title = pick(u"تقرير المصروفات", u"Expenses report"),
                                          .subtitle = pick(u"مارس ٢٠٢٦", u"March 2026"),
                                          .onExport = [] {}}));
  column->addWidget(new ReportSectionHeader(pick(u"أعلى الطلاب", u"Top Students"), pick(u"الكل", u"View All"), [] {}));
  const QColor green(0x1C, 0x9A, 0x66), amber(0xE0, 0x8E, 0x0B);
  // The grid mixes two kinds of card, and the progress of 0.999 shows the cut percent, 99%.
  column->addWidget(new ReportKpiGrid({new KpiCard(pick(u"المحصل", u"Collected"), pick(u"١٥,٤٠٠ ج.م", u"15,400 EGP"),
                                                   green, HugeIcons::money01, 0.999),
                                       new KpiCard(pick(u"المتأخرات", u"Overdue"), pick(u"٣", u"3"), amber,
                                                   HugeIcons::wallet01),
                                       new ReportMetricCard(HugeIcons::userEdit01, Qt::darkBlue,
                                                            pick(u"الطلاب", u"Students"), pick(u"١٢٠", u"120")),
                                       new ReportMetricCard(HugeIcons::sun03, amber, pick(u"صباحي", u"Mornings"),
                                                            pick(u"٤", u"4"))}));
  const QColor blue(0x3B, 0x5B, 0xDB);
  // The Arabic avatar name starts with a space, which the avatar has to trim to show a letter.
  column->addWidget(new ReportListRow({.leading = new ReportAvatarCircle(pick(u" محمد علي", u"Mohamed Ali"), blue),
                                       .title = pick(u"محمد علي", u"Mohamed Ali"),
                                       .subtitle = pick(u"المجموعة الأولى", u"Group A"),
                                       .value = pick(u"٥٠٠ ج.م", u"500 EGP"),
                                       .valueColor = green,
                                       .onTap = [] {}}));
  // An empty name gives the question mark avatar, and this row has a badge, no value and no tap.
  column->addWidget(new ReportListRow({.leading = new ReportAvatarCircle(u""_s, amber),
                                       .title = pick(u"طالب محذوف", u"Deleted student"),
                                       .value = {},
                                       .badge = pick(u"متأخر", u"Overdue"),
                                       .badgeColor = amber}));
  column->addWidget(new ReportEmptyState(pick(u"لا توجد بيانات لهذه الفترة", u"No data for this period")));
  // The stretch takes up the spare height, so the components stay together at the top of the
  // picture.
  column->addStretch(1);
  return page;
}

class ReportKpiGridTest : public ReportComponentsTest {};

// With the other components around it.
TEST_F(ReportKpiGridTest, RendersInBothLanguagesAndBrightnesses) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      // The theme is set before gallery() runs, so the components are built under it.
      uikit::useTheme(english, dark);
      QWidget* page = gallery(english);
      // The page stands outside the fixture's window, so its direction is set here by hand.
      page->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      const QString name = u"report_components_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s,
                                                                   dark ? u"dark"_s : u"light"_s);
      EXPECT_TRUE(testing::renderToPng(*page, testing::screenshotPath(name), QSize(620, 900)));
      delete page;
    }
  }
}

}  // namespace
}  // namespace quorvi
