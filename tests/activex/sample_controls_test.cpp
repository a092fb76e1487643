/*
 * Exercises two sample ActiveX controls, a bar gauge and an indicator, created through a test
 * library that the fixture checks can unload once every control is released. Tests reach the
 * controls only through COM interfaces: dispatch properties by name, class information, in-place
 * activation in a real parent window driven by injected mouse input, drawing into a memory bitmap,
 * and persistence to a compound file and to a stream. ParentWindow and Drawing are scope-bound
 * helpers that create and release their window and GDI objects. A control returned by Create stays
 * alive until the fixture is torn down, so tests hold it as a raw pointer.
 */
#include <gtest/gtest.h>

#include "activex/control_test_support.h"
#include "prtwin/input_injection.h"
#include "prtwin/wingdi.h"
#include "prtwin/winuser.h"

namespace {

using activextest::Describe;
using activextest::Get;
using activextest::Put;
using prtwin::ComPtr;

// BarGauge's colours, as the library draws them.
constexpr COLORREF kGreen = 0x0000A000;
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kFace = 0x00F0F0F0;
// Class ids the sample library creates its two controls from; StateSurvivesACompoundFile also
// expects the gauge's id back from a saved storage.
constexpr CLSID kBarGauge = {0x3E803E85, 0x804C, 0x4B1C, {0x8B, 0x4E, 0x8E, 0xDC, 0xAB, 0xA8, 0x40, 0xA4}};
constexpr CLSID kIndicator = {0xB4A83802, 0x4857, 0x4D13, {0xB9, 0x1F, 0x8B, 0xE5, 0x20, 0x87, 0xB0, 0x55}};

// A top-level window at screen (100, 100) for controls to live in.
class ParentWindow {
 public:
  // Registers the window class on each construction and creates a visible 300 x 200 popup at
  // screen (100, 100); sites inside it use its coordinates, so a site at (10, 10) lands at screen
  // (110, 110).
  ParentWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "ActiveXTestParent";
    RegisterClassA(&windowClass);
    mWindow = CreateWindowExA(0, "ActiveXTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
  }
  // Destroying the parent also destroys any control window still attached to it as a child.
  ~ParentWindow() { DestroyWindow(mWindow); }
  HWND Handle() const { return mWindow; }

 private:
  HWND mWindow;
};

// The colour at (x, y) of what the control draws into a 100 x 30 bitmap.
class Drawing {
 public:
  // Selects a 100 x 30, 32-bit bitmap into a memory device context and asks the control's
  // IViewObject to draw its content aspect over the whole bitmap; the HRESULT is stored for
  // Result() rather than checked here.
  explicit Drawing(IUnknown* control) {
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateBitmap(100, 30, 1, 32, nullptr);
    mPrevious = SelectObject(mDc, mBitmap);
    const RECTL bounds{0, 0, 100, 30};
    mResult = ComPtr<IUnknown>(control).As<IViewObject>()->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr,
                                                                mDc, &bounds, nullptr, nullptr, 0);
  }
  // Puts the device context's original object back before deleting the bitmap, so the bitmap is
  // not deleted while it is still selected.
  ~Drawing() {
    SelectObject(mDc, mPrevious);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  HRESULT Result() const { return mResult; }
  // Reads one pixel back as a COLORREF, for comparison with the colour constants above.
  COLORREF At(int x, int y) const { return GetPixel(mDc, x, y); }

 private:
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mPrevious;
  HRESULT mResult;
};

// Fixture that owns every control a test creates, so all of them are released before the library
// is asked whether it can unload.
class SampleControls : public testing::Test {
 protected:
  // Clearing the vector drops the fixture's references first; members are destroyed only after
  // this body, so without it the controls would still be alive when CanUnloadNow runs.
  ~SampleControls() override {
    mControls.clear();
    EXPECT_EQ(mLibrary.CanUnloadNow(), S_OK);  // every object of the library is gone
  }
  // Keeps the new control in mControls and returns a raw pointer that stays valid until teardown;
  // a failed creation is reported but the held pointer is still returned.
  IUnknown* Create(REFCLSID clsid) {
    mControls.push_back(mLibrary.Create(clsid));
    EXPECT_TRUE(mControls.back());
    return mControls.back().Get();
  }

  activextest::SampleLibrary mLibrary;
  std::vector<ComPtr<IUnknown>> mControls;
};

TEST_F(SampleControls, PropertiesThroughDispatch) {
  IUnknown* gauge = Create(kBarGauge);
  // A live gauge must keep the library from unloading.
  EXPECT_EQ(mLibrary.CanUnloadNow(), S_FALSE);
  EXPECT_EQ(Get(gauge, u"Value"), "R8:0");
  // The lower-case name reaches the same property, and the text 42.5 is stored as a double.
  EXPECT_EQ(Put(gauge, u"value", activextest::Text("42.5")), S_OK);
  EXPECT_EQ(Get(gauge, u"Value"), "R8:42.5");
  EXPECT_EQ(Get(gauge, u"Maximum"), "R8:100");
  // SetAlarm takes one argument; a set alarm reads back as the variant boolean -1.
  EXPECT_EQ(activextest::Call(gauge, u"SetAlarm", {activextest::I4(1)}), S_OK);
  EXPECT_EQ(Get(gauge, u"Alarm"), "BOOL:-1");
  // The font property comes back as a dispatch object, described only by its type.
  EXPECT_EQ(Get(gauge, u"Font"), "DISPATCH");

  IUnknown* indicator = Create(kIndicator);
  EXPECT_EQ(Put(indicator, u"Level", activextest::Text("2")), S_OK);  // typed through an alias of a long
  // The level is stored as a four-byte integer, not as the text that was put; the value 7 below is
  // then refused and the level stays 2.
  EXPECT_EQ(Get(indicator, u"Level"), "I4:2");
  EXPECT_EQ(Put(indicator, u"Level", activextest::I4(7)), E_INVALIDARG);
  EXPECT_EQ(Get(indicator, u"Level"), "I4:2");
}

// The gauge's class information marks its implemented interface at index 1 as the default source,
// and that interface's guid must match the default source id from GetGUID.
TEST_F(SampleControls, ClassInformationNamesTheEvents) {
  IUnknown* gauge = Create(kBarGauge);
  const auto classInfo = ComPtr<IUnknown>(gauge).As<IProvideClassInfo2>();
  ASSERT_TRUE(classInfo);
  ComPtr<ITypeInfo> coclass;
  ASSERT_EQ(classInfo->GetClassInfo(coclass.Receive()), S_OK);
  INT flags = 0;
  EXPECT_EQ(coclass->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  GUID events{};
  EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
  HREFTYPE reference = 0;
  ComPtr<ITypeInfo> eventInfo;
  ASSERT_EQ(coclass->GetRefTypeOfImplType(1, &reference), S_OK);
  ASSERT_EQ(coclass->GetRefTypeInfo(reference, eventInfo.Receive()), S_OK);
  // The referenced event interface's type attributes carry the same guid that GetGUID returned.
  EXPECT_EQ(prtwin::GetTypeAttrRecord(eventInfo.Get())->guid, events);
  ComPtr<IConnectionPoint> none;
  // Plain IDispatch is not offered as a connection point, so the lookup fails with
  // CONNECT_E_NOCONNECTION.
  EXPECT_EQ(ComPtr<IUnknown>(gauge).As<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch,
                                                                                          none.Receive()),
            CONNECT_E_NOCONNECTION);
}

// Activates the gauge in place, injects mouse input at screen positions, checks the events the
// recorder receives, then that frozen events are dropped and that Close removes the window.
TEST_F(SampleControls, ActivatesInPlaceAndFiresOnClickAndDrag) {
  ParentWindow parent;
  IUnknown* gauge = Create(kBarGauge);
  // The site rectangle {10, 10, 110, 40} is in parent coordinates: with the parent at (100, 100)
  // the control spans screen x 110 to 210 and y 110 to 140, which the rect checks below confirm.
  auto site = ComPtr<activextest::TestSite>::Attach(new activextest::TestSite(parent.Handle(), {10, 10, 110, 40}));
  auto recorder = ComPtr<activextest::EventRecorder>::Attach(new activextest::EventRecorder);
  // A zero cookie would mean the recorder is not connected and no event could be recorded.
  const DWORD cookie = activextest::AdviseEvents(gauge, recorder.Get());
  ASSERT_NE(cookie, 0u);
  const auto object = ComPtr<IUnknown>(gauge).As<IOleObject>();
  ASSERT_EQ(object->SetClientSite(site.Get()), S_OK);
  // The client site is set before the verb because activation reports back through the site, which
  // Active() observes.
  ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, parent.Handle(), nullptr), S_OK);
  EXPECT_TRUE(site->Active());
  HWND window = nullptr;
  ASSERT_EQ(ComPtr<IUnknown>(gauge).As<IOleInPlaceObject>()->GetWindow(&window), S_OK);
  EXPECT_EQ(GetParent(window), parent.Handle());
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 110);
  EXPECT_EQ(rect.right - rect.left, 100);

  // A click halfway along the bar and a drag to its end.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, {110 + 50, 125});
  // The press at screen x 160 is 50 of the bar's 100 pixels from its left edge at 110, so the
  // first event carries 50; y 125 is midway between 110 and 140. The drag ends at x 208, and the
  // second event and the stored value both read 100 there.
  prtwin::InjectMouseMove({110 + 98, 125}, MK_LBUTTON);
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, {110 + 98, 125});
  // Injected input is only queued; pumping delivers it to the control window before the events are
  // counted.
  prtwin::PumpMessages();
  // Exactly two events: the first carries the press position, the second the end of the drag.
  ASSERT_EQ(recorder->Events().size(), 2u);
  EXPECT_EQ(recorder->Events()[0].id, 1);
  EXPECT_EQ(recorder->Events()[0].arguments, std::vector<std::string>{"R8:50"});
  EXPECT_EQ(recorder->Events()[1].arguments, std::vector<std::string>{"R8:100"});
  EXPECT_EQ(Get(gauge, u"Value"), "R8:100");

  // Frozen events are not fired.
  ComPtr<IUnknown>(gauge).As<IOleControl>()->FreezeEvents(TRUE);
  // With events frozen, a click at x 120, 10 pixels into the bar, must leave the recorded count at
  // two.
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, {110 + 10, 125});
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, {110 + 10, 125});
  prtwin::PumpMessages();
  EXPECT_EQ(recorder->Events().size(), 2u);

  // Closing without saving must destroy the control window and end the site's activation; the
  // control is then detached from its client site.
  EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(site->Active());
  object->SetClientSite(nullptr);
}

// With value 50 of the default maximum 100, the left half of the 100-pixel bitmap is filled: x 10
// falls in the bar, x 90 on the empty face and (0, 0) on the black frame. After SetAlarm the bar
// is drawn red, and only the content aspect is drawn, so the icon aspect is refused even without a
// device context.
TEST_F(SampleControls, DrawsIntoAnyDeviceContext) {
  IUnknown* gauge = Create(kBarGauge);
  ASSERT_EQ(Put(gauge, u"Value", activextest::R8(50)), S_OK);
  {
    const Drawing drawing(gauge);
    ASSERT_EQ(drawing.Result(), S_OK);
    EXPECT_EQ(drawing.At(10, 5), kGreen);  // the filled half
    EXPECT_EQ(drawing.At(90, 5), kFace);   // the empty half
    EXPECT_EQ(drawing.At(0, 0), 0u);       // the frame
  }
  ASSERT_EQ(activextest::Call(gauge, u"SetAlarm", {activextest::I4(1)}), S_OK);
  // A temporary Drawing is enough here: the pixel is read before the temporary is destroyed at the
  // end of the statement.
  EXPECT_EQ(Drawing(gauge).At(10, 5), kRed);
  const RECTL bounds{0, 0, 10, 10};
  EXPECT_EQ(ComPtr<IUnknown>(gauge).As<IViewObject>()->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, nullptr,
                                                             &bounds, nullptr, nullptr, 0),
            DV_E_DVASPECT);
}

// Saves a changed gauge into a compound file held in memory, then loads a second gauge from it.
TEST_F(SampleControls, StateSurvivesACompoundFile) {
  IUnknown* gauge = Create(kBarGauge);
  ASSERT_EQ(Put(gauge, u"Value", activextest::R8(12.5)), S_OK);
  // 0x123456 is 1193046 in decimal; it reads back below as an unsigned four-byte value.
  ASSERT_EQ(Put(gauge, u"BarColor", activextest::I4(0x123456)), S_OK);
  // The two puts leave the gauge dirty, S_OK; the loaded copy must report clean, S_FALSE.
  EXPECT_EQ(ComPtr<IUnknown>(gauge).As<IPersistStorage>()->IsDirty(), S_OK);
  ComPtr<ILockBytes> bytes;
  // TRUE ties the memory's lifetime to the lock bytes, so the storage can be closed and reopened
  // on the same bytes.
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive()), S_OK);
  {
    // The writing storage lives only in this block, so it is released after the commit and before
    // the same bytes are reopened below with exclusive sharing.
    ComPtr<IStorage> storage;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                           storage.Receive()),
              S_OK);
    // FALSE says this storage is not the one the gauge was loaded from.
    ASSERT_EQ(ComPtr<IUnknown>(gauge).As<IPersistStorage>()->Save(storage.Get(), FALSE), S_OK);
    ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
  }
  IUnknown* copy = Create(kBarGauge);
  ComPtr<IStorage> storage;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes.Get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                       storage.Receive()),
            S_OK);
  CLSID clsid{};
  // Save is expected to have recorded the control's class id in the storage.
  EXPECT_EQ(ReadClassStg(storage.Get(), &clsid), S_OK);
  EXPECT_EQ(clsid, kBarGauge);
  ASSERT_EQ(ComPtr<IUnknown>(copy).As<IPersistStorage>()->Load(storage.Get()), S_OK);
  EXPECT_EQ(Get(copy, u"Value"), "R8:12.5");
  EXPECT_EQ(Get(copy, u"BarColor"), "UI4:1193046");
  EXPECT_EQ(ComPtr<IUnknown>(copy).As<IPersistStorage>()->IsDirty(), S_FALSE);
}

// Saves the indicator's level to a memory stream, loads it into a second indicator, and checks
// that a malformed stream is refused without touching the loaded state.
TEST_F(SampleControls, StreamStateRoundTripsAndGarbageIsRefused) {
  IUnknown* indicator = Create(kIndicator);
  ASSERT_EQ(Put(indicator, u"Level", activextest::I4(3)), S_OK);
  ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive()), S_OK);
  const auto persist = ComPtr<IUnknown>(indicator).As<IPersistStreamInit>();
  // TRUE clears the dirty flag as part of the save.
  ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
  ULARGE_INTEGER size{};
  EXPECT_EQ(persist->GetSizeMax(&size), S_OK);
  // The reported maximum is 10 bytes, the same length the garbage stream writes below.
  EXPECT_EQ(size.QuadPart, 10u);

  IUnknown* copy = Create(kIndicator);
  const auto copyPersist = ComPtr<IUnknown>(copy).As<IPersistStreamInit>();
  // Save left the stream position at its end, so it must be rewound before Load reads it.
  stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(copyPersist->Load(stream.Get()), S_OK);
  EXPECT_EQ(Get(copy, u"Level"), "I4:3");

  ComPtr<IStream> garbage;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, garbage.Receive()), S_OK);
  garbage->Write("PRTI\x01\x00\x09\x00\x00\x00", 10, nullptr);  // a level out of range
  garbage->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  EXPECT_EQ(copyPersist->Load(garbage.Get()), E_FAIL);
  EXPECT_EQ(Get(copy, u"Level"), "I4:3");  // kept as it was
}

}  // namespace
