#pragma once

// Pictures and printing: a picture of a window's content area, a page setup
// with its orientation and dialog, and the printer's graphics that the print
// dialog hands out for one job. Printer graphics are measured in points
// (1/72 inch) from the top left corner of the page's drawing area; the job
// ends when the graphics are released.

#include <QPixmap>
#include <QPrinter>
#include <QRect>
#include <memory>

class QPainter;
class QWidget;

namespace platform {

class Window;

// The window's content area (below its menu bar and toolbar) drawn into a
// picture of the content's size in pixels, as it stands on the screen. The
// picture carries twice the pixels per unit, so that its text stays sharp
// when printed.
QPixmap ContentPicture(const Window& window);

class PrinterSetup {
 public:
  PrinterSetup();
  bool Landscape() const;
  void SetLandscape(bool landscape);
  // The page-setup dialog, modal to window: true when the user confirms.
  bool PageSetupDialog(QWidget* window);
  // The job's name, as the print queue shows it; a PDF file's title.
  void SetJobName(const QString& name) { printer_.setDocName(name); }
  QPrinter& Printer() { return printer_; }

 private:
  QPrinter printer_;
};

// The printer's drawing surface for one print job.
class Graphics {
 public:
  explicit Graphics(QPrinter& printer);
  ~Graphics();  // ends the job
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool IsActive() const;
  // Draws the source rectangle of picture (in the picture's own units) into
  // the destination rectangle, in points.
  void DrawPicture(const QPixmap& picture, const QRect& destination, const QRect& source);

 private:
  std::unique_ptr<QPainter> painter_;
};

// The print dialog for the page setup, modal to window: the graphics of a
// new job, or none when the user cancels (or the job cannot start).
std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* window);

// The picture's size in its own units (pixels of the window it was taken of).
QSize PictureSize(const QPixmap& picture);

}  // namespace platform
