// The audit reads what widgets draw, labels and self-painted texts alike,
// with the widget that drew each, and finds each kind of fault once.
#include "screen_text_audit.h"

#include "core/theme/app_fonts.h"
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

}  // namespace
}  // namespace quorvi
