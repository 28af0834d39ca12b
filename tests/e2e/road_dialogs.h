#pragma once

// Modal dialogs on the road. A click that opens a dialog does not return
// while the dialog runs its own event loop, so the road answers it from a
// timer: one answer at a time, each acting once its dialog is up and
// returning at once, so the dialog's loop can end before the next answer.
//
// Files the app opens "with the default application" go to the desktop's
// file opener; on the road that opener is `OpenedFiles`, which keeps their
// paths.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

class QFileDialog;

namespace quorvi::e2e {

class Road;

class DialogAnswers final : public QObject {
  Q_OBJECT
public:
  struct Answer {
    QString what;
    /// The dialog to answer, once it is shown; null while it is not.
    std::function<QWidget*()> find;
    /// Acts on it (types, clicks); must not wait for anything that only the
    /// dialog's closing brings.
    std::function<void(QWidget*)> act;
  };

  explicit DialogAnswers(Road& road);
  ~DialogAnswers() override;

  DialogAnswers& then(Answer answer);
  /// The save dialog: types `path` as the file name and saves.
  DialogAnswers& saveAs(const QString& path);
  /// The print dialog: picks "Print to File (PDF)", types `path` as the
  /// file name and prints.
  DialogAnswers& printToFile(const QString& path);
  /// The message box with this button (Yes, No, Ok...): presses it.
  DialogAnswers& press(int standardButton);

  /// Starts answering (before the click that opens the first dialog).
  void start();
  /// Runs the event loop until every answer was given; false after `ms`.
  bool waitDone(int ms = 15000);
  [[nodiscard]] bool done() const { return next_ >= answers_.size(); }
  /// True when a dialog was still open long after its answer (or never
  /// came) and was closed to let the road go on.
  [[nodiscard]] bool gaveUp() const { return gaveUp_; }
  /// What is still unanswered, for failure messages.
  [[nodiscard]] QString pending() const;

private:
  void poll();

  Road& road_;
  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  bool acting_ = false;
  bool gaveUp_ = false;
  QStringList notes_;
  QElapsedTimer since_;
  QTimer timer_;
};

/// Stands in for the desktop's "open with the default application" for
/// local files (the offscreen platform has no opener): keeps each path.
class OpenedFiles final : public QObject {
  Q_OBJECT
public:
  OpenedFiles();
  ~OpenedFiles() override;
  [[nodiscard]] const QStringList& paths() const { return paths_; }
  [[nodiscard]] QString last() const { return paths_.isEmpty() ? QString() : paths_.last(); }

public Q_SLOTS:
  void open(const QUrl& url);

private:
  QStringList paths_;
};

}  // namespace quorvi::e2e
