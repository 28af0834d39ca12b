#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace quorvi {

struct CertificateTextFit {
  double fontSize = 0;
  int lines = 1;
  friend bool operator==(const CertificateTextFit&, const CertificateTextFit&) = default;
};

/// Chooses font sizes from a character-count estimate: no glyph metrics, so
/// a batch or a gallery fits every page with plain arithmetic.
class CertificateTextFitter final {
public:
  CertificateTextFitter() = delete;

  /// max, max − 0.5, … while ≥ min, then min itself when not reached exactly.
  [[nodiscard]] static std::vector<double> ladder(double min, double max);
  /// Code points without the Arabic marks that take no width.
  [[nodiscard]] static int visibleLength(const QString& word);
  [[nodiscard]] static int estimateLineCount(const QString& text, double fontSize, double width);
  /// The first size of the ladder with at most 3 lines, else its last.
  [[nodiscard]] static CertificateTextFit fit(const std::vector<double>& sizes, const QString& text, double width);
  /// One line at the largest size that allows it, else at most two.
  [[nodiscard]] static CertificateTextFit fitName(const QString& text, double width, double min, double max);
};

/// Output file names: sanitised, de-duplicated, for one certificate or a batch.
class CertificateFilename final {
public:
  CertificateFilename() = delete;

  [[nodiscard]] static QString sanitize(const QString& text, const QString& fallback = QStringLiteral("شهادة"));
  [[nodiscard]] static QString deduplicate(const QString& name, const std::vector<QString>& taken);
  [[nodiscard]] static QString forBatch(bool isArabic, const QDate& date, const QString& scopeName);
  [[nodiscard]] static QString forCertificate(const QString& extension, const QString& studentName,
                                              const QString& title);
  [[nodiscard]] static QString formatDateForFilename(const QDate& date);
  [[nodiscard]] static QString normalizeExtension(const QString& extension);
  /// The first `units` UTF-16 units of `text`, one fewer when the cut would
  /// split a surrogate pair.
  [[nodiscard]] static QString leftWhole(const QString& text, qsizetype units);
};

}  // namespace quorvi
