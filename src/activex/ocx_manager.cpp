/*
 * Keeps one registry of ActiveX control libraries for the process. RegisterControl finds a
 * control's description, resolves and loads its shared library and probes the class factory,
 * storing the entry and its problem bits in mControls. Modules are tracked by path in
 * mModulesByPath and counted in mModuleCounts: CreateClassObject and StoreControlObject raise a
 * count, ReleaseReference and ReleaseStoredObjects lower it, and FreeAllUnusedModules unloads
 * modules at zero that agree. Wrapper libraries from LoadWrapperLibrary stay uncounted in
 * mWrapperModules, and every FreeAllUnusedModules frees them.
 */
#include "activex/ocx_manager.h"

#include <filesystem>

#include "activex/description_file.h"
#include "activex/ocx_init.h"
#include "activex/ocx_wrapper.h"
#include "platform/sys/ascii_case.h"
#include "prt/ocx_wrapper_object.h"
#include "prtwin/com/text_conversion.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"
#include "prtwin/regular_file.h"
#include "prtwin/winuser.h"
#include "support/panel_diagnostics.h"
#include "support/trace.h"
#include "support/use_rc.h"
#include "support/util.h"

namespace {

// Exported entry points looked up by name in each loaded library.
constexpr const char* kGetClassObject = "DllGetClassObject";
constexpr const char* kCanUnloadNow = "DllCanUnloadNow";
constexpr const char* kCreateWrapperObject = "DllCreateWrapperObject";
constexpr size_t kMaxTracedFileName = 255;

// The report lines of the problems, in the order the error box lists them.
constexpr struct {
  // A problem bit and the resource string id of its report line.
  uint32_t bit;
  UINT text;
} kReportLines[] = {
    {kOCXFoundBySearch, 21500},     {kOCXNotDescribed, 21501},       {kOCXLibraryUnusable, 21502},
    {kOCXLibraryMissing, 21503},    {kOCXGetPropInvalid, 21504},     {kOCXSetPropInvalid, 21505},
    {kOCXChangeEventInvalid, 21506}, {kOCXWindowNotCreated, 21507},  {kOCXNoDispatch, 21508},
};

std::unique_ptr<VOCXManager>& TheManager() {
  static std::unique_ptr<VOCXManager> manager;
  return manager;
}

// The library a description names, as a host path with "..", links and the
// Windows ".dll" resolved; empty when it names no existing file.
std::string ResolveLibraryPath(std::string path) {
  // The suffix test ignores case: "Ctl.DLL" becomes "Ctl.so", and other names are kept as they
  // are.
  if (prtwin::EndsWithIgnoreCase(path, ".dll")) path.replace(path.size() - 4, 4, ".so");
  std::error_code error;
  // canonical fails for a path that does not exist, and that gives the empty result.
  const std::filesystem::path resolved = std::filesystem::canonical(prtwin::ToNativePath(path), error);
  if (error || !prtwin::IsRegularFile(resolved.string())) return {};
  return resolved.string();
}

std::string ResolveLibraryPath(const std::string& directory, const std::string& libraryName) {
  // An empty library name gives an empty path, which ProbeLibrary reports as kOCXLibraryMissing.
  return libraryName.empty() ? std::string() : ResolveLibraryPath(directory + "\\" + libraryName);
}

// The one control a wrapper object describes.
bool DescriptionOfWrapperObject(LPFNCREATEWRAPPEROBJECT create, VOCXDataStruct_t& record) {
  const auto wrapper = prtwin::ComPtr<IUnknown>::Attach(create()).As<IOCXWrapperObject>();
  BSTR text = nullptr;
  if (!wrapper || FAILED(wrapper->GetDescription(&text))) return false;
  const VOCXInit described = VOCXInit::FromText(prtwin::AnsiFromBstr(text));
  SysFreeString(text);
  // The description text must give exactly one record; none or several fail.
  if (described.Records().size() != 1) return false;
  record = described.Records().begin()->second;
  return true;
}

uint32_t ProblemsOfDescription(const VOCXDataStruct_t& record) {
  uint32_t problems = 0;
  // Only Invalid states count; NotPresent functions add no bit.
  if (record.mSetPropFunc.mState == Invalid) problems |= kOCXSetPropInvalid;
  if (record.mGetPropFunc.mState == Invalid) problems |= kOCXGetPropInvalid;
  if (record.mChangeEvent.mState == Invalid) problems |= kOCXChangeEventInvalid;
  return problems;
}

std::string FileNameOf(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (name.size() > kMaxTracedFileName) name.resize(kMaxTracedFileName);
  return name;
}

}  // namespace

VOCXManager& VOCXManager::Instance() {
  std::unique_ptr<VOCXManager>& manager = TheManager();
  // Created on first use; after DestroyInstance the next call makes a new manager.
  if (!manager) manager.reset(new VOCXManager);
  return *manager;
}

void VOCXManager::DestroyInstance() { TheManager().reset(); }

VOCXManager::~VOCXManager() {
  // Objects are released here but their lists are kept, so the map being walked is not changed.
  for (auto& [name, objects] : mControlObjects) ReleaseStoredObjects(name, false);
  FreeAllUnusedModules();
}

void VOCXManager::SetSearchDirectories(const std::string& primary, const std::string& fallback) {
  mPrimaryDirectory = primary;
  mFallbackDirectory = fallback;
}

VOCXRegistration VOCXManager::RegisterControl(const std::string& name) {
  // The primary directory is tried first. kOCXAlreadyRegistered is returned unchanged, and only a
  // failure moves on to the fallback, whose entry replaces the failed one.
  VOCXRegistration result = RegisterControl(name, mPrimaryDirectory, false);
  if (result == kOCXRegistered) AddState(name, kOCXRegisteredByPrimary);
  if (result != kOCXRegistrationFailed) return result;
  result = RegisterControl(name, mFallbackDirectory, false);
  if (result == kOCXRegistered) AddState(name, kOCXRegisteredByFallback);
  return result;
}

bool VOCXManager::FindDescription(const std::string& name, const std::string& directory,
                                  const std::string& namedFile, VOCXDataStruct_t& record,
                                  std::string& usedFile) const {
  // The named file wins; otherwise the first other file in the directory that describes the name
  // is used.
  if (prt::IsExistingFile(namedFile.c_str()) && VOCXInit(namedFile).Lookup(name, record)) {
    usedFile = namedFile;
    return true;
  }
  for (const std::string& file : VDescriptionFile::FilesIn(directory)) {
    if (file == namedFile) continue;  // read above
    if (VOCXInit(file).Lookup(name, record)) {
      usedFile = file;
      return true;
    }
  }
  return false;
}

uint32_t VOCXManager::ProbeLibrary(const std::string& path, REFCLSID classId, HMODULE& module) {
  module = nullptr;
  if (path.empty()) return kOCXLibraryMissing;
  // Only shared objects are loaded, whatever a description names.
  if (!prtwin::EndsWithIgnoreCase(path, ".so")) return kOCXLoadFailed | kOCXLibraryUnusable;
  const auto known = mModulesByPath.find(path);
  // A library already known by its path is reused; otherwise it is loaded. module keeps the handle
  // even when a later step fails, so the caller records the loaded library.
  module = known != mModulesByPath.end() ? known->second : LoadLibraryA(path.c_str());
  if (module == nullptr) return kOCXLoadFailed | kOCXLibraryUnusable;
  const auto getClassObject = prtwin::GetProcAddressAs<LPFNGETCLASSOBJECT>(module, kGetClassObject);
  if (getClassObject == nullptr) return kOCXNoGetClassObject | kOCXLibraryUnusable;
  prtwin::ComPtr<IClassFactory> factory;
  // The factory is only probed here; class objects are made through CreateClassObject.
  if (FAILED(getClassObject(classId, IID_IClassFactory, factory.ReceiveVoid())) || !factory)
    return kOCXNoClassFactory | kOCXLibraryUnusable;
  return kOCXLoaded;
}

VOCXRegistration VOCXManager::RegisterControl(const std::string& name, const std::string& directory, bool force,
                                              const std::string& descriptionPath) {
  const auto known = mControls.find(name);
  // A registration without error-mask problems is kept unless forced, and one with errors is
  // always redone.
  if (known != mControls.end() && (known->second.mProblems & kOCXErrorMask) == 0 && !force)
    return kOCXAlreadyRegistered;

  VOCXControlEntry entry;
  // By default the description is "<directory>\<name>.ini"; an explicit path replaces it.
  const std::string namedFile =
      prtwin::ToNativePath(descriptionPath.empty() ? directory + "\\" + name + ".ini" : descriptionPath);
  // An empty directory is no place to look (it would be the root).
  const bool found = !directory.empty() &&
                     FindDescription(name, directory, namedFile, entry.mDescription, entry.mDescriptionFilePath);
  if (found) {
    entry.mStates |= kOCXDescribed;
    if (entry.mDescriptionFilePath != namedFile) entry.mProblems |= kOCXFoundBySearch;
  } else {
    entry.mProblems |= kOCXFoundBySearch | kOCXNotDescribed;
    // Without a description the library name is cleared, so the path below stays empty and
    // ProbeLibrary adds kOCXLibraryMissing.
    entry.mDescription.mLibraryName.clear();
  }

  entry.mLibraryPath = found ? ResolveLibraryPath(directory, entry.mDescription.mLibraryName) : std::string();
  entry.mLibraryFilePath = entry.mLibraryPath;
  HMODULE module = nullptr;
  entry.mProblems |= ProbeLibrary(entry.mLibraryPath, entry.mDescription.mClassId, module);
  entry.mProblems |= ProblemsOfDescription(entry.mDescription);

  // Objects stored under the old registration are released and their list erased before the entry
  // is replaced.
  ReleaseStoredObjects(name, true);
  if (module) {
    // A wrapper library that also holds controls is counted and asked as theirs.
    mWrapperModules.erase(module);
    // A library shared with other controls keeps their count.
    const auto [count, added] = mModuleCounts.emplace(module, 0);
    // emplace leaves an existing count untouched; a trace is written only when a forced
    // registration meets a library that still holds references.
    if (!added && force && count->second > 0)
      prt::Trace("PRT - OCX Manager: Warning: forcing %s to register again but there are still some refs on that dll\n",
                 name.c_str());
    mModulesByPath[entry.mLibraryPath] = module;
  }
  // Only bits within kOCXErrorMask make the registration fail.
  const bool failed = (entry.mProblems & kOCXErrorMask) != 0;
  mControls[name] = std::move(entry);
  return failed ? kOCXRegistrationFailed : kOCXRegistered;
}

void VOCXManager::RegisterAllControls(const std::string& directory) {
  // The wait cursor shows while each control of the directory registers; single results are not
  // collected.
  const HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  for (const std::string& name : VOCXInit::ListControlNames(directory)) RegisterControl(name, directory, false);
  SetCursor(previous);
}

HMODULE VOCXManager::ModuleOf(const std::string& name) {
  const auto entry = mControls.find(name);
  if (entry == mControls.end() || entry->second.mLibraryPath.empty()) return nullptr;
  const std::string& path = entry->second.mLibraryPath;
  const auto known = mModulesByPath.find(path);
  if (known != mModulesByPath.end()) return known->second;
  // Freed while unused: loaded again for a new object.
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) return nullptr;
  mModulesByPath[path] = module;
  mModuleCounts.emplace(module, 0);
  return module;
}

void VOCXManager::Count(HMODULE module, int change) {
  const auto count = mModuleCounts.find(module);
  // The count never drops below zero: 0 with -1 stays 0. A module that is not counted is ignored.
  if (count != mModuleCounts.end()) count->second = std::max(0, count->second + change);
}

IClassFactory* VOCXManager::CreateClassObject(const std::string& name) {
  const VOCXControlEntry* entry = Entry(name);
  return entry ? CreateClassObject(name, entry->mDescription.mClassId) : nullptr;
}

IClassFactory* VOCXManager::CreateClassObject(const std::string& name, REFCLSID classId) {
  HMODULE module = ModuleOf(name);
  const auto getClassObject =
      module ? prtwin::GetProcAddressAs<LPFNGETCLASSOBJECT>(module, kGetClassObject) : nullptr;
  IClassFactory* factory = nullptr;
  if (getClassObject == nullptr ||
      FAILED(getClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory))) || factory == nullptr)
    return nullptr;
  // Each factory handed out adds one to its module's count, and ReleaseReference takes one away
  // again.
  Count(module, +1);
  return factory;
}

void VOCXManager::ReleaseReference(const std::string& name) {
  if (const auto count = ReferenceCount(name)) Count(count->mModule, -1);
}

void VOCXManager::StoreControlObject(const std::string& name, IUnknown* object) {
  HMODULE module = ModuleOf(name);
  if (object == nullptr || module == nullptr) return;
  // The object is held in the control's list and adds one count on its module; a null object, or a
  // control whose library cannot load, stores nothing.
  mControlObjects[name].emplace_back(object);
  Count(module, +1);
}

void VOCXManager::ReleaseStoredObjects(const std::string& name, bool erase) {
  const auto stored = mControlObjects.find(name);
  if (stored == mControlObjects.end()) return;
  // Each object is reset and lowers the count once, so the count drops by the size of the list.
  for (prtwin::ComPtr<IUnknown>& object : stored->second) {
    object.Reset();
    ReleaseReference(name);
  }
  // Released objects are never released twice, erased or not.
  stored->second.clear();
  if (erase) mControlObjects.erase(stored);
}

void VOCXManager::ReleaseControlObjects(const std::string& name, bool erase) {
  // Drops one count for the control itself, then one for each stored object.
  ReleaseReference(name);
  ReleaseStoredObjects(name, erase);
}

// Follows the name to its entry, path, module and count; a gap anywhere in that chain gives
// nullopt.
std::optional<VOCXReferenceCount> VOCXManager::ReferenceCount(const std::string& name) const {
  const auto entry = mControls.find(name);
  if (entry == mControls.end() || entry->second.mLibraryPath.empty()) return std::nullopt;
  const auto module = mModulesByPath.find(entry->second.mLibraryPath);
  if (module == mModulesByPath.end()) return std::nullopt;
  const auto count = mModuleCounts.find(module->second);
  if (count == mModuleCounts.end()) return std::nullopt;
  return VOCXReferenceCount{name, entry->second.mLibraryPath, module->second, count->second};
}

const VOCXControlEntry* VOCXManager::Entry(const std::string& name) const {
  const auto entry = mControls.find(name);
  return entry == mControls.end() ? nullptr : &entry->second;
}

void VOCXManager::AddProblem(const std::string& name, uint32_t bits) {
  const auto entry = mControls.find(name);
  // Unknown names are ignored, and bits are only ever added.
  if (entry != mControls.end()) entry->second.mProblems |= bits;
}

void VOCXManager::AddState(const std::string& name, uint32_t bits) {
  const auto entry = mControls.find(name);
  if (entry != mControls.end()) entry->second.mStates |= bits;
}

std::unique_ptr<VOCXWrapper> VOCXManager::CreateWrapper(const std::string& name) {
  VOCXDataStruct_t description;
  if (const VOCXControlEntry* entry = Entry(name)) description = entry->mDescription;
  // An unregistered name still gets a wrapper, with a default description that carries only the
  // name.
  description.mName = name;
  auto wrapper = std::make_unique<VGeneralWrapper>(description);
  SetWrapperChecked(wrapper.get(), false);
  return wrapper;
}

void VOCXManager::ReleaseWrapper(std::unique_ptr<VOCXWrapper> wrapper) {
  if (!wrapper) return;
  SetWrapperChecked(wrapper.get(), false);
  ForgetWrapper(wrapper.get());
}

VOCXControlCheck VOCXManager::CheckControl(const std::string& name, IUnknown* control) {
  const VOCXControlEntry* entry = Entry(name);
  // An unknown name is checked against a default record whose functions are NotPresent and whose
  // limit lists are empty, so only dispatch and type-info problems can arise.
  VOCXControlCheck check = VOCXControlCheck::Run(entry ? entry->mDescription : VOCXDataStruct_t{}, control);
  // Check results are ORed into the entry and stay there.
  AddProblem(name, check.mProblems);
  return check;
}

void VOCXManager::ReportProblems(const std::string& name, HWND parent, const std::string& elementName) {
  // Each control is reported only once per manager, the first time this is called for it.
  if (!mReported.insert(name).second) return;
  using prt::VStaticLink;
  std::string text = VStaticLink::LoadString(kReportTitle) + name + "\n";
  const VOCXControlEntry* entry = Entry(name);
  if (entry == nullptr) {
    text += "\n- " + VStaticLink::LoadString(kNotRegisteredText);
  } else {
    // The lines follow the order of kReportLines, one for each problem bit that is set.
    for (const auto& line : kReportLines)
      if (entry->mProblems & line.bit) text += "\n- " + VStaticLink::LoadString(line.text);
  }
  // The text goes to the panel diagnostics first and then into a modal box.
  prt::ReportPanelWarning(elementName, text);
  MessageBoxExA(parent, text.c_str(), kErrorCaption, kErrorBoxStyle, 0);
}

void VOCXManager::CollectUsedFiles(std::set<std::string>& files) const {
  for (const auto& [name, entry] : mControls) {
    // Only controls registered from the primary directory contribute their library and description
    // files.
    if ((entry.mStates & kOCXRegisteredByPrimary) == 0) continue;
    if (!entry.mLibraryFilePath.empty()) files.insert(entry.mLibraryFilePath);
    if (!entry.mDescriptionFilePath.empty()) files.insert(entry.mDescriptionFilePath);
  }
}

void VOCXManager::ForgetModulePath(HMODULE module) {
  std::erase_if(mModulesByPath, [module](const auto& entry) { return entry.second == module; });
}

void VOCXManager::FreeAllUnusedModules() {
  // Wrapper libraries are freed without any count or DllCanUnloadNow check.
  for (HMODULE module : mWrapperModules) {
    FreeLibrary(module);
    ForgetModulePath(module);
  }
  mWrapperModules.clear();
  for (auto module = mModuleCounts.begin(); module != mModuleCounts.end();) {
    if (module->second != 0) {
      ++module;
      continue;
    }
    std::string path;
    // Finds the path of the module for the trace below.
    for (const auto& [libraryPath, handle] : mModulesByPath)
      if (handle == module->first) path = libraryPath;
    const auto canUnloadNow = prtwin::GetProcAddressAs<LPFNCANUNLOADNOW>(module->first, kCanUnloadNow);
    if (canUnloadNow == nullptr) {
      prt::Trace("VOCXManager::FreeAllUnusedModules() --  WARNING: RefCount of %s is 0 but DllCanUnloadNow returns FALSE\n",
                 FileNameOf(path).c_str());
      ++module;
      continue;
    }
    // A library that does not answer S_OK stays loaded and keeps its count entry.
    if (canUnloadNow() != S_OK) {
      ++module;
      continue;
    }
    FreeLibrary(module->first);
    ForgetModulePath(module->first);
    // erase returns the next position, so the loop must not advance again.
    module = mModuleCounts.erase(module);
  }
}

bool VOCXManager::LoadWrapperLibrary(const std::string& path, const std::string& name, VOCXDataStruct_t& record) {
  const std::string library = ResolveLibraryPath(path);
  // Follows the same rule as ProbeLibrary: only shared objects are loaded.
  if (library.empty() || !prtwin::EndsWithIgnoreCase(library, ".so")) return false;
  const auto known = mModulesByPath.find(library);
  HMODULE module = known != mModulesByPath.end() ? known->second : LoadLibraryA(library.c_str());
  if (module == nullptr) return false;
  const auto create = prtwin::GetProcAddressAs<LPFNCREATEWRAPPEROBJECT>(module, kCreateWrapperObject);
  VOCXDataStruct_t described;
  if (create == nullptr || !DescriptionOfWrapperObject(create, described)) {
    // Only a library that this call loaded is freed; a known one stays loaded.
    if (known == mModulesByPath.end()) FreeLibrary(module);
    return false;
  }
  record = std::move(described);
  // The caller's name replaces the name in the wrapper's own description.
  record.mName = name;
  if (known == mModulesByPath.end()) {
    mModulesByPath[library] = module;
    // A newly loaded wrapper library is recorded without a count, so FreeAllUnusedModules frees
    // it; a library that was already known is left as it was.
    mWrapperModules.insert(module);
  }
  return true;
}
