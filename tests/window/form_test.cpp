// The calculation window's form: its 94 controls as the control table
// describes them, facts of the layout known without the table, the state of
// a new window, and the masks and format of the input fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QLayout>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "platform/Controls.h"
#include "platform/MenuEnabling.h"
#include "window/ControlTable.h"
#include "window/Window1.h"

namespace quotavia::windowtest {
namespace {

using platform::TextField;

// Answers whether a built widget is of the platform class that a row's kind names, by a
// dynamic_cast per kind; the switch has no default, so a kind value outside the listed ten reaches
// the false at the end.
bool IsKind(QWidget* w, ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox:
      return dynamic_cast<platform::GroupBox*>(w) != nullptr;
    case ControlKind::RadioButton:
      return dynamic_cast<platform::RadioButton*>(w) != nullptr;
    case ControlKind::Label:
      return dynamic_cast<platform::Label*>(w) != nullptr;
    case ControlKind::TextField:
      return dynamic_cast<platform::TextField*>(w) != nullptr;
    case ControlKind::PopupMenu:
      return dynamic_cast<platform::PopupMenu*>(w) != nullptr;
    case ControlKind::CheckBox:
      return dynamic_cast<platform::CheckBox*>(w) != nullptr;
    case ControlKind::Separator:
      return dynamic_cast<platform::Separator*>(w) != nullptr;
    case ControlKind::PushButton:
      return dynamic_cast<platform::PushButton*>(w) != nullptr;
    case ControlKind::Line:
      return dynamic_cast<platform::Line*>(w) != nullptr;
    case ControlKind::Toolbar:
      return dynamic_cast<platform::Toolbar*>(w) != nullptr;
  }
  // Only reached for a kind that no case above handles.
  return false;
}

// The columns of a control's picture that hold ink (text), inside a margin
// that keeps the frame out: {first, last}, or {-1, -1} when there is none.
std::pair<int, int> InkColumns(QWidget* c) {
  // The control is rendered to an image with grab, so the test judges the pixels it draws and not
  // its alignment property.
  const QImage img = c->grab().toImage();
  // Three pixels are left out on every side, so the frame of a field or label does not count as
  // text.
  const int margin = 3;
  // The background is guessed from the middle row only, where a single-line text stands.
  const int midRow = img.height() / 2;
  std::map<QRgb, int> counts;
  // Counts each colour along the middle row, inside the margin; the most frequent one is taken as
  // the background.
  for (int x = margin; x < img.width() - margin; ++x) ++counts[img.pixel(x, midRow)];
  QRgb background = 0;
  int most = -1;
  // std::map walks colours in ascending value and only a strictly larger count replaces the
  // choice, so on a tie the lowest colour value is the background.
  for (const auto& [color, n] : counts)
    if (n > most) most = n, background = color;
  // A pixel counts as ink when its grey level differs from the background's by more than 40, which
  // ignores faint shading and antialiasing fringes.
  auto differs = [&](QRgb p) { return std::abs(qGray(p) - qGray(background)) > 40; };
  int first = -1, last = -1;
  // Column by column from the left: the first ink pixel found in a column records that column and
  // breaks to the next, so first is the leftmost and last the rightmost column with any ink. For a
  // 100-pixel-wide field with text drawn in columns 10 to 30 the result is {10, 30}; a control no
  // wider than six pixels scans nothing and gives {-1, -1}.
  for (int x = margin; x < img.width() - margin; ++x)
    for (int y = margin; y < img.height() - margin; ++y)
      if (differs(img.pixel(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// Maps a point given in the control's own coordinates into the window's content area, where the
// control table measures places; the default point gives the control's top-left corner.
QPoint InContent(const Window1& w, const QWidget* control, QPoint p = QPoint(0, 0)) {
  return control->mapTo(w.Content(), p);
}

// Trace name of a row: a single control (index below zero) by its name, an array element with its
// index, as in "MesiTit(1)".
std::string RowName(const ControlDesc& d) {
  return d.index < 0 ? d.name : std::string(d.name) + "(" + std::to_string(d.index) + ")";
}

// Fixture for the form tests: each test gets a new window, built after the shared fixture's own
// set-up.
class FormTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    w_ = NewWindow();
  }
  // The window of the current test, set in SetUp before any test body runs.
  Window1* w_ = nullptr;
};

// ---------------------------------------------------------------------------
// Every row of the control table, as built.

TEST_F(FormTest, EveryControlIsBuiltAsItsRowDescribes) {
  // Walks every row of the table; each failure below is traced to its row by name and index.
  for (const ControlDesc& d : kControlTable) {
    SCOPED_TRACE(RowName(d));
    // Looks the control up by name and array index, the index being negative for a single control.
    QWidget* c = w_->FindControl(QString::fromLatin1(d.name), d.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->objectName(), QString::fromLatin1(d.name));
    EXPECT_TRUE(IsKind(c, d.kind));
    // Every control must also implement the platform's control interface, which carries its array
    // index.
    auto* control = dynamic_cast<platform::Control*>(c);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Index(), d.index);
    // Visible relative to the window, so the check holds whether or not the window itself is on
    // screen.
    EXPECT_TRUE(c->isVisibleTo(w_));
    EXPECT_TRUE(c->isEnabled());

    // The toolbar hangs on the window itself, not on the content area, and has no place in the
    // content, so only its parent is checked.
    if (d.kind == ControlKind::Toolbar) {
      EXPECT_EQ(c->parentWidget(), w_);
      continue;
    }
    // A row without a parent name belongs directly to the content area.
    QWidget* parent = d.parent ? w_->FindControl(QString::fromLatin1(d.parent)) : w_->Content();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(c->parentWidget(), parent);

    // A line row gives two end points instead of a rectangle; the line's own From and To are
    // mapped into the content area and compared with them.
    if (d.kind == ControlKind::Line) {
      auto* line = static_cast<platform::Line*>(c);
      EXPECT_EQ(InContent(*w_, line, line->From()), QPoint(d.x1, d.y1));
      EXPECT_EQ(InContent(*w_, line, line->To()), QPoint(d.x2, d.y2));
      continue;
    }
    // Every other control is checked by its top-left corner in the content area and its size.
    EXPECT_EQ(InContent(*w_, c), QPoint(d.left, d.top));
    EXPECT_EQ(c->size(), QSize(d.width, d.height));

    // Rows with FontSize::None leave the font unchecked; the others name one of two fixed pixel
    // sizes.
    if (d.font != FontSize::None) {
      const int pixels = d.font == FontSize::SmallSystem ? platform::kSmallSystemFontPixels
                                                         : platform::kSystemFontPixels;
      EXPECT_EQ(c->font().pixelSize(), pixels);
      EXPECT_EQ(c->font().bold(), d.bold);
      EXPECT_EQ(c->font().italic(), d.italic);
      EXPECT_FALSE(c->font().underline());
    }

    // Table texts are read as UTF-8, since some of them hold accented letters.
    const QString text = QString::fromUtf8(d.text);
    // Each kind with a text is checked on its own accessor; kinds without one fall to the default
    // and are not checked further.
    switch (d.kind) {
      case ControlKind::GroupBox:
        EXPECT_EQ(static_cast<platform::GroupBox*>(c)->title(), text);
        break;
      case ControlKind::RadioButton: {
        auto* r = static_cast<platform::RadioButton*>(c);
        EXPECT_EQ(r->text(), text);
        // Value is the checked state, which must match the row's initial selection.
        EXPECT_EQ(r->Value(), d.selected);
        break;
      }
      case ControlKind::CheckBox: {
        auto* b = static_cast<platform::CheckBox*>(c);
        EXPECT_EQ(b->text(), text);
        EXPECT_EQ(b->Value(), d.selected);
        break;
      }
      case ControlKind::Label: {
        auto* l = static_cast<platform::Label*>(c);
        // Labels are compared on Caption, the text the platform label holds, and must not be
        // selectable or editable by the user.
        EXPECT_EQ(l->Caption(), text);
        EXPECT_EQ(l->wordWrap(), d.multiLine);
        EXPECT_EQ(l->textInteractionFlags(), Qt::NoTextInteraction);
        break;
      }
      case ControlKind::TextField: {
        auto* t = static_cast<TextField*>(c);
        // A text field's row gives its initial contents, whether it is editable, and its entry
        // mask and display format.
        EXPECT_EQ(t->Contents(), text);
        EXPECT_EQ(t->Editable(), d.editable);
        EXPECT_EQ(t->EntryMask(), QString::fromLatin1(d.mask));
        EXPECT_EQ(t->Format(), QString::fromLatin1(d.format));
        EXPECT_TRUE(t->hasFrame());
        EXPECT_EQ(t->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(t->placeholderText().isEmpty());
        EXPECT_EQ(t->maxLength(), std::numeric_limits<int>::max());  // no limit
        break;
      }
      case ControlKind::PushButton: {
        auto* b = static_cast<platform::PushButton*>(c);
        EXPECT_EQ(b->text(), text);
        // The row's default flag decides which push button Return triggers.
        EXPECT_EQ(b->isDefault(), d.defaultButton);
        break;
      }
      default:
        break;
    }
  }
}

// Where a label's or a field's text shows: left, centred or right as its row
// says, judged on the drawn picture.
TEST_F(FormTest, TextsStandWhereTheirAlignmentPutsThem) {
  // The window is shown first, so the pictures grabbed below are of the window as displayed.
  w_->show();
  for (const ControlDesc& d : kControlTable) {
    if (d.kind != ControlKind::Label && d.kind != ControlKind::TextField) continue;
    // Rows without an alignment are not judged.
    if (d.align == Align::None) continue;
    SCOPED_TRACE(RowName(d));
    QWidget* c = w_->FindControl(QString::fromLatin1(d.name), d.index);
    ASSERT_NE(c, nullptr);
    // Each field gets the short text "12", since an empty field draws no ink to locate.
    if (auto* t = qobject_cast<TextField*>(c)) t->SetContents(QStringLiteral("12"));
    // Wrapped labels fill their width and empty captions draw nothing, so neither can show an
    // alignment.
    if (auto* l = qobject_cast<platform::Label*>(c); l && (d.multiLine || l->Caption().isEmpty()))
      continue;  // wrapped lines fill the width
    // Takes the first and last ink columns of the drawn control.
    const auto [first, last] = InkColumns(c);
    ASSERT_GE(first, 0) << "no text drawn";
    // The gaps are the blank columns on each side: for a 100-pixel control with ink from 10 to 30
    // they are 10 and 69, which passes as left-aligned.
    const int leftGap = first, rightGap = c->width() - 1 - last;
    // When both gaps are four pixels or less the text spans the control and its alignment cannot
    // be seen.
    if (leftGap <= 4 && rightGap <= 4) continue;  // the text fills the control
    switch (d.align) {
      case Align::Center:
        // Centred text may be off by up to four pixels between the two gaps.
        EXPECT_LE(std::abs(leftGap - rightGap), 4) << leftGap << " / " << rightGap;
        break;
      case Align::Right:
        // Right-aligned text leaves the larger gap on the left, and left-aligned text (below) the
        // larger gap on the right.
        EXPECT_LT(rightGap, leftGap) << leftGap << " / " << rightGap;
        break;
      default:  // Left, and the default of these texts
        EXPECT_LT(leftGap, rightGap) << leftGap << " / " << rightGap;
        break;
    }
  }
}

// The keyboard order follows the tab numbers, GroupBox1's controls first.
TEST_F(FormTest, FocusChainFollowsTheTabNumbers) {
  // One expected stop of the tab order: box 0 for GroupBox1 and 1 for anything else, the row's tab
  // number, and the control.
  struct Stop {
    int box;
    int tab;
    QWidget* widget;
  };
  std::vector<Stop> expected;
  for (const ControlDesc& d : kControlTable) {
    QWidget* c = w_->FindControl(QString::fromLatin1(d.name), d.index);
    // A negative tab number means the row has no tab place; controls that take no focus are also
    // left out of the expected order.
    if (d.tab < 0 || c->focusPolicy() == Qt::NoFocus) continue;
    // The top-level box that holds the control.
    QWidget* box = c;
    while (box->parentWidget() != w_->Content()) box = box->parentWidget();
    // The box key puts all of GroupBox1's stops before the rest, whatever their tab numbers.
    expected.push_back({box == w_->GroupBox1() ? 0 : 1, d.tab, c});
  }
  // Orders by box first, then by tab number inside a box.
  std::sort(expected.begin(), expected.end(), [](const Stop& a, const Stop& b) {
    return a.box != b.box ? a.box < b.box : a.tab < b.tab;
  });
  // An empty list would make the front() below undefined.
  ASSERT_FALSE(expected.empty());

  // Only the expected controls are recorded from the focus chain, which also passes through
  // widgets not in the table.
  QSet<QWidget*> focusable;
  for (const Stop& s : expected) focusable.insert(s.widget);
  std::vector<QWidget*> chain;
  // The walk starts at the first expected stop and follows Qt's focus chain around.
  QWidget* start = expected.front().widget;
  QWidget* next = start;
  // The walk ends when it comes back to the start, or once one stop more than expected has been
  // collected, so a chain that never returns to the start cannot loop forever.
  do {
    if (focusable.contains(next)) chain.push_back(next);
    next = next->nextInFocusChain();
  } while (next != start && chain.size() <= expected.size());

  // Equal counts guarantee that every expected stop was reached once before comparing the order.
  ASSERT_EQ(chain.size(), expected.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i], expected[i].widget)
        << "stop " << i << ": " << chain[i]->objectName().toStdString() << " instead of "
        << expected[i].widget->objectName().toStdString();
  }
}

// ---------------------------------------------------------------------------
// Facts of the form known without the control table.

TEST_F(FormTest, ControlsByKind) {
  // Counts by the platform class each control is an instance of; a control of several listed
  // classes would count under each.
  std::map<std::string, int> counts;
  QSet<QString> names;
  for (QWidget* c : w_->Controls()) {
    names.insert(c->objectName());
    if (dynamic_cast<platform::Label*>(c)) ++counts["Label"];
    if (dynamic_cast<TextField*>(c)) ++counts["TextField"];
    if (dynamic_cast<platform::Separator*>(c)) ++counts["Separator"];
    if (dynamic_cast<platform::GroupBox*>(c)) ++counts["GroupBox"];
    if (dynamic_cast<platform::RadioButton*>(c)) ++counts["RadioButton"];
    if (dynamic_cast<platform::Line*>(c)) ++counts["Line"];
    if (dynamic_cast<platform::PopupMenu*>(c)) ++counts["PopupMenu"];
    if (dynamic_cast<platform::CheckBox*>(c)) ++counts["CheckBox"];
    if (dynamic_cast<platform::PushButton*>(c)) ++counts["PushButton"];
    if (dynamic_cast<platform::Toolbar*>(c)) ++counts["Toolbar"];
  }
  // 94 controls, which is the sum of the expected counts by kind: 39 + 42 + 3 + 2 + 2 + 2 + 1 + 1
  // + 1 + 1.
  EXPECT_EQ(w_->Controls().size(), 94u);
  // Array elements share one name, so there are 19 fewer distinct names than controls.
  EXPECT_EQ(names.size(), 75);
  const std::map<std::string, int> expected = {
      {"Label", 39}, {"TextField", 42}, {"Separator", 3}, {"GroupBox", 2},   {"RadioButton", 2},
      {"Line", 2},   {"PopupMenu", 1},  {"CheckBox", 1},  {"PushButton", 1}, {"Toolbar", 1}};
  EXPECT_EQ(counts, expected);
}

TEST_F(FormTest, ParentsOfTheControls) {
  // These four controls sit in the upper box, GroupBox1.
  for (const char* name : {"rbArt", "rbComm", "StaticText19", "DatiAnag"}) {
    EXPECT_EQ(w_->FindControl(name)->parentWidget(), w_->GroupBox1()) << name;
  }
  // StaticText7 is a child of the check box cbNoAnz, whose own text is empty.
  EXPECT_EQ(w_->StaticText7()->parentWidget(), w_->cbNoAnz());
  EXPECT_EQ(w_->GroupBox1()->parentWidget(), w_->Content());
  EXPECT_EQ(w_->GroupBox3()->parentWidget(), w_->Content());
  // The toolbar belongs to the window and is docked at the top, not placed in the content area.
  EXPECT_EQ(w_->Toolbar11()->parentWidget(), w_);
  EXPECT_EQ(w_->toolBarArea(w_->Toolbar11()), Qt::TopToolBarArea);
  // Every control not named in the exceptions above belongs to the lower box, GroupBox3.
  for (QWidget* c : w_->Controls()) {
    const QString n = c->objectName();
    if (n == "GroupBox1" || n == "GroupBox3" || n == "Toolbar11" || n == "StaticText7" ||
        n == "rbArt" || n == "rbComm" || n == "StaticText19" || n == "DatiAnag") {
      continue;
    }
    EXPECT_EQ(c->parentWidget(), w_->GroupBox3()) << n.toStdString();
  }
}

// A few places and sizes, measured from the content area.
TEST_F(FormTest, PlacesOfSomeControls) {
  // A place is a rectangle in content-area coordinates; index -1 marks a single control, 0 or 1 an
  // array element.
  struct Place {
    const char* name;
    int index;
    QRect rect;
  } const places[] = {
      {"GroupBox1", -1, {21, 12, 952, 91}},     {"rbComm", -1, {525, 37, 123, 20}},
      {"DatiAnag", -1, {200, 70, 552, 22}},     {"GroupBox3", -1, {21, 115, 952, 444}},
      {"pmAnno", -1, {232, 134, 80, 20}},       {"cbNoAnz", -1, {324, 134, 215, 26}},
      {"StaticText7", -1, {347, 134, 192, 26}}, {"MesiTit", 0, {324, 205, 33, 22}},
      {"MesiTit", 1, {324, 372, 33, 22}},       {"MesiColl", 1, {324, 408, 33, 22}},
      {"Reddito", 0, {239, 273, 112, 22}},      {"Contrib", 1, {433, 447, 104, 22}},
      {"SingAcc", -1, {433, 300, 104, 22}},     {"CongMin", -1, {193, 476, 104, 22}},
      {"CongEcced", -1, {433, 476, 104, 22}},   {"pbCalcola", -1, {456, 520, 80, 22}},
      {"Separator2", -1, {32, 331, 934, 4}},    {"Label19", -1, {214, 300, 207, 20}},
  };
  // Each control's rectangle is rebuilt from its mapped corner and its size before comparing.
  for (const Place& p : places) {
    QWidget* c = w_->FindControl(p.name, p.index);
    ASSERT_NE(c, nullptr) << p.name;
    EXPECT_EQ(QRect(InContent(*w_, c), c->size()), p.rect) << p.name << "(" << p.index << ")";
  }
  // Both lines are vertical at x 549, one beside each block of results.
  EXPECT_EQ(InContent(*w_, w_->Line1(), w_->Line1()->From()), QPoint(549, 177));
  EXPECT_EQ(InContent(*w_, w_->Line1(), w_->Line1()->To()), QPoint(549, 320));
  EXPECT_EQ(InContent(*w_, w_->Line2(), w_->Line2()->From()), QPoint(549, 350));
  EXPECT_EQ(InContent(*w_, w_->Line2(), w_->Line2()->To()), QPoint(549, 493));
}

// Right of each block: seven rows 21 pixels apart, labels at 564, columns
// "Reddito" 667, "Aliquota Media" 770 and "Contributi" 874.
TEST_F(FormTest, ResultsGridOfBothBlocks) {
  // The three font styles of a grid row: plain, bold or italic, always at the small system size.
  enum Style { Plain, Bold, Italic };
  // A row names its label text and the fields in its Reddito, Aliquota Media and Contributi
  // columns; nullptr leaves that cell empty.
  struct Row {
    const char* label;
    Style style;
    const char* reddito;
    const char* aliquota;
    const char* contributi;
  } const rows[] = {
      {"Minimale", Plain, "Minimale", nullptr, "CtrMinimale"},
      {"Maternità", Plain, nullptr, nullptr, "CtrMat"},
      {"Tot. su Minimale", Bold, nullptr, nullptr, "TotaleCtrA"},
      {"Prima fascia", Plain, "RedPrima", "AliqPrima", "CtrPrima"},
      {"Seconda fascia", Plain, "RedSeconda", "AliqSeconda", "CtrSeconda"},
      {"Totale su Ecced.", Bold, "TotaleRedB", nullptr, "TotaleCtrB"},
      {"Totale", Italic, "TotaleRedG", nullptr, "TotaleCtrG"},
  };
  // Tops of the first row of block 0 and of block 1.
  const int blockTop[2] = {173, 348};

  // Labels of the grid by their place.
  std::map<std::pair<int, int>, platform::Label*> labels;
  // Indexes every label by its top-left corner in the content area; two labels at one corner would
  // leave only the later one.
  for (QWidget* c : w_->Controls()) {
    if (auto* l = dynamic_cast<platform::Label*>(c)) {
      const QPoint at = InContent(*w_, l);
      labels[{at.x(), at.y()}] = l;
    }
  }
  // Every label and field of the grid uses the small system font; only bold and italic vary with
  // the row.
  auto checkStyle = [](QWidget* c, Style style) {
    EXPECT_EQ(c->font().pixelSize(), platform::kSmallSystemFontPixels);
    EXPECT_EQ(c->font().bold(), style == Bold);
    EXPECT_EQ(c->font().italic(), style == Italic);
  };

  for (int block = 0; block < 2; ++block) {
    for (int r = 0; r < 7; ++r) {
      const Row& row = rows[r];
      // Rows lie 21 pixels apart: "Prima fascia", row 3 of block 1, stands at 348 + 3 * 21 = 411.
      const int top = blockTop[block] + 21 * r;
      SCOPED_TRACE(std::string(row.label) + " in block " + std::to_string(block));
      // operator[] yields nullptr for a corner with no label, which the assertion then reports.
      platform::Label* label = labels[{564, top}];
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->Caption(), QString::fromUtf8(row.label));
      checkStyle(label, row.style);
      // The x of each column; a field is expected there only when the row names one.
      const std::pair<const char*, int> columns[] = {
          {row.reddito, 667}, {row.aliquota, 770}, {row.contributi, 874}};
      for (const auto& [name, left] : columns) {
        if (!name) continue;
        SCOPED_TRACE(name);
        // The block number doubles as the array index, so block 0 holds element 0 of each grid
        // field and block 1 element 1.
        auto* field = w_->FindControl<TextField>(QString::fromLatin1(name), block);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(InContent(*w_, field), QPoint(left, top));
        // Result fields are read-only and right-aligned, whatever their row's style.
        EXPECT_FALSE(field->Editable());
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        checkStyle(field, row.style);
      }
    }
  }

  // The column headings stand once, at top 143, above block 0.
  const std::pair<const char*, int> headings[] = {
      {"Reddito", 667}, {"Aliquota Media", 770}, {"Contributi", 874}};
  // Each heading caption appears on exactly one label of the whole window, and that label stands
  // at top 143 in its column.
  for (const auto& [text, left] : headings) {
    SCOPED_TRACE(text);
    int found = 0;
    for (QWidget* c : w_->Controls()) {
      auto* l = dynamic_cast<platform::Label*>(c);
      if (l && l->Caption() == QLatin1String(text)) ++found;
    }
    EXPECT_EQ(found, 1);
    platform::Label* heading = labels[std::make_pair(left, 143)];
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Caption(), QLatin1String(text));
  }
}

// The two elements of an array differ only in their top (and tab place).
TEST_F(FormTest, ArrayElementsDifferOnlyInTheirTop) {
  // Vertical distance between element 0 and element 1 per array; arrays not listed are 175 apart.
  // MesiTit, for instance, stands at 205 and 372, and 372 - 205 = 167.
  const std::map<std::string, int> distance = {
      {"MesiTit", 167}, {"MesiPens", 167}, {"MesiColl", 169}, {"Reddito", 174}, {"Contrib", 174}};
  // Both elements of each array must match in everything but their top and index.
  for (const char* name : ArrayFieldNames()) {
    SCOPED_TRACE(name);
    TextField* upper = w_->FindControl<TextField>(QString::fromLatin1(name), 0);
    TextField* lower = w_->FindControl<TextField>(QString::fromLatin1(name), 1);
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    const QPoint a = InContent(*w_, upper), b = InContent(*w_, lower);
    EXPECT_EQ(a.x(), b.x());
    auto it = distance.find(name);
    // Names missing from the map take the common distance of 175.
    EXPECT_EQ(b.y() - a.y(), it == distance.end() ? 175 : it->second);
    EXPECT_EQ(upper->size(), lower->size());
    EXPECT_EQ(upper->font(), lower->font());
    EXPECT_EQ(upper->alignment(), lower->alignment());
    EXPECT_EQ(upper->Editable(), lower->Editable());
    EXPECT_EQ(upper->EntryMask(), lower->EntryMask());
    EXPECT_EQ(upper->Format(), lower->Format());
    EXPECT_EQ(upper->Index(), 0);
    EXPECT_EQ(lower->Index(), 1);
  }
}

// Texts of the group boxes and of the labels beside the input fields, read from Caption for labels
// and from title for group boxes.
TEST_F(FormTest, TextsOfTheLeftHalf) {
  const std::pair<const char*, const char*> texts[] = {
      {"GroupBox1", "Categoria e Dati Anagrafici"},
      {"GroupBox3", "Calcolo"},
      {"StaticText6", "Sui Redditi dell'Anno Precedente (Per il calcolo dell'Acconto)"},
      {"StaticText13", "Sui Redditi dell'Anno di Competenza (Per il calcolo del Saldo)"},
      {"StaticText4", "Tot. Acc."},
      {"StaticText5", "Contr.Ecc."},
      {"Label19", "Importo di ogni singolo Acconto"},
      {"Label20", "Conguaglio: su Minimale"},
      {"Label21", "su Eccedenza"},
      {"StaticText7", "Soggetto privo di anzianità contributiva antecedente gen 1996 \r"},
  };
  // A control that is neither a label nor a group box leaves shown empty, and the comparison
  // fails.
  for (const auto& [name, text] : texts) {
    // StaticText7's text ends with a blank and a carriage return, which must be kept exactly.
    QWidget* c = w_->FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    QString shown;
    if (auto* l = dynamic_cast<platform::Label*>(c)) shown = l->Caption();
    if (auto* g = dynamic_cast<platform::GroupBox*>(c)) shown = g->title();
    EXPECT_EQ(shown, QString::fromUtf8(text)) << name;
  }
  EXPECT_EQ(w_->rbArt()->text(), "Artigiano");
  EXPECT_EQ(w_->rbComm()->text(), "Commerciante");
  EXPECT_EQ(w_->pbCalcola()->text(), "Calcola");
  // The check box itself has no text: its wording is the label StaticText7 inside it.
  EXPECT_TRUE(w_->cbNoAnz()->text().isEmpty());
  // The label beside each Contrib stands on its row, to its left.
  EXPECT_EQ(InContent(*w_, w_->StaticText4()).y(), InContent(*w_, w_->Contrib(0)).y());
  // Same for StaticText5 and the second Contrib element.
  EXPECT_EQ(InContent(*w_, w_->StaticText5()).y(), InContent(*w_, w_->Contrib(1)).y());
  // Contrib and the instalment fields use the system font, like the inputs.
  for (QWidget* c : {static_cast<QWidget*>(w_->Contrib(0)), static_cast<QWidget*>(w_->Contrib(1)),
                     static_cast<QWidget*>(w_->SingAcc()), static_cast<QWidget*>(w_->CongMin()),
                     static_cast<QWidget*>(w_->CongEcced())}) {
    // These five fields use the larger system font, unlike the grid's result fields.
    EXPECT_EQ(c->font().pixelSize(), platform::kSystemFontPixels) << c->objectName().toStdString();
  }
}

// Each accessor finds its own control; array elements are of their array's class.
TEST_F(FormTest, AccessorsFindTheRegisteredControls) {
// QV_WINDOW1_SINGLES expands this once for each single control with its kind and name; the
// accessor must return the very widget the name lookup finds, and never null.
#define QV_CHECK_SINGLE(Kind, Name)                                              \
  EXPECT_EQ(static_cast<QWidget*>(w_->Name()), w_->FindControl(#Name)) << #Name; \
  EXPECT_NE(w_->Name(), nullptr) << #Name;
  // The array expansion below checks both elements against the indexed lookup, checks each element
  // is of the window1 class named after its array, and that a lookup without an index finds
  // nothing for an array name.
  QV_WINDOW1_SINGLES(QV_CHECK_SINGLE)
#undef QV_CHECK_SINGLE
#define QV_CHECK_ARRAY(Name)                                                           \
  for (int i = 0; i < 2; ++i) {                                                        \
    EXPECT_EQ(static_cast<QWidget*>(w_->Name(i)), w_->FindControl(#Name, i)) << #Name; \
    EXPECT_NE(dynamic_cast<window1::Name*>(w_->Name(i)), nullptr) << #Name << i;       \
  }                                                                                    \
  EXPECT_EQ(w_->FindControl(#Name), nullptr) << #Name << " without an index";
  QV_WINDOW1_ARRAYS(QV_CHECK_ARRAY)
#undef QV_CHECK_ARRAY
  // The single text fields are plain text fields, no array's.
  EXPECT_EQ(dynamic_cast<window1::MesiTit*>(w_->DatiAnag()), nullptr);
  // A single field must not be an instance of any array's class, checked on DatiAnag and SingAcc.
  EXPECT_EQ(dynamic_cast<window1::Contrib*>(w_->SingAcc()), nullptr);
}

// ---------------------------------------------------------------------------
// The window itself and its state when built.

TEST_F(FormTest, DesignOfTheWindow) {
  // The window title includes the program name followed by the two categories.
  EXPECT_EQ(w_->Title(), QStringLiteral("Quotavia Artigiani-Commercianti"));
  // The content area has the fixed size of the form, 993 by 579.
  EXPECT_EQ(w_->Content()->size(), QSize(993, 579));
  EXPECT_TRUE(w_->isVisible());
  EXPECT_FALSE(w_->isFullScreen());
  // The layout is activated first so that the minimum and maximum sizes are up to date; equal
  // sizes mean the window cannot be resized.
  w_->layout()->activate();
  EXPECT_EQ(w_->minimumSize(), w_->maximumSize());
  const Qt::WindowFlags flags = w_->windowFlags();
  // No maximise button, since the window has a fixed size; minimise and close stay.
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  // The content area lies below the menu bar and the toolbar.
  EXPECT_GE(w_->Content()->y(), w_->Toolbar11()->geometry().bottom());
  // The window uses the shell's menu bar rather than one of its own.
  EXPECT_EQ(w_->GetMenuBar(), shell_->GetMenuBar());
  // A resize request leaves the content area as it is.
  w_->resize(1400, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(w_->Content()->size(), QSize(993, 579));
}

TEST_F(FormTest, NewWindowState) {
  // A new window starts with Artigiano selected, the check box clear and no unsaved changes.
  EXPECT_TRUE(w_->rbArt()->Value());
  EXPECT_FALSE(w_->rbComm()->Value());
  EXPECT_FALSE(w_->cbNoAnz()->Value());
  EXPECT_FALSE(w_->ContentsChanged());
  // No dialog suppression and no archive name for a window not yet saved or opened.
  EXPECT_FALSE(w_->noDialog);
  EXPECT_TRUE(w_->NomeArchivio.isEmpty());
  EXPECT_TRUE(w_->pbCalcola()->isDefault());

  // Counts the editable fields among all text fields, array elements included.
  int editable = 0;
  for (const FieldRef& f : AllFields()) {
    SCOPED_TRACE(f.Label());
    TextField* field = FieldOf(*w_, f);
    ASSERT_NE(field, nullptr);
    // Every field starts empty except both MesiTit elements, which start at "12".
    EXPECT_EQ(field->Contents(), std::string(f.name) == "MesiTit" ? "12" : "");
    // A field is editable exactly when its name is one of the input names.
    EXPECT_EQ(field->Editable(), IsInputName(f.name));
    if (field->Editable()) ++editable;
  }
  // Nine editable fields in all.
  EXPECT_EQ(editable, 9);
}

TEST_F(FormTest, RadioButtonsFormOneGroup) {
  // The click lands at x 8, over the indicator, halfway down the button.
  QTest::mouseClick(w_->rbComm(), Qt::LeftButton, {}, QPoint(8, w_->rbComm()->height() / 2));
  EXPECT_TRUE(w_->rbComm()->Value());
  EXPECT_FALSE(w_->rbArt()->Value());
  QTest::mouseClick(w_->rbArt(), Qt::LeftButton, {}, QPoint(8, w_->rbArt()->height() / 2));
  EXPECT_TRUE(w_->rbArt()->Value());
  EXPECT_FALSE(w_->rbComm()->Value());
  // Setting the value from code clears the other button too, as a click does.
  w_->rbComm()->SetValue(true);
  EXPECT_FALSE(w_->rbArt()->Value());
}

// Writing one element of an array leaves the other as it was.
TEST_F(FormTest, ArrayElementsAreSeparateFields) {
  // Changing element 0 of MesiTit leaves element 1 at its initial "12".
  w_->MesiTit(0)->SetContents("7");
  EXPECT_EQ(w_->MesiTit(1)->Contents(), "12");
  // And writing element 1 of Reddito leaves element 0 empty.
  w_->Reddito(1)->SetContents("5000");
  EXPECT_EQ(w_->Reddito(0)->Contents(), "");
}

// ---------------------------------------------------------------------------
// Masks and the income format, as the user types.

struct Typing {
  // One typing case: a trace name, the field and array index, the keys typed and the text expected
  // afterwards.
  const char* name;
  const char* field;
  int index;
  const char* typed;
  const char* shown;
  int beeps;  // one for each keystroke the mask refuses
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const Typing& t, std::ostream* os) { *os << t.name; }

// Runs on the form fixture once per Typing value.
class MaskTest : public FormTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(MaskTest, KeepsOnlyWhatTheMaskAdmitsAndBeepsAtTheRest) {
  const Typing& t = GetParam();
  TextField* field = w_->FindControl<TextField>(QString::fromLatin1(t.field), t.index);
  ASSERT_NE(field, nullptr);
  // The window is activated and the field focused so the key events reach it as a user's would.
  Activate(w_);
  Focus(field);
  // Clears the field first, since MesiTit starts at "12".
  field->SetContents("");
  // Clears the beeps and messages recorded so far, so only the typing counts.
  dialogs_->Clear();
  // Types each character in turn; "1a23" into MesiTit takes 1, beeps at the letter, takes 2 and
  // beeps at the third digit, leaving "12" after two beeps.
  QTest::keyClicks(field, QString::fromUtf8(t.typed));
  EXPECT_EQ(field->Contents(), QString::fromUtf8(t.shown));
  EXPECT_EQ(dialogs_->Beeps(), t.beeps);
  // A refused keystroke only beeps; no message is ever shown.
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
}

// Each case is named after its name field; the Reddito cases show that points and commas are
// accepted but letters, signs and a tenth digit are not.
INSTANTIATE_TEST_SUITE_P(
    Fields, MaskTest,
    ::testing::Values(Typing{"MonthLetterAndThirdDigit", "MesiTit", 0, "1a23", "12", 2},
                      Typing{"MonthLowerBlock", "MesiTit", 1, "1a23", "12", 2},
                      Typing{"PensionerMonthsNoSign", "MesiPens", 0, "-5", "5", 1},
                      Typing{"CollaboratorMonthsNoFraction", "MesiColl", 1, "3,5", "35", 1},
                      Typing{"CollaboratorMonthsNoBlank", "MesiColl", 0, " 4 ", "4", 2},
                      Typing{"IncomeNineDigits", "Reddito", 0, "1234567890", "123456789", 1},
                      Typing{"IncomeNoLetters", "Reddito", 1, "12a345", "12345", 1},
                      Typing{"IncomeDecimalComma", "Reddito", 0, "12.345,50", "12.345,50", 0},
                      Typing{"IncomeNoSign", "Reddito", 1, "-100", "100", 1},
                      Typing{"MonthsAccepted", "MesiPens", 1, "06", "06", 0},
                      Typing{"PersonalDataFreeText", "DatiAnag", -1, "Rossi Mario, 1.2 -a",
                             "Rossi Mario, 1.2 -a", 0}),
    [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Pasting into a field puts in what typing the same characters would: in a
// masked field each character the mask refuses is dropped, with one beep for
// the paste; a paste the field takes nothing of changes nothing and beeps.

enum class Road { Shortcut, Menu, Drop };

// One paste case: the field, its text before and whether it is selected, the text pasted, the road
// it takes, the text after, the beeps and the text once formatted.
struct Pasting {
  const char* name;
  const char* field;
  int index;
  const char* before;  // the field's text, all of it selected when selected
  bool selected;       // else the cursor stands at the end
  const char* pasted;
  Road road;
  const char* after;      // the field's text after the paste
  int beeps;              // one at most
  const char* formatted;  // once the field has lost the focus
};
// Prints a case by its name in gtest messages.
void PrintTo(const Pasting& p, std::ostream* os) { *os << p.name; }

class PasteTest : public FormTest, public ::testing::WithParamInterface<Pasting> {};

TEST_P(PasteTest, TakesWhatTypingWouldWithOneBeepForTheRest) {
  const Pasting& p = GetParam();
  TextField* field = w_->FindControl<TextField>(QString::fromLatin1(p.field), p.index);
  ASSERT_NE(field, nullptr);
  Activate(w_);
  Focus(field);
  // The starting text is set from code; the cursor or selection is placed afterwards so the paste
  // lands at the end or replaces everything.
  field->SetContents(QString::fromUtf8(p.before));
  if (p.selected) {
    field->selectAll();
  } else {
    field->end(false);
  }
  // The changed flag is cleared so that the check below sees only what the paste did.
  w_->SetContentsChanged(false);
  dialogs_->Clear();
  const QString pasted = QString::fromUtf8(p.pasted);
  // The drop's data is declared outside the switch so it stays alive while both drag events use
  // it.
  QMimeData dropped;
  switch (p.road) {
    // Keyboard paste: the text goes to the clipboard and the standard paste shortcut is sent to
    // the field.
    case Road::Shortcut:
      QApplication::clipboard()->setText(pasted);
      QTest::keySequence(field, QKeySequence::Paste);
      break;
    case Road::Menu:
      QApplication::clipboard()->setText(pasted);
      // Menu paste: menu enabling is updated first, and the Paste item must be enabled for the
      // focused field before it is triggered.
      platform::UpdateMenus();
      ASSERT_TRUE(support::Item("EditPaste")->Enabled());
      support::Item("EditPaste")->trigger();
      break;
    case Road::Drop: {
      dropped.setText(pasted);
      // Drops near the right end of the field, four pixels in from its edge, halfway down.
      const QPoint at(field->width() - 4, field->height() / 2);
      QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &enter);
      // The field has to accept the drag-enter or the drop would not be delivered.
      ASSERT_TRUE(enter.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &drop);
      break;
    }
  }
  EXPECT_EQ(field->Contents(), QString::fromUtf8(p.after));
  EXPECT_EQ(dialogs_->Beeps(), p.beeps);
  // The window counts as changed exactly when the paste altered the text.
  EXPECT_EQ(w_->ContentsChanged(), std::string(p.after) != p.before);
  // A paste that takes nothing from a fully selected field leaves that selection in place.
  if (std::string(p.after) == p.before && p.selected) {
    EXPECT_EQ(field->selectedText(), field->Contents()) << "the selection stays";
  }
  // Moving the focus to another field makes the field format its contents: DatiAnag is the target
  // unless it is the pasted field, in which case MesiTit(0) is.
  Focus(field == w_->DatiAnag() ? static_cast<QWidget*>(w_->MesiTit(0)) : w_->DatiAnag());
  // The formatted text after the focus leaves, for example "35000" becoming "35.000,00".
  EXPECT_EQ(field->Contents(), QString::fromUtf8(p.formatted));
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
}

// In "NoBreakSpaceAndCents" the no-break space is dropped with one beep, leaving "35000,50", which
// rounds to the euro as "35.001,00" on losing the focus; in "SignAndExponentDropped" the sign and
// the "e" are refused from "-1e6", leaving "16".
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteTest,
    ::testing::Values(
        Pasting{"SpreadsheetCell", "Reddito", 1, "", false, "35000\n", Road::Shortcut, "35000", 1,
                "35.000,00"},
        Pasting{"SpreadsheetCellCrLf", "Reddito", 0, "", false, "35000\r\n", Road::Shortcut,
                "35000", 1, "35.000,00"},
        Pasting{"BankStatement", "Reddito", 1, "", false, "\u20ac 35.000,00", Road::Shortcut,
                "35.000,00", 1, "35.000,00"},
        Pasting{"BlankBetweenThousands", "Reddito", 0, "", false, "35 000", Road::Shortcut, "35000",
                1, "35.000,00"},
        Pasting{"BlanksAround", "Reddito", 1, "", false, " 35000 ", Road::Shortcut, "35000", 1,
                "35.000,00"},
        Pasting{"NoBreakSpaceAndCents", "Reddito", 0, "", false, "35\u00a0000,50", Road::Shortcut,
                "35000,50", 1, "35.001,00"},
        Pasting{"ThinSpaces", "Reddito", 1, "", false, "1\u2009234\u202f567", Road::Shortcut,
                "1234567", 1, "1.234.567,00"},
        Pasting{"TabsAndLetters", "Reddito", 0, "", false, "\tEUR\t35000", Road::Shortcut, "35000",
                1, "35.000,00"},
        Pasting{"SignAndExponentDropped", "Reddito", 1, "", false, "-1e6", Road::Shortcut, "16", 1,
                "16,00"},
        Pasting{"TenthDigitDropped", "Reddito", 0, "", false, "1234567890", Road::Shortcut,
                "123456789", 1, "123.456.789,00"},
        Pasting{"AnAmountAsItIs", "Reddito", 1, "", false, "35.000,49", Road::Shortcut, "35.000,49",
                0, "35.000,00"},
        Pasting{"ReplacesTheSelection", "Reddito", 0, "12000", true, "\u20ac 35.000",
                Road::Shortcut, "35.000", 1, "35.000,00"},
        Pasting{"GoesOnFromTheCursor", "Reddito", 1, "12", false, "3 4", Road::Shortcut, "1234", 1,
                "1.234,00"},
        Pasting{"NothingTakenChangesNothing", "Reddito", 0, "12000", true, "\u20ac euro\n",
                Road::Shortcut, "12000", 1, "12.000,00"},
        Pasting{"NothingTakenInAnEmptyField", "Reddito", 1, "", false, " \u00a0", Road::Shortcut,
                "", 1, ""},
        Pasting{"FromTheMenu", "Reddito", 0, "", false, "\u20ac 35.000,00\n", Road::Menu,
                "35.000,00", 1, "35.000,00"},
        Pasting{"Dropped", "Reddito", 1, "", false, "\u20ac 35.000,00", Road::Drop, "35.000,00", 1,
                "35.000,00"},
        Pasting{"MonthsFromACell", "MesiTit", 0, "12", true, "6\n", Road::Shortcut, "6", 1, "6"},
        Pasting{"MonthsThirdDigitDropped", "MesiColl", 1, "", false, "123", Road::Menu, "12", 1,
                "12"},
        Pasting{"MonthsNothingTaken", "MesiPens", 0, "3", true, "tre", Road::Shortcut, "3", 1, "3"},
        Pasting{"PersonalDataTakesAnything", "DatiAnag", -1, "", false, "Rossi \u20ac 35.000",
                Road::Shortcut, "Rossi \u20ac 35.000", 0, "Rossi \u20ac 35.000"}),
    [](const ::testing::TestParamInfo<Pasting>& info) { return std::string(info.param.name); });

// The income shows "###,##0.00" without the focus and the digits while edited.
TEST_F(FormTest, IncomeFormattedWhenItLosesTheFocus) {
  // Done for both income fields, each from empty.
  Activate(w_);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TextField* income = w_->Reddito(i);
    Focus(income);
    income->SetContents("");
    // While focused the field shows exactly the digits typed.
    QTest::keyClicks(income, "1234567");
    EXPECT_EQ(income->Contents(), "1234567");
    // Losing the focus formats with thousands points and two decimals.
    Focus(w_->DatiAnag());
    EXPECT_EQ(income->Contents(), "1.234.567,00");
    // Regaining the focus brings back the plain digits, so editing starts from them.
    Focus(income);
    EXPECT_EQ(income->Contents(), "1234567");
    // Typing on goes on from the digits.
    income->end(false);
    // A digit typed at the end extends the plain digits, which format anew on the next focus
    // change.
    QTest::keyClicks(income, "8");
    EXPECT_EQ(income->Contents(), "12345678");
    Focus(w_->MesiTit(i));
    EXPECT_EQ(income->Contents(), "12.345.678,00");
  }
}

// Edge values of the income format, each checked after one and after two rounds of the focus.
TEST_F(FormTest, IncomeFormatEdges) {
  Activate(w_);
  TextField* income = w_->Reddito(0);
  struct Edge {
    const char* typed;
    const char* formatted;
  } const edges[] = {{"", ""},
                     {"0", "0,00"},
                     {"7", "7,00"},
                     {"999999999", "999.999.999,00"},
                     {"000123", "123,00"}};
  // Empty stays empty, zero shows "0,00" and leading zeros vanish: "000123" shows "123,00".
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.typed);
    Focus(income);
    income->SetContents("");
    QTest::keyClicks(income, e.typed);
    Focus(w_->DatiAnag());
    EXPECT_EQ(income->Contents(), e.formatted);
    Focus(income);
    Focus(w_->DatiAnag());
    // Formatting twice must give the same text, so a formatted value read back as digits formats
    // the same.
    EXPECT_EQ(income->Contents(), e.formatted) << "after a second round of the focus";
  }
}

// An income far beyond nine digits, as only a document file can hold, goes
// back to plain digits when edited, however long (the double's own digits).
TEST_F(FormTest, IncomeOfTwentyDigitsFromAFile) {
  Activate(w_);
  TextField* income = w_->Reddito(0);
  // Twenty digits go beyond what the mask would let a user type, so they are written from code as
  // a file load would.
  income->SetContents("12345678901234567890");
  // The value passes through a double, whose nearest value to these twenty digits ends in 168;
  // that is what both forms show.
  EXPECT_EQ(income->Contents(), "12.345.678.901.234.567.168,00");
  Focus(income);
  // While focused the field shows the double's digits, not the twenty originally given.
  EXPECT_EQ(income->Contents(), "12345678901234567168");
  Focus(w_->DatiAnag());
  EXPECT_EQ(income->Contents(), "12.345.678.901.234.567.168,00");
}

// An income written from code shows formatted unless the field is being edited.
TEST_F(FormTest, IncomeSetFromCodeIsFormatted) {
  // Written from code with no focus on the field, the income shows formatted at once.
  w_->Reddito(1)->SetContents("15357");
  EXPECT_EQ(w_->Reddito(1)->Contents(), "15.357,00");
  w_->Reddito(1)->SetContents("");
  EXPECT_EQ(w_->Reddito(1)->Contents(), "");
  // Cents, as a document written by another program may hold them, are
  // rounded to the euro.
  w_->Reddito(1)->SetContents("35000.50");
  EXPECT_EQ(w_->Reddito(1)->Contents(), "35.001,00");
  // With a comma the decimals are read the same way, and ,49 rounds down.
  w_->Reddito(1)->SetContents("35000,49");
  EXPECT_EQ(w_->Reddito(1)->Contents(), "35.000,00");
  // The month fields have no format.
  w_->MesiPens(0)->SetContents("6");
  EXPECT_EQ(w_->MesiPens(0)->Contents(), "6");
}

}  // namespace
}  // namespace quotavia::windowtest
