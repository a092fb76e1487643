/*
 * Builds the group table once from (reference, element) pairs and answers lookups from it.
 * Elements are copied group after group into one array, and each group gets a slot in an
 * open-addressed table that records its hash and group index.
 */
#include "model/reference_groups.h"

#include <unordered_map>

VReferenceGroups::VReferenceGroups(const std::vector<std::pair<std::string, VElem*>>& members) {
  std::unordered_map<std::string, size_t> groupOf;
  std::vector<std::vector<VElem*>> grouped;
  for (const auto& [reference, element] : members) {
    const auto [it, added] = groupOf.try_emplace(reference, mGroups.size());
    if (added) {
      mGroups.push_back(Group{reference});
      grouped.emplace_back();
    }
    grouped[it->second].push_back(element);
  }
  size_t slots = 1;
  while (slots < 2 * mGroups.size()) slots *= 2;
  mSlots.resize(slots);
  mElements.reserve(members.size());
  for (size_t g = 0; g < mGroups.size(); ++g) {
    mGroups[g].first = mElements.size();
    mGroups[g].count = grouped[g].size();
    mElements.insert(mElements.end(), grouped[g].begin(), grouped[g].end());
    const size_t hash = Hash(mGroups[g].reference);
    size_t i = hash & Mask();
    while (mSlots[i].group != kEmpty) i = (i + 1) & Mask();
    mSlots[i] = Slot{hash, g};
  }
}

std::span<VElem* const> VReferenceGroups::Find(const std::string& reference) const {
  if (mGroups.empty()) return {};
  const size_t hash = Hash(reference);
  for (size_t i = hash & Mask(); mSlots[i].group != kEmpty; i = (i + 1) & Mask()) {
    const Group& group = mGroups[mSlots[i].group];
    // The stored hash is compared first, so most mismatches skip the string compare.
    if (mSlots[i].hash == hash && group.reference == reference)
      return std::span<VElem* const>(mElements.data() + group.first, group.count);
  }
  return {};
}
