#include "platform/framework/module.h"

TModule::TModule(const char* name, HINSTANCE instance)
    : name_(name ? name : ""), instance_(instance), owned_(false) {}

TModule::TModule(const char* libraryPath)
    : name_(libraryPath ? libraryPath : ""), instance_(LoadLibraryA(libraryPath)), owned_(true) {}

TModule::~TModule() {
  if (owned_ && instance_) FreeLibrary(instance_);
}

FARPROC TModule::GetProcAddress(const char* name) const {
  return instance_ ? ::GetProcAddress(instance_, name) : nullptr;
}
