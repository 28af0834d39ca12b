#pragma once

#include "core/utils/arabic_pdf_font.h"
#include "features/schedule/domain/entities/weekly_schedule_print_data.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace quorvi {

/// The regular and bold faces of the printed timetable.
struct WeeklySchedulePdfFonts {
  ArabicPdfFont regular;
  ArabicPdfFont bold;
};

/// Lays the weekly timetable out on landscape A4 pages: the header, a table
/// with a column per day whose heading row repeats on every page, and the
/// "n / m" footer. The same painting serves the PDF and the printer.
class WeeklySchedulePdfService final {
public:
  /// The bundled Arabic faces; an error names the face that failed.
  using FontLoader = std::function<std::expected<WeeklySchedulePdfFonts, QString>()>;

  explicit WeeklySchedulePdfService(FontLoader fonts = {});

  [[nodiscard]] static std::expected<WeeklySchedulePdfFonts, QString> bundledFonts();

  /// The PDF's bytes; a failed future (std::runtime_error) when the fonts
  /// do not load or the document cannot be written.
  [[nodiscard]] QFuture<QByteArray> build(const WeeklySchedulePrintData& data,
                                          const std::optional<QString>& teacherName) const;

  /// The fonts, loaded again on every call; throws std::runtime_error.
  [[nodiscard]] WeeklySchedulePdfFonts loadFonts() const;

  /// Page size and margins in points.
  static constexpr double kPageWidth = 841.89;
  static constexpr double kPageHeight = 595.28;
  static constexpr double kMarginX = 26;
  static constexpr double kMarginTop = 24;
  static constexpr double kMarginBottom = 22;

  /// Where the table's body rows fall: for each page, the rows it shows.
  struct Pagination {
    std::vector<std::vector<int>> pages;
    int bodyRows = 0;
  };
  [[nodiscard]] static Pagination paginate(const WeeklySchedulePdfFonts& fonts, const WeeklySchedulePrintData& data,
                                           const std::optional<QString>& teacherName);

  /// Paints every page on a device with 72 units per inch, starting a new
  /// page with `newPage` between pages (false stops). Returns the pages.
  static int paint(QPainter& painter, const std::function<bool()>& newPage, const WeeklySchedulePdfFonts& fonts,
                   const WeeklySchedulePrintData& data, const std::optional<QString>& teacherName);

private:
  FontLoader fonts_;
};

}  // namespace quorvi
