/*
 * Wraps an instance handle and frees it at destruction only when this object loaded it; a failed
 * load leaves a null handle, for which GetProcAddress returns null.
 */
#include "platform/framework/module.h"

TModule::TModule(const char* name, HINSTANCE instance)
    : mName(name ? name : ""), mInstance(instance), mOwned(false) {}

TModule::TModule(const char* libraryPath)
    : mName(libraryPath ? libraryPath : ""), mInstance(LoadLibraryA(libraryPath)), mOwned(true) {}

TModule::~TModule() {
  if (mOwned && mInstance) FreeLibrary(mInstance);
}

FARPROC TModule::GetProcAddress(const char* name) const {
  return mInstance ? ::GetProcAddress(mInstance, name) : nullptr;
}
