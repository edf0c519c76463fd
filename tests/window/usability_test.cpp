// What a user notices at the keyboard and on the screen: where the focus
// starts, where Tab goes, how result fields look and take the focus, where
// the changed mark sits in the title, and labels level with their fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/Controls.h"
#include "window/ControlTable.h"
#include "window/Window1.h"

namespace quotavia::windowtest {
namespace {

class UsabilityTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w_ = NewWindow();
  }
  Window1* w_ = nullptr;
};

TEST_F(UsabilityTest, ANewWindowStartsWithTheFocusInDatiAnagrafici) {
  Activate(w_);
  EXPECT_EQ(QApplication::focusWidget(), w_->DatiAnag());
  QTest::keyClicks(QApplication::focusWidget(), "Rossi");
  EXPECT_EQ(w_->DatiAnag()->Contents(), "Rossi");
}

// Tab goes round the inputs, the popup, the check box and the button, in
// the order of the form; Shift+Tab goes back the same way.
TEST_F(UsabilityTest, TabGoesThroughTheInputsPopupCheckBoxAndButton) {
  Activate(w_);
  const std::vector<QWidget*> expected = {
      w_->rbArt(),     w_->DatiAnag(),  w_->pmAnno(),   w_->cbNoAnz(),  w_->MesiTit(0),
      w_->MesiPens(0), w_->MesiColl(0), w_->Reddito(0), w_->MesiTit(1), w_->MesiPens(1),
      w_->MesiColl(1), w_->Reddito(1),  w_->pbCalcola()};
  auto name = [](QWidget* w) { return w ? w->objectName().toStdString() : std::string("none"); };

  w_->rbArt()->setFocus(Qt::TabFocusReason);
  for (std::size_t i = 1; i <= expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* want = expected[i % expected.size()];
    EXPECT_EQ(QApplication::focusWidget(), want)
        << "Tab " << i << ": " << name(QApplication::focusWidget()) << " instead of " << name(want);
  }
  for (std::size_t i = expected.size(); i-- > 0;) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), expected[i])
        << "Shift+Tab: " << name(QApplication::focusWidget()) << " instead of "
        << name(expected[i]);
  }
}

// A result field is not a Tab stop; a click gives it the focus, so that its
// figure can be selected and copied. It looks read-only: the window's
// background, where an input has the white of a field.
TEST_F(UsabilityTest, ResultFieldsTakeTheFocusOnlyOnAClickAndLookReadOnly) {
  Activate(w_);
  const QColor background = w_->palette().color(QPalette::Window);
  for (const FieldRef& f : AllFields()) {
    SCOPED_TRACE(f.Label());
    platform::TextField* field = FieldOf(*w_, f);
    const QColor base = field->palette().color(QPalette::Base);
    if (IsInputName(f.name)) {
      EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
      EXPECT_NE(base, background);
      continue;
    }
    EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(base, background);
    w_->DatiAnag()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), field);
  }
  // A figure can be selected and copied from it.
  w_->SingAcc()->SetContents("1.816,08");
  w_->SingAcc()->selectAll();
  EXPECT_EQ(w_->SingAcc()->selectedText(), "1.816,08");
}

// The changed mark stands before the title, apart from the window number.
TEST_F(UsabilityTest, ChangedMarkStandsBeforeTheTitle) {
  w_->SetTitle(QStringLiteral("Quotavia Artigiani-Commercianti 4"));
  ASSERT_NE(w_->windowHandle(), nullptr);
  EXPECT_EQ(w_->windowHandle()->title(), "Quotavia Artigiani-Commercianti 4");
  QTest::keyClicks(w_->MesiPens(0), "3");
  ASSERT_TRUE(w_->ContentsChanged());
  EXPECT_EQ(w_->windowHandle()->title(), "*Quotavia Artigiani-Commercianti 4");
  EXPECT_EQ(w_->Title(), "Quotavia Artigiani-Commercianti 4");
}

// Where a one-line label stands beside a field at the same top, its line of
// text and the field's are the same line on the screen.
TEST_F(UsabilityTest, OneLineLabelsAreLevelWithTheirFields) {
  Activate(w_);
  w_->grab();  // lays out and paints every field
  int pairs = 0;
  for (const ControlDesc& d : kControlTable) {
    if (d.kind != ControlKind::Label || d.multiLine) continue;
    auto* label = w_->FindControl<platform::Label>(QString::fromLatin1(d.name));
    ASSERT_NE(label, nullptr) << d.name;
    for (const ControlDesc& f : kControlTable) {
      if (f.kind != ControlKind::TextField || f.top != d.top || f.parent == nullptr ||
          std::string(f.parent) != d.parent) {
        continue;
      }
      auto* field = w_->FindControl<platform::TextField>(QString::fromLatin1(f.name), f.index);
      ASSERT_NE(field, nullptr) << f.name;
      const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                                      label->alignment(), true, label->text());
      const int labelLine = label->mapTo(w_, text.topLeft()).y();
      const int fieldLine =
          field->mapTo(w_, field->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()).y();
      EXPECT_EQ(labelLine, fieldLine) << d.name << " beside " << f.name << "(" << f.index << ")";
      ++pairs;
    }
  }
  EXPECT_GE(pairs, 20);  // the form's labels beside fields, both blocks
}

}  // namespace
}  // namespace quotavia::windowtest
