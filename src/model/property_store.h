// The panel reader hands every panel file to the property store before it
// reads the elements, so that the store can load what the file keeps for
// its elements beyond their lines (the stored state of hosted controls).
// The store registers itself at start-up; without one nothing is loaded.
#pragma once

#include <string>

using VPropertyStoreLoader = void (*)(const std::string& panelFile);

bool RegisterPropertyStore(VPropertyStoreLoader loader);
void LoadPropertyStore(const std::string& panelFile);
