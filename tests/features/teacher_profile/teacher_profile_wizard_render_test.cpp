// Renders each wizard step of both modes, with its messages, in both
// languages and both themes, to look at.

#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"

#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "teacher_profile_wizard_harness.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using Mode = TeacherProfileWizardMode;

// Posts pending DeferredDelete events first, because widgets dropped with deleteLater() stay
// children of the window until then and could show up in the picture. The name joins state,
// language and theme: "setup_step3", "ar" and dark give i44wiz_setup_step3_ar_dark.png.
bool wizardShot(QWidget& window, const QString& what, const char* lang, bool dark) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString name = QStringLiteral("i44wiz_%1_%2_%3.png")
                           .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
  return testing::renderToPng(window, testing::screenshotPath(name));
}

TEST(TeacherProfileWizardRenderTest, EachStepOfBothModesWithItsMessagesInBothLanguagesAndThemes) {
  ReduceMotion::setEnabled(true);
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(QString::fromLatin1(lang) == u"en", dark);
      for (Mode mode : {Mode::setup, Mode::edit}) {
        const QString m = mode == Mode::setup ? QStringLiteral("setup") : QStringLiteral("edit");
        testing::TeacherProfileWizardHarness h;
        h.size = QSize(760, 1000);
        // A NULL specialization leaves the wizard without a subject, which the refusal on the
        // second step needs. The NULL phone gives edit mode its second message on the first step.
        h.sql("UPDATE teachers SET phone = NULL, specialization = NULL, education_level = 'Evening classes'");
        TeacherProfileWizard& w = h.open(mode);
        w.footer()->primaryButton()->click();  // blank name (and phone in edit mode)
        testing::processEvents();
        ASSERT_TRUE(wizardShot(*h.window, m + QStringLiteral("_step1_messages"), lang, dark));
        // With name and phone both filled, either mode accepts the first step, so the next click
        // moves to step 1 and the one after it is refused there.
        w.field(TeacherProfileWizard::Text::name)->setText(QStringLiteral(u"منى عادل"));
        w.field(TeacherProfileWizard::Text::phone)->setText(QStringLiteral("01001234567"));
        w.footer()->primaryButton()->click();
        testing::processEvents();
        w.footer()->primaryButton()->click();  // no subject
        testing::processEvents();
        ASSERT_EQ(w.step(), 1);
        ASSERT_TRUE(w.subjectError());
        h.window->resize(QSize(760, 1500));
        testing::processEvents();
        ASSERT_TRUE(wizardShot(*h.window, m + QStringLiteral("_step2_messages"), lang, dark));
      }
      // These shots start from a fresh harness with a complete row, so two clicks reach step 2
      // (counted from zero) without typing and no message is raised on the way.
      for (Mode mode : {Mode::setup, Mode::edit}) {
        const QString m = mode == Mode::setup ? QStringLiteral("setup") : QStringLiteral("edit");
        testing::TeacherProfileWizardHarness h;
        h.size = QSize(760, 1200);
        h.sql("UPDATE teachers SET name = 'منى عادل', phone = '01001234567', specialization = 'Math، الفيزياء', "
              "education_level = 'المرحلة الثانوية'");
        TeacherProfileWizard& w = h.open(mode);
        w.footer()->primaryButton()->click();
        testing::processEvents();
        w.footer()->primaryButton()->click();
        testing::processEvents();
        ASSERT_EQ(w.step(), 2);
        ASSERT_TRUE(wizardShot(*h.window, m + QStringLiteral("_step3"), lang, dark));
      }
    }
  }
  // Language and theme are shared by the whole process, so they go back to Arabic and light for
  // the tests that run next.
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
