/*
 * Renders a window's content into a double-density pixmap and prints pictures through a QPainter
 * scaled to points. PrinterSetup holds the QPrinter that the page-setup and print dialogs edit.
 * OpenPrinterDialog then makes a Graphics on that printer, whose painter begins the job in its
 * constructor and ends it in its destructor. DrawPicture does nothing when the painter could not
 * begin.
 */
#include "platform/Printing.h"

#include <QPaintDevice>
#include <QPainter>

#include "platform/Dialogs.h"
#include "platform/Window.h"

namespace platform {
namespace {

constexpr qreal kPictureScale = 2.0;  // picture pixels per window pixel
constexpr qreal kPointsPerInch = 72.0;

}  // namespace

QPixmap ContentPicture(const Window& window) {
  QWidget* content = window.Content();
  // Twice the content's pixels with a device pixel ratio of 2, so a 300x200 content gives a
  // 600x400 pixmap that still measures 300x200 in logical units.
  QPixmap picture(content->size() * kPictureScale);
  picture.setDevicePixelRatio(kPictureScale);
  // Filled first with the background colour, for the parts the widgets leave unpainted.
  picture.fill(content->palette().color(content->backgroundRole()));
  content->render(&picture, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return picture;
}

QSize PictureSize(const QPixmap& picture) { return picture.deviceIndependentSize().toSize(); }

PrinterSetup::PrinterSetup() : printer_(QPrinter::HighResolution) {}

bool PrinterSetup::Landscape() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape;
}

void PrinterSetup::SetLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterSetup::PageSetupDialog(QWidget* window) {
  return platform::PageSetupDialog(window, printer_);
}

Graphics::Graphics(QPrinter& printer) : painter_(std::make_unique<QPainter>()) {
  if (!painter_->begin(&printer)) return;
  // Points from the top left corner of the drawing area.
  const qreal scale = printer.resolution() / kPointsPerInch;
  painter_->scale(scale, scale);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform);
}

Graphics::~Graphics() {
  if (painter_->isActive()) painter_->end();
}

bool Graphics::IsActive() const { return painter_->isActive(); }

void Graphics::DrawPicture(const QPixmap& picture, const QRect& destination, const QRect& source) {
  if (!IsActive()) return;
  // The source is in the picture's own units; the pixmap counts device pixels.
  const qreal ratio = picture.devicePixelRatio();
  // At ratio 2 the source rectangle (10, 10, 100, 50) reads pixmap pixels (20, 20, 200, 100).
  const QRectF pixels(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                      source.height() * ratio);
  painter_->drawPixmap(QRectF(destination), picture, pixels);
}

std::unique_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* window) {
  if (!PrintDialog(window, setup.Printer())) return nullptr;
  auto graphics = std::make_unique<Graphics>(setup.Printer());
  // A printer that cannot begin painting yields no graphics; the inactive Graphics is released
  // without ending a job.
  if (!graphics->IsActive()) return nullptr;
  return graphics;
}

}  // namespace platform
