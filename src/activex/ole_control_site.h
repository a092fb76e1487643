// VOleControlSite: the site of a control on a panel. Its control comes from
// the control's library through the control manager (there is no registry),
// a stored state that is a storage is opened as a compound file in memory,
// and the change event and every other event registered with it go to the
// wrapper the site's window is.
#pragma once

#include <set>

#include "platform/framework/ole_control_site.h"

class VOCXWrapper;

class VOleControlSite : public COleControlSite {
 public:
  using COleControlSite::COleControlSite;

  // The wrapper names its control's change event after its check.
  void SetEventDispid(DISPID id);
  void OnEvent(DISPID id, DISPPARAMS* params) override;

 protected:
  HRESULT CreateObject(REFCLSID clsid, IUnknown** object) override;
  HRESULT CreateOrLoadState(CFile* persist, bool storage) override;

 private:
  VOCXWrapper* Wrapper() const;
  HRESULT CreateOrLoadStorage(CFile* persist);

  DISPID mEventDispid = DISPID_UNKNOWN;
  std::set<DISPID> mEventDispids;
};
