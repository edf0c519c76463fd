#pragma once

#include <QLabel>
#include <QPixmap>

#include "platform/Controls.h"

namespace platform {

// A picture in a frame of its own size, drawn from its top left; empty
// while it has no image.
class ImageWell : public QLabel, public Control {
  Q_OBJECT
 public:
  explicit ImageWell(QWidget* parent = nullptr);
  QPixmap Image() const { return image_; }
  void SetImage(const QPixmap& image);

 private:
  QPixmap image_;
};

}  // namespace platform
