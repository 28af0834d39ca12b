// The layout audit finds a text given less height than its line, in a
// label, a button or a field, and lets through what shows no text or
// shows it whole: an elided or wrapped text with room, a picture, an icon
// alone, a text a parent hides whole.
#include "layout_audit.h"

#include "core/theme/app_fonts.h"
#include "core/widgets/cards/styled_text.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::LayoutAudit;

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
         font.setPixelSize(16);
         auto* t = new StyledText(u"طالب"_s, [font] { return font; }, [] { return QColor(Qt::black); }, &page);
         t->setGeometry(10, 10, 120, 11);
       },
       true},
      {"a rich text squeezed",
       [](QWidget& page) {
         auto* l = new QLabel(u"<span style='font-size:28px'>Weekly</span>"_s, &page);
         l->setTextFormat(Qt::RichText);
         l->setGeometry(10, 10, 200, 20);
       },
       true},
      {"a label whose margin leaves too little",
       [](QWidget& page) {
         auto* l = new QLabel(u"Weekly"_s, &page);
         l->setMargin(8);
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
         t->setGeometry(10, 10, 120, t->minimumSizeHint().height());
       },
       false},
      {"the app's own text whose margins it draws over",
       [](QWidget& page) {
         QFont font = page.font();
         font.setPixelSize(17);
         auto* t = new StyledText(u"اقتراحات واستفسارات"_s, [font] { return font; }, [] { return QColor(Qt::black); },
                                  &page);
         t->setContentsMargins(4, 8, 4, 0);
         t->setGeometry(10, 10, 300, t->minimumSizeHint().height());
       },
       false},
      {"a rich text whose line height is under its font's, at the height it asks",
       [](QWidget& page) {
         auto* l = new QLabel(u"<p style='line-height:60%; font-size:28px'>Weekly report</p>"_s, &page);
         l->setTextFormat(Qt::RichText);
         l->setGeometry(10, 10, 300, l->sizeHint().height());
       },
       false},
      {"an elided label, narrower than its text",
       [](QWidget& page) {
         auto* l = new QLabel(u"A very long group name that is elided"_s, &page);
         l->setGeometry(10, 10, 30, l->fontMetrics().height() + 2);
       },
       false},
      {"a wrapped label with room for its lines",
       [](QWidget& page) {
         auto* l = new QLabel(u"A report that takes two lines on this page"_s, &page);
         l->setWordWrap(true);
         l->setGeometry(10, 10, 120, l->heightForWidth(120));
       },
       false},
      {"a picture in a small label",
       [](QWidget& page) {
         auto* l = new QLabel(&page);
         QPixmap mark(10, 10);
         mark.fill(Qt::blue);
         l->setPixmap(mark);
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
         b->setToolButtonStyle(Qt::ToolButtonIconOnly);
         b->setGeometry(10, 10, 12, 12);
       },
       false},
      {"a label in a folded section",
       [](QWidget& page) {
         auto* section = new QWidget(&page);
         section->setGeometry(0, 0, 200, 0);
         auto* l = new QLabel(u"Details"_s, section);
         l->setGeometry(0, 0, 120, 6);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget page;
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(400, 300);
    c.build(page);
    page.show();
    testing::processEvents();
    LayoutAudit::Options options;
    options.text.language = u"en"_s;
    QStringList found;
    for (const testing::LayoutFinding& f : LayoutAudit::check(page, page, options))
      if (f.rule == QLatin1String(LayoutAudit::kTextSqueezed)) found << f.describe();
    EXPECT_EQ(found.size(), c.squeezed ? 1 : 0) << found.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace quorvi
