#include "platform/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <limits>

#include "numbers/Numbers.h"
#include "platform/CommandRouting.h"
#include "platform/Dialogs.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"

namespace platform {

QFont SystemFont(bool small, bool bold, bool italic) {
  QFont font = QApplication::font();
  font.setPixelSize(small ? kSmallSystemFontPixels : kSystemFontPixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

namespace {

// An amount field's entry: whole units of up to maxWhole digits, or cents.
class AmountValidator : public QValidator {
 public:
  AmountValidator(int maxWhole, QObject* parent) : QValidator(parent), maxWhole_(maxWhole) {}
  State validate(QString& input, int&) const override {
    return numbers::IsAmountEntry(input.toStdString(), maxWhole_) ? Acceptable : Invalid;
  }

 private:
  int maxWhole_;
};

// Whether a key's text is typed. Alt, Ctrl and Meta make shortcuts, and a
// key held with them that is none types nothing. AltGr characters type: X11
// sends them with the group switch or with no modifier, some systems with
// Ctrl+Alt, which then never gives an ASCII letter or digit.
bool TypesText(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  if (m & Qt::GroupSwitchModifier) return true;
  const Qt::KeyboardModifiers held = m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::NoModifier) return true;
  if (held != (Qt::ControlModifier | Qt::AltModifier)) return false;
  const QString text = event.text();
  return std::none_of(text.begin(), text.end(),
                      [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// Hands a key to the widget's own handling, without its text when it must
// type nothing: the widget's key bindings still act.
template <class Handle>
void KeyPress(QKeyEvent* event, Handle handle) {
  if (event->text().isEmpty() || TypesText(*event)) {
    handle(event);
    return;
  }
  QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                 event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                 event->isAutoRepeat(), event->count());
  handle(&bare);
  event->setAccepted(bare.isAccepted());
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet_ && TextChange) TextChange(*this);
  });
  // A keystroke that the mask refuses; text set from code never beeps.
  connect(this, &QLineEdit::inputRejected, this, [this] {
    if (!fromCode_) Beep();
  });
}

void TextField::Display(const QString& text) {
  quiet_ = true;
  fromCode_ = true;
  setText(text);
  fromCode_ = false;
  quiet_ = false;
}

double TextField::Amount(const QString& text) const {
  const double value = numbers::AmountValue(text.toStdString());
  return mask_.isEmpty() ? value : numbers::RoundToUnit(value);
}

QString TextField::Formatted(const QString& text) const {
  if (format_.isEmpty() || text.isEmpty()) return text;
  return QString::fromStdString(numbers::Format(Amount(text), format_.toStdString()));
}

QString TextField::Edited(const QString& text) const {
  if (format_.isEmpty() || text.isEmpty()) return text;
  // Any whole value, however long, is written without grouping; a value with
  // cents keeps its text.
  const double value = Amount(text);
  if (value != std::floor(value)) return text;
  return QString::fromStdString(numbers::Format(value, numbers::pattern::kWhole));
}

void TextField::Reformat() {
  if (!format_.isEmpty()) Display(hasFocus() ? Edited(text()) : Formatted(text()));
}

void TextField::SetContents(const QString& text) {
  fromCode_ = true;
  if (format_.isEmpty() || hasFocus()) {
    setText(text);
  } else {
    setText(Formatted(text));
  }
  fromCode_ = false;
}

void TextField::SetEditable(bool editable) {
  setReadOnly(!editable);
  setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
  QPalette look = palette();
  const QPalette standard = QApplication::palette(this);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    look.setColor(group, QPalette::Base,
                  standard.color(group, editable ? QPalette::Base : QPalette::Window));
  }
  setPalette(look);
}

void TextField::SetEntryMask(const QString& mask) {
  mask_ = mask;
  UpdateValidator();
}

void TextField::UpdateValidator() {
  const QValidator* old = validator();
  if (mask_.isEmpty()) {
    setValidator(nullptr);
  } else if (!format_.isEmpty()) {
    // An amount: up to that many digits of whole units, and cents.
    setValidator(new AmountValidator(static_cast<int>(mask_.size()), this));
  } else {
    // A mask of nines: up to that many digits and nothing else.
    auto pattern = QStringLiteral("\\d{0,%1}").arg(mask_.size());
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
  }
  delete old;
}

void TextField::SetFormat(const QString& format) {
  format_ = format;
  UpdateValidator();
  if (!hasFocus()) Display(Formatted(text()));
}

int TextField::TextBaseline() const {
  // As QLineEdit lays out its line: centred in the contents, inside the margins.
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  r = r.marginsRemoved(textMargins());
  const QFontMetrics fm = fontMetrics();
  return r.y() + (r.height() - fm.height() + 1) / 2 + fm.ascent();
}

void TextField::focusInEvent(QFocusEvent* event) {
  if (!format_.isEmpty()) Display(Edited(text()));  // back to the digits the user typed
  QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!format_.isEmpty() && event->reason() != Qt::PopupFocusReason) Display(Formatted(text()));
}

void TextField::PasteClipboard() {
  if (isReadOnly()) return;
  if (mask_.isEmpty()) {
    paste();
  } else {
    PasteAsTyped(QApplication::clipboard()->text());
  }
}

void TextField::PasteAsTyped(const QString& text) {
  // Each character, a surrogate pair as one, is kept when the field takes
  // the text with it at the cursor, as it takes a keystroke; the selection
  // goes with the first character kept.
  const int from = hasSelectedText() ? selectionStart() : cursorPosition();
  const int to = hasSelectedText() ? selectionEnd() : from;
  const QString head = this->text().left(from);
  const QString tail = this->text().mid(to);
  QString taken;
  bool refused = false;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length;
    QString candidate = head + taken + character + tail;
    int cursor = static_cast<int>(head.size() + taken.size() + character.size());
    if (validator()->validate(candidate, cursor) == QValidator::Invalid) {
      refused = true;
    } else {
      taken += character;
    }
  }
  if (!taken.isEmpty()) insert(taken);
  if (refused) Beep();
}

void TextField::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !mask_.isEmpty() && !isReadOnly()) {
    // Ctrl+Shift+Insert pastes the selection, as in Qt's own fields.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QApplication::clipboard()->supportsSelection();
    PasteAsTyped(
        QApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
    event->accept();
    return;
  }
  KeyPress(event, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !mask_.isEmpty() && !isReadOnly() &&
      QApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteAsTyped(QApplication::clipboard()->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextField::dropEvent(QDropEvent* event) {
  // A move inside the field itself stays Qt's: it removes what was dragged.
  if (mask_.isEmpty() || isReadOnly() || event->source() == this || !event->mimeData()->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);  // the digits, as the field is edited in
  deselect();
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  event->acceptProposedAction();
  PasteAsTyped(event->mimeData()->text());
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
  if (!ConstructContextualMenu) {
    QLineEdit::contextMenuEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  ContextField target(this);
  MenuItem base;
  if (ConstructContextualMenu(*this, base, event->pos().x(), event->pos().y()) &&
      base.Count() > 0) {
    UpdateMenus();
    base.menu()->exec(event->globalPos());
  }
  event->accept();
}

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(QString(caption).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
}

void Label::SetBaseline(int y) {
  setAlignment((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  setContentsMargins(0, std::max(0, y - fontMetrics().ascent()), 0, 0);
}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    if (Action) Action(*this);
  });
}

void PushButton::Push() {
  if (Action) Action(*this);
}

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent) {
  connect(this, &QRadioButton::clicked, this, [this] {
    if (Action) Action(*this);
  });
}

void RadioButton::SetValue(bool value) {
  if (!value && isChecked() && autoExclusive()) {
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
    return;
  }
  setChecked(value);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::clicked, this, [this] {
    if (Action) Action(*this);
  });
}

bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (Change) Change(*this);
  });
}

void PopupMenu::keyPressEvent(QKeyEvent* event) {
  KeyPress(event, [this](QKeyEvent* e) { QComboBox::keyPressEvent(e); });
}

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {}

void GroupBox::paintEvent(QPaintEvent*) {
  // The title stands on the frame's top line, which runs through the middle
  // of the title's line, so the frame keeps clear of the controls below it.
  constexpr int kTitleIndent = 8;
  constexpr int kTitleGap = 3;
  QPainter painter(this);
  const QFontMetrics fm = fontMetrics();
  const QString caption = title();
  const int lineY = fm.height() / 2;
  QRect titleRect;
  if (!caption.isEmpty()) {
    titleRect = QRect(kTitleIndent, 0, fm.horizontalAdvance(caption) + 2 * kTitleGap, fm.height());
  }

  painter.save();
  painter.setClipRegion(QRegion(rect()) - titleRect);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette().color(QPalette::Window).darker(135), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect().adjusted(0, lineY, -1, -1)).translated(0.5, 0.5), 3, 3);
  painter.restore();

  if (!caption.isEmpty()) {
    style()->drawItemText(&painter, titleRect.adjusted(kTitleGap, 0, -kTitleGap, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), caption,
                          QPalette::WindowText);
  }
}

Separator::Separator(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Sunken);
}

Line::Line(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Line::SetPoints(QPoint from, QPoint to) {
  from_ = from;
  to_ = to;
  update();
}

void Line::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(from_, to_);
}

ToolItem::ToolItem() = default;

void ToolButton::SetStyle(int style) {
  style_ = style;
  setCheckable(false);
  setMenu(nullptr);
}

void ToolButton::SetIcon(const QPixmap& picture) {
  icon_ = picture;
  setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(kIconSize, kIconSize));
  connect(this, &QToolBar::actionTriggered, this, [this](QAction* action) {
    auto* item = qobject_cast<ToolItem*>(action);
    if (item && Action) Action(*this, *item);
  });
}

void Toolbar::Append(ToolItem* item) {
  if (!item->parent()) item->setParent(this);
  addAction(item);
}

int Toolbar::Count() const {
  int n = 0;
  for (QAction* a : actions()) n += qobject_cast<ToolItem*>(a) ? 1 : 0;
  return n;
}

ToolItem* Toolbar::Item(int i) const {
  for (QAction* a : actions()) {
    auto* item = qobject_cast<ToolItem*>(a);
    if (item && i-- == 0) return item;
  }
  return nullptr;
}

ToolItem* Toolbar::Child(const QString& name) const {
  for (QAction* a : actions()) {
    auto* item = qobject_cast<ToolItem*>(a);
    if (item && item->Name() == name) return item;
  }
  return nullptr;
}

}  // namespace platform
