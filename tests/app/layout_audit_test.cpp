// The layout audit finds a text given less height than its line, in a
// label, a button or a field, and lets through what shows no text or
// shows it whole: an elided or wrapped text with room, a picture, an icon
// alone, a text a parent hides whole. It finds widgets a layout lays over
// each other or squeezes, a list shorter than its first row, a scroll bar
// over blank space, and a control a floating button covers for good, and
// lets through the sound form of each.
#include "layout_audit.h"

#include "core/theme/app_fonts.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/floating_button.h"
#include "core/widgets/cards/styled_text.h"
#include "test_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::LayoutAudit;

// Each widget gets its size by hand, so no layout can mend the height a case is about. The cases
// that must pass lie close to the edge, such as a label of exactly one line, so a rule made too
// strict fails here as surely as one made too loose.
TEST(LayoutAuditTest, FindsATextGivenLessHeightThanItsLine) {
  AppFonts::registerBundledFonts();
  // Each case puts one widget on a page; `squeezed` whether it is found.
  const struct {
    const char* name;
    std::function<void(QWidget& page)> build;
    bool squeezed;
  } cases[] = {
      {"a stat tile's value in 11 px",
       [](QWidget& page) {
         auto* l = new QLabel(u"٢٠٠ ج.م"_s, &page);
         l->setGeometry(10, 10, 120, 11);
       },
       true},
      {"a stat tile's label drawn by the app's own text",
       [](QWidget& page) {
         QFont font = page.font();
         // Letters of 16 px cannot stand whole in the 11 px given below.
         font.setPixelSize(16);
         // The font is captured by value: the text may ask for it again while the page is shown,
         // after this function and its local font are gone.
         auto* t = new StyledText(u"طالب"_s, [font] { return font; }, [] { return QColor(Qt::black); }, &page);
         t->setGeometry(10, 10, 120, 11);
       },
       true},
      {"a rich text squeezed",
       [](QWidget& page) {
         auto* l = new QLabel(u"<span style='font-size:28px'>Weekly</span>"_s, &page);
         l->setTextFormat(Qt::RichText);
         // The span asks for letters of 28 px, so the 20 px would do for the label's own font size
         // at most; the rule has to measure the rich text itself.
         l->setGeometry(10, 10, 200, 20);
       },
       true},
      {"a label whose margin leaves too little",
       [](QWidget& page) {
         auto* l = new QLabel(u"Weekly"_s, &page);
         l->setMargin(8);
         // The margin takes 8 px above and 8 below, 16 in all, from a height of one line and 8:
         // the text is left 8 px short, though the label is taller than its line.
         l->setGeometry(10, 10, 120, l->fontMetrics().height() + 8);
       },
       true},
      {"a button cut flat at its foot",
       [](QWidget& page) {
         auto* b = new QPushButton(u"Send the group report"_s, &page);
         b->setGeometry(10, 10, 220, 10);
       },
       true},
      {"a field's text",
       [](QWidget& page) {
         auto* f = new QLineEdit(u"35"_s, &page);
         f->setGeometry(10, 10, 120, 30);
         // Margins of 10 above and 10 below leave 10 of the field's 30 px, less its frame, for the
         // text.
         f->setTextMargins(0, 10, 0, 10);
       },
       true},
      {"a field's placeholder",
       [](QWidget& page) {
         auto* f = new QLineEdit(&page);
         f->setPlaceholderText(u"Amount"_s);
         f->setGeometry(10, 10, 120, 8);
       },
       true},
      {"a squeezed label a person scrolls to",
       [](QWidget& page) {
         auto* area = new QScrollArea(&page);
         area->setGeometry(0, 0, 200, 100);
         auto* inner = new QWidget;
         inner->resize(200, 400);
         auto* l = new QLabel(u"Attendance"_s, inner);
         // At y 300 the label lies below the 100 px viewport. Being out of sight at first does not
         // excuse it, since scrolling brings it up and its 9 px stay too few.
         l->setGeometry(0, 300, 120, 9);
         area->setWidget(inner);
       },
       true},
      {"a label of one whole line",
       [](QWidget& page) {
         auto* l = new QLabel(u"Weekly"_s, &page);
         l->setGeometry(10, 10, 120, l->fontMetrics().height());
       },
       false},
      {"the app's own text of one whole line",
       [](QWidget& page) {
         QFont font = page.font();
         font.setPixelSize(16);
         auto* t = new StyledText(u"طالب"_s, [font] { return font; }, [] { return QColor(Qt::black); }, &page);
         // The text's own smallest height is the least that must pass.
         t->setGeometry(10, 10, 120, t->minimumSizeHint().height());
       },
       false},
      {"the app's own text whose margins it draws over",
       [](QWidget& page) {
         QFont font = page.font();
         font.setPixelSize(17);
         auto* t = new StyledText(u"اقتراحات واستفسارات"_s, [font] { return font; }, [] { return QColor(Qt::black); },
                                  &page);
         // The 8 px above do not limit where this text is drawn, so the rule must not take them
         // off its height as it does with a label's margin.
         t->setContentsMargins(4, 8, 4, 0);
         t->setGeometry(10, 10, 300, t->minimumSizeHint().height());
       },
       false},
      {"a rich text whose line height is under its font's, at the height it asks",
       [](QWidget& page) {
         // At 60% the line is lower than the font's own height. Measured by the font the label
         // would seem squeezed; the height its document asks for is the one that counts.
         auto* l = new QLabel(u"<p style='line-height:60%; font-size:28px'>Weekly report</p>"_s, &page);
         l->setTextFormat(Qt::RichText);
         l->setGeometry(10, 10, 300, l->sizeHint().height());
       },
       false},
      {"an elided label, narrower than its text",
       [](QWidget& page) {
         auto* l = new QLabel(u"A very long group name that is elided"_s, &page);
         // Only the width falls short here; the height has 2 px to spare, and this rule is about
         // height.
         l->setGeometry(10, 10, 30, l->fontMetrics().height() + 2);
       },
       false},
      {"a wrapped label with room for its lines",
       [](QWidget& page) {
         auto* l = new QLabel(u"A report that takes two lines on this page"_s, &page);
         l->setWordWrap(true);
         // heightForWidth() is asked for the same 120 px the label gets; for another width the
         // text could wrap into more lines than the height holds.
         l->setGeometry(10, 10, 120, l->heightForWidth(120));
       },
       false},
      {"a picture in a small label",
       [](QWidget& page) {
         auto* l = new QLabel(&page);
         QPixmap mark(10, 10);
         mark.fill(Qt::blue);
         l->setPixmap(mark);
         // Lower than a line of text, but the label shows a picture and has no line to cut.
         l->setGeometry(10, 10, 10, 10);
       },
       false},
      {"an empty label",
       [](QWidget& page) { (void)new QLabel(&page); },
       false},
      {"an icon button with a text for readers only",
       [](QWidget& page) {
         auto* b = new QToolButton(&page);
         b->setText(u"Close"_s);
         // With this style the text is not painted and remains for screen readers, so 12 px cut
         // nothing off.
         b->setToolButtonStyle(Qt::ToolButtonIconOnly);
         b->setGeometry(10, 10, 12, 12);
       },
       false},
      {"a label in a folded section",
       [](QWidget& page) {
         auto* section = new QWidget(&page);
         // A height of 0 hides all of the label, so its 6 px cut no text that a person sees.
         section->setGeometry(0, 0, 200, 0);
         auto* l = new QLabel(u"Details"_s, section);
         l->setGeometry(0, 0, 120, 6);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget page;
    // show() then lays out the page and makes its children visible without a window on the screen.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(400, 300);
    // Built before show(), which shows the children with the page; a child added to a page already
    // shown stays hidden until it is shown itself.
    c.build(page);
    page.show();
    // Lets the posted layout and show events run, so the audit reads final sizes.
    testing::processEvents();
    LayoutAudit::Options options;
    options.text.language = u"en"_s;
    QStringList found;
    // The audit applies all its rules to the page. Findings of the others, say on the Arabic texts
    // in a page audited as English, are not this test's matter and are left out.
    for (const testing::LayoutFinding& f : LayoutAudit::check(page, page, options))
      if (f.rule == QLatin1String(LayoutAudit::kTextSqueezed)) found << f.describe();
    // One finding exactly: a widget reported twice fails the case too.
    EXPECT_EQ(found.size(), c.squeezed ? 1 : 0) << found.join(u'\n').toStdString();
  }
}

// One case of a rule: a page built by `build`, and whether the rule finds
// something on it.
struct LayoutAuditCase {
  const char* name;
  std::function<void(QWidget& page)> build;
  bool found;
};

// The findings of `rule` on a 400 x 300 English page that `build` fills.
QStringList layoutAuditFindings(const char* rule, const std::function<void(QWidget& page)>& build) {
  // The sizes of texts follow from the fonts, so these are registered before `build` measures or
  // places a widget.
  AppFonts::registerBundledFonts();
  QWidget page;
  page.setAttribute(Qt::WA_DontShowOnScreen);
  page.resize(400, 300);
  build(page);
  page.show();
  testing::processEvents();
  LayoutAudit::Options options;
  options.text.language = u"en"_s;
  QStringList found;
  for (const testing::LayoutFinding& f : LayoutAudit::check(page, page, options))
    if (f.rule == QLatin1String(rule)) found << f.describe();
  return found;
}

// A case that is found must give one finding and not more, so a page is built with one fault.
// Several tiles of a short grid lie over others, yet the overlap rule has to report that grid
// once.
void expectLayoutAuditCases(const char* rule, const std::vector<LayoutAuditCase>& cases) {
  for (const LayoutAuditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList found = layoutAuditFindings(rule, c.build);
    EXPECT_EQ(found.size(), c.found ? 1 : 0) << found.join(u'\n').toStdString();
  }
}

// A page's floating add button at `at`, raised over what the page lays out.
QPushButton* floatingAdd(QWidget& page, const QRect& at) {
  auto* add = new QPushButton(u"Add"_s, &page);
  add->setGeometry(at);
  markFloatingButton(add);
  // Raises it over the children the page has by now; one added later would lie above it, so the
  // button is made last.
  add->raise();
  return add;
}

// A tile of a grid: a fixed 78 x 80 button, as a category picker lays them.
QWidget* fixedTile(const QString& text, QWidget* parent) {
  auto* tile = new QPushButton(text, parent);
  // A fixed size keeps a layout from shrinking the tile: in too little room the tiles keep their
  // 80 px and run over each other.
  tile->setFixedSize(78, 80);
  return tile;
}

// A panel at the top of the page, `height` high, with a grid of seven tiles
// in rows of four.
QWidget* tileGrid(QWidget& page, int height) {
  auto* panel = new QWidget(&page);
  panel->setGeometry(0, 0, 400, height);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  // Tile 5 goes to row 1, column 1. The two rows take 160 px and the spacing between them, so a
  // panel of 120 lays the second over the first and one of 180 holds both.
  for (int i = 0; i < 7; ++i) grid->addWidget(fixedTile(u"Tile %1"_s.arg(i), panel), i / 4, i % 4);
  return panel;
}

// A widget that asks for a size and does not shrink below it.
class FixedHintTile final : public QWidget {
public:
  using QWidget::QWidget;
  // Only a hint, and no fixed size: a layout short of room can still set the widget smaller, so in
  // a column of 40 px it ends 40 px high, where a fixedTile() would keep its size and stick out.
  [[nodiscard]] QSize sizeHint() const override { return {80, 80}; }
};

// A panel `height` high at the top of the page holding `build`'s widgets
// in a column.
QVBoxLayout* column(QWidget& page, int width, int height) {
  // The page has no layout, so the panel keeps exactly the size given here. With no margins all of
  // it goes to the widgets, which the caller adds to the returned layout; that makes them children
  // of the panel.
  auto* panel = new QWidget(&page);
  panel->setGeometry(0, 0, width, height);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

// Builds such a tile in a column `height` high.
std::function<void(QWidget&)> fixedHintTileIn(int height) {
  // The height is copied into the function, which runs later, when the audit's page exists.
  return [height](QWidget& page) {
    auto* tile = new FixedHintTile;
    // With this policy the layout takes the hint of 80 x 80 as both the least and the most the
    // tile wants.
    tile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column(page, 200, height)->addWidget(tile);
  };
}

// A scroll area `height` high in `parent` whose content holds `rows` rows
// of `rowHeight`, one under the other, and a stretch.
QScrollArea* listOfRows(QWidget& parent, int height, int rows, int rowHeight) {
  auto* area = new QScrollArea(&parent);
  area->setGeometry(0, 0, 300, height);
  // Without a frame the viewport is as high as the area, so the heights in the cases can be
  // reckoned to the pixel.
  area->setFrameShape(QFrame::NoFrame);
  // The content grows to fill the viewport but never goes below its smallest height. A case that
  // sets a larger minimum height on it therefore makes a range to scroll.
  area->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < rows; ++i) {
    auto* row = new QPushButton(u"Row %1"_s.arg(i), content);
    row->setFixedHeight(rowHeight);
    layout->addWidget(row);
  }
  // Takes up the height left over, so the rows stay together at the top and blank space gathers
  // below them.
  layout->addStretch();
  area->setWidget(content);
  return area;
}

// The content of a scroll area that fills the page, as a page that
// scrolls as a whole holds its parts.
QWidget& pageContent(QWidget& page) {
  auto* area = new QScrollArea(&page);
  area->setGeometry(0, 0, 400, 300);
  auto* content = new QWidget;
  // The area does not resize its content, so it stays 600 px high in a 300 px page and the page
  // scrolls. It has no layout: the caller's parts keep the places they are given.
  content->resize(380, 600);
  area->setWidget(content);
  return *content;
}

// Overlap is a fault only where a layout had too little room for widgets in different places.
// Where it is asked for, as with a raised button, a shared cell, stacked pages or placing by hand,
// the rule has to be silent.
TEST(LayoutAuditTest, FindsWidgetsALayoutLaysOverEachOther) {
  expectLayoutAuditCases(LayoutAudit::kOverlap, {
      {"a grid's second row of tiles over the first, in too little height",
       [](QWidget& page) { tileGrid(page, 120); }, true},
      {"a row's two fixed buttons in too little width",
       [](QWidget& page) {
         auto* row = new QWidget(&page);
         row->setGeometry(0, 0, 100, 40);
         auto* line = new QHBoxLayout(row);
         line->setContentsMargins(0, 0, 0, 0);
         for (const QString& text : {u"Pay"_s, u"Open"_s}) {
           auto* b = new QPushButton(text, row);
           // Two buttons of 80 px need 160 and the spacing, in a row of 100.
           b->setFixedWidth(80);
           line->addWidget(b);
         }
       },
       true},
      {"the same grid with the room its rows take", [](QWidget& page) { tileGrid(page, 180); }, false},
      {"a floating button raised over a laid-out list",
       [](QWidget& page) {
         QVBoxLayout* rows = column(page, 400, 300);
         for (int i = 0; i < 4; ++i) rows->addWidget(new QLabel(u"Row %1"_s.arg(i)));
         floatingAdd(page, QRect(320, 220, 60, 60));
       },
       false},
      {"a badge laid in its host's grid cell",
       [](QWidget& page) {
         auto* panel = new QWidget(&page);
         panel->setGeometry(0, 0, 100, 100);
         auto* grid = new QGridLayout(panel);
         grid->addWidget(new QPushButton(u"Inbox"_s), 0, 0);
         // Both widgets are given cell 0, 0 on purpose, so the layout was told to put one over the
         // other.
         grid->addWidget(new QLabel(u"3"_s), 0, 0, Qt::AlignTop | Qt::AlignRight);
       },
       false},
      {"pages of a stacked layout laid all at once",
       [](QWidget& page) {
         auto* panel = new QWidget(&page);
         panel->setGeometry(0, 0, 200, 100);
         auto* stack = new QStackedLayout(panel);
         // StackAll shows all the pages at once in the same rectangle, where the default mode
         // would show one.
         stack->setStackingMode(QStackedLayout::StackAll);
         stack->addWidget(new QLabel(u"Back"_s));
         stack->addWidget(new QLabel(u"Front"_s));
       },
       false},
      {"widgets a parent without a layout places by hand",
       [](QWidget& page) {
         // Steps of 20 px under a width of 40 put each label half over the one before it.
         for (int i = 0; i < 3; ++i) (new QLabel(u"Avatar"_s, &page))->setGeometry(20 * i, 0, 40, 40);
       },
       false},
  });
}

// Two kinds of loss count: a widget set smaller than it asks, and one of fixed size that its
// parent cuts off. A label may be narrower than its text, and what scrolling brings into view is
// not lost.
TEST(LayoutAuditTest, FindsAWidgetALayoutSqueezesBelowItsSize) {
  expectLayoutAuditCases(LayoutAudit::kSqueezed, {
      {"a button given less width than its text takes",
       [](QWidget& page) { column(page, 40, 60)->addWidget(new QPushButton(u"Send the group report"_s)); }, true},
      {"a tile that does not shrink, given less height than it asks", fixedHintTileIn(40), true},
      {"a fixed tile its card shows in part",
       [](QWidget& page) {
         auto* card = new QWidget(&page);
         card->setGeometry(0, 0, 200, 50);
         auto* tile = new QWidget(card);
         // The tile keeps its 80 px in a card of 50, so its lowest 30 cannot be seen.
         tile->setFixedSize(78, 80);
       },
       true},
      {"a button with room for its text",
       [](QWidget& page) { column(page, 300, 60)->addWidget(new QPushButton(u"Send the group report"_s)); }, false},
      {"a tile that does not shrink, with the room it asks", fixedHintTileIn(100), false},
      {"a label that may shrink, narrower than its text",
       [](QWidget& page) { column(page, 30, 60)->addWidget(new QLabel(u"A very long group name"_s)); }, false},
      {"a fixed tile a scroll area shows in part, which scrolling shows whole",
       [](QWidget& page) {
         auto* area = new QScrollArea(&page);
         area->setGeometry(0, 0, 200, 50);
         auto* content = new QWidget;
         // The content holds the tile whole, and the 50 px area can scroll to the rest of it,
         // unlike the card above.
         content->resize(200, 200);
         (new QWidget(content))->setFixedSize(78, 80);
         area->setWidget(content);
       },
       false},
  });
}

// A row of 92 px never shows whole in a viewport of 60, wherever the list is scrolled to; one of
// 120 holds it. The last case marks the limit of the rule: a first part of 500 px in an area as
// high as the page is a page that scrolls, not a list made too short.
TEST(LayoutAuditTest, FindsAListWhoseViewportIsShorterThanItsFirstRow) {
  expectLayoutAuditCases(LayoutAudit::kShortViewport, {
      {"a list of rows on a page, in a viewport under a row's height",
       [](QWidget& page) { listOfRows(page, 60, 2, 92); }, true},
      {"a list of one row on a scrolling page, in a viewport under its height",
       [](QWidget& page) { listOfRows(pageContent(page), 60, 1, 92); }, true},
      {"an item list a few pixels high on a scrolling page",
       [](QWidget& page) {
         auto* list = new QListWidget(&pageContent(page));
         list->addItems({u"Ahmed"_s, u"Mona"_s});
         // 12 px are less than one of the names takes, while the empty list of the same height
         // further down has no row to cut.
         list->setGeometry(0, 0, 200, 12);
       },
       true},
      {"a list of rows on a scrolling page, in a viewport that holds one whole",
       [](QWidget& page) { listOfRows(pageContent(page), 120, 3, 92); }, false},
      {"an empty item list a few pixels high on a scrolling page",
       [](QWidget& page) { (new QListWidget(&pageContent(page)))->setGeometry(0, 0, 200, 12); }, false},
      {"a page that scrolls as a whole, its first part taller than the window",
       [](QWidget& page) { listOfRows(page, 300, 1, 500); }, false},
  });
}

// The range has to lead to something. In the first case a row of 40 px fits in 150, yet the
// content is held at 230, so 80 px scroll over nothing. After rows that do run on, a foot of 24 px
// passes as a margin and one of 100 does not.
TEST(LayoutAuditTest, FindsAScrollBarOverBlankSpace) {
  expectLayoutAuditCases(LayoutAudit::kBlankScroll, {
      {"a content whose rows fit, held taller than the viewport",
       [](QWidget& page) { listOfRows(page, 150, 1, 40)->widget()->setMinimumHeight(230); }, true},
      {"a range of one pixel",
       [](QWidget& page) {
         auto* area = new QScrollArea(&page);
         area->setFrameShape(QFrame::NoFrame);
         area->setGeometry(0, 0, 200, 100);
         auto* content = new QWidget;
         // One pixel more than the viewport of 100: a bar appears though there is next to nothing
         // to scroll to.
         content->setFixedSize(180, 101);
         (new QWidget(content))->setGeometry(0, 0, 180, 101);
         area->setWidget(content);
       },
       true},
      {"rows that go on past the viewport, then a long blank foot",
       [](QWidget& page) { listOfRows(page, 150, 4, 60)->widget()->layout()->setContentsMargins(0, 0, 0, 100); }, true},
      {"rows that go on past the viewport", [](QWidget& page) { listOfRows(page, 150, 4, 60); }, false},
      {"rows that go on past the viewport, then a page's margin",
       [](QWidget& page) { listOfRows(page, 150, 4, 60)->widget()->layout()->setContentsMargins(0, 0, 0, 24); }, false},
      {"rows that fit, with room at the end to scroll the last clear of a floating button",
       [](QWidget& page) {
         // The rows fit in 200 px, and the 60 px of range are what lifts the last of them above
         // the button, whose top is at 130. The blank space has a use, so it is no fault.
         listOfRows(page, 200, 3, 50)->widget()->setMinimumHeight(260);
         floatingAdd(page, QRect(220, 130, 60, 60));
       },
       false},
      {"a last row a pixel under a floating button, with the few pixels of range that clear it",
       [](QWidget& page) {
         QScrollArea* area = listOfRows(page, 200, 1, 131);
         // The row ends at 131, one pixel under the button's top at 130. A range of 204 - 200 = 4
         // px clears it, so even a range this short can be needed.
         area->widget()->setMinimumHeight(204);
         floatingAdd(page, QRect(220, 130, 60, 60));
       },
       false},
      {"a range with its scroll bar switched off",
       [](QWidget& page) {
         QScrollArea* area = listOfRows(page, 150, 1, 40);
         // The range of 80 px is still there, but without a bar nothing on the page promises more
         // to see.
         area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
         area->widget()->setMinimumHeight(230);
       },
       false},
  });
}

// A list that cannot scroll its rows' buttons clear of the page's floating
// button has them covered for good, whether or not a notice lies over all
// of it for its few seconds; one that ends with room to scroll its last row
// clear of it does not.
TEST(LayoutAuditTest, FindsAControlAFloatingButtonCoversForGood) {
  const struct {
    const char* name;
    int rows;
    // The blank height in px that the content keeps below its last row.
    int roomAtTheEnd;
    bool notice;
    int holders;  // between the page and the list
    bool covered;
  } cases[] = {
      {"one row in a list that cannot scroll", 1, 0, false, 0, true},
      {"one row in a list that cannot scroll, a notice over it", 1, 0, true, 0, true},
      {"a list that ends under the button", 6, 0, false, 0, true},
      {"a list that ends with room to scroll its last row clear", 6, 120, false, 0, false},
      {"a list in a tab of a page's body ends with room to scroll its last row clear", 6, 120, false, 4, false},
      {"a list in a tab of a page's body that ends under the button", 6, 0, false, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(400, 300);
    QWidget* holder = &page;
    // Each turn puts one more widget inside the last, filling it without margins, so the list has
    // the same place on the page at any depth. The audit has to find the list from the page
    // through all of them.
    for (int i = 0; i < c.holders; ++i) {
      auto* inner = new QWidget(holder);
      auto* box = new QVBoxLayout(holder);
      box->setContentsMargins(0, 0, 0, 0);
      box->addWidget(inner);
      holder = inner;
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(holder);
    area->setWidgetResizable(true);
    layout->addWidget(area);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    // Scrolled to its end, the content leaves these 120 px below the last row, so that row stands
    // above the button, which takes the lowest 100 px of the page.
    rows->setContentsMargins(0, 0, 0, c.roomAtTheEnd);
    // The stretch comes before the rows and pushes them to the foot, so that even a single row
    // lies under the button.
    rows->addStretch();
    for (int i = 0; i < c.rows; ++i) {
      auto* pay = new QPushButton(u"Pay"_s, content);
      // The name becomes part of the path in a finding, by which the rows are picked out below.
      pay->setObjectName(u"pay-%1"_s.arg(i));
      // Narrower and lower than the button's 120 x 100, so a row can disappear under it whole.
      pay->setFixedSize(100, 40);
      rows->addWidget(pay);
    }
    area->setWidget(content);
    auto* fab = new QPushButton(u"Add"_s, &page);
    fab->setObjectName(u"floating-add"_s);
    fab->setGeometry(0, 200, 120, 100);
    fab->raise();
    if (c.notice) {
      auto* notice = new AppSnackBarNotice({.title = u"Saved"_s, .message = u"The file was saved."_s}, &page);
      // The notice lies over the button as well, from y 150 to the foot of the page. It goes away
      // by itself, so the finding has to remain and to name the button.
      notice->setGeometry(0, 150, 400, 150);
      notice->raise();
    }
    page.show();
    testing::processEvents();
    LayoutAudit::Options options;
    options.text.language = u"en"_s;
    QStringList covered;
    for (const testing::LayoutFinding& f : LayoutAudit::check(page, page, options))
      if (f.rule == QLatin1String(LayoutAudit::kCovered) && f.widgetPath.contains(u"pay-"_s)) covered << f.describe();
    // Several rows can lie under the button, so their number is left open here, unlike in the
    // tables above.
    EXPECT_EQ(!covered.isEmpty(), c.covered) << covered.join(u'\n').toStdString();
    // What covers the row has to be the button, also in the case where the notice is on top.
    for (const QString& f : covered) EXPECT_TRUE(f.endsWith(u"(under QWidget > QPushButton#floating-add)"_s)) << f.toStdString();
  }
}

// A page's floating button is read after the controls of the page it
// floats over, wherever over them it lies; one Tab reaches among them is
// out of order.
TEST(LayoutAuditTest, ReadsAPagesFloatingButtonAfterItsControls) {
  // Both turns build the same page and differ only in the order of Tab: First, Last, Add has to
  // pass and First, Add, Last has to be found.
  for (const bool buttonLast : {true, false}) {
    SCOPED_TRACE(buttonLast ? "the button after the page's controls" : "the button between them");
    const QStringList order = layoutAuditFindings(LayoutAudit::kTabOrder, [buttonLast](QWidget& page) {
      auto* column = new QVBoxLayout(&page);
      auto* first = new QPushButton(u"First"_s, &page);
      auto* last = new QPushButton(u"Last"_s, &page);
      column->addWidget(first);
      column->addStretch();
      column->addWidget(last);
      // At y 150 the button lies between First at the top and Last at the foot. Read by its place
      // alone it would come second, so the turn that passes shows that the place does not decide.
      QPushButton* add = floatingAdd(page, QRect(300, 150, 60, 60));
      // A button's own policy comes from the style; this one lets Tab reach all three under any
      // style.
      for (QPushButton* b : {first, last, add}) b->setFocusPolicy(Qt::StrongFocus);
      // setTabOrder() puts its second widget right after its first, so the pairs are given from
      // the front: the second call goes on from the widget the first one placed.
      QWidget::setTabOrder(first, buttonLast ? last : add);
      QWidget::setTabOrder(buttonLast ? last : add, buttonLast ? add : last);
    });
    EXPECT_EQ(order.isEmpty(), buttonLast) << order.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace quorvi
