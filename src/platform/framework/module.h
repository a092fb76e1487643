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

  HINSTANCE GetHandle() const { return instance_; }
  operator HINSTANCE() const { return instance_; }
  const char* GetName() const { return name_.c_str(); }
  bool IsLoaded() const { return instance_ != nullptr; }
  FARPROC GetProcAddress(const char* name) const;

 private:
  std::string name_;
  HINSTANCE instance_;
  bool owned_;
};
