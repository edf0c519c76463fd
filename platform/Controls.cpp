#include "platform/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "platform/CommandRouting.h"
#include "platform/Menu.h"
#include "platform/MenuEnabling.h"
#include "platform/Numbers.h"

namespace platform {

QFont SystemFont(bool small, bool bold, bool italic) {
  QFont font = QApplication::font();
  font.setPixelSize(small ? kSmallSystemFontPixels : kSystemFontPixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!quiet_ && TextChange) TextChange(*this);
  });
}

void TextField::Show(const QString& text) {
  quiet_ = true;
  setText(text);
  quiet_ = false;
}

QString TextField::Formatted(const QString& text) const {
  if (format_.isEmpty() || text.isEmpty()) return text;
  return QString::fromStdString(platform::Format(CDbl(text.toStdString()), format_.toStdString()));
}

void TextField::SetText(const QString& text) {
  if (format_.isEmpty() || hasFocus()) {
    setText(text);
  } else {
    setText(Formatted(text));
  }
}

void TextField::SetMask(const QString& mask) {
  mask_ = mask;
  if (mask.isEmpty()) {
    setValidator(nullptr);
  } else {
    // A mask of nines: up to that many digits and nothing else.
    auto pattern = QStringLiteral("\\d{0,%1}").arg(mask.size());
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
  }
}

void TextField::SetFormat(const QString& format) {
  format_ = format;
  if (!hasFocus()) Show(Formatted(text()));
}

void TextField::focusInEvent(QFocusEvent* event) {
  if (!format_.isEmpty() && !text().isEmpty()) {
    // Back to the digits the user typed; a value with cents keeps its text.
    double value = CDbl(text().toStdString());
    if (value == static_cast<double>(static_cast<long long>(value))) {
      Show(QString::number(static_cast<long long>(value)));
    }
  }
  QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!format_.isEmpty() && event->reason() != Qt::PopupFocusReason) Show(Formatted(text()));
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

void Label::SetText(const QString& text) {
  text_ = text;
  setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed());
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

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {}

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

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
}

}  // namespace platform
