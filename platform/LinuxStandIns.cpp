/*
 * Answers the system-version query and the window-toolbar functions from the running application
 * and Qt. Gestalt answers only through an override held by the current application. The toolbar
 * calls work on the window's first direct-child QToolBar placed in a toolbar area. An animated
 * show or hide is a child QPropertyAnimation of that toolbar, found by its object name; its
 * "shown" property lets IsWindowToolbarVisible report the end state while it runs. Each
 * ShowHideWindowToolbar call first stops and deletes any animation still running.
 */
#include "platform/LinuxStandIns.h"

#include <QPropertyAnimation>
#include <QStyle>
#include <QToolBar>

#include "platform/Window.h"

namespace platform {
namespace {

// Names a test has reported missing, kept for the whole process rather than on the application
// object.
QStringList& Missing() {
  static QStringList missing;
  return missing;
}

const char* const kFunctions[] = {"IsWindowToolbarVisible", "ShowHideWindowToolbar",
                                  "GetWindowToolbar"};

// The running show or hide of a toolbar is a child animation of this name;
// its "shown" property is what the toolbar becomes.
const char* const kAnimationName = "qv_toolbarShowHide";
const char* const kShownProperty = "shown";

// A toolbar the window holds but has not placed in a toolbar area gives NoToolBarArea and is
// skipped.
QToolBar* ToolbarOf(WindowRef window) {
  if (!window) return nullptr;
  const QList<QToolBar*> bars = window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
  for (QToolBar* bar : bars) {
    if (window->toolBarArea(bar) != Qt::NoToolBarArea) return bar;
  }
  return nullptr;
}

QPropertyAnimation* RunningAnimation(QToolBar* bar) {
  return bar->findChild<QPropertyAnimation*>(QLatin1String(kAnimationName),
                                             Qt::FindDirectChildrenOnly);
}

// Ends a show or hide under way where it stands.
void StopAnimation(QToolBar* bar) {
  if (QPropertyAnimation* running = RunningAnimation(bar)) {
    running->stop();
    delete running;
    // The height cap the animation set is lifted, so the toolbar takes its natural height at once.
    bar->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

}  // namespace

bool Gestalt(const QString& selector, std::int32_t* result) {
  Application* app = CurrentApplication();
  if (app && app->GestaltOverride()) return app->GestaltOverride()(selector, result);
  return false;
}

void SetGestaltForTesting(Application::SystemQuery query) {
  if (Application* app = CurrentApplication()) app->SetGestaltOverride(std::move(query));
}

WindowRef MacWindowPtr(Window* w) { return w; }

bool IsFunctionAvailable(const QString& function, const QString& library) {
  if (library != QLatin1String(kToolbarLibrary)) return false;
  // A name listed as missing fails even when it is one of the three below.
  if (Missing().contains(function)) return false;
  for (const char* name : kFunctions) {
    if (function == QLatin1String(name)) return true;
  }
  return false;
}

bool IsWindowToolbarVisible(WindowRef window) {
  QToolBar* bar = ToolbarOf(window);
  if (!bar) return false;
  if (QPropertyAnimation* running = RunningAnimation(bar)) {
    return running->property(kShownProperty).toBool();
  }
  return !bar->isHidden();
}

OSStatus ShowHideWindowToolbar(WindowRef window, bool show, bool animate) {
  QToolBar* bar = ToolbarOf(window);
  if (!bar) return errNoToolbar;
  StopAnimation(bar);
  // Animates only a real change on a shown window: isHidden() == show holds when a hidden bar is
  // asked to show or a shown bar to hide. Otherwise, or when the style gives no duration, the
  // change is made at once.
  const int ms = animate && window->isVisible() && bar->isHidden() == show
                     ? bar->style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, bar)
                     : 0;
  if (ms <= 0) {
    bar->setVisible(show);
    return noErr;
  }
  // The toolbar's height runs to its full height or to nothing; the window
  // follows it, as its size is fixed by its contents.
  const int full = bar->sizeHint().height();
  auto* animation = new QPropertyAnimation(bar, "maximumHeight", bar);
  animation->setObjectName(QLatin1String(kAnimationName));
  animation->setProperty(kShownProperty, show);
  animation->setDuration(ms);
  animation->setStartValue(show ? 0 : bar->height());
  animation->setEndValue(show ? full : 0);
  QObject::connect(animation, &QPropertyAnimation::finished, bar, [bar, animation, show] {
    bar->setVisible(show);
    bar->setMaximumHeight(QWIDGETSIZE_MAX);
    animation->deleteLater();
    animation->setObjectName(QString());  // no longer the one running
  });
  // A toolbar being shown is first made visible with a cap of 0, so it grows from nothing rather
  // than appearing at full height.
  if (show) {
    bar->setMaximumHeight(0);
    bar->show();
  }
  animation->start();
  return noErr;
}

OSStatus GetWindowToolbar(WindowRef window, ToolbarRef* toolbar) {
  QToolBar* bar = ToolbarOf(window);
  if (!bar) return errNoToolbar;
  *toolbar = bar;
  return noErr;
}

void SetMissingFunctionsForTesting(const QStringList& names) { Missing() = names; }

}  // namespace platform
