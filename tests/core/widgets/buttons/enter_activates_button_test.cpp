/*
 * Checks that a plain Return or keypad Enter clicks the focused button, whatever its class, and
 * that a disabled button, a key sent to another widget or a Ctrl combination causes no click. The
 * fixture installs the behaviour before each test without naming any button. The tests then send
 * keys through QTest and count the clicks in a local variable.
 */
#include "core/widgets/buttons/enter_activates_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class EnterActivatesButtonTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    uikit::UiKitTest::SetUp();
    EnterActivatesButton::install();
  }
};

TEST_F(EnterActivatesButtonTest, EnterAndReturnClickTheFocusedButtonOfAnyKind) {
  int clicks = 0;
  auto* kit = place(new AppButton(u"حفظ"_s));
  kit->setOnPressed([&] { ++clicks; });
  auto* icon = place(new AppIconButton(MaterialIcons::add, 22, u"إضافة"_s, [&] { ++clicks; }));
  auto* plain = place(new QToolButton);
  plain->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(plain, &QToolButton::clicked, [&] { ++clicks; });
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{kit, icon, plain}) {
    SCOPED_TRACE(button->metaObject()->className());
    button->setFocus();
    // The three buttons add to the same counter, so each is measured from its own start: 0 to 2, 2
    // to 4, 4 to 6.
    const int before = clicks;
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, before + 2);
  }
}

TEST_F(EnterActivatesButtonTest, ADisabledButtonAndKeysFromElsewhereClickNothing) {
  int clicks = 0;
  auto* off = place(new AppButton(u"حفظ"_s));  // no callback: disabled
  auto* on = place(new AppButton(u"إلغاء"_s));
  on->setOnPressed([&] { ++clicks; });
  auto* field = place(new QLineEdit);
  // Connected to the signal itself, since setting a callback would enable the button.
  QObject::connect(off, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::keyClick(off, Qt::Key_Return);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_Return);
  on->setFocus();
  QTest::keyClick(on, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace quorvi
