#include "html/reader/AttributeCopy.h"

#include "html/core/TAttributeList.h"
#include "html/styles/TProperties.h"

namespace norlo {

std::unique_ptr<TAttributeList> CopyAttributeList(const TAttributeList& Source) {
  auto Copy = std::make_unique<TAttributeList>();
  for (int I = 0; I < Source.Count(); ++I) Copy->Add(std::make_unique<TAttribute>(Source[I]));
  return Copy;
}

std::shared_ptr<TProperties> StyleAttributeOf(TAttributeList& L) {
  const TProperties* Parsed = L.TheStyle();
  if (!Parsed) return nullptr;
  // The list keeps its own object until its next tag; the element keeps this
  // copy for as long as it is open.
  auto Shared = std::make_shared<TProperties>();
  Shared->Copy(*Parsed);
  return Shared;
}

}  // namespace norlo
