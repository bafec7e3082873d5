#include "html/styles/TPropStack.h"

#include <algorithm>
#include <utility>

namespace norlo {

TProperties& TPropStack::Add(std::unique_ptr<TProperties> Props)
{
    FItems.push_back(std::move(Props));
    return *FItems.back();
}

TProperties& TPropStack::Insert(int Index, std::unique_ptr<TProperties> Props)
{
    const auto At = FItems.begin() + std::clamp<int>(Index, 0, Count());
    return **FItems.insert(At, std::move(Props));
}

std::unique_ptr<TProperties> TPropStack::Remove(int Index)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    auto Item = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    return Item;
}

} // namespace norlo
