/*
 * Runs pdftotext and pdftoppm as child processes and turns their output into text to search and
 * pages to count. Text read from a PDF is normalized once on its way out; the two lookups do not
 * normalize again, so the phrase or number must already be in that plain form. When a tool fails,
 * a non-fatal gtest failure is recorded and the caller still gets whatever came out.
 */
#include "road_pdf.h"

#include "road.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvi::e2e {

RoadToolRun roadRunTool(const QString& program, const QStringList& args) {
  RoadToolRun run;
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) {
    run.err = p.errorString().toUtf8();
    return run;
  }
  // False when the minute runs out; the exit code means something only when this is true, so
  // callers test both.
  run.finished = p.waitForFinished(60000);
  run.exitCode = p.exitCode();
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

QString roadPdfNormalized(const QString& raw) {
  QString text = raw.normalized(QString::NormalizationForm_KC);
  // Direction marks are not whitespace, so the blank folding below would leave them inside a
  // phrase and break the match.
  text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
  for (QChar& c : text) {
    // Form KC leaves these digits as they are: U+0663 less 0x0660 is 3, which gives '3'.
    if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar(u'0' + (c.unicode() - 0x0660));
    else if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9) c = QChar(u'0' + (c.unicode() - 0x06F0));
  }
  return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

QString roadPdfText(const QString& pdf) {
  const RoadToolRun run = roadRunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(run.finished && run.exitCode == 0) << "pdftotext " << pdf.toStdString() << ": " << run.err.toStdString();
  return roadPdfNormalized(QString::fromUtf8(run.out));
}

bool roadPdfHas(const QString& text, const QString& phrase) {
  if (text.contains(phrase)) return true;
  // Turns "a b c" into "c b a"; the letters inside each word keep their order.
  QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
  std::reverse(words.begin(), words.end());
  if (text.contains(words.join(u' '))) return true;
  // pdftotext may break a right-to-left word of the report fonts with spaces
  // and marks of direction: compare the letters alone, in either word order.
  const auto letters = [](QString t) {
    t.removeIf([](QChar c) {
      const char16_t u = c.unicode();
      return c.isSpace() || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return t;
  };
  const QString bare = letters(text);
  return bare.contains(letters(phrase)) || bare.contains(letters(words.join(u' ')));
}

bool roadPdfHasNumber(const QString& text, const QString& number) {
  return QString(text).remove(u' ').contains(QString(number).remove(u' '));
}

int roadRenderPdfPages(Road& road, const QString& pdf, const QString& name, int dpi) {
  const QString prefix = road.outputPath(road.text(QStringLiteral("ar_"), QStringLiteral("en_")) + name);
  const RoadToolRun run =
      roadRunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf, prefix});
  EXPECT_TRUE(run.finished && run.exitCode == 0) << "pdftoppm " << pdf.toStdString() << ": " << run.err.toStdString();
  const QFileInfo info(prefix);
  // The pages are counted as files on disk, so the count holds only if no earlier pictures have
  // this prefix.
  return static_cast<int>(
      QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("-*.png")}, QDir::Files).size());
}

}  // namespace quorvi::e2e
