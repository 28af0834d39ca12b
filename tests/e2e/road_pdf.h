#pragma once

// Files the app writes, read back by tools of their own: pdftotext for a
// PDF's text, pdftoppm to draw its pages to PNG to look at.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorvi::e2e {

class Road;

struct RoadToolRun {
  bool finished = false;
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

/// Runs a tool to its end (a minute at most).
RoadToolRun roadRunTool(const QString& program, const QStringList& args);

/// The PDF's text as pdftotext reads it, in compatibility form (the
/// shaped Arabic letters back to their plain letters, Arabic-Indic digits
/// as ASCII ones) and with one space for any run of blanks or line breaks,
/// so that a cell's text wrapped onto two lines reads as one.
QString roadPdfText(const QString& pdf);

/// A text in the form `roadPdfText` answers, to look for it there.
QString roadPdfNormalized(const QString& text);

/// Whether `text` holds `phrase`: as written, or with its words in the
/// opposite order (a right-to-left line read from the left).
bool roadPdfHas(const QString& text, const QString& phrase);

/// Whether `text` holds the number (a phone, a code), however its digits
/// are grouped with spaces.
bool roadPdfHasNumber(const QString& text, const QString& number);

/// Draws each page to "<output>/<lang>_<name>-<page>.png" and answers the
/// page count. 70 dots an inch is enough to look at a page; codes read off
/// it need more.
int roadRenderPdfPages(Road& road, const QString& pdf, const QString& name, int dpi = 70);

}  // namespace quorvi::e2e
