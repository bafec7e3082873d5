#include "html/styles/TStyleList.h"

#include "html/styles/MatchPlanCache.h"

#include <string>
#include <utility>

namespace norlo {

TStyleList::TStyleList() = default;
TStyleList::~TStyleList() = default;

void TStyleList::Clear()
{
    DefProp = nullptr;
    FEntries.clear();
    SeqNo = 10;
    CaseSensitiveNames = false;
    RulesChanged();
}

MatchPlanCache& TStyleList::MatchPlans()
{
    if (!FMatchPlans)
        FMatchPlans = std::make_unique<MatchPlanCache>();
    return *FMatchPlans;
}

void TStyleList::RulesChanged()
{
    FMatchPlans.reset();
    LinkStates.Clear();
    FContextualStateRules = Known::No;
    FFirstChildRules = Known::No;
}

bool TStyleList::HasContextualStateRules()
{
    if (FContextualStateRules == Known::No) {
        FContextualStateRules = Known::Without;
        for (const auto& [Key, Rule] : FEntries) {
            const std::u16string_view K = Key;
            const auto Space = K.find(u' ');
            if (Space != std::u16string_view::npos && K.substr(0, Space).find(u':') != std::u16string_view::npos) {
                FContextualStateRules = Known::With;
                break;
            }
        }
    }
    return FContextualStateRules == Known::With;
}

bool TStyleList::HasFirstChildRules()
{
    if (FFirstChildRules == Known::No) {
        FFirstChildRules = Known::Without;
        for (const auto& Entry : FEntries)
            if (Entry.first.find(u":first-child") != std::u16string::npos) {
                FFirstChildRules = Known::With;
                break;
            }
    }
    return FFirstChildRules == Known::With;
}

TProperties& TStyleList::AddObject(const std::u16string& Key, std::unique_ptr<TProperties> Props)
{
    Props->PropTag = Key;
    RulesChanged();
    // A multimap inserts after the entries with an equal key, so rules that
    // share a selector keep the order in which they were written.
    return *FEntries.emplace(Key, std::shared_ptr<TProperties>(std::move(Props)))->second;
}

TProperties& TStyleList::AddDuplicate(const std::u16string& Key, const TProperties& Props)
{
    auto Copy = std::make_unique<TProperties>();
    Copy->Copy(Props);
    return AddObject(Key, std::move(Copy));
}

std::u16string TStyleList::GetSeqNo()
{
    const std::string Digits = std::to_string(SeqNo);
    ++SeqNo;
    return std::u16string(Digits.begin(), Digits.end());
}

void TStyleList::ModifyLinkColor(std::u16string_view Pseudo, platform::Color AColor)
{
    std::u16string Key = u"::";
    Key += Pseudo;
    if (TProperties* Entry = Find(Key)) {
        (*Entry)[PropIndices::Color] = PropValue::FromColor(AColor);
        RulesChanged();
    }
}

TProperties* TStyleList::Find(std::u16string_view Key)
{
    const auto It = FEntries.find(Key);
    if (It == FEntries.end())
        return nullptr;
    std::shared_ptr<TProperties>& Rule = It->second;
    if (Rule.use_count() > 1) {
        auto Own = std::make_shared<TProperties>();
        Own->CopyRule(*Rule);
        Rule = std::move(Own);
        // What was derived from the rules may point at the shared one.
        RulesChanged();
    }
    return Rule.get();
}

void TStyleList::ForEachWithKey(std::u16string_view Key, const std::function<void(const TProperties&)>& Visit) const
{
    const auto [First, Last] = FEntries.equal_range(Key);
    for (auto It = First; It != Last; ++It)
        Visit(*It->second);
}

void TStyleList::ForEachWithPrefix(std::u16string_view Prefix,
                                   const std::function<bool(const std::u16string& Key, const TProperties&)>& Visit) const
{
    for (auto It = FEntries.lower_bound(Prefix); It != FEntries.end(); ++It) {
        if (std::u16string_view(It->first).substr(0, Prefix.size()) != Prefix)
            break;
        if (!Visit(It->first, *It->second))
            break;
    }
}

} // namespace norlo
