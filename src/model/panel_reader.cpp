// Reading a panel file into its element list.
#include <cctype>
#include <sstream>

#include "model/elem_factory.h"
#include "model/elem_list.h"
#include "model/panel_line_stream.h"
#include "model/panel_text.h"
#include "model/property_store.h"
#include "model/read_version.h"
#include "prtwin/host_path.h"
#include "prtwin/message_box.h"
#include "prtwin/regular_file.h"
#include "support/error_report.h"
#include "support/panel_diagnostics.h"
#include "support/pathman.h"
#include "support/use_rc.h"

// The version of the file being read, taken from its header and put back to PRTAPI_VERSION by
// ReadingScope when a read ends.
int gReadinVersion = PRTAPI_VERSION;

namespace {

constexpr const char* kSourceUnit = "velems";
constexpr UINT kWarningFlags = MB_TASKMODAL | MB_ICONEXCLAMATION;
constexpr UINT kSkipOrStopFlags = MB_TASKMODAL | MB_OKCANCEL;

// Resource strings of the reading messages.
enum : UINT {
  kTextPanelFile = 11313,
  kTextCannotOpen = 11314,
  kTextReadError = 11315,
  kTextBadHeader = 11316,
  kTextPanelError = 11317,
  kTextBadLine = 11318,
  kTextTooNew = 11344,
};

// Everything the reader changes outside the list goes back on every path.
class ReadingScope {
 public:
  // Shows the wait cursor and sets the base folder and reading position; the destructor restores
  // the cursor and the version on every return of readin.
  ReadingScope(const char* fileName, const std::string& fullPath)
      : mPreviousCursor(SetCursor(LoadCursorA(nullptr, IDC_WAIT))), mBase(fullPath), mPosition(fileName) {}
  ~ReadingScope() {
    gReadinVersion = PRTAPI_VERSION;
    SetCursor(mPreviousCursor);
  }
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;

  bool BaseIsSet() const { return mBase.IsSet(); }
  void SetLine(int line) { mPosition.SetLine(line); }

 private:
  HCURSOR mPreviousCursor;
  prt::VBaseScope mBase;
  prt::VReadingPosition mPosition;
};

// The leading word, when present, must be VPanel. From version 13 the word is required, up to
// version 11 it is refused, and version 12 takes either: version 13 without the word fails, and
// version 12 without it passes.
bool HeaderWordFits(bool present, const std::string& word, int version) {
  if (present && word != "VPanel") return false;
  if (version >= 13) return present;
  if (version <= 11) return !present;
  return true;
}

// Each message is also a diagnostic, at the line it names (0: none).
int ShowReadingMessage(std::string text, UINT caption, UINT flags, size_t bufferSize, int line) {
  // Text is cut to bufferSize - 1 characters, so a cannot-open message, given 300, keeps at most
  // 299.
  if (text.size() >= bufferSize) text.resize(bufferSize - 1);
  prt::ReportPanelProblem(prtwin::DiagnosticSeverity::Error, text, std::string(), line);
  // Returns the button the user pressed, which UserStopsAfterBadLine compares with IDCANCEL.
  return MessageBoxExA(nullptr, text.c_str(), prt::VStaticLink::LoadString(caption).c_str(), flags, 0);
}

std::string Prefix(const char* separator, const char* fileName) {
  return prt::VStaticLink::LoadString(kTextPanelFile) + separator + fileName + "> ";
}

void CannotOpen(const char* f) {
  ShowReadingMessage(Prefix(" <", f) + prt::VStaticLink::LoadString(kTextCannotOpen), kTextReadError, kWarningFlags, 300, 0);
}

void TooNew(const char* f) {
  ShowReadingMessage(Prefix(" <", f) + prt::VStaticLink::LoadString(kTextTooNew), kTextReadError, kWarningFlags, 512, 1);
}

void BadHeader(const char* f) {
  ShowReadingMessage(Prefix(" <", f) + prt::VStaticLink::LoadString(kTextReadError) + "\n" + prt::VStaticLink::LoadString(kTextBadHeader),
                     kTextPanelError, kWarningFlags, 512, 1);
}

bool UserStopsAfterBadLine(const char* f, int lineNumber) {
  const std::string text = Prefix(" < ", f) + prt::VStaticLink::LoadString(kTextReadError) + "\n" + prt::VStaticLink::LoadString(kTextBadLine) +
                           std::to_string(lineNumber) + ".";
  return ShowReadingMessage(text, kTextPanelError, kSkipOrStopFlags, 512, lineNumber) == IDCANCEL;
}

void ReadError(const char* f) {
  ShowReadingMessage(Prefix("< ", f) + prt::VStaticLink::LoadString(kTextReadError), kTextPanelError, kWarningFlags, 200, 0);
}

}  // namespace

void VElemList::readin(const char* fileName) { readin(fileName, CreateElement); }

void VElemList::readin(const char* fileName, const VElemFactory& factory) {
  PRT_ASSERT(fileName != NULL);
  // Only the first colour is reset here; a header that fails leaves width, height and title as
  // they were.
  mColor1 = kDefaultColor1;
  // The base is the file's own folder, also for a name relative to the
  // current directory.
  const std::string fullPath = prt::FullPath(fileName);
  ReadingScope scope(fileName, fullPath);
  PRT_ASSERT(gReadinVersion == PRTAPI_VERSION);
  // A path too long for a file name could not resolve the names the panel
  // refers to: it is refused as a file that cannot be opened.
  if (fullPath.size() >= prt::MAXPATH || !scope.BaseIsSet()) return CannotOpen(fileName);
  LoadPropertyStore(fullPath);
  prtwin::RegularFileStream file(prtwin::ToNativePath(fullPath));
  if (!file.is_open()) return CannotOpen(fileName);

  int lineCounter = 0;
  std::string line;
  bool tooLong = false;
  // An empty file skips the header, keeps the current version and header fields, and reads no
  // elements.
  if (ReadPanelLine(file, line, tooLong)) {
    ++lineCounter;
    if (!ReadHeaderLine(fileName, line)) return;
  }
  if (mVersion >= 15 && ReadPanelLine(file, line, tooLong)) {
    ++lineCounter;
    std::istringstream in(line);
    const COLORREF color = ReadColorTriple(in);
    if (in) mColor2 = color;  // an unreadable colour line keeps white
  }
  if (mVersion >= 12 && ReadPanelLine(file, line, tooLong)) ++lineCounter;  // one int, read and not used

  VPanelLineStream in;
  while (ReadPanelLine(file, line, tooLong)) {
    // From version 5, a line starting with @ ends the element lines and is not counted.
    if (mVersion >= 5 && !line.empty() && line[0] == '@') break;
    ++lineCounter;
    mCurrentLine = line;
    // Copied because the factory may read further lines of the file and advance lineCounter, while
    // messages should name the line the element began on.
    const int lineNumber = lineCounter;
    scope.SetLine(lineNumber);
    VElem* element = nullptr;
    // A line flagged as too long is never parsed, so it counts as a bad line.
    if (!tooLong) {
      in.Start(line);
      element = factory(*this, in, file, lineCounter, line);
    }
    // A bad line asks the user: OK skips the line and reads on, while Cancel ends the read and
    // keeps what was read so far.
    if (!element && UserStopsAfterBadLine(fileName, lineNumber)) return;
  }
  // Only a stream error is reported; reaching the end of the file is not.
  if (file.bad()) ReadError(fileName);
}

bool VElemList::ReadHeaderLine(const char* fileName, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  // A first character that is not a digit means a leading word; a header that starts with a digit
  // has none.
  const bool wordPresent = !line.empty() && !std::isdigit(static_cast<unsigned char>(line[0]));
  if (wordPresent) in >> word;
  int version = 0, width = 0, height = 0;
  if (!(in >> version >> width >> height)) {
    BadHeader(fileName);
    return false;
  }
  // The list and the global take the version before it is checked, so a file that is too new
  // leaves that version in mVersion; ReadingScope resets only the global.
  mVersion = gReadinVersion = version;
  if (version > PRTAPI_VERSION) {
    TooNew(fileName);
    return false;
  }
  const COLORREF color1 = version >= 8 ? ReadColorTriple(in) : kDefaultColor1;
  in >> std::ws;
  const std::string title = ReadQuotedText(in);
  // Failures reading the colour or title, and a leading word that does not fit the version, are
  // all caught here, after every field was read.
  if (in.fail() || !HeaderWordFits(wordPresent, word, version)) {
    BadHeader(fileName);
    return false;
  }
  // Header fields change only once every check has passed, with width and height clamped.
  mColor1 = color1;
  mWidth = ClampCoordinate(width);
  mHeight = ClampCoordinate(height);
  mTitle = title;
  return true;
}
