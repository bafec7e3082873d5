/*
 * Shows a page's decoded source in a read-only text widget and finds anchors by searching that
 * source for their attribute text. Loading replaces the whole text and returns to the top, so
 * PositionTo is of use only after a load.
 */
#include "app/PlainTextPageView.h"

#include "html/reader/DocumentDecoder.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace norlo {

namespace {

QString ToQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PlainTextPageView::PlainTextPageView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
}

void PlainTextPageView::LoadFromStream(std::span<const std::uint8_t> stream, const std::u16string&)
{
    setPlainText(ToQString(DecodeDocumentBytes(
        {reinterpret_cast<const char*>(stream.data()), stream.size()})));
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void PlainTextPageView::Clear()
{
    clear();
}

bool PlainTextPageView::PositionTo(const std::u16string& dest)
{
    const std::u16string name = !dest.empty() && dest.front() == u'#' ? dest.substr(1) : dest;
    if (name.empty())
        return false;
    // For "#top" the whole source is searched for name="top" before id="top", so a name wins even
    // over an earlier id. The document's find ignores case by default.
    for (const char16_t* attribute : {u"name=\"", u"id=\""}) {
        const QString needle = ToQString(attribute + name + u"\"");
        const QTextCursor found = document()->find(needle);
        if (found.isNull())
            continue;
        // Put the anchor's line at the top of the pane.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        // Coming from the bottom, the view scrolls up only until the line appears at its upper
        // edge; an anchor within the last screenful leaves it at the bottom.
        setTextCursor(found);
        ensureCursorVisible();
        return true;
    }
    return false;
}

} // namespace norlo
