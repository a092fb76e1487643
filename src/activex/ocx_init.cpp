/*
 * Parses an INI-style ActiveX description file into VOCXDataStruct_t records keyed by control
 * name. ReadFile reads the general section and then control1, control2 and so on through
 * ReadControl, which fills the set-property, get-property and change-event descriptions and, in
 * format 3, the limit-function lists. Check then turns what was read into Valid, Invalid or
 * NotPresent states. The read helpers mark some faults Invalid early, and Check keeps such a state
 * while judging the rest. FromText passes in-memory text through a temporary file so the same
 * reader applies.
 */
#include "activex/ocx_init.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "activex/description_file.h"
#include "activex/var_type.h"
#include "prtwin/message_box.h"
#include "platform/sys/profile_data.h"
#include "prtwin/com/text_conversion.h"
#include "support/use_rc.h"
#include "support/util.h"

namespace {

constexpr UINT kNewerFormatMessage = 21509;
constexpr const char* kGeneral = "general";

// Parameters 1 ... count of `call`, their values read from `valueKey`.
void ReadParameters(const VDescriptionFile& file, const std::string& section, int32_t count,
                    const std::string& valueKey, VOCXCallDescription& call) {
  // The count is stored even when out of range, so Check's ParametersAgree fails later:
  // NumberOfParameters 70 reads no types, and 0 against 70 makes the function Invalid.
  call.mNumberOfParameters = count;
  if (count < 0 || count > VOCXInit::kMaxParameters) return;
  for (int k = 1; k <= count; ++k) {
    const VARTYPE type = VVarType::CodeOf(file.Text(section, VDescriptionFile::Placeholder("parameter#_type", k)));
    call.mParameterTypes.push_back(type);
    // Each value is parsed with the type read for the same k, so the types and values vectors grow
    // together.
    call.mParameterValues.emplace_back(type, file.Text(section, VDescriptionFile::Placeholder(valueKey, k)));
  }
}

// Whether parameter `number` (1-based) of the types is described as VT_EMPTY.
bool IsUnsupported(const std::vector<VARTYPE>& types, int32_t number) {
  // A number outside the list gives false here, and Check judges its range. With types {VT_I4,
  // VT_EMPTY}, number 2 gives true and number 3 false.
  return number >= 1 && number <= static_cast<int32_t>(types.size()) && types[number - 1] == VT_EMPTY;
}

void ReadSetPropFunc(const VDescriptionFile& file, const std::string& section, VOCXSetPropFunc& function) {
  function.mName = file.Text(section, "Name");
  if (function.mName.empty()) return;
  const int32_t count = file.Integer(section, "NumberOfParameters");
  // A set function described with no parameters is marked Invalid, and Check leaves an Invalid
  // state unchanged.
  if (count == 0) function.mState = Invalid;
  ReadParameters(file, section, count, "parameter#_default", function);
  function.mValExchangeParameter = file.Integer(section, "ValExchangeParameter");
  // A negative number names no parameter; it would index before the arguments.
  if (function.mValExchangeParameter < 0 || IsUnsupported(function.mParameterTypes, function.mValExchangeParameter))
    function.mState = Invalid;
}

void ReadGetPropFunc(const VDescriptionFile& file, const std::string& section, VOCXGetPropFunc& function) {
  function.mName = file.Text(section, "Name");
  if (function.mName.empty()) return;
  ReadParameters(file, section, file.Integer(section, "NumberOfParameters"), "parameter#_default", function);
  // A return type read as VT_EMPTY makes Check treat the whole getter as NotPresent.
  function.mReturnType = VVarType::CodeOf(file.Text(section, "RetVal_type"));
}

void ReadChangeEvent(const VDescriptionFile& file, const std::string& section, VOCXChangeEvent& event) {
  event.mName = file.Text(section, "Name");
  if (event.mName.empty()) return;
  event.mNumberOfRetVals = file.Integer(section, "NumberOfRetVals");
  event.mUseRetVal = file.Integer(section, "UseRetVal");
  // Outside 0 to kMaxParameters no types are read, so Check's count comparison marks the event
  // Invalid.
  if (event.mNumberOfRetVals >= 0 && event.mNumberOfRetVals <= VOCXInit::kMaxParameters) {
    for (int k = 1; k <= event.mNumberOfRetVals; ++k)
      event.mRetValTypes.push_back(VVarType::CodeOf(file.Text(section, VDescriptionFile::Placeholder("RetVal#_type", k))));
  }
  if (event.mUseRetVal < 0 || IsUnsupported(event.mRetValTypes, event.mUseRetVal)) event.mState = Invalid;
}

// Sections `<control>_<pattern with k>` for k = 1, 2, ... up to the first without a Name.
std::vector<LimitFunctionInfo> ReadLimitFunctions(const VDescriptionFile& file, const std::string& control,
                                                  const std::string& pattern) {
  std::vector<LimitFunctionInfo> functions;
  // The first k whose section has no Name ends the list, so a gap drops every later function.
  for (int k = 1;; ++k) {
    const std::string section = control + "_" + VDescriptionFile::Placeholder(pattern, k);
    LimitFunctionInfo function;
    function.mName = file.Text(section, "Name");
    if (function.mName.empty()) break;
    // A missing NumberOfParameters or ValExchangeParameter reads as 0 here.
    ReadParameters(file, section, file.Integer(section, "NumberOfParameters", 0), "parameter#_value", function);
    function.mValExchangeParameter = file.Integer(section, "ValExchangeParameter", 0);
    functions.push_back(std::move(function));
  }
  return functions;
}

// The count, types and values must agree: NumberOfParameters 2 with two types and two values
// passes, but with one type it fails.
bool ParametersAgree(const VOCXCallDescription& call) {
  return call.mParameterTypes.size() == call.mParameterValues.size() &&
         static_cast<int64_t>(call.mParameterTypes.size()) == call.mNumberOfParameters;
}

}  // namespace

VOCXInit::VOCXInit(const std::string& path) : mPath(path) {
  // A missing file leaves the reader empty but keeps mPath.
  if (prt::IsExistingFile(path.c_str())) ReadFile();
}

VOCXInit::VOCXInit(const VOCXDataStruct_t& record) {
  VOCXDataStruct_t checked = record;
  // The caller's record is checked as a copy, so the original keeps its states.
  Check(checked);
  mRecords[checked.mName] = std::move(checked);
}

VOCXInit VOCXInit::FromText(const std::string& text) {
  // The settings-file rules read files only: the text goes through a
  // private file of its own, which is gone again before this returns.
  std::error_code error;
  std::string path = (std::filesystem::temp_directory_path(error) / "prt-description-XXXXXX.ini").string();
  // The suffix length 4 keeps ".ini" after the six X characters that mkstemps replaces, and the
  // file is created exclusively.
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return VOCXInit(std::string());
  // A short write also builds the reader from an empty path, but the file is still removed below.
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  VOCXInit reader(written ? path : std::string());
  // Cleared so that Path() names no file that is about to be unlinked.
  reader.mPath.clear();
  prtwin::ForgetProfile(path);  // a later file may get the same name and times
  unlink(path.c_str());
  return reader;
}

void VOCXInit::ReadFile() {
  const VDescriptionFile file(mPath);
  const std::string libraryName = file.Text(kGeneral, "LibraryName");
  const int32_t count = file.Integer(kGeneral, "NumberOfStandardControls");
  // Versions below 1 name no function sections of their own; they read as 3.
  int32_t version = file.Integer(kGeneral, "IniFileFormatVersion", kHighestFormatVersion);
  // A missing version reads as 3 through the default, and 0 or -2 are raised to 3 here.
  if (version < 1) version = kHighestFormatVersion;
  // A missing control section has no class identifier, which ends the
  // reading, so an absurd count is never looped over.
  for (int n = 1; n <= count; ++n)
    if (!ReadControl(n, libraryName, version)) break;
  // Records are checked only after the whole file is read, so where a later duplicate name
  // replaced a record, only the later one is checked.
  for (auto& [name, record] : mRecords) Check(record);
}

bool VOCXInit::ReadControl(int number, const std::string& libraryName, int32_t version) {
  // Every control shares the same version, so a newer format stops at control1 with one message
  // and no records.
  if (version > kHighestFormatVersion) {
    prt::VStaticLink::ShowMessage(prt::VStaticLink::LoadString(kNewerFormatMessage).c_str(), MB_OK, 0);
    return false;
  }
  const VDescriptionFile file(mPath);
  const std::string section = VDescriptionFile::Placeholder("control#", number);
  VOCXDataStruct_t record;
  record.mName = file.Text(section, "Name");
  record.mVersion = file.Text(section, "Version");
  // Appended, not concatenated: GCC 12 warns falsely on "{" + text at -O3.
  std::string classId = "{";
  classId += file.Text(section, "CLSID");
  classId += "}";
  // A CLSID that does not convert stops the whole file, and controls read before it are kept.
  if (!prtwin::GuidFromText(classId.c_str(), &record.mClassId)) return false;
  record.mInitStorage = file.Boolean(section, "InitStorage");
  record.mToolboxBitmapID = file.Integer(section, "ToolboxBitmapID");
  record.mTransparent = file.Boolean(section, "Transparent");

  // Version 1 names the function sections after the control, later ones after the section.
  const std::string prefix = version == 1 ? record.mName : section;
  ReadSetPropFunc(file, VDescriptionFile::Placeholder("#_SetPropFunc", prefix), record.mSetPropFunc);
  ReadGetPropFunc(file, VDescriptionFile::Placeholder("#_GetPropFunc", prefix), record.mGetPropFunc);
  ReadChangeEvent(file, VDescriptionFile::Placeholder("#_ChangeEvent", prefix), record.mChangeEvent);
  // Format versions 1 and 2 have no limit functions, so those lists stay empty.
  if (version == 3) {
    record.mLowerLimitExceeded = ReadLimitFunctions(file, section, "LowerLimitExceededFunction_#");
    record.mUpperLimitExceeded = ReadLimitFunctions(file, section, "UpperLimitExceededFunction_#");
    record.mResetAlarmState = ReadLimitFunctions(file, section, "ResetAlarmStateFunction_#");
  }
  record.mLibraryName = libraryName;
  record.mIniFileFormatVersion = version;
  // Records are keyed by Name: a repeated name replaces the earlier record, and a control without
  // a Name is stored under the empty key and checked Invalid.
  mRecords[record.mName] = std::move(record);
  return true;
}

void VOCXInit::Check(VOCXDataStruct_t& record) {
  // A record is Valid when it has a name and a library name, whatever the states of its functions.
  record.mState = !record.mName.empty() && !record.mLibraryName.empty() ? Valid : Invalid;

  VOCXSetPropFunc& set = record.mSetPropFunc;
  if (set.mName.empty()) {
    set.mState = NotPresent;
  } else if (set.mState != Invalid) {
    // ValExchangeParameter may be from 0 up to the count: with two parameters, 3 makes the
    // function Invalid.
    set.mState = ParametersAgree(set) && set.mValExchangeParameter >= 0 &&
                         set.mValExchangeParameter <= set.mNumberOfParameters
                     ? Valid
                     : Invalid;
  }

  VOCXGetPropFunc& get = record.mGetPropFunc;
  // A getter without a return type counts as absent, not as broken.
  if (get.mName.empty() || get.mReturnType == VT_EMPTY) {
    get.mState = NotPresent;
  } else if (get.mState != Invalid) {
    get.mState = ParametersAgree(get) ? Valid : Invalid;
  }

  VOCXChangeEvent& event = record.mChangeEvent;
  if (event.mName.empty()) {
    event.mState = NotPresent;
  } else if (event.mState != Invalid) {
    const bool typesAgree = static_cast<int64_t>(event.mRetValTypes.size()) == event.mNumberOfRetVals;
    // For example, one return value with UseRetVal 2 is Invalid, while UseRetVal 0 or 1 is Valid.
    event.mState = event.mNumberOfRetVals < event.mUseRetVal || !typesAgree ? Invalid : Valid;
  }

  record.mUpperLimitExceededEmpty = record.mUpperLimitExceeded.empty();
  record.mLowerLimitExceededEmpty = record.mLowerLimitExceeded.empty();
  record.mResetAlarmStateEmpty = record.mResetAlarmState.empty();
  // IsDescribed reports only records that went through Check.
  record.mDescribedAndChecked = true;
}

bool VOCXInit::Lookup(const std::string& name, VOCXDataStruct_t& record) const {
  const auto found = mRecords.find(name);
  if (found == mRecords.end()) return false;
  record = found->second;
  return true;
}

bool VOCXInit::IsDescribed(const std::string& name) const {
  const auto found = mRecords.find(name);
  return found != mRecords.end() && found->second.mDescribedAndChecked;
}

std::vector<std::string> VOCXInit::ListControlNames(const std::string& directory) {
  std::vector<std::string> names;
  // Names are neither sorted nor made unique across files.
  for (const std::string& path : VDescriptionFile::FilesIn(directory)) {
    const VDescriptionFile file(path);
    for (int n = 1;; ++n) {
      std::string name = file.Text(VDescriptionFile::Placeholder("control#", n), "Name");
      if (name.empty()) break;
      names.push_back(std::move(name));
    }
  }
  return names;
}
