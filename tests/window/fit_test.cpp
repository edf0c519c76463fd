// Every text of the form fits its control at the form's fixed geometry:
// nothing a user must read is clipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <memory>

#include "WindowFixture.h"
#include "platform/Dialogs.h"
#include "window/ControlTable.h"
#include "window/Window1.h"

namespace quotavia {
namespace {

class FitTest : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w_ = NewWindow();
  }
  QPointer<Window1> w_;
};

TEST_F(FitTest, LabelsShowTheirWholeText) {
  for (QWidget* control : w_->Controls()) {
    auto* label = dynamic_cast<platform::Label*>(control);
    if (!label) continue;
    SCOPED_TRACE(label->objectName().toStdString());
    QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
  }
}

TEST_F(FitTest, ButtonsShowTheirWholeCaption) {
  for (QWidget* control : w_->Controls()) {
    auto* button = dynamic_cast<QAbstractButton*>(control);
    if (!button || button->text().isEmpty()) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_LE(button->sizeHint().width(), button->width());
  }
}

// The widest figures each field can be given: incomes of nine digits, the
// contributions and bands up to the ceiling, rates, signed balances.
TEST_F(FitTest, FieldsShowTheWidestFigures) {
  struct Widest {
    const char* field;
    const char* text;
  } const cases[] = {
      {"Reddito", "999.999.999,00"},
      {"Contrib", "99.999,99"},
      {"SingAcc", "99.999,99"},
      {"CongMin", "-99.999,99"},
      {"CongEcced", "-99.999,99"},
      {"Minimale", "99.999,00"},
      {"CtrMinimale", "9.999,99"},
      {"CtrMat", "99,99"},
      {"RedPrima", "99.999,00"},
      {"CtrPrima", "99.999,99"},
      {"AliqPrima", "99,99"},
      {"RedSeconda", "99.999,00"},
      {"CtrSeconda", "99.999,99"},
      {"AliqSeconda", "99,99"},
      {"TotaleCtrA", "9.999,99"},
      {"TotaleRedB", "99.999,00"},
      {"TotaleCtrB", "99.999,99"},
      {"TotaleRedG", "999.999,00"},
      {"TotaleCtrG", "99.999,99"},
      {"MesiTit", "12"},
      {"MesiPens", "12"},
      {"MesiColl", "12"},
  };
  for (const Widest& c : cases) {
    SCOPED_TRACE(c.field);
    auto* field = w_->FindControl<platform::TextField>(QString::fromLatin1(c.field),
                                                       w_->FindControl<QWidget>(c.field) ? -1 : 0);
    ASSERT_NE(field, nullptr);
    QStyleOptionFrame option;
    option.initFrom(field);
    const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // The line edit keeps a small margin of its own inside the contents.
    EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(QString::fromLatin1(c.text)) + 4,
              room.width());
  }
}

// Where a control draws its text, in its own coordinates; a control without
// text gives its whole rectangle.
QRect TextArea(QWidget* control) {
  if (auto* label = dynamic_cast<platform::Label*>(control)) {
    const int flags = label->alignment() | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text());
  }
  return control->rect();
}

// No text of a group box's controls touches or crosses the frame or the
// title that the box draws, and no control crosses them.
TEST_F(FitTest, NothingTouchesAGroupFrame) {
  for (const char* name : {"GroupBox1", "GroupBox3"}) {
    SCOPED_TRACE(name);
    auto* box = w_->FindControl<platform::GroupBox>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr);
    // The box alone: its frame and title on the window's background, around
    // the inside that some styles shade.
    QImage drawn(box->size(), QImage::Format_RGB32);
    box->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRgb background = box->palette().color(QPalette::Window).rgb();
    const QRgb inside = drawn.pixel(drawn.width() / 2, drawn.height() / 2);
    auto drawnAt = [&](int x, int y) {
      const QRgb p = drawn.pixel(x, y);
      return p != background && p != inside;
    };
    int frameTop = -1;
    for (int y = 0; y < drawn.height() && frameTop < 0; ++y) {
      if (drawnAt(drawn.width() / 2, y)) frameTop = y;
    }
    ASSERT_GE(frameTop, 0) << "a frame is drawn";

    for (QWidget* control : box->findChildren<QWidget*>()) {
      if (!control->isVisibleTo(box) || control->objectName().isEmpty()) continue;
      SCOPED_TRACE(control->objectName().toStdString());
      const bool text =
          dynamic_cast<platform::Label*>(control) || dynamic_cast<QAbstractButton*>(control);
      // A text keeps one pixel of room all round.
      QRect area = TextArea(control).translated(control->mapTo(box, QPoint(0, 0)));
      if (text) area.adjust(-1, -1, 1, 1);
      int touching = 0;
      QPoint first;
      for (int y = std::max(0, area.top()); y <= std::min(drawn.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(drawn.width() - 1, area.right());
             ++x) {
          if (drawnAt(x, y) && touching++ == 0) first = QPoint(x, y);
        }
      }
      EXPECT_EQ(touching, 0) << "first at " << first.x() << "," << first.y() << " in the box; "
                             << "frame top at " << frameTop << ", area top at " << area.top();
    }
  }
}

TEST_F(FitTest, YearPopupShowsTheYear) {
  platform::PopupMenu* popup = w_->pmAnno();
  EXPECT_LE(popup->sizeHint().width(), popup->width() + 8);
}

}  // namespace
}  // namespace quotavia
