/*
 * Runs the application object: the launch steps, the File and Help commands and the window menu.
 * Every window made through NewWindow passes through CountAndListWindow, which advances mWndID and
 * appends a WindowMenuItem bound to that window. CloseThisWindow and ChangeNameWindow find that
 * entry again through EntryOf. Every menu step reaches the bar through Bar(), so CreateApp must
 * set the menu bar before any event arrives.
 */
#include "app/App.h"

#include <QFileInfo>
#include <optional>

#include "app/Info.h"
#include "app/WindowMenuItem.h"
#include "archive/Archivio.h"
#include "archive/FileTypes1.h"
#include "database/FileType.h"
#include "numbers/Numbers.h"
#include "platform/CommandRouting.h"
#include "platform/Dialogs.h"
#include "platform/LinuxStandIns.h"
#include "platform/Window.h"
#include "window/MenuBar1.h"
#include "window/Window1.h"

namespace quotavia {
namespace {

platform::MenuItem* WindowMenu(const App& app) {
  return app.Bar()->Child(QStringLiteral("WindowMenu"));
}

// Index of w's entry in the window menu, or -1.
int EntryOf(const App& app, const platform::Window& w) {
  // Entries that are not WindowMenuItem fail the cast and are skipped; the first entry bound to w
  // is the one returned.
  platform::MenuItem* menu = WindowMenu(app);
  const int count = menu->Count();
  for (int i = 0; i <= count - 1; ++i) {
    auto* entry = qobject_cast<WindowMenuItem*>(menu->Item(i));
    if (entry && entry->IsWindow(w)) return i;
  }
  return -1;
}

// The File menu is titled "Archivio" on systems 10.0 to 10.7.
bool OldSystem() {
  std::int32_t major = 0, minor = 0, bugfix = 0;
  if (!platform::Gestalt(QStringLiteral("sys1"), &major)) return false;
  if (!platform::Gestalt(QStringLiteral("sys2"), &minor)) return false;
  if (!platform::Gestalt(QStringLiteral("sys3"), &bugfix)) return false;
  return major == 10 && minor <= 7;
}

}  // namespace

App::App() = default;

App::~App() = default;

MenuBar1* App::Bar() const { return qobject_cast<MenuBar1*>(GetMenuBar()); }

platform::MenuBar* App::SharedMenuBar() { return Bar(); }

void App::Event_Open() {
  MenuBar1* bar = Bar();
  if (platform::MenuItem* separator = bar->Find(QStringLiteral("UntitledSeparator2"))) {
    separator->Close();
  }
  if (OldSystem()) bar->Find(QStringLiteral("FileMenu"))->SetText(QStringLiteral("Archivio"));
  TabArt.Build();
}

void App::Event_NewDocument() {
  // Makes a window only when none is open, and this also advances mWndID, so the first "Nuovo"
  // window after it shows 2 rather than 1.
  if (WindowCount() == 0) NewWindow(QString::fromLatin1(kNewWindowTitle));
}

bool App::_FileNuovo_Action() {
  NewNumberedWindow();
  return false;
}

bool App::_ArchivioInfosuQuotavia_Action() { return ShowInfo(*this); }

bool App::_HelpQuotaviaLeggimi_Action() { return OpenReadMe(); }

Window1* App::NewNumberedWindow() {
  // With mWndID at 3 the title is kNewWindowTitle followed by 3, and listing the window then moves
  // the counter to 4.
  return NewWindow(QString::fromLatin1(kNewWindowTitle) +
                   QString::fromStdString(numbers::Str(mWndID)));
}

Window1* App::NewWindow(const QString& title) {
  auto* w = new Window1(*this);
  w->SetTitle(title);
  CountAndListWindow(*w);
  return w;
}

void App::CountAndListWindow(platform::Window& w) {
  ++mWndID;
  auto* entry = new WindowMenuItem(w);
  entry->SetText(w.Title());
  WindowMenu(*this)->Append(entry);
}

// A document handed over by the desktop, into a new window unless a window
// already holds it.
void App::Event_OpenDocument(const QString& path) {
  if (database::FileTypeOf(path) != FileTypes1::DBase().Name) {
    platform::MsgBox(QString::fromUtf8(kMsgFileNonRiconosciuto));
    return;
  }
  if (Window1::FinestraConArchivio(*this, path)) return;
  auto* w = new Window1(*this);
  w->ApriFileDesk(path);
}

// "Apri..." with no window open; after a document refused for its year, the
// first one asks nothing.
bool App::_FileApri_Action() {
  // An Apri refused for its year leaves AnnoError set, so this call opens nothing and clears the
  // flag, and the next Apri asks again. It returns true either way.
  if (WindowCount() == 0 && !AnnoError) {
    const std::optional<QString> file = Window1::ScegliArchivio();
    if (file && QFileInfo::exists(*file)) {
      auto* w = new Window1(*this);
      w->ApriFileDesk(*file);
    }
  }
  AnnoError = false;
  return true;
}

void App::CloseThisWindow(platform::Window& w) {
  const int i = EntryOf(*this, w);
  // A window with no entry in the menu is neither unlisted nor closed.
  if (i < 0) return;
  WindowMenu(*this)->Remove(i);
  w.close();
}

void App::ChangeNameWindow(platform::Window& w, const QString& name) {
  const int i = EntryOf(*this, w);
  // Only the menu entry's text changes; the window's own title is left as it is.
  if (i >= 0) WindowMenu(*this)->Item(i)->SetText(name);
}

std::unique_ptr<App> CreateApp() {
  // File types are set up before the app exists, and the menu bar is set before the handlers are
  // bound, because Event_Open and the window menu steps reach it through Bar().
  FileTypes1::Initialize();
  auto app = std::make_unique<App>();
  app->SetMenuBar(MenuBar1::Create());
  platform::AddMenuHandlers(*app, {{"FileNuovo", &App::_FileNuovo_Action},
                                   {"ArchivioInfosuQuotavia", &App::_ArchivioInfosuQuotavia_Action},
                                   {"HelpQuotaviaLeggimi", &App::_HelpQuotaviaLeggimi_Action},
                                   {"FileApri", &App::_FileApri_Action}});
  return app;
}

}  // namespace quotavia
