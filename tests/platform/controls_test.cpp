// The window's control registry and title: a control is found only as its
// own class, a name is registered once, and the title shows what was given
// with the changed mark before it.

#include "platform/Controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "platform/Window.h"
#include "tests/support/Helpers.h"

namespace platform {
namespace {

class BareWindow : public Window {
 public:
  BareWindow() { FinishConstruction(); }
};

TEST(ControlRegistry, FindsAControlOnlyAsItsOwnClass) {
  BareWindow w;
  auto* field = new TextField(w.Content());
  auto* radio = new RadioButton(w.Content());
  w.Register(field, QStringLiteral("Campo"));
  w.Register(radio, QStringLiteral("Scelta"), 0);

  EXPECT_EQ(w.FindControl<TextField>(QStringLiteral("Campo")), field);
  EXPECT_EQ(w.FindControl<QLineEdit>(QStringLiteral("Campo")), field);
  EXPECT_EQ(w.FindControl<RadioButton>(QStringLiteral("Campo")), nullptr);
  EXPECT_EQ(w.FindControl<RadioButton>(QStringLiteral("Scelta"), 0), radio);
  EXPECT_EQ(w.FindControl<TextField>(QStringLiteral("Scelta"), 0), nullptr);
  EXPECT_EQ(w.FindControl(QStringLiteral("Scelta")), nullptr);  // an element needs its index
  EXPECT_EQ(w.FindControl(QStringLiteral("Scelta"), 1), nullptr);
}

TEST(ControlRegistry, RegisteringANameTwiceStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  BareWindow w;
  auto* first = new TextField(w.Content());
  auto* second = new TextField(w.Content());
  w.Register(first, QStringLiteral("Campo"), 1);
  EXPECT_DEBUG_DEATH(w.Register(second, QStringLiteral("Campo"), 1), "registered twice: Campo#1");
  // A release build goes on with the first.
  EXPECT_EQ(w.FindControl(QStringLiteral("Campo"), 1), first);
  EXPECT_EQ(w.Controls().size(), 1u);
}

// What the window system shows as the title, unchanged and changed.
TEST(WindowTitle, ShowsTheTitleAsGivenWithTheChangedMarkBeforeIt) {
  struct Row {
    const char* title;
    const char* shown;
    const char* shownChanged;
  };
  // A "[*]" of the title itself shows with an invisible word joiner.
  const Row rows[] = {
      {"Quotavia Artigiani-Commercianti 4", "Quotavia Artigiani-Commercianti 4",
       "*Quotavia Artigiani-Commercianti 4"},
      {"Quotavia - conti [*] 2024.qvarc", "Quotavia - conti [*\u2060] 2024.qvarc",
       "*Quotavia - conti [*\u2060] 2024.qvarc"},
      {"a[*][*]b", "a[*\u2060][*\u2060]b", "*a[*\u2060][*\u2060]b"},
      {"[*]x", "[*\u2060]x", "*[*\u2060]x"},
      {"[*", "[*", "*[*"},
  };
  BareWindow w;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    w.SetTitle(QString::fromUtf8(r.title));
    w.SetContentsChanged(false);
    EXPECT_EQ(w.Title(), QString::fromUtf8(r.title));
    EXPECT_EQ(w.windowHandle()->title(), QString::fromUtf8(r.shown));
    w.SetContentsChanged(true);
    EXPECT_EQ(w.windowHandle()->title(), QString::fromUtf8(r.shownChanged));
    EXPECT_EQ(w.Title(), QString::fromUtf8(r.title));
  }
}

}  // namespace
}  // namespace platform
