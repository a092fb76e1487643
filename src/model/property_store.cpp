/*
 * Holds one registered loader. A later registration replaces it, and loading without a loader does
 * nothing.
 */
#include "model/property_store.h"

namespace {

VPropertyStoreLoader gLoader = nullptr;

}  // namespace

bool RegisterPropertyStore(VPropertyStoreLoader loader) {
  gLoader = loader;
  return true;
}

void LoadPropertyStore(const std::string& panelFile) {
  if (gLoader) gLoader(panelFile);
}
