#pragma once

// The calculation window's toolbar: "Nuovo", "Apri", "Salva" and "Stampa",
// with their icons from the resources folder.

#include <QPixmap>

#include "platform/Controls.h"

namespace quotavia {

// The four icons, shared by every window's toolbar: each is read on first
// use and kept; none (a null picture) while its file cannot be read, and
// then tried again at the next call.
QPixmap _x_document_new();
QPixmap _x_folder();
QPixmap _x_save();
QPixmap _x_print1();

class Toolbar1 : public platform::Toolbar {
  Q_OBJECT
 public:
  explicit Toolbar1(QWidget* parent = nullptr);

  // Owned by the toolbar.
  platform::ToolButton* TBNuovo = nullptr;
  platform::ToolButton* TBApri = nullptr;
  platform::ToolButton* TBSalva = nullptr;
  platform::ToolButton* TBStampa = nullptr;

 private:
  void Constructor();
};

}  // namespace quotavia
