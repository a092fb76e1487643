/*
 * Implements the control's single connection point and the enumerators that list its connections
 * and the container's connection points. `Advise` keeps one `IDispatch` reference for each sink
 * under a fresh cookie, `Unadvise` drops it, and `Fire` calls every sink's `Invoke` with the
 * event's DISPID. A generic `Enumerator` backs both `EnumConnections` and `EnumerateOnePoint`; it
 * holds a reference to each item and gives every item it hands out a reference of its own. `Fire`
 * reverses the arguments into `DISPPARAMS` order and calls a copy of the sink list, so a sink may
 * unadvise while handling an event.
 */
#include "event_point.h"

#include <algorithm>

namespace sample {

namespace {

// The overloads let one `Enumerator` template count references on either interface pointers or
// `CONNECTDATA` entries.
void AddReferenceTo(IConnectionPoint* point) { point->AddRef(); }
void AddReferenceTo(const CONNECTDATA& connection) { connection.pUnk->AddRef(); }
void ReleaseReferenceOf(IConnectionPoint* point) { point->Release(); }
void ReleaseReferenceOf(const CONNECTDATA& connection) { connection.pUnk->Release(); }

// An enumerator over items it holds a reference to; each item handed out
// gets a reference of its own.
template <class EnumInterface, class Item>
class Enumerator final : public prtwin::ComObject<EnumInterface> {
 public:
  // `next` lets a clone start at the same position as its original.
  explicit Enumerator(std::vector<Item> items, size_t next = 0) : mItems(std::move(items)), mNext(next) {
    for (const Item& item : mItems) AddReferenceTo(item);
  }

  HRESULT Next(ULONG count, Item* items, ULONG* fetched) override {
    // `fetched` may be null only when a single item is asked for.
    if (items == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG done = 0;
    for (; done < count && mNext < mItems.size(); ++done, ++mNext) {
      items[done] = mItems[mNext];
      AddReferenceTo(items[done]);
    }
    if (fetched) *fetched = done;
    // Fewer items than asked gives `S_FALSE`, e.g. asking 5 with 3 left fetches 3.
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    const size_t left = mItems.size() - mNext;
    // Skipping past the end stops at the end and returns `S_FALSE`.
    mNext += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    mNext = 0;
    return S_OK;
  }
  HRESULT Clone(EnumInterface** clone) override {
    if (clone == nullptr) return E_POINTER;
    *clone = new Enumerator(mItems, mNext);
    return S_OK;
  }

 private:
  ~Enumerator() override {
    for (const Item& item : mItems) ReleaseReferenceOf(item);
  }

  std::vector<Item> mItems;
  size_t mNext;
};

}  // namespace

EventPoint::~EventPoint() {
  // Releases the reference taken for each sink in `Advise`.
  for (const Sink& sink : mSinks) sink.dispatch->Release();
}

HRESULT EventPoint::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IConnectionPoint)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT EventPoint::GetConnectionInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = mEvents;
  return S_OK;
}

HRESULT EventPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) return E_POINTER;
  *container = &mContainer;
  mContainer.AddRef();
  return S_OK;
}

HRESULT EventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (sink == nullptr || cookie == nullptr) return E_POINTER;
  *cookie = 0;
  // The sink answers to the event interface or, at least, to IDispatch.
  IDispatch* dispatch = nullptr;
  // The event IID is tried before `IDispatch`; either way the pointer is stored as `IDispatch`,
  // and the query's reference belongs to the sink list.
  if (FAILED(sink->QueryInterface(mEvents, reinterpret_cast<void**>(&dispatch))) &&
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return CONNECT_E_CANNOTCONNECT;
  *cookie = mNextCookie++;
  mSinks.push_back({*cookie, dispatch});
  return S_OK;
}

HRESULT EventPoint::Unadvise(DWORD cookie) {
  const auto found = std::find_if(mSinks.begin(), mSinks.end(), [cookie](const Sink& s) { return s.cookie == cookie; });
  if (found == mSinks.end()) return CONNECT_E_NOCONNECTION;
  IDispatch* dispatch = found->dispatch;
  // The entry is erased before its reference is released.
  mSinks.erase(found);
  dispatch->Release();
  return S_OK;
}

HRESULT EventPoint::EnumConnections(IEnumConnections** connections) {
  if (connections == nullptr) return E_POINTER;
  std::vector<CONNECTDATA> data;
  for (const Sink& sink : mSinks) data.push_back({sink.dispatch, sink.cookie});
  *connections = new Enumerator<IEnumConnections, CONNECTDATA>(std::move(data));
  return S_OK;
}

void EventPoint::Fire(DISPID event, std::vector<VARIANT> arguments) {
  // While frozen, an event is dropped.
  if (mFrozen > 0) return;
  // `DISPPARAMS` holds arguments last first, e.g. {a, b} becomes rgvarg[0] = b.
  std::reverse(arguments.begin(), arguments.end());
  DISPPARAMS params{arguments.empty() ? nullptr : arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
  // A sink may unadvise while it handles the event: call a copy of the list.
  std::vector<Sink> sinks = mSinks;
  // Each sink is kept alive until its own call returns, even if it unadvises during an earlier
  // sink's call.
  for (const Sink& sink : sinks) sink.dispatch->AddRef();
  for (const Sink& sink : sinks) {
    // Results are ignored, so a failing sink does not keep the rest from being called.
    sink.dispatch->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink.dispatch->Release();
  }
  // Arguments are cleared only after every sink has seen them.
  for (VARIANT& argument : arguments) VariantClear(&argument);
}

HRESULT EnumerateOnePoint(IConnectionPoint* point, IEnumConnectionPoints** points) {
  if (points == nullptr) return E_POINTER;
  *points = new Enumerator<IEnumConnectionPoints, IConnectionPoint*>({point});
  return S_OK;
}

}  // namespace sample
