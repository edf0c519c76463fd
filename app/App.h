#pragma once

// The application object: the table of years, the window counter, the
// launch steps and the upkeep of the window menu.

#include <cstdint>
#include <memory>

#include "platform/Application.h"
#include "rules/TabArt.h"
#include "window/AppShell.h"

namespace quotavia {

class MenuBar1;
class Window1;

class App : public platform::Application, public AppShell {
 public:
  static constexpr const char* kNewWindowTitle = "Quotavia Artigiani-Commercianti ";

  App();
  ~App() override;

  quotavia::TabArt TabArt;  // built by the Open event
  std::int32_t mWndID = 1;  // the number the next "Nuovo" window shows
  bool AnnoError = false;   // a document's year lies beyond the table

  bool _FileNuovo_Action();
  // The Help menu: the about box (true) and the read-me (false).
  bool _ArchivioInfosuQuotavia_Action();
  bool _HelpQuotaviaLeggimi_Action();
  bool _FileApri_Action();
  void CountAndListWindow(platform::Window& w) override;
  void CloseThisWindow(platform::Window& w) override;
  void ChangeNameWindow(platform::Window& w, const QString& name) override;

  // The application's own menu bar, given by CreateApp.
  MenuBar1* Bar() const;

  const quotavia::TabArt& Table() const override { return TabArt; }
  platform::MenuBar* SharedMenuBar() override;
  Window1* NewNumberedWindow() override;
  bool IsAnnoError() const override { return AnnoError; }
  void SetAnnoError(bool on) override { AnnoError = on; }
  int WindowCount() const override { return Application::WindowCount(); }
  platform::Window* WindowAt(int i) const override { return Application::WindowAt(i); }

  // Makes a calculation window titled `title`, advances the window counter
  // and lists the window in the window menu.
  Window1* NewWindow(const QString& title);

 protected:
  void Event_Open() override;
  void Event_NewDocument() override;
  void Event_OpenDocument(const QString& path) override;
};

// Creates the application object (which registers itself), gives it its
// menu bar and binds its menu handlers.
std::unique_ptr<App> CreateApp();

}  // namespace quotavia
