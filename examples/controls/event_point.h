// The connection point through which a control fires its events to the
// sinks its container advises. It lives inside its control and shares the
// control's reference count, so neither keeps the other alive.
#pragma once

#include <vector>

#include "prtwin/com.h"

namespace sample {

class EventPoint final : public IConnectionPoint {
 public:
  EventPoint(IConnectionPointContainer& container, REFIID events) : mContainer(container), mEvents(events) {}
  ~EventPoint();
  EventPoint(const EventPoint&) = delete;
  EventPoint& operator=(const EventPoint&) = delete;

  // Calls `event` on every sink; arguments in the caller's order.
  void Fire(DISPID event, std::vector<VARIANT> arguments);
  void Freeze(bool freeze) { mFrozen += freeze ? 1 : -1; }
  size_t SinkCount() const { return mSinks.size(); }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return mContainer.AddRef(); }
  ULONG Release() override { return mContainer.Release(); }
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;
  HRESULT EnumConnections(IEnumConnections** connections) override;

 private:
  struct Sink {
    DWORD cookie;
    IDispatch* dispatch;  // holds a reference
  };

  IConnectionPointContainer& mContainer;
  IID mEvents;
  std::vector<Sink> mSinks;
  DWORD mNextCookie = 1;
  int mFrozen = 0;
};

// The one point of a control, for EnumConnectionPoints.
HRESULT EnumerateOnePoint(IConnectionPoint* point, IEnumConnectionPoints** points);

}  // namespace sample
