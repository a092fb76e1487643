/*
 * Tests VSymbValue, a tagged value that holds an integer, float, string or data. Small payloads
 * sit in an inline area of the object. Larger or caller-owned payloads go through a descriptor
 * that names a buffer, its capacity, the bytes in use and whether the value owns it. The tests
 * check the byte layout, the accessors for each type, when construction borrows or copies the
 * caller's bytes, how Reserve and the setters reuse or grow storage, and that copies own their
 * payload. Heap allocations are counted on the test's thread to show which operations reach the
 * heap.
 */
#include "prt/symbol_value.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <vector>

// Heap allocations are counted by the sanitizer's allocation hook when the
// tests run under AddressSanitizer (replacing operator new there would switch
// off its new/delete mismatch checks for the whole binary), and by a replaced
// operator new otherwise.
#if defined(__SANITIZE_ADDRESS__)
#define PRT_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRT_TEST_UNDER_ASAN 1
#endif
#endif

namespace {
// Allocations of the test's own thread: the libraries' threads (the font
// start-up among them) may allocate meanwhile.
thread_local bool gCountAllocations = false;
// Atomic because the hooks run on every thread, though only the thread with its flag set
// increments the count.
std::atomic<int> gAllocations{0};

// Called from whichever allocation hook is active.
void NoteAllocation() {
  if (gCountAllocations) ++gAllocations;
}
}  // namespace

#ifdef PRT_TEST_UNDER_ASAN
// Declared by hand. It installs one malloc hook and one free hook for the process, and the code
// treats a nonzero result as success.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
namespace {
void OnMalloc(const volatile void*, size_t) { NoteAllocation(); }
// Frees need not be counted.
void OnFree(const volatile void*) {}
bool InstallAllocationCounter() { return __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0; }
}  // namespace
#else
// Kept out of line so the compiler does not pair its own view of new with
// the free inside.
__attribute__((noinline)) void* operator new(size_t size) {
  NoteAllocation();
  // A zero-size request still gets a distinct block, as operator new requires; failure throws like
  // the standard operator.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }
// The array forms forward to the scalar ones, so array allocations are counted too.
void* operator new[](size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
namespace {
// The replaced operator new counts from program start, so nothing needs installing.
bool InstallAllocationCounter() { return true; }
}  // namespace
#endif

namespace {

using V = VSymbValue;

int AllocationsDuring(const std::function<void()>& action) {
  // Installed once, on first use, through a static local.
  static const bool installed = InstallAllocationCounter();
  EXPECT_TRUE(installed) << "allocation counter unavailable";
  // The count is reset before counting starts, so only allocations made inside action are counted.
  // The flag is turned off again before the count is returned.
  gAllocations = 0;
  gCountAllocations = true;
  action();
  gCountAllocations = false;
  return gAllocations;
}

// Returns the n bytes at p as a string, so buffers containing zeros can be compared and printed.
std::string Bytes(const void* p, int32_t n) { return std::string(static_cast<const char*>(p), size_t(n)); }

// Text or data of `n` bytes, none of them zero.
std::string Pattern(int n, char first = 'a') {
  std::string s;
  // Letters cycling from first, so no byte is zero and string construction copies the text instead
  // of referring to it.
  for (int i = 0; i < n; ++i) s += char(first + i % 26);
  return s;
}

// ---------------------------------------------------------------- layout

TEST(SymbValueLayout, TypeAndSizeBytesFollowThePayloadAreaAndTheDescriptorFollowsItsFirstWord) {
  // Data construction borrows the host buffer, so the descriptor is filled in rather than the
  // inline area.
  unsigned char host[40] = {};
  const V data(V::kTypeData, static_cast<const void*>(host), 40);
  const auto* raw = reinterpret_cast<const unsigned char*>(&data);
  // Byte 22 holds the type and byte 23 the flags, directly after the 22-byte payload area.
  EXPECT_EQ(raw[22], V::kTypeData);
  EXPECT_EQ(raw[23], V::kExternMemoryUsed);

  unsigned char* pointer;
  uint32_t capacity, inUse;
  // The descriptor is a pointer after the first 4 bytes, then 32-bit capacity and in-use counts,
  // then the owns flag.
  std::memcpy(&pointer, raw + 4, sizeof pointer);
  std::memcpy(&capacity, raw + 4 + sizeof pointer, 4);
  std::memcpy(&inUse, raw + 8 + sizeof pointer, 4);
  EXPECT_EQ(pointer, host);
  EXPECT_EQ(capacity, 40u);
  EXPECT_EQ(inUse, 40u);
  EXPECT_EQ(raw[12 + sizeof pointer], 0) << "owns flag of a borrowed buffer";

  // An integer sits at the start of the payload area, with no flags set.
  const V number(7);
  const auto* numberRaw = reinterpret_cast<const unsigned char*>(&number);
  int32_t stored;
  std::memcpy(&stored, numberRaw, sizeof stored);
  EXPECT_EQ(stored, 7);
  EXPECT_EQ(numberRaw[22], V::kTypeInteger);
  EXPECT_EQ(numberRaw[23], 0);
}

// ---------------------------------------------------------------- accessors

const unsigned char kDataBytes[] = {1, 0, 2, 3};

// What each accessor must return for one constructed value. A null data field means GetData must
// return null.
struct AccessorCase {
  const char* name;
  std::function<V()> make;
  int32_t type;
  int32_t integer;
  double floating;
  const char* text;
  int32_t stringLength;
  const void* data;
  int32_t dataSize;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const AccessorCase& c, std::ostream* out) { *out << c.name; }

class SymbValueAccessors : public ::testing::TestWithParam<AccessorCase> {};

TEST_P(SymbValueAccessors, AnswerForTheirType) {
  const AccessorCase& c = GetParam();
  const V value = c.make();
  EXPECT_EQ(value.GetType(), c.type);
  EXPECT_EQ(value.GetInteger(), c.integer);
  // Every accessor is called whatever the type. Mismatched ones return 0, 0.0, an empty string or
  // null, and the two numeric types convert into each other.
  EXPECT_EQ(value.GetFloat(), c.floating);
  EXPECT_STREQ(value.GetString(), c.text);
  EXPECT_EQ(value.GetStringLength(), c.stringLength);
  EXPECT_EQ(value.GetDataSize(), c.dataSize);
  if (c.data) {
    ASSERT_NE(value.GetData(), nullptr);
    EXPECT_EQ(Bytes(value.GetData(), c.dataSize), Bytes(c.data, c.dataSize));
  } else {
    EXPECT_EQ(value.GetData(), nullptr);
  }
}

// Float -2.7 reads as integer -2, and integer -42 as -42.0. String and data values read 0 as
// numbers, and only data has bytes.
INSTANTIATE_TEST_SUITE_P(
    EveryType, SymbValueAccessors,
    ::testing::Values(
        AccessorCase{"Integer", [] { return V(int32_t(-42)); }, V::kTypeInteger, -42, -42.0, "", 0, nullptr, 0},
        AccessorCase{"IntegerExtreme", [] { return V(std::numeric_limits<int32_t>::min()); }, V::kTypeInteger,
                     std::numeric_limits<int32_t>::min(), -2147483648.0, "", 0, nullptr, 0},
        AccessorCase{"Float", [] { return V(-2.7); }, V::kTypeFloat, -2, -2.7, "", 0, nullptr, 0},
        AccessorCase{"String", [] { return V(V::kTypeString, "hello", 5); }, V::kTypeString, 0, 0.0, "hello", 5,
                     nullptr, 0},
        AccessorCase{"Data", [] { return V(V::kTypeData, static_cast<const void*>(kDataBytes), 4); }, V::kTypeData,
                     0, 0.0, "", 0, kDataBytes, 4},
        AccessorCase{"Unknown", [] { return V(); }, V::kTypeUnknown, 0, 0.0, "", 0, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloatToInteger {
  double value;
  int32_t expected;
};

TEST(SymbValueAccessors, FloatsReadAsIntegersTruncateTowardZeroAndSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // Values truncate toward zero (-2.7 → -2, -0.5 → 0). Values beyond int32 clamp to its limits,
  // NaN reads as 0 and infinity as the maximum.
  const FloatToInteger cases[] = {
      {-2.7, -2}, {2.7, 2}, {-0.5, 0}, {2147483647.9, kMax}, {-2147483648.9, kMin},
      {1e10, kMax}, {-1e10, kMin}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), kMax},
  };
  for (const FloatToInteger& c : cases) EXPECT_EQ(V(c.value).GetInteger(), c.expected) << c.value;
}

TEST(SymbValueAccessors, AStringWhoseBytesInUseLackTheirTerminatorReadsAsEmpty) {
  char host[] = "abc";
  // Length 4 includes the terminator, so the value borrows host.
  V borrowed(V::kTypeString, host, 4);
  // Reserve keeps the borrowed buffer because 2 fits its capacity of 4, and it marks 2 bytes in
  // use. Those 2 bytes hold no zero, so the text reads as empty.
  borrowed.Reserve(2);  // now "ab" without a terminator in use
  EXPECT_STREQ(borrowed.GetString(), "");
  EXPECT_EQ(borrowed.GetStringLength(), 0);

  V inlineText(V::kTypeString, "xyz", 3);
  // Inline text reserved down to 0 bytes in use likewise has no terminator in use.
  inlineText.Reserve(0);
  EXPECT_STREQ(inlineText.GetString(), "");
  EXPECT_EQ(inlineText.GetStringLength(), 0);
}

struct CopyStringCase {
  int32_t bufferSize;
  const char* expected;  // null: the buffer stays untouched
  int32_t count;
};

TEST(SymbValueCopyString, ShortensToTheBufferAndAlwaysTerminates) {
  const V value(V::kTypeString, "hello", 5);
  // At most bufferSize-1 characters plus a terminator are written, and the count of characters is
  // returned: size 5 gives "hell" and 4. A size of 0 or below writes nothing.
  const CopyStringCase cases[] = {
      {10, "hello", 5}, {6, "hello", 5}, {5, "hell", 4}, {1, "", 0}, {0, nullptr, 0}, {-3, nullptr, 0},
  };
  for (const CopyStringCase& c : cases) {
    char buffer[12];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(value.CopyString(buffer, c.bufferSize), c.count) << c.bufferSize;
    if (c.expected) {
      EXPECT_STREQ(buffer, c.expected) << c.bufferSize;
      // The byte after the terminator must still hold the fill.
      EXPECT_EQ(buffer[c.count + 1], 'X') << "nothing written past the terminator";
    } else {
      EXPECT_EQ(buffer[0], 'X') << c.bufferSize;
    }
  }
  // A null buffer returns 0.
  EXPECT_EQ(value.CopyString(nullptr, 10), 0);
}

TEST(SymbValueCopyString, OtherTypesWriteOnlyATerminator) {
  const V values[] = {V(int32_t(5)), V(1.5), V(V::kTypeData, static_cast<const void*>(kDataBytes), 4), V()};
  for (const V& value : values) {
    char buffer[8] = "XXXXXXX";
    // A non-string value still leaves an empty string in the buffer.
    EXPECT_EQ(value.CopyString(buffer, sizeof buffer), 0) << value.GetType();
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'X');
  }
}

// ---------------------------------------------------------------- construction

struct StringConstruction {
  const char* name;
  std::string bytes;  // the caller's buffer
  int32_t length;
  // Whether GetString must return the caller's own pointer.
  bool refersToCaller;
  bool external;
  // Inline values report kInlineSize; an owned buffer holds the length plus one for the
  // terminator.
  int32_t capacity;
  std::string text;
};

void PrintTo(const StringConstruction& c, std::ostream* out) { *out << c.name; }

class SymbValueStringConstruction : public ::testing::TestWithParam<StringConstruction> {};

TEST_P(SymbValueStringConstruction, RefersToTerminatedTextAndCopiesTheRest) {
  const StringConstruction& c = GetParam();
  std::vector<char> caller(c.bytes.begin(), c.bytes.end());
  caller.push_back('\0');  // room for reading, outside the length given
  const V value(V::kTypeString, caller.data(), c.length);

  EXPECT_EQ(value.GetType(), V::kTypeString);
  // Compares the pointers, not the text.
  EXPECT_EQ(value.GetString() == caller.data(), c.refersToCaller);
  EXPECT_EQ(value.OwnsBuffer(), !c.refersToCaller);
  EXPECT_EQ(value.IsExternal(), c.external);
  EXPECT_EQ(value.Capacity(), c.capacity);
  EXPECT_EQ(value.GetString(), c.text);
  EXPECT_EQ(value.GetStringLength(), int32_t(c.text.size()));

  // A copy survives the caller reusing its buffer; a reference follows it.
  std::fill(caller.begin(), caller.end(), 'Z');
  // Only copies can be checked after the overwrite, because a borrowed value now shows the Zs.
  if (!c.refersToCaller) {
    EXPECT_EQ(value.GetString(), c.text);
  }
}

// A zero anywhere within the length makes the value borrow the caller's bytes, with capacity equal
// to the length. Otherwise the text up to the length is copied: inline for up to 21 characters (22
// bytes with the terminator), or else into an owned buffer of length plus one. Zero and negative
// lengths give an empty inline string.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymbValueStringConstruction,
    ::testing::Values(
        StringConstruction{"NoZeroWithinLengthIsCopied", "abc", 3, false, false, V::kInlineSize, "abc"},
        StringConstruction{"ZeroAtTheEndIsReferenced", std::string("abc\0", 4), 4, true, true, 4, "abc"},
        StringConstruction{"ZeroInsideIsReferenced", std::string("ab\0cd", 5), 5, true, true, 5, "ab"},
        StringConstruction{"LengthShorterThanText", "abcdef", 2, false, false, V::kInlineSize, "ab"},
        StringConstruction{"LongTextIsCopiedToItsOwnBuffer", Pattern(30), 30, false, true, 31, Pattern(30)},
        StringConstruction{"TwentyOneCharactersStayInline", Pattern(21), 21, false, false, V::kInlineSize,
                           Pattern(21)},
        StringConstruction{"TwentyTwoCharactersNeedABuffer", Pattern(22), 22, false, true, 23, Pattern(22)},
        StringConstruction{"ZeroLength", "abc", 0, false, false, V::kInlineSize, ""},
        StringConstruction{"NegativeLength", "abc", -4, false, false, V::kInlineSize, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbValueConstruction, ANullTextIsAnEmptyString) {
  // A null pointer yields an empty string whatever the length.
  const V value(V::kTypeString, static_cast<const char*>(nullptr), 8);
  EXPECT_EQ(value.GetType(), V::kTypeString);
  EXPECT_STREQ(value.GetString(), "");
}

struct DataConstruction {
  int32_t size;
  bool nullBytes;
  int32_t expectedSize;
};

TEST(SymbValueConstruction, DataAlwaysRefersToTheCallersBytes) {
  // Sizes below zero count as 0, and a null pointer also makes the size 0.
  const DataConstruction cases[] = {{0, false, 0}, {5, false, 5}, {40, false, 40}, {-1, false, 0}, {5, true, 0}};
  unsigned char caller[40];
  for (int i = 0; i < 40; ++i) caller[i] = static_cast<unsigned char>(i);
  for (const DataConstruction& c : cases) {
    const void* bytes = c.nullBytes ? nullptr : caller;
    const V value(V::kTypeData, bytes, c.size);
    EXPECT_EQ(value.GetType(), V::kTypeData);
    EXPECT_TRUE(value.IsExternal());
    EXPECT_FALSE(value.OwnsBuffer());
    EXPECT_EQ(value.Capacity(), c.expectedSize);
    EXPECT_EQ(value.GetDataSize(), c.expectedSize);
    // GetData returns the very pointer passed in, null included.
    EXPECT_EQ(value.GetData(), bytes) << "size " << c.size;
  }
}

TEST(SymbValueConstruction, NumbersAndUnknownStayInline) {
  // Numbers and the unknown value hold their payload inline and count as owning it.
  for (const V& value : {V(int32_t(3)), V(3.5), V()}) {
    EXPECT_FALSE(value.IsExternal());
    EXPECT_TRUE(value.OwnsBuffer());
  }
  EXPECT_EQ(V().GetType(), V::kTypeUnknown);
}

TEST(SymbValueDeathTest, StringConstructionDemandsTheStringType) {
  // The assertion message names the failing condition and the source, and the process exits with
  // code 239.
  EXPECT_EXIT(V(V::kTypeData, "abc", 3), ::testing::ExitedWithCode(239),
              "type==kTypeString, file symbval, line [0-9]+");
}

TEST(SymbValueDeathTest, DataConstructionDemandsTheDataType) {
  const unsigned char bytes[] = {1, 2};
  EXPECT_EXIT(V(V::kTypeString, static_cast<const void*>(bytes), 2), ::testing::ExitedWithCode(239),
              "type==kTypeData, file symbval, line [0-9]+");
}

// ---------------------------------------------------------------- setters and Reserve

TEST(SymbValueReserve, ABorrowedBufferIsReusedWithinItsCapacityAndNeverWrittenBeyond) {
  unsigned char caller[16];
  std::memset(caller, 'c', sizeof caller);
  // Borrows a 16-byte buffer; Reserve reuses it only while the request fits.
  V value(V::kTypeData, static_cast<const void*>(caller), 16);

  // 10 fits within 16, so Reserve returns the same pointer, the buffer stays borrowed, the
  // capacity is unchanged and 10 bytes are in use.
  unsigned char* reused = value.Reserve(10);
  EXPECT_EQ(reused, caller);
  EXPECT_FALSE(value.OwnsBuffer());
  EXPECT_EQ(value.Capacity(), 16);
  EXPECT_EQ(value.GetDataSize(), 10);

  // Too large for the borrowed buffer: the value takes storage of its own and
  // leaves the caller's bytes alone.
  unsigned char* fresh = value.Reserve(20);
  ASSERT_NE(fresh, caller);
  std::memset(fresh, 'n', 20);
  EXPECT_TRUE(value.OwnsBuffer());
  EXPECT_EQ(Bytes(caller, 16), std::string(16, 'c'));
  EXPECT_EQ(Bytes(value.GetData(), value.GetDataSize()), std::string(20, 'n'));
}

TEST(SymbValueReserve, GrowingPastABorrowedBufferAllocatesAnOwnedOne) {
  unsigned char caller[16];
  std::memset(caller, 'c', sizeof caller);
  V value(V::kTypeData, static_cast<const void*>(caller), 16);
  unsigned char* fresh = nullptr;
  // Exactly one allocation, of the full requested size, as the capacity of 40 afterwards shows.
  EXPECT_EQ(AllocationsDuring([&] { fresh = value.Reserve(40); }), 1);
  std::memset(fresh, 'n', 40);
  EXPECT_TRUE(value.IsExternal());
  EXPECT_TRUE(value.OwnsBuffer());
  EXPECT_EQ(value.Capacity(), 40);
  EXPECT_EQ(Bytes(caller, 16), std::string(16, 'c'));
}

struct ReserveStep {
  int32_t size;
  int expectedAllocations;
  bool samePlace;  // as the step before
  bool external;
  int32_t capacity;
};

TEST(SymbValueReserve, AnOwnedValueGrowsOnlyWhenItsCapacityIsExceeded) {
  // Starts inline and empty. 22 fits the inline area and 10 reuses it. 23 needs an owned buffer of
  // exactly 23, and 40 grows it to exactly 40. 30, 0 and -5 (read as 0) reuse that buffer, and 41
  // grows it again to exactly 41. Capacity is never rounded up.
  const ReserveStep steps[] = {
      {22, 0, false, false, V::kInlineSize}, {10, 0, true, false, V::kInlineSize},
      {23, 1, false, true, 23},              {40, 1, false, true, 40},
      {30, 0, true, true, 40},               {0, 0, true, true, 40},
      {-5, 0, true, true, 40},               {41, 1, false, true, 41},
  };
  V value;
  value.SetData("", 0);  // own, empty, inline
  unsigned char* previous = nullptr;
  for (const ReserveStep& step : steps) {
    unsigned char* place = nullptr;
    EXPECT_EQ(AllocationsDuring([&] { place = value.Reserve(step.size); }), step.expectedAllocations) << step.size;
    // Writes the whole reserved size, so AddressSanitizer would catch a buffer smaller than the
    // request; negative sizes write nothing.
    std::memset(place, 'w', size_t(std::max(step.size, 0)));
    if (previous) {
      // A new pointer is expected exactly when the step allocated or first left the inline area.
      EXPECT_EQ(place == previous, step.samePlace) << step.size;
    }
    EXPECT_EQ(value.IsExternal(), step.external) << step.size;
    EXPECT_EQ(value.Capacity(), step.capacity) << step.size;
    EXPECT_EQ(value.GetDataSize(), std::max(step.size, 0)) << step.size;
    EXPECT_TRUE(value.OwnsBuffer());
    previous = place;
  }
}

struct SetStringCase {
  const char* text;
  int32_t maxLength;
  std::string expected;
};

TEST(SymbValueSetString, StopsAtTheFirstZeroOrTheMaximum) {
  const std::string longText = Pattern(40);
  // The text stops at the first zero or at maxLength, whichever comes first. A null text or a
  // non-positive maximum gives an empty string.
  const SetStringCase cases[] = {
      {"hello", 10, "hello"}, {"hello", 3, "hel"}, {"hello", 0, ""},  {"hello", -1, ""},
      {nullptr, 5, ""},       {"he\0lo", 5, "he"}, {longText.c_str(), 40, longText},
  };
  for (const SetStringCase& c : cases) {
    // Starts as a float to show that SetString changes the type.
    V value(1.0);
    value.SetString(c.text, c.maxLength);
    EXPECT_EQ(value.GetType(), V::kTypeString);
    EXPECT_EQ(value.GetString(), c.expected);
    EXPECT_EQ(value.GetStringLength(), int32_t(c.expected.size()));
    EXPECT_TRUE(value.OwnsBuffer());
    if (c.text) {
      // The text is always copied; the result never points into the caller's text.
      EXPECT_NE(value.GetString(), c.text);
    }
  }
}

TEST(SymbValueSetString, MayTakeItsTextFromItsOwnBuffer) {
  // 10 characters are stored inline and 40 in an owned buffer, so both kinds of storage are tested
  // with a source inside the value's own storage.
  for (int length : {10, 40}) {
    const std::string text = Pattern(length);
    V value(V::kTypeString, text.c_str(), length);
    // The source overlaps the destination, and the text after the first 3 characters must come
    // through intact.
    value.SetString(value.GetString() + 3, 1000);
    EXPECT_EQ(value.GetString(), text.substr(3)) << length;

    // The same check for SetData, starting one character further on and leaving out the
    // terminator.
    value.SetData(value.GetString() + 1, value.GetStringLength() - 1);
    EXPECT_EQ(value.GetType(), V::kTypeData);
    EXPECT_EQ(Bytes(value.GetData(), value.GetDataSize()), text.substr(4)) << length;
  }
}

TEST(SymbValueSetData, CopiesTheBytesAndSetsTheType) {
  const std::string bytes("\x01\x00\x02\x00\x03", 5);
  V value(V::kTypeString, "text", 4);
  value.SetData(bytes.data(), int32_t(bytes.size()));
  EXPECT_EQ(value.GetType(), V::kTypeData);
  EXPECT_NE(value.GetData(), static_cast<const void*>(bytes.data()));
  EXPECT_EQ(Bytes(value.GetData(), value.GetDataSize()), bytes);
  // Once the type is data, the string accessor reads as empty.
  EXPECT_STREQ(value.GetString(), "");

  // A null source gives an empty payload whatever the size.
  value.SetData(nullptr, 7);
  EXPECT_EQ(value.GetDataSize(), 0);
}

// ---------------------------------------------------------------- copies and ownership

struct Source {
  const char* name;
  std::function<V()> make;
};

// Buffers that borrowed values refer to; they outlive every test.
const std::string kLongText = Pattern(30);
const std::string kLongData = Pattern(30, 'A');
// Its size includes the terminator, so a value built from it borrows rather than copies.
const char kBorrowedText[] = "borrowed text that is rather long";

// One of each storage case: inline numbers, inline and owned strings, borrowed strings and data,
// owned data from SetData, and the unknown value.
std::vector<Source> AllKinds() {
  return {
      {"integer", [] { return V(int32_t(-7)); }},
      {"float", [] { return V(2.25); }},
      {"short string", [] { return V(V::kTypeString, "short", 5); }},
      {"long string", [] { return V(V::kTypeString, kLongText.c_str(), 30); }},
      {"borrowed string", [] { return V(V::kTypeString, kBorrowedText, sizeof kBorrowedText); }},
      {"short data", [] { return V(V::kTypeData, static_cast<const void*>(kDataBytes), 4); }},
      {"empty data", [] { return V(V::kTypeData, static_cast<const void*>(kDataBytes), 0); }},
      {"long data", [] {
         // SetData copies, so this value owns its 30 bytes instead of borrowing them.
         V owned;
         owned.SetData(kLongData.data(), 30);
         return owned;
       }},
      {"borrowed data", [] { return V(V::kTypeData, static_cast<const void*>(kLongData.data()), 30); }},
      {"unknown", [] { return V(); }},
  };
}

// Compares every accessor, then requires the copy to own its payload and never share a string or
// data pointer with the source.
void ExpectSameValue(const V& copy, const V& source, const std::string& what) {
  EXPECT_EQ(copy.GetType(), source.GetType()) << what;
  EXPECT_EQ(copy.GetInteger(), source.GetInteger()) << what;
  EXPECT_EQ(copy.GetFloat(), source.GetFloat()) << what;
  EXPECT_STREQ(copy.GetString(), source.GetString()) << what;
  EXPECT_EQ(copy.GetStringLength(), source.GetStringLength()) << what;
  // ASSERT here so the byte comparison below never reads past either buffer.
  ASSERT_EQ(copy.GetDataSize(), source.GetDataSize()) << what;
  EXPECT_EQ(copy.GetData() == nullptr, source.GetData() == nullptr) << what;
  if (copy.GetData()) {
    EXPECT_EQ(Bytes(copy.GetData(), copy.GetDataSize()), Bytes(source.GetData(), source.GetDataSize()));
  }
  // The copy keeps its payload in storage of its own.
  EXPECT_TRUE(copy.OwnsBuffer()) << what;
  if (source.GetType() == V::kTypeString) {
    EXPECT_NE(copy.GetString(), source.GetString()) << what;
  }
  if (source.GetData()) {
    EXPECT_NE(copy.GetData(), source.GetData()) << what;
  }
}

TEST(SymbValueCopy, CopyConstructionHoldsAnOwnCopyOfEveryKind) {
  for (const Source& source : AllKinds()) {
    const V original = source.make();
    const V copy(original);
    ExpectSameValue(copy, original, source.name);
  }
}

TEST(SymbValueCopy, AssignmentBetweenEveryPairOfKinds) {
  // All 10 × 10 pairs, covering assignment from and onto inline, owned and borrowed storage.
  for (const Source& target : AllKinds()) {
    for (const Source& source : AllKinds()) {
      V assigned = target.make();
      const V original = source.make();
      assigned = original;
      ExpectSameValue(assigned, original, std::string(source.name) + " onto " + target.name);
    }
  }
}

TEST(SymbValueCopy, SelfAssignmentKeepsTheValue) {
  for (const Source& source : AllKinds()) {
    V value = source.make();
    const V expected = source.make();
    V& alias = value;
    // Assigning through an alias makes this a self-assignment of the same object.
    value = alias;
    EXPECT_EQ(value.GetType(), expected.GetType()) << source.name;
    EXPECT_STREQ(value.GetString(), expected.GetString()) << source.name;
    ASSERT_EQ(value.GetDataSize(), expected.GetDataSize()) << source.name;
    if (value.GetData()) {
      EXPECT_EQ(Bytes(value.GetData(), value.GetDataSize()), Bytes(expected.GetData(), expected.GetDataSize()));
    }
    EXPECT_EQ(value.GetFloat(), expected.GetFloat()) << source.name;
  }
}

TEST(SymbValueCopy, AssignmentNeverWritesIntoABorrowedBuffer) {
  char caller[40];
  std::memset(caller, 'c', sizeof caller);
  for (const Source& source : AllKinds()) {
    // The target borrows 40 bytes, enough for every source's payload, so the check is that
    // assignment never reuses that buffer in place.
    V target(V::kTypeData, static_cast<const void*>(caller), sizeof caller);
    target = source.make();
    EXPECT_EQ(std::string(caller, sizeof caller), std::string(sizeof caller, 'c')) << source.name;
  }
}

// copyAllocations is the number of heap blocks one copy needs: 0 when the payload fits inline, 1
// otherwise.
struct AllocationCase {
  const char* name;
  std::function<V()> make;
  int copyAllocations;
};

TEST(SymbValueAllocation, PayloadsOfUpTo22BytesNeverTouchTheHeap) {
  const std::string text21 = Pattern(21), text22 = Pattern(22), bytes22 = Pattern(22), bytes23 = Pattern(23);
  const char unterminated[3] = {'a', 'b', 'c'};
  // The 21- and 22-character lengths include the terminator, so those wraps borrow. Their copies
  // need 22 and 23 bytes, and only 22 fits inline. Data likewise fits inline up to 22 bytes.
  const AllocationCase cases[] = {
      {"integer", [] { return V(int32_t(1)); }, 0},
      {"float", [] { return V(1.5); }, 0},
      {"unknown", [] { return V(); }, 0},
      {"3 characters without terminator", [&] { return V(V::kTypeString, unterminated, 3); }, 0},
      {"21 characters", [&] { return V(V::kTypeString, text21.c_str(), 22); }, 0},
      {"22 characters", [&] { return V(V::kTypeString, text22.c_str(), 23); }, 1},
      {"22 data bytes", [&] { return V(V::kTypeData, static_cast<const void*>(bytes22.data()), 22); }, 0},
      {"23 data bytes", [&] { return V(V::kTypeData, static_cast<const void*>(bytes23.data()), 23); }, 1},
      {"10 data bytes", [&] { return V(V::kTypeData, static_cast<const void*>(bytes22.data()), 10); }, 0},
      {"30 data bytes", [&] { return V(V::kTypeData, static_cast<const void*>(kLongData.data()), 30); }, 1},
  };
  for (const AllocationCase& c : cases) {
    // Wrapping the caller's memory never allocates; copying allocates only
    // what does not fit inline.
    const int wrapAllocations = AllocationsDuring([&] { const V wrapped = c.make(); });
    // A second wrap, built outside the counting, is the source for the copies.
    const V wrapped = c.make();
    // One copy construction and one assignment, hence twice the per-copy count.
    const int copyAllocations = AllocationsDuring([&] {
      const V copy(wrapped);
      V assigned;
      assigned = wrapped;
    });
    EXPECT_EQ(wrapAllocations, 0) << c.name;
    EXPECT_EQ(copyAllocations, 2 * c.copyAllocations) << c.name;
    const V copy(wrapped);
    // The copy sits outside the inline area exactly when it needed an allocation.
    EXPECT_EQ(copy.IsExternal(), c.copyAllocations == 1) << c.name;
  }
}

TEST(SymbValueOwnership, AValueFreesOnlyTheBufferItAllocated) {
  // The borrowed buffer is the caller's to free afterwards; AddressSanitizer
  // reports a double free or a leak if ownership goes wrong.
  auto* heapText = new char[32];
  std::strcpy(heapText, "owned by the caller");
  {
    // The 32 bytes include the terminator, so the value borrows the heap text.
    const V borrowed(V::kTypeString, heapText, 32);
    EXPECT_FALSE(borrowed.OwnsBuffer());
    // The copy owns its storage, so SetString with 30 characters replaces that storage, never the
    // caller's.
    V grown(borrowed);
    grown.SetString(kLongText.c_str(), 30);
    EXPECT_TRUE(grown.IsExternal());
    EXPECT_TRUE(grown.OwnsBuffer());
  }
  // The caller's text survives the destruction of both values.
  EXPECT_STREQ(heapText, "owned by the caller");
  delete[] heapText;
}

}  // namespace
