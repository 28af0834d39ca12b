#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace quorvi {

class AppLocalizations;
class ArabicPdfFont;
struct Student;

/// The columns of the students report, in left-to-right declaration order.
enum class StudentPdfColumn { serial, name, code, group, phone, guardianPhone };

/// The table of the students report: a header row repeated on every page,
/// then one row per student in list order.
class StudentsPdfTable final {
public:
  struct Input {
    const ArabicPdfFont* regular = nullptr;
    const ArabicPdfFont* bold = nullptr;
    const QHash<QString, QString>* groupNames = nullptr;
    bool isArabic = true;
    const AppLocalizations* l10n = nullptr;
    bool showGroup = true;
    const std::vector<Student>* students = nullptr;
  };

  explicit StudentsPdfTable(Input input);

  /// The columns from left to right: the declaration order, reversed for an
  /// Arabic document so the serial reads first from the right; without the
  /// group column when the report names one shared group.
  [[nodiscard]] static QList<StudentPdfColumn> visualColumnOrder(bool isArabic, bool showGroup);
  /// A phone as printed: bidi marks dropped, display-formatted, "-" when
  /// nothing is left.
  [[nodiscard]] static QString cleanPdfPhone(const std::optional<QString>& value);
  /// The flex width of a column.
  [[nodiscard]] static int flexOf(StudentPdfColumn column, bool showGroup);
  [[nodiscard]] static bool containsArabic(const QString& value);

  [[nodiscard]] QString headerText(StudentPdfColumn column) const;
  /// The text of a student's cell; `position` counts from 1.
  [[nodiscard]] QString valueFor(StudentPdfColumn column, const Student& student, int position) const;

  [[nodiscard]] qreal headerHeight(qreal width) const;
  [[nodiscard]] qreal rowHeight(int index, qreal width) const;
  /// Draws the header row at `top` of a `width` wide table from `left`.
  void drawHeader(QPainter& painter, qreal left, qreal top, qreal width) const;
  /// Draws the row of student `index` (from 0).
  void drawRow(QPainter& painter, int index, qreal left, qreal top, qreal width) const;
  [[nodiscard]] int rowCount() const;

private:
  [[nodiscard]] QList<qreal> columnWidths(qreal width) const;
  [[nodiscard]] QStringList wrapped(const QString& text, const ArabicPdfFont& font, qreal size, qreal width) const;

  Input in_;
  QList<StudentPdfColumn> columns_;
};

}  // namespace quorvi
