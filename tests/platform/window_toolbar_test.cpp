// The window-toolbar functions that stand in for the system's: their
// availability test, and showing and hiding a window's Qt toolbar with and
// without animation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "platform/LinuxStandIns.h"
#include "platform/Window.h"

namespace platform {
namespace {

// A window of a fixed content size, shown, with a toolbar of one button when
// asked for.
class BarWindow : public Window {
 public:
  // The content size is set before the toolbar is added, so the window's height is 100 without the
  // bar and grows when the bar is shown. FinishConstruction comes last, once the toolbar is in
  // place.
  explicit BarWindow(bool withToolbar) {
    SetContentSize(200, 100);
    if (withToolbar) {
      // Owned by the window. The QPointer below reads null once the toolbar has been destroyed.
      bar = new QToolBar(this);
      bar->addAction(QStringLiteral("Nuovo"));
      addToolBar(bar);
    }
    FinishConstruction();
  }
  QPointer<QToolBar> bar;
};

// A style that animates in the given time (0: not at all).
class AnimationStyle : public QProxyStyle {
 public:
  // Only the animation-duration hint is changed; every other hint goes to the base style.
  explicit AnimationStyle(int ms) : ms_(ms) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_Widget_Animation_Duration) return ms_;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }

 private:
  int ms_;
};

class WindowToolbarTest : public ::testing::Test {
 protected:
  // Clears the list of missing functions, so the next test sees every function as present.
  void TearDown() override { SetMissingFunctionsForTesting({}); }
  // The toolbar of w draws with a style of that animation time.
  void Animate(BarWindow& w, int ms) {
    style_ = std::make_unique<AnimationStyle>(ms);
    w.bar->setStyle(style_.get());
  }
  std::unique_ptr<AnimationStyle> style_;
};

// A function counts as available only when its exact, case-sensitive name is one of the three
// toolbar functions, the library is exactly kToolbarLibrary, and the name is not on the missing
// list. A missing entry affects only the function it names.
TEST_F(WindowToolbarTest, AvailabilityByNameAndLibrary) {
  const QString lib = QString::fromLatin1(kToolbarLibrary);
  EXPECT_EQ(lib, QStringLiteral("/System/Library/Frameworks/Carbon.framework"));
  struct Case {
    const char* function;
    QString library;
    QStringList missing;
    bool available;
  };
  const Case cases[] = {
      {"IsWindowToolbarVisible", lib, {}, true},
      {"ShowHideWindowToolbar", lib, {}, true},
      {"GetWindowToolbar", lib, {}, true},
      {"isWindowToolbarVisible", lib, {}, false},  // names are exact
      {"SetWindowToolbar", lib, {}, false},
      {"", lib, {}, false},
      {"GetWindowToolbar", QStringLiteral("/System/Library/Frameworks/Cocoa.framework"), {}, false},
      {"GetWindowToolbar", QString(), {}, false},
      {"IsWindowToolbarVisible", lib, {"IsWindowToolbarVisible"}, false},
      {"ShowHideWindowToolbar", lib, {"IsWindowToolbarVisible"}, true},
      {"ShowHideWindowToolbar", lib, {"ShowHideWindowToolbar"}, false},
      {"GetWindowToolbar", lib, {"ShowHideWindowToolbar", "GetWindowToolbar"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " from " + c.library.toStdString() + ", missing " +
                 c.missing.join(',').toStdString());
    SetMissingFunctionsForTesting(c.missing);
    EXPECT_EQ(IsFunctionAvailable(QString::fromLatin1(c.function), c.library), c.available);
  }
}

// The window handle is simply the window itself, and a null window gives a null handle.
TEST_F(WindowToolbarTest, NativeHandleIsTheWindow) {
  BarWindow w(true);
  EXPECT_EQ(MacWindowPtr(&w), &w);
  EXPECT_EQ(MacWindowPtr(nullptr), nullptr);
}

// A toolbar that is a child of the window but not placed in a toolbar area does not count as the
// window's toolbar. Both calls answer errNoToolbar, for this window and for a null handle, and
// leave the loose toolbar shown.
TEST_F(WindowToolbarTest, WindowWithoutToolbar) {
  BarWindow w(false);
  auto* loose = new QToolBar(&w);  // a toolbar child that is not in a toolbar area
  loose->show();
  for (WindowRef ref : {MacWindowPtr(&w), WindowRef(nullptr)}) {
    SCOPED_TRACE(ref ? "window without toolbar" : "no window");
    ToolbarRef toolbar = nullptr;
    EXPECT_EQ(GetWindowToolbar(ref, &toolbar), errNoToolbar);
    EXPECT_EQ(toolbar, nullptr);
    EXPECT_FALSE(IsWindowToolbarVisible(ref));
    EXPECT_EQ(ShowHideWindowToolbar(ref, true, true), errNoToolbar);
    EXPECT_EQ(ShowHideWindowToolbar(ref, false, false), errNoToolbar);
  }
  EXPECT_FALSE(loose->isHidden());
}

TEST_F(WindowToolbarTest, ShowAndHideWithoutAnimation) {
  BarWindow w(true);
  ToolbarRef toolbar = nullptr;
  EXPECT_EQ(GetWindowToolbar(&w, &toolbar), noErr);
  EXPECT_EQ(toolbar, w.bar.data());
  EXPECT_TRUE(IsWindowToolbarVisible(&w));
  // Height with the toolbar shown, measured before any change.
  const int withBar = w.height();

  struct Step {
    bool show;
    bool animate;
  };
  // Not animated when asked not to, or when the style does not animate.
  for (int styleMs : {200, 0}) {
    Animate(w, styleMs);
    // With a 200 ms style, no step asks for animation. With a 0 ms style, the fourth and fifth
    // steps ask for it, but the change must still happen at once because the style does not
    // animate. The two hides in a row check that hiding a bar already hidden also answers noErr.
    for (const Step& s : {Step{false, false}, Step{false, false}, Step{true, false},
                          Step{true, styleMs == 0}, Step{false, styleMs == 0}, Step{true, false}}) {
      SCOPED_TRACE(testing::Message()
                   << "style " << styleMs << " ms, show " << s.show << ", animate " << s.animate);
      EXPECT_EQ(ShowHideWindowToolbar(&w, s.show, s.animate), noErr);
      EXPECT_EQ(w.bar->isHidden(), !s.show) << "at once";
      EXPECT_EQ(IsWindowToolbarVisible(&w), s.show);
      // Lets pending layout work run before the window's height is read.
      QTest::qWait(1);
      EXPECT_EQ(w.height(), s.show ? withBar : 100) << "the window follows its toolbar";
    }
  }
}

TEST_F(WindowToolbarTest, AnimatedHideAndShow) {
  BarWindow w(true);
  Animate(w, 120);
  const int withBar = w.height();
  // The bar's full height, measured before any animation changes it.
  const int full = w.bar->height();
  ASSERT_GT(full, 0);

  EXPECT_EQ(ShowHideWindowToolbar(&w, false, true), noErr);
  // IsWindowToolbarVisible reports the state the bar is moving toward, while the bar itself stays
  // shown until its height reaches nothing. After that it is hidden and its maximum height is
  // restored.
  EXPECT_FALSE(IsWindowToolbarVisible(&w)) << "what it is becoming, from the start";
  EXPECT_FALSE(w.bar->isHidden()) << "still drawn while it shrinks";
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.bar->isHidden(); }, 3000));
  EXPECT_FALSE(IsWindowToolbarVisible(&w));
  EXPECT_EQ(w.bar->maximumHeight(), QWIDGETSIZE_MAX);
  QTest::qWait(1);
  EXPECT_EQ(w.height(), 100);

  EXPECT_EQ(ShowHideWindowToolbar(&w, true, true), noErr);
  EXPECT_TRUE(IsWindowToolbarVisible(&w));
  EXPECT_FALSE(w.bar->isHidden());
  // Showing with animation makes the bar visible at once, with a maximum height below full that
  // grows until it is released to QWIDGETSIZE_MAX.
  EXPECT_LT(w.bar->maximumHeight(), full) << "grows from nothing";
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.bar->maximumHeight() == QWIDGETSIZE_MAX; }, 3000));
  QTest::qWait(1);
  EXPECT_EQ(w.bar->height(), full);
  EXPECT_EQ(w.height(), withBar);

  // Asked again while it runs: the last request wins.
  EXPECT_EQ(ShowHideWindowToolbar(&w, false, true), noErr);
  EXPECT_EQ(ShowHideWindowToolbar(&w, true, true), noErr);
  EXPECT_TRUE(IsWindowToolbarVisible(&w));
  // The wait is well past the 120 ms style, so any animation has ended before the checks.
  QTest::qWait(400);
  EXPECT_FALSE(w.bar->isHidden());
  EXPECT_EQ(w.bar->maximumHeight(), QWIDGETSIZE_MAX);
  EXPECT_EQ(w.height(), withBar);
  EXPECT_EQ(ShowHideWindowToolbar(&w, false, true), noErr);
  // A hide without animation ends the running animation. The bar hides at once, stays hidden, and
  // its maximum height is restored.
  EXPECT_EQ(ShowHideWindowToolbar(&w, false, false), noErr);  // at once, over the animation
  EXPECT_TRUE(w.bar->isHidden());
  QTest::qWait(400);
  EXPECT_TRUE(w.bar->isHidden());
  EXPECT_FALSE(IsWindowToolbarVisible(&w));
  EXPECT_EQ(w.bar->maximumHeight(), QWIDGETSIZE_MAX);

  // Already shown: showing it again, animated, changes nothing.
  ShowHideWindowToolbar(&w, true, false);
  ShowHideWindowToolbar(&w, true, true);
  EXPECT_EQ(w.bar->maximumHeight(), QWIDGETSIZE_MAX);
  EXPECT_FALSE(w.bar->isHidden());
}

// The window is deleted while its bar is shrinking. The wait runs past the 200 ms animation, and
// the test passes only if nothing runs against the deleted window.
TEST_F(WindowToolbarTest, AWindowClosedWhileItsToolbarShrinks) {
  auto* w = new BarWindow(true);
  Animate(*w, 200);
  ShowHideWindowToolbar(w, false, true);
  QPointer<BarWindow> guard(w);
  delete w;
  QTest::qWait(300);  // nothing left to run
  EXPECT_TRUE(guard.isNull());
}

// A right click on the toolbar or the menu bar offers no menu that hides it.
TEST_F(WindowToolbarTest, RightClickOffersNoBarMenu) {
  BarWindow w(true);
  w.setMenuBar(new QMenuBar(&w));
  w.menuBar()->addMenu(QStringLiteral("File"));
  for (QWidget* target :
       {static_cast<QWidget*>(w.bar.data()), static_cast<QWidget*>(w.menuBar())}) {
    SCOPED_TRACE(target == w.menuBar() ? "menu bar" : "toolbar");
    bool popup = false;
    // Fires during the wait below. If a popup is open it is recorded and closed, so the test
    // cannot hang on a menu that was shown.
    QTimer::singleShot(300, [&popup] {
      if (QWidget* shown = QApplication::activePopupWidget()) {
        popup = true;
        shown->close();
      }
    });
    const QPoint at(target->width() - 5, target->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // Sent straight to the bar, as a right click inside it would be.
    QApplication::sendEvent(target, &event);
    QTest::qWait(400);
    EXPECT_FALSE(popup);
    // The right click leaves the toolbar shown.
    EXPECT_TRUE(IsWindowToolbarVisible(&w));
  }
}

}  // namespace
}  // namespace platform
