// VOCXManager: every ActiveX control a panel asked for, where its
// description came from, which control library holds it, what went wrong;
// the libraries it loaded, counted and unloaded; one error box per faulty
// control and panel load. One manager per process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activex/ocx_check.h"
#include "activex/ocx_data.h"
#include "activex/ocx_init.h"
#include "activex/ocx_problem.h"
#include "prtwin/com/com_ptr.h"
#include "prtwin/module.h"

class VOCXWrapper;

struct VOCXControlEntry {
  VOCXDataStruct_t mDescription;
  uint32_t mProblems = 0;  // VOCXProblem bits
  uint32_t mStates = 0;    // VOCXStateFlag bits
  std::string mLibraryPath;
  std::string mDescriptionFilePath;  // for the panel's list of dependent files
  std::string mLibraryFilePath;
};

struct VOCXReferenceCount {
  std::string mName;
  std::string mLibraryPath;
  HMODULE mModule = nullptr;
  int32_t mCount = 0;
};

class VOCXManager {
 public:
  static constexpr const char* kErrorCaption = "Tolvane";
  static constexpr UINT kErrorBoxStyle = 0x30;  // exclamation icon, OK
  static constexpr UINT kReportTitle = 21510;
  static constexpr UINT kNotRegisteredText = 21508;

  static VOCXManager& Instance();
  // The module's shutdown: releases what the manager holds and forgets it.
  static void DestroyInstance();

  virtual ~VOCXManager();

  // The panel file's directory first, the description directory beside the
  // executable second.
  void SetSearchDirectories(const std::string& primary, const std::string& fallback);

  // Through the primary directory, then the fallback one; a success sets
  // kOCXRegisteredByPrimary or kOCXRegisteredByFallback.
  VOCXRegistration RegisterControl(const std::string& name);
  // The control's description is `descriptionPath`, or the file named after
  // it in `directory`, or the first "*.ini" file of `directory` describing
  // it; its library lies in `directory`. A control registered without
  // problems is only read again with `force`.
  VOCXRegistration RegisterControl(const std::string& name, const std::string& directory, bool force,
                                   const std::string& descriptionPath = {});
  void RegisterAllControls(const std::string& directory);
  static std::vector<std::string> ListControlNames(const std::string& directory) {
    return VOCXInit::ListControlNames(directory);
  }

  // The control's class factory (the caller releases it); the library's
  // count rises. Null when the control is unknown or its library offers none.
  IClassFactory* CreateClassObject(const std::string& name);
  IClassFactory* CreateClassObject(const std::string& name, REFCLSID classId);
  void ReleaseReference(const std::string& name);
  // Keeps `object` (with a reference) for the control; the library's count rises.
  void StoreControlObject(const std::string& name, IUnknown* object);
  // Lowers the count once for the control, then releases its stored objects.
  void ReleaseControlObjects(const std::string& name, bool erase);
  std::optional<VOCXReferenceCount> ReferenceCount(const std::string& name) const;

  const VOCXControlEntry* Entry(const std::string& name) const;
  void AddProblem(const std::string& name, uint32_t bits);
  void AddState(const std::string& name, uint32_t bits);

  // A wrapper for the control (a VGeneralWrapper), with the control's
  // description when it has one; a control nothing describes gets one that
  // shows the failure display.
  std::unique_ptr<VOCXWrapper> CreateWrapper(const std::string& name);
  // Forgets and destroys a wrapper; the wrapper gives back the library
  // reference its control took.
  void ReleaseWrapper(std::unique_ptr<VOCXWrapper> wrapper);

  // Checks a created control against its description and records what was found.
  VOCXControlCheck CheckControl(const std::string& name, IUnknown* control);
  void SetWrapperChecked(VOCXWrapper* wrapper, bool checked) { mWrappers[wrapper] = checked; }
  void ForgetWrapper(VOCXWrapper* wrapper) { mWrappers.erase(wrapper); }

  // The error box, at most once per control between two panel loads; the
  // same text goes to the diagnostic channel as a warning of the panel
  // being read, of its element `elementName` where known.
  void ReportProblems(const std::string& name, HWND parent, const std::string& elementName = {});
  // The start of every panel load.
  void ResetReportedProblems() { mReported.clear(); }

  // Adds the library and description of every control found beside its panel file.
  void CollectUsedFiles(std::set<std::string>& files) const;
  // Frees every wrapper library, and every other library whose count is 0
  // and that says it may go.
  void FreeAllUnusedModules();

  // The description of the control a wrapper library (an existing `.so`
  // exporting DllCreateWrapperObject) makes in code, under the name `name`.
  // The library stays loaded, as a wrapper library, until unused modules
  // are freed; one that describes nothing is let go at once.
  bool LoadWrapperLibrary(const std::string& path, const std::string& name, VOCXDataStruct_t& record);

 private:
  VOCXManager() = default;

  // The description of `name` and the file it came from.
  bool FindDescription(const std::string& name, const std::string& directory, const std::string& namedFile,
                       VOCXDataStruct_t& record, std::string& usedFile) const;
  // Loads the library (once per path) and asks it for the class; problem bits.
  uint32_t ProbeLibrary(const std::string& path, REFCLSID classId, HMODULE& module);
  HMODULE ModuleOf(const std::string& name);
  void Count(HMODULE module, int change);
  void ReleaseStoredObjects(const std::string& name, bool erase);
  void ForgetModulePath(HMODULE module);

  std::map<HMODULE, int32_t> mModuleCounts;
  // Loaded for their descriptions alone: no control counts them, and they
  // are freed without asking them.
  std::set<HMODULE> mWrapperModules;
  std::map<std::string, HMODULE> mModulesByPath;
  std::map<std::string, VOCXControlEntry> mControls;
  std::map<VOCXWrapper*, bool> mWrappers;
  std::set<std::string> mReported;
  std::map<std::string, std::vector<prtwin::ComPtr<IUnknown>>> mControlObjects;
  std::string mPrimaryDirectory;
  std::string mFallbackDirectory;
};
