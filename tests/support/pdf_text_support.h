#pragma once

// Reading written PDFs back with poppler's command-line tools.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi::testing {

/// What `program` (pdftotext, pdftoppm, pdfinfo) printed, or none when it is
/// not installed.
inline std::optional<QString> poppler(const QString& program, const QStringList& args) {
  if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

/// Extracted text for comparing, without white space, direction marks,
/// ligatures ("fi") and vowel marks, whose order a text extractor may change.
inline QString flatPdfText(QString text) {
  static const QRegularExpression noise(
      QStringLiteral("[\\s\\p{Mn}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  return text.normalized(QString::NormalizationForm_KC).remove(noise);
}

}  // namespace quorvi::testing
