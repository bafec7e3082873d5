/*
 * Puts text, and optionally an HTML form of it, on Qt's clipboard and reads both back. Both
 * setters that take HTML build their data through TextAndHtml, so a program that pastes can choose
 * either format.
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace norlo::platform::qt {

namespace {

QMimeData* TextAndHtml(const std::u16string& text, const std::string& htmlUtf8) {
  auto* data = new QMimeData;  // the clipboard takes ownership
  data->setText(QString::fromStdU16String(text));
  // With no fragment the HTML format is left out, so hasHtml() stays false for readers.
  if (!htmlUtf8.empty())
    data->setHtml(QString::fromUtf8(htmlUtf8.data(), static_cast<qsizetype>(htmlUtf8.size())));
  return data;
}

}  // namespace

void QtClipboard::SetText(const std::u16string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

void QtClipboard::SetTextAndHtml(const std::u16string& text, const std::string& htmlUtf8) {
  QGuiApplication::clipboard()->setMimeData(TextAndHtml(text, htmlUtf8));
}

void QtClipboard::SetPrimarySelection(const std::u16string& text, const std::string& htmlUtf8) {
  QClipboard* board = QGuiApplication::clipboard();
  // Platforms without a primary selection are left alone, and the ordinary clipboard is not used
  // instead.
  if (!board->supportsSelection()) return;
  board->setMimeData(TextAndHtml(text, htmlUtf8), QClipboard::Selection);
}

std::u16string QtClipboard::Text() const {
  return QGuiApplication::clipboard()->text().toStdU16String();
}

std::string QtClipboard::Html() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Gives an empty string when the clipboard offers no HTML, even if it holds plain text.
  if (!data || !data->hasHtml()) return {};
  return data->html().toStdString();
}

}  // namespace norlo::platform::qt
