// The window menu "Finestra", kept in step with the windows,
// and the window's Close event, driven through the menu offscreen.

#include "AppTestSupport.h"

namespace quotavia::testing {
namespace {

using WindowMenuTest = AppFixture;
using Windows = std::vector<platform::Window*>;

// Chooses the window menu's entry i; the window then in front.
platform::Window* ChooseEntry(int i) {
  // The front window is read only after Flush, so the test sees the window that choosing the entry
  // brought forward, not the one in front before.
  Choose(Entry(i));
  Flush();
  return platform::FrontWindow();
}

TEST_F(WindowMenuTest, FinestraIsEmptyBeforeTheFirstWindow) {
  // Both the menu's own count and the actions of the underlying QMenu are checked, so an entry
  // left in one of them but not the other would show.
  EXPECT_EQ(WindowMenu()->Count(), 0);
  EXPECT_TRUE(WindowMenu()->menu()->actions().isEmpty());
}

TEST_F(WindowMenuTest, EntriesHaveOnlyATextAndStandForTheirWindow) {
  Window1* w = Launch();
  ASSERT_EQ(WindowMenu()->Count(), 1);
  WindowMenuItem* entry = Entry(0);
  ASSERT_NE(entry, nullptr);
  // An entry has no name and no shortcut of either kind; it is known only by its text, which must
  // match the window title through both Text and QAction::text.
  EXPECT_TRUE(entry->Name().isEmpty());
  EXPECT_TRUE(entry->KeyboardShortcut().isEmpty());
  EXPECT_TRUE(entry->shortcut().isEmpty());
  EXPECT_EQ(entry->Text(), w->Title());
  EXPECT_EQ(entry->QAction::text(), w->Title());
  EXPECT_EQ(WindowMenu()->menu()->actions(), QList<QAction*>{entry});
}

TEST_F(WindowMenuTest, ChoosingAnEntryBringsItsWindowToTheFront) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  Window1* c = ChooseNuovo();
  ASSERT_EQ(platform::FrontWindow(), c);
  const QStringList before = EntryTexts();

  // Entries follow the order the windows were made, not the order front to back: c was in front,
  // yet entry 0 raises a and entry 2 raises c.
  EXPECT_EQ(ChooseEntry(0), a);
  EXPECT_EQ(ChooseEntry(1), b);
  EXPECT_EQ(ChooseEntry(2), c);

  // Nothing else changes.
  EXPECT_EQ(app_->WindowCount(), 3);
  EXPECT_EQ(EntryTexts(), before);
  // The counter stands at 2 after Launch and each Nuovo adds one, so 4 shows that choosing entries
  // made no window.
  EXPECT_EQ(app_->mWndID, 4);
}

TEST_F(WindowMenuTest, EqualTitlesKeepTheirOwnEntries) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  ASSERT_NE(b, nullptr);
  // Window and entry are both given a's title, so the two entries can be told apart only by the
  // window each stands for, which EntryWindows checks.
  b->SetTitle(a->Title());
  app_->ChangeNameWindow(*b, a->Title());
  ASSERT_EQ(EntryTexts(), (QStringList{kTitle, kTitle}));
  EXPECT_EQ(EntryWindows({a, b}), (Windows{a, b}));

  EXPECT_EQ(ChooseEntry(0), a);
  EXPECT_EQ(ChooseEntry(1), b);
  EXPECT_EQ(ChooseEntry(0), a);

  // Closing the second window removes its own entry, not the first with that title.
  b->close();
  Flush();
  ASSERT_EQ(WindowMenu()->Count(), 1);
  EXPECT_TRUE(EntryIs(0, a));
  EXPECT_EQ(app_->WindowCount(), 1);
}

TEST_F(WindowMenuTest, EqualTitlesClosingTheFirstKeepsTheSecondsEntry) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  ASSERT_NE(b, nullptr);
  // Only the entries are renamed here; the windows keep their own titles.
  app_->ChangeNameWindow(*a, QStringLiteral("Stesso"));
  app_->ChangeNameWindow(*b, QStringLiteral("Stesso"));
  ASSERT_EQ(EntryTexts(), (QStringList{"Stesso", "Stesso"}));
  // The QPointer lets the test check later that the entry left over is this same object, not
  // another entry with the same text.
  QPointer<WindowMenuItem> second = Entry(1);

  ASSERT_EQ(ChooseEntry(0), a);  // a to the front, then "Chiudi"
  Choose("FileChiudi");
  Flush();
  ASSERT_EQ(WindowMenu()->Count(), 1);
  EXPECT_EQ(Entry(0), second.data());
  EXPECT_TRUE(EntryIs(0, b));
  EXPECT_EQ(ChooseEntry(0), b);
}

TEST_F(WindowMenuTest, ChangeNameWindowRetitlesOnlyThatEntry) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  Window1* c = ChooseNuovo();
  // Launch and two Nuovo give titles kTitle, kTitle + "2" and kTitle + "3"; only the middle
  // entry's text should change.
  app_->ChangeNameWindow(*b, QStringLiteral("Quotavia Artigiani-Commercianti - rossi.qvarc"));
  ASSERT_EQ(EntryTexts(),
            (QStringList{kTitle, "Quotavia Artigiani-Commercianti - rossi.qvarc", kTitle + "3"}));
  EXPECT_EQ(Entry(1)->QAction::text(),
            QStringLiteral("Quotavia Artigiani-Commercianti - rossi.qvarc"));
  EXPECT_EQ(EntryWindows({a, b, c}), (Windows{a, b, c}));
  EXPECT_EQ(b->Title(), kTitle + "2") << "the window's own title is the caller's business";
}

TEST_F(WindowMenuTest, ClosingAMiddleWindowKeepsTheOthersInOrder) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  Window1* c = ChooseNuovo();
  Window1* d = ChooseNuovo();
  // b, then c, is the middle window when it closes, so the entries before and after each one must
  // keep their order.
  b->close();
  Flush();
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "3", kTitle + "4"}));
  EXPECT_EQ(EntryWindows({a, c, d}), (Windows{a, c, d}));
  EXPECT_EQ(ChooseEntry(1), c);

  c->close();  // now the middle again
  Flush();
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "4"}));
  EXPECT_EQ(EntryWindows({a, d}), (Windows{a, d}));
  EXPECT_EQ(app_->WindowCount(), 2);
}

TEST_F(WindowMenuTest, ClosingTheLastWindowEmptiesFinestra) {
  Window1* a = Launch();
  ASSERT_EQ(WindowMenu()->Count(), 1);
  QPointer<platform::MenuItem> entry = Entry(0);
  a->close();
  Flush();
  EXPECT_EQ(WindowMenu()->Count(), 0);
  EXPECT_TRUE(WindowMenu()->menu()->actions().isEmpty());
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_TRUE(entry.isNull()) << "the removed entry is destroyed";
}

TEST_F(WindowMenuTest, ChiudiClosesTheFrontWindowAndRemovesExactlyItsEntry) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  Window1* c = ChooseNuovo();
  QPointer<Window1> gone = b;
  ASSERT_EQ(ChooseEntry(1), b);
  Choose("FileChiudi");
  Flush();
  EXPECT_TRUE(gone.isNull()) << "the closed window is destroyed";
  EXPECT_EQ(app_->WindowCount(), 2);
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "3"}));
  EXPECT_EQ(EntryWindows({a, c}), (Windows{a, c}));

  // "Chiudi" again: the front window now, not another.
  platform::Window* front = platform::FrontWindow();
  ASSERT_NE(front, nullptr);
  Choose("FileChiudi");
  Flush();
  EXPECT_EQ(app_->WindowCount(), 1);
  ASSERT_EQ(WindowMenu()->Count(), 1);
  // The window left depends on which of a and c the platform put in front after b closed, so the
  // test expects the other one.
  platform::Window* left = front == a ? static_cast<platform::Window*>(c) : a;
  EXPECT_TRUE(EntryIs(0, left));
}

TEST_F(WindowMenuTest, ChiudiWithNoWindowDoesNothing) {
  Window1* a = Launch();
  a->close();
  Flush();
  ASSERT_EQ(app_->WindowCount(), 0);
  Choose("FileChiudi");  // no window binds it, the application neither
  Flush();
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
  // The counter is still 2, as after Launch, so "Chiudi" with no window made no window.
  EXPECT_EQ(app_->mWndID, 2);
}

TEST_F(WindowMenuTest, WindowCloseRemovesExactlyItsEntry) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  Window1* c = ChooseNuovo();
  a->close();
  Flush();
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle + "2", kTitle + "3"}));
  EXPECT_EQ(EntryWindows({b, c}), (Windows{b, c}));
  c->close();
  Flush();
  EXPECT_EQ(EntryTexts(), QStringList{kTitle + "2"});
  EXPECT_EQ(EntryWindows({b}), Windows{b});
}

// A calculation window that counts its close request and Close events and,
// from inside its Close event, asks once more to be closed and removed.
class CountingWindow : public Window1 {
 public:
  // The App reference is kept so that Event_Close can call CloseThisWindow a second time.
  explicit CountingWindow(App& app) : Window1(app), app_(app) {}

  int cancelClose = 0;
  int closeEvents = 0;
  int* sharedCloseEvents = nullptr;

 protected:
  // Counts each request that reaches CancelClose; Window1 still decides the answer.
  bool Event_CancelClose(bool appQuitting) override {
    ++cancelClose;
    return Window1::Event_CancelClose(appQuitting);
  }
  void Event_Close() override {
    ++closeEvents;
    // The shared counter lives in the test, so it can still be read once the window has been
    // destroyed by Flush.
    if (sharedCloseEvents) ++*sharedCloseEvents;
    Window1::Event_Close();       // App.CloseThisWindow(self)
    app_.CloseThisWindow(*this);  // again: no entry left, nothing happens
    close();                      // the window is already closing
  }

 private:
  App& app_;
};

// Gives w its entry the way every creator does.
void ListInFinestra(platform::Window& w) {
  // The entry is appended at the end of the window menu, so it comes after every entry already
  // there.
  auto* entry = new WindowMenuItem(w);
  entry->SetText(w.Title());
  WindowMenu()->Append(entry);
}

TEST_F(WindowMenuTest, CloseEventRunsOnce) {
  Window1* a = Launch();
  int closeEvents = 0;
  // Made between Launch and Nuovo, so its entry sits in the middle of the three.
  auto* w = new CountingWindow(*app_);
  w->sharedCloseEvents = &closeEvents;
  w->SetTitle(QStringLiteral("Contata"));
  ListInFinestra(*w);
  Window1* c = ChooseNuovo();
  ASSERT_EQ(EntryTexts(), (QStringList{kTitle, "Contata", kTitle + "2"}));

  w->close();
  EXPECT_EQ(closeEvents, 1);
  EXPECT_EQ(w->cancelClose, 1) << "one close request reaches CancelClose (the save prompt)";
  EXPECT_EQ(w->closeEvents, 1);
  w->close();  // asked again before it is destroyed
  // A second request made while the window is closing reaches neither CancelClose nor Close.
  EXPECT_EQ(w->closeEvents, 1);
  EXPECT_EQ(w->cancelClose, 1);
  Flush();
  // Only the shared counter is read after Flush, because w may be destroyed by then.
  EXPECT_EQ(closeEvents, 1);
  EXPECT_EQ(EntryTexts(), (QStringList{kTitle, kTitle + "2"}));
  EXPECT_EQ(EntryWindows({a, c}), (Windows{a, c}));
  EXPECT_EQ(app_->WindowCount(), 2);
}

TEST_F(WindowMenuTest, CloseEventRunsOnceThroughChiudi) {
  Launch();
  int closeEvents = 0;
  auto* w = new CountingWindow(*app_);
  w->sharedCloseEvents = &closeEvents;
  ListInFinestra(*w);
  // The CountingWindow is in front without being chosen, so "Chiudi" acts on it.
  ASSERT_EQ(platform::FrontWindow(), w);
  Choose("FileChiudi");
  Flush();
  EXPECT_EQ(closeEvents, 1);
  EXPECT_EQ(EntryTexts(), QStringList{kTitle});
  EXPECT_EQ(app_->WindowCount(), 1);
}

TEST_F(WindowMenuTest, WindowWithoutEntryChangesNothing) {
  Window1* a = Launch();
  Window1* b = ChooseNuovo();
  auto* loose = new Window1(*app_);  // made without an entry, as the loader's refused window
  loose->SetTitle(kTitle);           // even with a title equal to an entry's text
  ASSERT_EQ(app_->WindowCount(), 3);
  const QStringList texts = EntryTexts();

  app_->ChangeNameWindow(*loose, QStringLiteral("Altro nome"));
  EXPECT_EQ(EntryTexts(), texts);
  EXPECT_EQ(EntryWindows({a, b}), (Windows{a, b}));

  app_->CloseThisWindow(*loose);
  Flush();
  EXPECT_EQ(EntryTexts(), texts);
  EXPECT_EQ(app_->WindowCount(), 3) << "no entry: the window is not asked to close";
  EXPECT_FALSE(loose->IsClosing());

  QPointer<Window1> gone = loose;
  // A direct close still destroys the window without an entry, and the entries of a and b stay as
  // they were.
  loose->close();
  Flush();
  EXPECT_TRUE(gone.isNull());
  EXPECT_EQ(EntryTexts(), texts);
  EXPECT_EQ(EntryWindows({a, b}), (Windows{a, b}));
  EXPECT_EQ(app_->WindowCount(), 2);
}

TEST_F(WindowMenuTest, EsciClosesEveryWindow) {
  Launch();
  ChooseNuovo();
  ChooseNuovo();
  ASSERT_EQ(app_->WindowCount(), 3);
  // "FileQuit" closes all three windows and empties the window menu.
  Choose("FileQuit");
  Flush();
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
}

// A window that refuses to close while `refuse` is set (a cancelled save prompt).
class RefusingWindow : public platform::Window {
 public:
  // Event_CancelClose returns this flag; while it is true the close is cancelled and Event_Close
  // does not run.
  bool refuse = true;
  int cancelClose = 0;
  bool sawQuitting = false;
  int closeEvents = 0;
  RefusingWindow() {
    SetTitle(QStringLiteral("Rifiuta"));
    FinishConstruction();
  }

 protected:
  // Records whether the request came from quitting, so the test can check the flag passed in.
  bool Event_CancelClose(bool appQuitting) override {
    ++cancelClose;
    sawQuitting = appQuitting;
    return refuse;
  }
  void Event_Close() override { ++closeEvents; }
};

TEST_F(WindowMenuTest, EsciStopsAtAWindowThatRefuses) {
  Window1* back = Launch();             // back of the list
  auto* refusing = new RefusingWindow;  // middle
  Window1* front = ChooseNuovo();       // front
  // OpenWindows lists the windows front first: the Nuovo window, then the refusing one, then the
  // launched one.
  ASSERT_EQ(OpenWindows(*app_), (Windows{front, refusing, back}));
  QPointer<Window1> frontAlive = front;

  Choose("FileQuit");
  Flush();
  EXPECT_TRUE(frontAlive.isNull()) << "the front window closed first";
  EXPECT_EQ(refusing->cancelClose, 1);
  EXPECT_TRUE(refusing->sawQuitting) << "CancelClose learns that the application quits";
  EXPECT_EQ(refusing->closeEvents, 0);
  // Quitting goes from the front: the front window closed, and the refusal stopped it before the
  // back window was asked.
  EXPECT_EQ(OpenWindows(*app_), (Windows{refusing, back})) << "quitting stopped at the refusal";
  ASSERT_EQ(EntryTexts(), QStringList{kTitle});
  EXPECT_TRUE(EntryIs(0, back));
  // After the refusal the window is no longer quitting.
  EXPECT_FALSE(refusing->Quitting());

  // The next close request of the refusing window is an ordinary one.
  refusing->close();
  // The plain close passes appQuitting as false, so the window is not treated as quitting.
  EXPECT_FALSE(refusing->sawQuitting);
  // With the refusal cleared, a second "FileQuit" closes every window and leaves the menu empty.
  refusing->refuse = false;
  Choose("FileQuit");
  Flush();
  EXPECT_EQ(app_->WindowCount(), 0);
  EXPECT_EQ(WindowMenu()->Count(), 0);
}

}  // namespace
}  // namespace quotavia::testing
