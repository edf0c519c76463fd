#pragma once

// A stand-in for the application object in the window tests: the table of
// years, the menu bar, numbered windows and the year flag, with a record of
// the windows listed and their names instead of the window menu.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Application.h"
#include "platform/Window.h"
#include "rules/TabArt.h"
#include "window/AppShell.h"
#include "window/MenuBar1.h"
#include "window/Window1.h"

namespace quotavia::windowtest {

class FakeShell : public platform::Application, public AppShell {
 public:
  static inline const QString kNewWindowTitle = QStringLiteral("Quotavia Artigiani-Commercianti ");

  FakeShell() {
    SetMenuBar(MenuBar1::Create());
    TabArt.Build();
  }

  const quotavia::TabArt& Table() const override { return TabArt; }
  platform::MenuBar* SharedMenuBar() override { return GetMenuBar(); }
  Window1* NewNumberedWindow() override {
    auto* w = new Window1(*this);
    w->SetTitle(kNewWindowTitle + QString::number(mWndID));
    CountAndListWindow(*w);
    return w;
  }
  void CountAndListWindow(platform::Window& w) override {
    ++mWndID;
    listed_.push_back({&w, w.Title()});
  }
  void CloseThisWindow(platform::Window& w) override {
    for (auto it = listed_.begin(); it != listed_.end(); ++it) {
      if (it->window == &w) {
        listed_.erase(it);
        return;
      }
    }
  }
  void ChangeNameWindow(platform::Window& w, const QString& name) override {
    for (Listed& l : listed_) {
      if (l.window == &w) l.name = name;
    }
  }
  bool IsAnnoError() const override { return AnnoError; }
  void SetAnnoError(bool on) override { AnnoError = on; }
  int WindowCount() const override { return Application::WindowCount(); }
  platform::Window* WindowAt(int i) const override { return Application::WindowAt(i); }

  // The names of the windows listed, in the order they were listed.
  QStringList Entries() const {
    QStringList names;
    for (const Listed& l : listed_) names << l.name;
    return names;
  }
  bool IsListed(const platform::Window* w) const {
    for (const Listed& l : listed_) {
      if (l.window == w) return true;
    }
    return false;
  }

  quotavia::TabArt TabArt;
  int mWndID = 1;  // the number the next numbered window shows
  bool AnnoError = false;

 private:
  struct Listed {
    QPointer<platform::Window> window;
    QString name;
  };
  std::vector<Listed> listed_;
};

}  // namespace quotavia::windowtest
