// The audit reads what widgets draw, labels and self-painted texts alike,
// with the widget that drew each, and finds each kind of fault once.
#include "screen_text_audit.h"

#include "core/theme/app_fonts.h"
#include "core/widgets/icons/material_icon.h"
#include "test_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::ScreenTextAudit;

// Paints its text itself, at its own left edge.
class AuditSelfPainted : public QWidget {
public:
  explicit AuditSelfPainted(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setFixedSize(60, 30);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawText(QPointF(2, 20), text_);
  }

private:
  QString text_;
};

QStringList auditRules(const std::vector<testing::TextFinding>& findings) {
  QStringList out;
  for (const auto& f : findings) out << f.rule + u':' + f.text;
  return out;
}

TEST(ScreenTextAuditTest, RecordsEveryTextWithTheWidgetThatDrewIt) {
  AppFonts::registerBundledFonts();
  QWidget root;
  root.resize(400, 200);
  auto* layout = new QVBoxLayout(&root);
  auto* label = new QLabel(u"Groups"_s, &root);
  auto* button = new QPushButton(u"Save"_s, &root);
  auto* painted = new AuditSelfPainted(u"Ok"_s, &root);
  layout->addWidget(label);
  layout->addWidget(button);
  layout->addWidget(painted);
  ASSERT_TRUE(testing::renderToPng(root, testing::screenshotPath(u"screen_text_audit_record.png"_s)));

  const std::vector<testing::DrawnText> texts = ScreenTextAudit::record(root);
  std::map<QString, const testing::DrawnText*> byText;
  for (const auto& t : texts) byText[t.text] = &t;
  ASSERT_TRUE(byText.count(u"Groups"_s) && byText.count(u"Save"_s) && byText.count(u"Ok"_s));
  EXPECT_EQ(byText[u"Groups"_s]->widget, label);
  EXPECT_EQ(byText[u"Save"_s]->widget, button);
  EXPECT_EQ(byText[u"Ok"_s]->widget, painted);
  // The texts' boxes are in the root's coordinates, inside their widgets.
  const QRect paintedRect(painted->mapTo(&root, QPoint()), painted->size());
  EXPECT_EQ(byText[u"Ok"_s]->widgetRect, paintedRect);
  EXPECT_NEAR(byText[u"Ok"_s]->rect.left(), paintedRect.left() + 2, 1.0);
  EXPECT_TRUE(paintedRect.contains(byText[u"Ok"_s]->rect.center().toPoint()));
  EXPECT_TRUE(ScreenTextAudit::check(texts, {u"en"_s, {}, {}}).empty());
}

TEST(ScreenTextAuditTest, FindsEachFaultAndLetsDataAndAllowedTextsThrough) {
  AppFonts::registerBundledFonts();
  struct Case {
    const char* language;
    QString text;
    QString rule;  // empty: no finding
  };
  const std::vector<Case> cases = {
      {"en", u"Payment system"_s, {}},
      {"en", u"نظام الدفع"_s, u"arabic-on-english"_s},
      {"en", u"Student: أحمد علي"_s, {}},  // the account's data
      {"en", u"12 ٪"_s, u"percent-sign"_s},
      {"en", u"-400 EGP"_s, {}},
      {"en", u"400- EGP"_s, u"money-form"_s},
      {"ar", u"نظام الدفع"_s, {}},
      {"ar", u"Ask Quorvi Guide"_s, u"latin-on-arabic"_s},
      {"ar", u"٢ طالب"_s, {}},
      {"ar", u"2 طالب"_s, u"western-digit-on-arabic"_s},
      {"ar", u"الهاتف: 01012345670"_s, {}},  // the account's data
      {"ar", u"البريد: mona@example.com"_s, {}},
      {"ar", u"الكود B00001"_s, {}},
      {"ar", u"٧٪"_s, {}},
      {"ar", u"٧%"_s, u"percent-sign"_s},
      {"ar", u"٤٠٠ EGP"_s, u"money-form"_s},
      {"ar", u"Quorvi"_s, {}},  // allowed below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QWidget root;
    root.resize(600, 80);
    auto* label = new QLabel(c.text, &root);
    label->setGeometry(0, 0, 600, 40);
    testing::renderToPng(root, testing::screenshotPath(u"screen_text_audit_case.png"_s));
    ScreenTextAudit::Options options{QString::fromLatin1(c.language),
                                     {u"أحمد علي"_s, u"01012345670"_s},
                                     {{u"latin-on-arabic"_s, QRegularExpression(u"^Quorvi$"_s), u"the name"_s}}};
    QSet<int> used;
    const QStringList found = auditRules(ScreenTextAudit::check(ScreenTextAudit::record(root), options, &used));
    if (c.rule.isEmpty())
      EXPECT_TRUE(found.isEmpty()) << found.join(u", "_s).toStdString();
    else
      EXPECT_TRUE(found.size() == 1 && found[0].startsWith(c.rule)) << found.join(u", "_s).toStdString();
  }
}

// A row of kept texts lets through those texts and the lines they wrap
// into, whatever the recording did with their punctuation, and nothing else
// its widget draws.
TEST(ScreenTextAuditTest, ARowOfKeptTextsLetsThroughOnlyThoseTexts) {
  testing::TextAllowRow kept{u"arabic-on-english"_s, QRegularExpression(u".*"_s), u"kept in Arabic"_s,
                             QRegularExpression(u"HelpCard"_s)};
  kept.texts = {u"نحن هنا لمساعدتك وسماع صوتك."_s, u"بيئة عمل تعمل بدون إنترنت (Local-first)، مع مزامنة اختيارية."_s};
  const ScreenTextAudit::Options options{u"en"_s, {}, {kept}};
  const struct {
    QString text;
    QString widget;
    bool found;
  } cases[] = {
      {u"نحن هنا لمساعدتك وسماع صوتك."_s, u"QWidget > HelpCard"_s, false},
      {u"نحن هنا لمساعدتك وسماع صوتك"_s, u"QWidget > HelpCard"_s, false},     // its stop drawn apart
      {u"بيئة عمل تعمل بدون"_s, u"QWidget > HelpCard"_s, false},               // the first line wrapped
      {u"Local-first)، مع مزامنة اختيارية."_s, u"QWidget > HelpCard"_s, false},  // the second
      {u"نحن هنا"_s, u"QWidget > OtherCard"_s, true},                           // another widget
      {u"تواصل معنا الآن"_s, u"QWidget > HelpCard"_s, true},                    // another text
      {u"هنا نحن"_s, u"QWidget > HelpCard"_s, true},                            // its words in another order
      {u"نحن هنا لمساعدتك وسماع صوتك دائما"_s, u"QWidget > HelpCard"_s, true},  // a word more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    testing::DrawnText drawn;
    drawn.text = c.text;
    drawn.shown = c.text;
    drawn.widgetPath = c.widget;
    QSet<int> used;
    EXPECT_EQ(!ScreenTextAudit::check({drawn}, options, &used).empty(), c.found);
    EXPECT_EQ(used.contains(0), !c.found);
  }
}

// Paints its pieces one after another from its left edge, as the fonts
// of a line may: the address in three, then the Arabic run.
class AuditPiecesPainted : public QWidget {
public:
  explicit AuditPiecesPainted(QStringList pieces) : pieces_(std::move(pieces)) { setFixedSize(400, 30); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    qreal x = 2;
    for (const QString& piece : pieces_) {
      p.drawText(QPointF(x, 20), piece);
      x += p.fontMetrics().horizontalAdvance(piece);
    }
  }

private:
  QStringList pieces_;
};

// An Arabic line reads right to left, and a left-to-right stretch in it
// left to right however many pieces it was drawn in.
TEST(ScreenTextAuditTest, ReadsALeftToRightStretchOfAnArabicLineInItsOwnOrder) {
  AppFonts::registerBundledFonts();
  AuditPiecesPainted line({u"mona@example"_s, u"."_s, u"com "_s, u"البريد:"_s});
  const std::vector<testing::DrawnText> texts = ScreenTextAudit::record(line);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text.trimmed(), u"البريد: mona@example.com"_s);
  EXPECT_TRUE(ScreenTextAudit::check(texts, {u"ar"_s, {}, {}}).empty());
}

TEST(ScreenTextAuditTest, FindsATextCutAtItsWidgetsSideButNotAnElidedOne) {
  AppFonts::registerBundledFonts();
  QWidget root;
  root.resize(300, 100);
  auto* cut = new QLabel(u"A label far too long for its box"_s, &root);
  cut->setGeometry(0, 0, 60, 30);
  auto* elided = new QLabel(cut->fontMetrics().elidedText(cut->text(), Qt::ElideRight, 60), &root);
  elided->setGeometry(0, 40, 60, 30);
  testing::renderToPng(root, testing::screenshotPath(u"screen_text_audit_cut.png"_s));
  const QStringList found =
      auditRules(ScreenTextAudit::check(ScreenTextAudit::record(root), {u"en"_s, {}, {}}));
  EXPECT_EQ(found, QStringList{u"clipped:A label far too long for its box"_s});
}

// Paints one icon of the icon font in the given direction, as screens do.
class AuditIconPainted : public QWidget {
public:
  AuditIconPainted(const MaterialIcon& icon, Qt::LayoutDirection direction, QWidget* parent)
      : QWidget(parent), icon_(icon), direction_(direction) {
    setFixedSize(30, 30);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    MaterialIconPainter::paint(p, QRectF(rect()), icon_, Qt::black, direction_);
  }

private:
  MaterialIcon icon_;
  Qt::LayoutDirection direction_;
};

// A glyph's role comes from its place in its text (leading a longer text:
// back; else forward) or from a widget named back or previous; forward
// points to the reading end, back to its start, as the glyph shows on screen
// (a chevron in a right-to-left run is drawn mirrored, an arrow is not).
TEST(ScreenTextAuditTest, FindsAnArrowPointingAgainstTheReadingDirection) {
  AppFonts::registerBundledFonts();
  struct Case {
    const char* language;
    QString text;
    const char* objectName;
    bool finding;
  };
  const std::vector<Case> cases = {
      // Forward chevrons at a text's end.
      {"en", u"Next \u203A"_s, "", false},
      {"en", u"All \u2039"_s, "", true},
      {"ar", u"التالي \u203A"_s, "", false},  // a right-to-left run draws it mirrored, pointing left
      {"ar", u"التالي \u2039"_s, "", true},
      {"ar", u"الكل \u2190"_s, "", false},
      {"ar", u"الكل \u2192"_s, "", true},
      // A lone chevron on a row: forward.
      {"en", u"\u203A"_s, "", false},
      {"en", u"\u2039"_s, "", true},
      // A lone chevron is a left-to-right paragraph, drawn unmirrored.
      {"ar", u"\u2039"_s, "", false},
      {"ar", u"\u203A"_s, "", true},
      // Back: by the widget's name or by leading a longer text.
      {"en", u"\u2190"_s, "app-back-button", false},
      {"en", u"\u2192"_s, "app-back-button", true},
      {"ar", u"\u2192"_s, "app-back-button", false},
      {"ar", u"\u2190"_s, "app-back-button", true},
      {"en", u"\u2190 Back"_s, "", false},
      {"en", u"\u2192 Back"_s, "", true},
      {"ar", u"\u2192 رجوع"_s, "", false},
      {"ar", u"\u2190 رجوع"_s, "", true},
      {"ar", u"\u2192"_s, "previous-month", false},
      // "From → to" inside a text points forward.
      {"en", u"Score: 60 \u2192 75"_s, "", false},
      {"ar", u"الدرجة: ٦٠ \u2190 ٧٥"_s, "", false},
      {"ar", u"الدرجة: ٦٠ \u2192 ٧٥"_s, "", true},
      // Not arrows: guillemets and a background or backup widget's names.
      {"ar", u"«الحضور»"_s, "", false},
      {"ar", u"\u203A"_s, "backup-row", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((QString::fromLatin1(c.language) + u' ' + c.text + u' ' + QString::fromLatin1(c.objectName)).toStdString());
    const bool rtl = QLatin1String(c.language) == QLatin1String("ar");
    QWidget root;
    root.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    root.resize(300, 40);
    auto* label = new QLabel(c.text, &root);
    label->setObjectName(QString::fromLatin1(c.objectName));
    label->setGeometry(0, 0, 300, 40);
    const QStringList found = auditRules(
        ScreenTextAudit::check(ScreenTextAudit::record(root), {QString::fromLatin1(c.language), {}, {}}));
    EXPECT_EQ(found.size(), c.finding ? 1 : 0) << found.join(u", "_s).toStdString();
    if (c.finding && !found.isEmpty()) {
      EXPECT_TRUE(found[0].startsWith(u"arrow-direction:"_s));
    }
  }
}

// Icons of the icon font count as glyphs, turned by the painter that mirrors
// them; an allow row takes an arrow out with its reason.
TEST(ScreenTextAuditTest, ReadsTheIconFontsArrowsAsDrawnAndHonoursAnAllowRow) {
  AppFonts::registerBundledFonts();
  ASSERT_TRUE(MaterialIconPainter::fontAvailable());
  struct Case {
    const char* language;
    MaterialIcon icon;
    Qt::LayoutDirection paintedIn;
    bool finding;
  };
  const std::vector<Case> cases = {
      {"en", MaterialIcons::chevronRight, Qt::LeftToRight, false},
      {"ar", MaterialIcons::chevronRight, Qt::RightToLeft, false},
      {"ar", MaterialIcons::chevronRight, Qt::LeftToRight, true},
      {"en", MaterialIcons::chevronLeft, Qt::LeftToRight, true},
      {"ar", MaterialIcons::arrowForward, Qt::LeftToRight, true},
  };
  // A page that keeps right to left in English reads its arrows that way.
  {
    QWidget root;
    root.setLayoutDirection(Qt::RightToLeft);
    root.resize(60, 40);
    new AuditIconPainted(MaterialIcons::chevronRight, Qt::RightToLeft, &root);
    EXPECT_TRUE(ScreenTextAudit::check(ScreenTextAudit::record(root), {u"en"_s, {}, {}}).empty());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(int(c.icon.codePoint)));
    QWidget root;
    root.setLayoutDirection(QLatin1String(c.language) == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    root.resize(60, 40);
    auto* icon = new AuditIconPainted(c.icon, c.paintedIn, &root);
    icon->move(0, 0);
    const QStringList found = auditRules(
        ScreenTextAudit::check(ScreenTextAudit::record(root), {QString::fromLatin1(c.language), {}, {}}));
    EXPECT_EQ(found.size(), c.finding ? 1 : 0) << found.join(u", "_s).toStdString();
  }
  QWidget root;
  root.setLayoutDirection(Qt::RightToLeft);
  root.resize(300, 40);
  auto* token = new QLabel(u"\u2039#الحضور\u203A نعم \u2039"_s, &root);
  token->setGeometry(0, 0, 300, 40);
  const std::vector<testing::DrawnText> texts = ScreenTextAudit::record(root);
  ScreenTextAudit::Options options{u"ar"_s, {}, {}};
  options.allow = {{u"arrow-direction"_s, QRegularExpression(u"\u2039#[^\u203A]*\u203A"_s), u"block marker"_s}};
  // The marker's chevrons point the right way; a row over them does not let
  // the stray chevron after them through, a row over that one does.
  EXPECT_EQ(ScreenTextAudit::check(texts, options).size(), 1u);
  options.allow.push_back({u"arrow-direction"_s, QRegularExpression(u"نعم \u2039$"_s), u"stray"_s});
  QSet<int> used;
  EXPECT_TRUE(ScreenTextAudit::check(texts, options, &used).empty());
  EXPECT_EQ(used, QSet<int>{1});
}

}  // namespace
}  // namespace quorvi
