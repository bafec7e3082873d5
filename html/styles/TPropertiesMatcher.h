#pragma once
// Applies the rules of a style list to one element: the simple selector
// keys in order of increasing priority, then the contextual rules whose
// ancestors match the open elements on the property stack.

#include <memory>
#include <string>
#include <vector>

namespace norlo {

class TProperties;
class TStyleList;

class TPropertiesMatcher {
public:
    TPropertiesMatcher(TProperties& Element, TStyleList& Styles, int ParentIndex, double ReferenceSize)
        : FElement(Element), FStyles(Styles), FParentIndex(ParentIndex), FReferenceSize(ReferenceSize)
    {
    }

    // One matching run for a single class (or the whole class text).
    void Run(const std::u16string& Tag, const std::u16string& Class, const std::u16string& ID,
             const std::u16string& Pseudo, const TProperties* StyleAttribute);

private:
    struct SelectorPart {
        std::u16string Tag, Class, ID, Pseudo;
        bool NeedsDirectParent = false; // the next part up must be the direct parent
    };

    void MergeKey(const std::u16string& Key);
    void MergeContextual(const std::u16string& Simple, const std::u16string& Tag, const std::u16string& Class,
                         const std::u16string& ID, const std::u16string& Pseudo);
    static std::vector<SelectorPart> SplitContextualKey(const std::u16string& Key);
    static SelectorPart SplitPart(std::u16string Part);
    bool AncestorsMatch(const std::vector<SelectorPart>& Parts) const;
    static bool PartMatchesEntry(const SelectorPart& Part, const TProperties& Entry);

    TProperties& FElement;
    TStyleList& FStyles;
    int FParentIndex;
    double FReferenceSize;
};

} // namespace norlo
