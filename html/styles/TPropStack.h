#pragma once
// An owning list of element properties, bottom (position 0) to top.

#include <memory>
#include <vector>

#include "html/styles/TProperties.h"

namespace norlo {

class TPropStack {
public:
    TPropStack() = default;
    virtual ~TPropStack() = default;
    TPropStack(const TPropStack&) = delete;
    TPropStack& operator=(const TPropStack&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TProperties& GetProp(int Index) { return *FItems[static_cast<size_t>(Index)]; }
    const TProperties& GetProp(int Index) const { return *FItems[static_cast<size_t>(Index)]; }
    TProperties& Last() { return *FItems.back(); }
    const TProperties& Last() const { return *FItems.back(); }

    TProperties& Add(std::unique_ptr<TProperties> Props);
    TProperties& Insert(int Index, std::unique_ptr<TProperties> Props);
    std::unique_ptr<TProperties> Remove(int Index);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TProperties>> FItems;
};

} // namespace norlo
