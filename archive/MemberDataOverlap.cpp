#include "archive/MemberDataOverlap.h"

#include <algorithm>
#include <cstdint>

#include "ziplib/format/ZipBytes.h"

namespace norlo::archive {

namespace {

// Offsets and sizes come from the archive: a sum past 64 bits stays at the top.
uint64_t SaturatedSum(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t ab = a > UINT64_MAX - b ? UINT64_MAX : a + b;
  return ab > UINT64_MAX - c ? UINT64_MAX : ab + c;
}

}  // namespace

std::vector<bool> FindMembersSharingData(std::span<const std::unique_ptr<zip::TZAIRec>> entries) {
  std::vector<bool> shares(entries.size(), false);
  std::vector<uint32_t> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i]->IsDirOnly()) order.push_back(static_cast<uint32_t>(i));
  const auto offsetOf = [&](uint32_t i) { return entries[i]->fRelOffLocal; };
  // Writers put members in the order of their headers, so the sort is
  // usually a check.
  const auto before = [&](uint32_t a, uint32_t b) { return offsetOf(a) < offsetOf(b); };
  if (!std::is_sorted(order.begin(), order.end(), before))
    std::stable_sort(order.begin(), order.end(), before);

  // Only the entries left unflagged widen the covered range: they are the
  // ones a reader reads, and they never overlap one another. A flagged
  // entry that claims to reach far does not shadow the members after it.
  uint64_t coveredEnd = 0;
  bool any = false;
  for (const uint32_t i : order) {
    const zip::TZAIRec& entry = *entries[i];
    if (any && entry.fRelOffLocal < coveredEnd) {
      shares[i] = true;
      continue;
    }
    coveredEnd =
        std::max(coveredEnd, SaturatedSum(entry.fRelOffLocal, zip::kLocalSize, entry.fComprSize));
    any = true;
  }
  return shares;
}

}  // namespace norlo::archive
