/*
 * Builds a modal dialog from a message box request, runs it and returns the chosen result, with
 * the password if one was asked for. ShowBox does all the work on the stack: button clicks write
 * into a local reply while exec() blocks, and a dialog left without a click is settled afterwards.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace norlo::platform::qt {

namespace {

QStyle::StandardPixmap IconPixmap(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageBoxIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MessageBoxIcon::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

MessageBoxReply ShowBox(const MessageBoxRequest& request) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("norloMessageBox");
  dialog.setWindowTitle(request.caption.empty() ? QCoreApplication::applicationName()
                                                : QString::fromStdU16String(request.caption));
  dialog.setModal(true);

  auto* body = new QHBoxLayout;
  if (request.icon != MessageBoxIcon::None) {
    auto* icon = new QLabel;
    icon->setPixmap(dialog.style()->standardIcon(IconPixmap(request.icon)).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
  }
  auto* text = new QLabel(QString::fromStdU16String(request.text));
  text->setWordWrap(true);
  // Plain text keeps Qt from treating a message that looks like markup as rich text.
  text->setTextFormat(Qt::PlainText);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // A screen 1920 wide allows 960 pixels; the lower limit of 200 keeps text readable on narrow
    // ones.
    text->setMaximumWidth(std::max(200, screen->availableGeometry().width() / 2));
  }
  body->addWidget(text, 1);

  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(body);
  QLineEdit* password = nullptr;
  if (request.password) {
    password = new QLineEdit;
    password->setObjectName("password");
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(std::max(1, request.maxPasswordLength));
    layout->addWidget(password);
  }

  MessageBoxReply reply;
  const DialogResult defaultResult = DefaultButtonResult(request.buttons);
  const DialogResult escapeResult = EscapeButtonResult(request.buttons);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  std::vector<QPushButton*> buttons;
  int widest = 0;
  for (int index = 0; index < kMessageBoxButtonCount; ++index) {
    // The loop index selects both the button's bit and its caption slot: index 2 tests the bit of
    // value 4 and reads buttonCaptions[2].
    const auto button = static_cast<MessageBoxButton>(1u << index);
    if ((request.buttons & button) == 0) continue;
    const std::u16string& custom = request.buttonCaptions[static_cast<std::size_t>(index)];
    auto* push = new QPushButton(
        QString::fromStdU16String(custom.empty() ? StandardButtonCaption(button) : custom));
    const DialogResult result = ResultOfButton(button);
    // Auto-default buttons would take over Enter when focused, so only the request's default
    // button answers it.
    push->setAutoDefault(false);
    push->setDefault(result == defaultResult);
    // The references stay valid because the dialog and the reply outlive exec(). The password is
    // copied only for Ok, so other answers return none.
    QObject::connect(push, &QPushButton::clicked, &dialog, [&dialog, &reply, result, password] {
      reply.result = result;
      if (password && result == DialogResult::Ok)
        reply.password = password->text().toStdU16String();
      dialog.accept();
    });
    widest = std::max(widest, push->sizeHint().width());
    buttons.push_back(push);
    row->addWidget(push);
  }
  // A second pass is needed because the widest caption is known only once all buttons exist. Hints
  // of 60 and 90 make both at least 90 wide.
  for (QPushButton* push : buttons) push->setMinimumWidth(std::max(widest, 75));
  row->addStretch(1);
  layout->addLayout(row);

  // Escape closes the dialog (reject): that is the escape button's answer, and closing
  // the window any other way gives None.
  bool escaped = false;
  QObject::connect(&dialog, &QDialog::rejected, &dialog, [&escaped] { escaped = true; });
  dialog.exec();
  // A click has already set its result and closed the dialog through accept(), which does not emit
  // rejected.
  if (reply.result == DialogResult::None && escaped) reply.result = escapeResult;
  return reply;
}

}  // namespace

MessageBoxReply QtDialogs::ShowMessageBox(const MessageBoxRequest& request) {
  return ShowBox(request);
}

}  // namespace norlo::platform::qt
