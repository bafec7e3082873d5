/*
 * Passes text and HTML between the program's UTF-16 and UTF-8 strings and Qt's application
 * clipboard, holding no state of its own.
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace norlo::platform::qt {

void QtClipboard::SetText(const std::u16string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

void QtClipboard::SetTextAndHtml(const std::u16string& text, const std::string& htmlUtf8) {
  auto* data = new QMimeData;  // the clipboard takes ownership
  // Both formats go into one data object because each setMimeData call replaces the clipboard's
  // whole content.
  data->setText(QString::fromStdU16String(text));
  data->setHtml(QString::fromUtf8(htmlUtf8.data(), static_cast<qsizetype>(htmlUtf8.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::u16string QtClipboard::Text() const {
  return QGuiApplication::clipboard()->text().toStdU16String();
}

std::string QtClipboard::Html() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Without HTML the result is an empty string; plain text is not converted.
  if (!data || !data->hasHtml()) return {};
  return data->html().toStdString();
}

}  // namespace norlo::platform::qt
