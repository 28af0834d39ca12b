// The weekly schedule through the system's print dialog, answered as a
// teacher would: "Print to File (PDF)" with a file name and Print, or
// Cancel.
#include "features/schedule/presentation/print/weekly_schedule_print_dialog.h"

#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

/// Answers the print dialog once it is up (it runs its own event loop).
class PrintDialogAnswer {
public:
  // Must be created before print() is called: the dialog blocks the test in its own event loop,
  // and only a timer running inside that loop can reach it. It looks every 20 ms until a visible
  // print dialog is there.
  explicit PrintDialogAnswer(std::function<void(QPrintDialog&)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QPrintDialog*>(top); d && d->isVisible()) {
          // Stopped before answering, so the dialog is answered only once even if events are
          // processed during the clicks.
          timer_.stop();
          answer_(*d);
          return;
        }
    });
    timer_.start();
  }

private:
  std::function<void(QPrintDialog&)> answer_;
  QTimer timer_;
};

// The button is found by its role and not by its text, which depends on language and platform.
void clickPrintDialogButton(QPrintDialog& dialog, QDialogButtonBox::ButtonRole role) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* b : buttons->buttons())
    if (buttons->buttonRole(b) == role) QTest::mouseClick(b, Qt::LeftButton);
}

TEST(DialogWeeklySchedulePrinterTest, PrintsALandscapePageToTheFileNamedInTheDialog) {
  testing::TempDir dir;
  const QString path = dir.filePath(QStringLiteral("weekly.pdf"));
  PrintDialogAnswer answer([&](QPrintDialog& dialog) {
    // The widgets are looked up by the object names used inside Qt's own print dialog.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
    ASSERT_GE(toFile, 0);
    // The target is chosen before the path is entered, because the file name field belongs to
    // printing to a file.
    printers->setCurrentIndex(toFile);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    clickPrintDialogButton(dialog, QDialogButtonBox::AcceptRole);
  });
  DialogWeeklySchedulePrinter printer;
  // Counts the calls of the paint callback: a one-page job that never asks for a new page must
  // call it once.
  int painted = 0;
  const bool printed = printer.print(QStringLiteral("Quorvi weekly schedule"), [&](QPainter& p, const std::function<bool()>&) {
    ++painted;
    p.drawText(QPointF(40, 40), QStringLiteral("Monday"));
  });
  EXPECT_TRUE(printed);
  EXPECT_EQ(painted, 1);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // A4 on its side, in points.
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842")) << bytes.mid(bytes.indexOf("/MediaBox"), 40).toStdString();
}

TEST(DialogWeeklySchedulePrinterTest, ACancelledDialogPrintsNothing) {
  PrintDialogAnswer answer([](QPrintDialog& dialog) { clickPrintDialogButton(dialog, QDialogButtonBox::RejectRole); });
  DialogWeeklySchedulePrinter printer;
  int painted = 0;
  EXPECT_FALSE(printer.print(QStringLiteral("Quorvi weekly schedule"),
                             [&](QPainter&, const std::function<bool()>&) { ++painted; }));
  // Cancel must be noticed before any drawing starts, not merely be reported through the false
  // result.
  EXPECT_EQ(painted, 0);
}

}  // namespace
}  // namespace quorvi
