#pragma once

#include "app/PageView.h"

#include <QPlainTextEdit>

namespace norlo {

// TEMPORARY stand-in for the viewer control until it exists: shows the decoded
// source of a page as plain text, so its links cannot be clicked. It scrolls to
// an anchor by finding the anchor's name or id attribute in the source. Delete
// it once the viewer control implements PageView; it is not meant to live
// beside it.
class PlainTextPageView : public QPlainTextEdit, public PageView {
public:
    explicit PlainTextPageView(QWidget* parent = nullptr);

    void LoadFromStream(std::span<const std::uint8_t> stream,
                        const std::u16string& reference) override;
    void Clear() override;
    bool PositionTo(const std::u16string& dest) override;
};

} // namespace norlo
