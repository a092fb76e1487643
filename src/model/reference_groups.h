// The elements of each symbol reference, for the element index. Every host
// change names its reference, so finding them must not grow with the panel:
// the groups lie side by side in the order their references first appear,
// and an open-addressed table of hashes finds a group with one read away
// from the last change's, where a map of nodes misses the caches three or
// four times on a panel of thousands of elements.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class VElem;

class VReferenceGroups {
 public:
  VReferenceGroups() = default;
  // From (reference, element) in drawing order; each group keeps that order.
  explicit VReferenceGroups(const std::vector<std::pair<std::string, VElem*>>& members);

  std::span<VElem* const> Find(const std::string& reference) const;

 private:
  static constexpr size_t kEmpty = SIZE_MAX;
  struct Group {
    std::string reference;
    size_t first = 0;
    size_t count = 0;
  };
  struct Slot {
    size_t hash = 0;
    size_t group = kEmpty;
  };
  static size_t Hash(const std::string& reference) { return std::hash<std::string>{}(reference); }
  size_t Mask() const { return mSlots.size() - 1; }

  std::vector<Group> mGroups;
  std::vector<VElem*> mElements;  // group after group
  std::vector<Slot> mSlots;       // a power of two, at most half full
};
