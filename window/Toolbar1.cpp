/*
 * Builds the toolbar's four push-style buttons from a single table. Each row names the member that
 * receives the button, along with the button's name, caption, help tag and icon function. The
 * buttons are appended in row order. The names set here are the ones Window1's toolbar handler
 * compares to tell the buttons apart.
 */
#include "window/Toolbar1.h"

#include "platform/Resources.h"

namespace quotavia {

// Each function asks the resources for its picture by file name; the rows hold them as function
// pointers and call them while building a button.
QPixmap _x_document_new() { return platform::ResourcePicture(QStringLiteral("document_new.png")); }
QPixmap _x_folder() { return platform::ResourcePicture(QStringLiteral("folder.png")); }
QPixmap _x_save() { return platform::ResourcePicture(QStringLiteral("save.png")); }
QPixmap _x_print1() { return platform::ResourcePicture(QStringLiteral("print.png")); }

Toolbar1::Toolbar1(QWidget* parent) : platform::Toolbar(parent) { Constructor(); }

void Toolbar1::Constructor() {
  struct Row {
    // A pointer to member lets one loop fill TBNuovo through TBStampa.
    platform::ToolButton* Toolbar1::*button;
    const char* name;
    const char* caption;
    const char* helpTag;
    QPixmap (*icon)();
  };
  static const Row kRows[] = {
      {&Toolbar1::TBNuovo, "TBNuovo", "Nuovo", "Nuovo documento", _x_document_new},
      {&Toolbar1::TBApri, "TBApri", "Apri", "Apri un documento", _x_folder},
      {&Toolbar1::TBSalva, "TBSalva", "Salva", "Salva il documento", _x_save},
      {&Toolbar1::TBStampa, "TBStampa", "Stampa", "Stampa la finestra", _x_print1},
  };
  for (const Row& row : kRows) {
    auto* button = new platform::ToolButton;
    // The public member is set before the button is configured, so it points to the button from
    // then on.
    this->*row.button = button;
    button->SetName(QString::fromLatin1(row.name));
    button->SetStyle(platform::ToolButton::kPushButtonStyle);
    button->SetEnabled(true);
    button->SetCaption(QString::fromUtf8(row.caption));
    button->SetHelpTag(QString::fromUtf8(row.helpTag));
    button->SetIcon(row.icon());
    Append(button);
  }
}

}  // namespace quotavia
