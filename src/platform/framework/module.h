// A loaded module (the program, a library, a resource library) as the
// framework sees it: a name and an instance handle.
#pragma once

#include <string>

#include "prtwin/module.h"

class TModule {
 public:
  // Wraps an instance that someone else loaded; it is not freed here.
  TModule(const char* name, HINSTANCE instance);
  // Loads the named library; IsLoaded tells whether that worked.
  explicit TModule(const char* libraryPath);
  virtual ~TModule();
  TModule(const TModule&) = delete;
  TModule& operator=(const TModule&) = delete;

  HINSTANCE GetHandle() const { return mInstance; }
  operator HINSTANCE() const { return mInstance; }
  const char* GetName() const { return mName.c_str(); }
  bool IsLoaded() const { return mInstance != nullptr; }
  FARPROC GetProcAddress(const char* name) const;

 private:
  std::string mName;
  HINSTANCE mInstance;
  bool mOwned;
};
