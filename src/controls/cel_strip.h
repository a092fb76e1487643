// A picture strip taken from the picture cache and cut into cels, given back
// to the cache when it is replaced or goes.
#pragma once

#include <memory>

#include "platform/framework/cel_array.h"

class VCelStrip {
 public:
  VCelStrip() = default;
  ~VCelStrip() { Release(); }
  VCelStrip(const VCelStrip&) = delete;
  VCelStrip& operator=(const VCelStrip&) = delete;

  // The picture of `fileName` cut into `celCount` cels. When the file cannot
  // be read, or is too narrow to give each cel a pixel, the default bitmap
  // of `defaultIndex` takes its place; when that is missing or too narrow
  // too, there are no cels. The old picture is given back after the new one
  // is taken, so showing the same file again keeps it loaded.
  void Load(const char* fileName, int celCount, int defaultIndex);
  void Release();

  TCelArray* Get() const { return mCels.get(); }
  TCelArray* operator->() const { return mCels.get(); }
  explicit operator bool() const { return mCels != nullptr; }

 private:
  std::unique_ptr<TCelArray> mCels;
};
