#pragma once

#include <string>

namespace norlo {

// The window pieces the navigation drives: caption, history list box, history
// panel, the Back/Forward/History buttons and closing. TMainForm implements it
// with real widgets; tests implement it with a recording fake.
class MainFormView {
public:
    virtual ~MainFormView() = default;

    virtual void SetCaption(const std::u16string& caption) = 0;

    virtual void AddHistoryItem(const std::u16string& page) = 0;
    virtual void SelectHistoryItem(int index) = 0;
    // Index of the selected entry of the history list box, -1 when none is.
    virtual int SelectedHistoryItem() const = 0;

    virtual int HistoryPanelWidth() const = 0;
    virtual void SetHistoryPanelWidth(int width) = 0;
    virtual void SetHistoryButtonCaption(const std::u16string& caption) = 0;

    virtual void SetBackEnabled(bool enabled) = 0;
    virtual void SetForwardEnabled(bool enabled) = 0;

    virtual void CloseWindow() = 0;
};

} // namespace norlo
