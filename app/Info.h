#pragma once

// The about box "Info su Quotavia": the about picture, the version line, a
// copyright line and "OK". One at a time; application-modal, but shown
// without waiting.

#include <QPixmap>
#include <QString>

#include "platform/Controls.h"
#include "platform/ImageWell.h"
#include "platform/Window.h"

namespace platform {
class Application;
}  // namespace platform

namespace quotavia {

class Info : public platform::Window {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Info su Quotavia";
  static constexpr const char* kVersionText = "Versione";
  static constexpr const char* kCopyright =
      "Copyright \u00a9 2026 Gli autori di Quotavia. Tutti i diritti riservati.";
  static constexpr int kWidth = 425;
  static constexpr int kHeight = 442;

  Info();

  using Label = platform::Label;
  using PushButton = platform::PushButton;
  using ImageWell = platform::ImageWell;

  Label* StaticText1() const { return FindControl<Label>(QStringLiteral("StaticText1")); }
  Label* StaticText2() const { return FindControl<Label>(QStringLiteral("StaticText2")); }
  PushButton* PushButton1() const { return FindControl<PushButton>(QStringLiteral("PushButton1")); }
  ImageWell* ImageWell1() const { return FindControl<ImageWell>(QStringLiteral("ImageWell1")); }

  // "Versione" becomes "Versione " and the program's version.
  void StaticText1_Open(Label& label);
  void PushButton1_Action(PushButton&) { close(); }

 protected:
  void Event_Open() override;
  void keyPressEvent(QKeyEvent* event) override;  // Escape closes

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
};

// The about box among app's windows, or a new one.
Info* InfoWindow(const platform::Application& app);

// The about picture "quotavia.jpg" of the resources folder, read once per
// process; null while it cannot be read.
QPixmap _x_infoQvt_arco();

// The Help menu's commands, as the application's handlers run them.
// "Info su Quotavia": shows app's about box; true.
bool ShowInfo(const platform::Application& app);
// "Quotavia Leggimi!": opens the read-me with the desktop's default
// application when it is in the resources folder, and says where the file
// is when the desktop cannot open it; false.
inline constexpr const char* kReadMeName = "Quotavia Leggimi!.rtf";
inline constexpr const char* kMsgLeggimiNonAperto =
    "Non è stato possibile aprire il documento \u00abQuotavia Leggimi!\u00bb: sul computer "
    "nessun programma apre i documenti RTF.\n\nSi può aprire con un programma di "
    "videoscrittura, per esempio LibreOffice Writer. Il file è:\n%1";
bool OpenReadMe();

}  // namespace quotavia
