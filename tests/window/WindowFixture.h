#pragma once

// Shared set-up of the calculation-window tests: a fresh fake application
// shell per test, TestMain's scripted dialogs, and every window closed after
// each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FakeShell.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"
#include "tests/support/Helpers.h"
#include "tests/support/TestDialogs.h"
#include "window/Window1.h"

namespace quotavia::windowtest {

// The names of the window's 23 text fields: 4 single ones and 19 arrays.
inline const std::vector<const char*>& SingleFieldNames() {
  static const std::vector<const char*> names = {"DatiAnag", "SingAcc", "CongMin", "CongEcced"};
  return names;
}
inline const std::vector<const char*>& ArrayFieldNames() {
  static const std::vector<const char*> names = {
      "MesiTit",    "MesiPens",    "MesiColl",   "Reddito",     "Contrib",
      "Minimale",   "CtrMinimale", "CtrMat",     "RedPrima",    "CtrPrima",
      "RedSeconda", "CtrSeconda",  "AliqPrima",  "AliqSeconda", "TotaleCtrA",
      "TotaleRedB", "TotaleCtrB",  "TotaleRedG", "TotaleCtrG"};
  return names;
}

// A text field by name and index (-1 for a single field).
struct FieldRef {
  const char* name;
  int index;
  std::string Label() const {
    return index < 0 ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
  }
};

// All 42 text fields.
inline std::vector<FieldRef> AllFields() {
  std::vector<FieldRef> out;
  for (const char* n : SingleFieldNames()) out.push_back({n, -1});
  for (const char* n : ArrayFieldNames()) {
    out.push_back({n, 0});
    out.push_back({n, 1});
  }
  return out;
}

inline bool IsInputName(const std::string& n) {
  return n == "DatiAnag" || n == "MesiTit" || n == "MesiPens" || n == "MesiColl" || n == "Reddito";
}

// The 33 read-only result fields.
inline std::vector<FieldRef> ResultFields() {
  std::vector<FieldRef> out;
  for (const FieldRef& f : AllFields()) {
    if (!IsInputName(f.name)) out.push_back(f);
  }
  return out;
}

inline platform::TextField* FieldOf(const Window1& w, const FieldRef& f) {
  return w.FindControl<platform::TextField>(QString::fromLatin1(f.name), f.index);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = std::make_unique<FakeShell>();
    dialogs_ = &TestDialogs();
  }

  void TearDown() override {
    std::vector<QPointer<platform::Window>> open;
    for (int i = 0; i < shell_->WindowCount(); ++i) open.emplace_back(shell_->WindowAt(i));
    for (const QPointer<platform::Window>& w : open) {
      if (!w) continue;
      w->SetContentsChanged(false);  // nothing to ask before closing
      w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell_.reset();
  }

  Window1* NewWindow() { return new Window1(*shell_); }

  // Makes w the active window, so that focus changes reach its fields.
  static void Activate(Window1* w) {
    w->BringToFront();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  // Gives the field the keyboard focus, as a click or Tab would.
  static void Focus(QWidget* field) {
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
  }

  std::unique_ptr<FakeShell> shell_;
  support::ScriptedDialogs* dialogs_ = nullptr;  // TestMain's, for this test
};

}  // namespace quotavia::windowtest
