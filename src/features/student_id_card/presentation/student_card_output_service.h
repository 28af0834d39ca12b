#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace quorvi {

/// Hands a finished card PDF to the print dialog or writes it where the
/// teacher chooses. Stateless; UI thread.
class StudentCardOutputService final {
public:
  StudentCardOutputService() = delete;

  static constexpr const char* kFileName = "student_id_cards.pdf";

  /// The two dialogs; tests answer them.
  struct Seams {
    /// Shows the print dialog for `printer`; true when the teacher accepted.
    std::function<bool(QWidget* parent, QPrinter& printer)> printDialog;
    /// The chosen path, or nothing when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& suggestedPath)> pickSavePath;
  };

  /// Opens the print dialog for "student_id_cards.pdf" and prints every page
  /// of the PDF as it is, each on paper of that page's own size. False when
  /// the dialog was cancelled; throws std::runtime_error when the bytes are
  /// not a readable PDF or printing fails.
  static bool print(QWidget* parent, const QByteArray& pdf);
  /// Asks for a .pdf path (suggesting "student_id_cards.pdf") and writes the
  /// bytes there, replacing a file of that name. False when cancelled (then
  /// nothing is written); throws std::runtime_error when the write fails.
  static bool shareOrSave(QWidget* parent, const QByteArray& pdf);

  /// Prints the PDF into an already set-up printer (the part after the dialog).
  static void printInto(QPrinter& printer, const QByteArray& pdf);

  static void setSeams(Seams seams);
  static void resetSeams();
};

}  // namespace quorvi
