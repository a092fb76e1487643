// File names as panel files store them, and based file names that resolve
// relative names against the path manager's base.
//
// The record has an old form, a single word that is the name, and the
// versioned form the panel editor writes:
//
//   <VFileName V4 QSL> 1 "lamp.bmp" "LAMP.BMP"
//   <VFileName V2> 0 ~lamp.bmp LAMP.BMP
//
// Q: the names are quoted; S: a second (short) name is present; L: the long
// name comes second. The int is a flag the writer sets; only whether it is 1
// is kept.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace prt {

class VFileName {
 public:
  VFileName() = default;
  virtual ~VFileName() = default;
  VFileName(const VFileName&) = default;
  VFileName& operator=(const VFileName&) = default;

  // Reads one record and skips the white space after it. False, with the
  // stream failed and both names empty, when the record is cut short, its
  // version word carries no number, or a quoted name lacks its closing quote
  // on its line.
  bool ReadRecord(std::istream& in);

  // The names as read: the first is the one to use, the second the
  // alternative the record offers (empty when it has none).
  const std::string& GetName() const { return mName; }
  const std::string& GetSecondName() const { return mSecondName; }
  bool GetRecordFlag() const { return mRecordFlag; }

  // The host path of the first of the two names that exists, taken as it
  // stands (relative names against the current directory); empty when
  // neither does.
  virtual std::string GetFullPath() const;

 protected:
  std::string mName;
  std::string mSecondName;
  bool mRecordFlag = false;
};

class VBasedFileName : public VFileName {
 public:
  VBasedFileName() = default;

  // Reads a record and, when `resolve` is set, resolves it against the base
  // (see Resolve). The result tells whether a record was read.
  virtual bool ReadFrom(std::istream& in, bool resolve);
  // Takes `name` as the stored name and resolves it.
  bool Assign(std::string_view name);

  // Resolves the names read: the first name against the base, else the
  // second name, else the names as they stand. Returns IsValid().
  bool Resolve();

  // The resolved host path when the name is valid, else empty.
  std::string GetFullPath() const override;
  bool IsValid() const { return mValid; }
  // Whether the first name itself resolved (not one of the fallbacks).
  bool IsResolvedFromStoredName() const { return mResolvedFromStoredName; }
  bool IsFile() const { return mIsFile; }

 private:
  bool ResolveSecondName();
  void Invalidate();

  std::string mFullPath;
  bool mValid = false;
  bool mResolvedFromStoredName = false;
  bool mIsFile = false;
};

}  // namespace prt
