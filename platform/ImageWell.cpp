/*
 * Shows a pixmap from the label's top left without taking focus, keeping it for Image().
 */
#include "platform/ImageWell.h"

namespace platform {

ImageWell::ImageWell(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
}

void ImageWell::SetImage(const QPixmap& image) {
  image_ = image;
  setPixmap(image);
}

}  // namespace platform
