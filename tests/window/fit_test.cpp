// Every text of the form fits its control at the form's fixed geometry:
// nothing a user must read is clipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

#include "app/App.h"
#include "platform/Dialogs.h"
#include "window/ControlTable.h"
#include "window/Window1.h"

namespace quotavia {
namespace {

class FitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = CreateApp();
    app_->TabArt.Build();
    w_ = new Window1;
  }
  void TearDown() override {
    if (w_) w_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app_.reset();
  }
  std::unique_ptr<App> app_;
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

TEST_F(FitTest, YearPopupShowsTheYear) {
  platform::PopupMenu* popup = w_->pmAnno();
  EXPECT_LE(popup->sizeHint().width(), popup->width() + 8);
}

}  // namespace
}  // namespace quotavia
