/*
 * Turns prtview's argument list into an Options record, and throws Error with a message for the
 * user on anything malformed. ParseOptions first scans for a help flag before any "--". It then
 * walks the arguments once. Words without a leading dash become panel files, names in FlagOptions
 * set a bool member, and --simulate takes an optional inline rate. Every other option goes through
 * ValueOptions, whose handlers check the text with the small Parse helpers and then either set a
 * field that may be given once or append to an ordered list. Last, check mode and view mode are
 * each tested against the options that belong only to the other.
 */
#include "options.h"

#include <charconv>
#include <functional>
#include <map>

#include "answer_responder.h"
#include "error.h"
#include "simulation.h"
#include "value_text.h"

namespace prtview {
namespace {

// One hour: any --wait above this is rejected.
constexpr DWORD kMaxWaitMs = 3600 * 1000;
// Points travel in 16 bits inside mouse messages.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

// Adds double quotes for error messages; the control characters inside are escaped later by
// Error's constructor.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Takes the whole text as one Number or nothing. from_chars rejects empty text, leading
// whitespace, a '+' sign and values out of range, and the end check rejects a trailing rest such
// as "12ms". For an unsigned type like DWORD, a minus sign fails too.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first comma: "10,-5" gives (10,-5). "10" fails, and so does "10,5,3", because the
// second part "5,3" must parse whole. "40000,0" parses but fails the 16-bit range test.
POINT ParsePoint(const std::string& text) {
  const size_t comma = text.find(',');
  const std::optional<int> x = comma == std::string::npos ? std::nullopt : WholeNumber<int>(text.substr(0, comma));
  const std::optional<int> y = comma == std::string::npos ? std::nullopt : WholeNumber<int>(text.substr(comma + 1));
  if (!x || !y || *x < kMinCoordinate || *x > kMaxCoordinate || *y < kMinCoordinate || *y > kMaxCoordinate)
    throw Error("bad --click " + Quoted(text) + ": X,Y expected (whole numbers)");
  return POINT{*x, *y};
}

// Accepts 0 through kMaxWaitMs inclusive; "-1" already fails in from_chars because DWORD is
// unsigned.
DWORD ParseMilliseconds(const std::string& text) {
  const std::optional<DWORD> ms = WholeNumber<DWORD>(text);
  if (!ms || *ms > kMaxWaitMs)
    throw Error("bad --wait " + Quoted(text) + ": milliseconds expected (0 to " + std::to_string(kMaxWaitMs) + ")");
  return *ms;
}

// Written as !(*hz > 0) so that a NaN, which fails every comparison, is rejected along with zero
// and negative rates.
double ParseRate(const std::string& text) {
  const std::optional<double> hz = ParseNumber(text);
  if (!hz || !(*hz > 0) || *hz > kMaxSimulationHz)
    throw Error("bad --simulate rate " + Quoted(text) + ": steps per second above 0 and at most 1000 expected");
  return *hz;
}

// Splits at the first '=' only, so "a=b=c" sets a to "b=c". An empty name ("=5") fails, while an
// empty value ("a=") is kept.
Assignment ParseAssignment(const std::string& text) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) throw Error("bad --set " + Quoted(text) + ": NAME=VALUE expected");
  return Assignment{text.substr(0, equals), text.substr(equals + 1)};
}

// The title ends at the first '/', and the name at the first '=' after it; the text is the rest,
// and it may be empty. "Main/Label=x/y=z" gives title "Main", name "Label" and text "x/y=z". A
// missing '/' or '=', an empty title or an empty name fails.
ControlText ParseControlText(const std::string& text) {
  const size_t slash = text.find('/');
  const size_t equals = slash == std::string::npos ? std::string::npos : text.find('=', slash + 1);
  if (slash == 0 || equals == std::string::npos || equals == slash + 1)
    throw Error("bad --control " + Quoted(text) + ": TITLE/NAME=TEXT expected");
  return ControlText{text.substr(0, slash), text.substr(slash + 1, equals - slash - 1), text.substr(equals + 1)};
}

KeyStroke ParseKeyOption(const std::string& text) {
  const std::optional<KeyStroke> key = ParseKey(text);
  if (!key) throw Error("unknown key " + Quoted(text) + " for --key (" + KeyNameList() + ")");
  return *key;
}

// The button id comes back as an int and is kept as one in Options::answers.
int ParseAnswerOption(const std::string& text) {
  const std::optional<int> answer = ParseAnswer(text);
  if (!answer)
    throw Error("unknown answer " + Quoted(text) + " for --answer (ok, cancel, yes, no, abort, retry or ignore)");
  return *answer;
}

// An exact, case-sensitive match, so "JSON" is rejected.
OutputFormat ParseFormat(const std::string& text) {
  if (text == "text") return OutputFormat::Text;
  if (text == "json") return OutputFormat::Json;
  throw Error("unknown format " + Quoted(text) + " for --format (text or json)");
}

// A second --module, --symbols or --png throws even when it repeats the same value.
void SetOnce(std::optional<std::string>& field, const std::string& option, const std::string& value) {
  if (field) throw Error("option " + option + " given twice");
  field = value;
}

// Options that take a value, written "--name VALUE" or "--name=VALUE".
using ValueHandler = std::function<void(Options&, const std::string&)>;

// Built once on first use and shared by later calls. Each handler gets the value the same way,
// whether it was written after '=' or as the next argument. --click, --key and --wait all append
// to one steps list, so their order relative to each other is kept.
const std::map<std::string, ValueHandler>& ValueOptions() {
  static const std::map<std::string, ValueHandler> handlers = {
      {"--module", [](Options& o, const std::string& v) { SetOnce(o.modulePath, "--module", v); }},
      {"--symbols", [](Options& o, const std::string& v) { SetOnce(o.symbolFile, "--symbols", v); }},
      {"--png", [](Options& o, const std::string& v) { SetOnce(o.pngFile, "--png", v); }},
      {"--set", [](Options& o, const std::string& v) { o.assignments.push_back(ParseAssignment(v)); }},
      {"--answer", [](Options& o, const std::string& v) { o.answers.push_back(ParseAnswerOption(v)); }},
      {"--control", [](Options& o, const std::string& v) { o.controlTexts.push_back(ParseControlText(v)); }},
      {"--format",
       [](Options& o, const std::string& v) {
         // format is an optional enum rather than a string, so it repeats the SetOnce test by
         // hand.
         if (o.format) throw Error("option --format given twice");
         o.format = ParseFormat(v);
       }},
      {"--click",
       [](Options& o, const std::string& v) {
         // Only the member that matches the kind is filled in; the others stay value-initialized.
         o.steps.push_back(ScriptStep{ScriptStep::Kind::Click, ParsePoint(v), {}, 0});
       }},
      {"--key",
       [](Options& o, const std::string& v) {
         o.steps.push_back(ScriptStep{ScriptStep::Kind::Key, {}, ParseKeyOption(v), 0});
       }},
      {"--wait",
       [](Options& o, const std::string& v) {
         o.steps.push_back(ScriptStep{ScriptStep::Kind::Wait, {}, {}, ParseMilliseconds(v)});
       }},
  };
  return handlers;
}

// Options that take no value.
const std::map<std::string, bool Options::*>& FlagOptions() {
  // Member pointers let ParseOptions set either flag in one statement; giving a flag twice just
  // sets it again.
  static const std::map<std::string, bool Options::*> flags = {{"--check", &Options::check},
                                                               {"--strict", &Options::strict}};
  return flags;
}

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// The Wait case breaks to the shared return, so every kind yields a name.
const char* StepOptionName(ScriptStep::Kind kind) {
  switch (kind) {
    case ScriptStep::Kind::Click: return "--click";
    case ScriptStep::Kind::Key: return "--key";
    case ScriptStep::Kind::Wait: break;
  }
  return "--wait";
}

// A check shows nothing and answers every box itself: options that act on
// shown panels have nothing to act on.
void RequireFitsCheck(const Options& o) {
  // Names only the first conflicting option, in this fixed order: given both --png and --set, the
  // message names --png. For script steps, the kind of the first step supplies the name.
  const char* viewerOption = o.pngFile                ? "--png"
                             : !o.assignments.empty() ? "--set"
                             : !o.controlTexts.empty() ? "--control"
                             : o.simulationHz         ? "--simulate"
                             : !o.steps.empty()       ? StepOptionName(o.steps.front().kind)
                             : !o.answers.empty()     ? "--answer"
                                                      : nullptr;
  if (viewerOption) throw Error(std::string("option ") + viewerOption + " cannot be used with --check");
}

// In view mode, options that only --check uses are rejected rather than ignored.
void RequireCheckFor(const Options& o) {
  if (o.format) throw Error("option --format needs --check");
  if (o.strict) throw Error("option --strict needs --check");
}

}  // namespace

// Help wins over everything. An --help or -h before any "--" returns at once, even beside options
// that would fail, as in "--wait x -h". After "--", "-h" counts as a file name.
Options ParseOptions(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (IsHelp(argument)) {
      Options help;
      help.help = true;
      return help;
    }
  }
  Options options;
  bool onlyFiles = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A word is a panel file when it follows "--", is empty, does not start with '-', or is "-"
    // alone; the empty case is then rejected here.
    if (onlyFiles || argument.empty() || argument[0] != '-' || argument == "-") {
      if (argument.empty()) throw Error("empty panel file name");
      options.panelFiles.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyFiles = true;
      continue;
    }
    // Only the first '=' splits, so "--set=a=b" gives name "--set" and value "a=b". With no '=',
    // substr(0, npos) keeps the whole argument as the name.
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // Flags are looked up first and refuse an inline value, so "--check=1" fails.
    if (const auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
      if (equals != std::string::npos) throw Error("option " + name + " takes no value");
      options.*(flag->second) = true;
      continue;
    }
    // The rate is only taken after '='. A bare --simulate uses the default and never takes the
    // next argument, so in "--simulate 5" the "5" becomes a panel file.
    if (name == "--simulate") {
      if (options.simulationHz) throw Error("option --simulate given twice");
      options.simulationHz = equals == std::string::npos ? kDefaultSimulationHz : ParseRate(argument.substr(equals + 1));
      continue;
    }
    const auto handler = ValueOptions().find(name);
    if (handler == ValueOptions().end()) throw Error("unknown option " + name);
    if (equals != std::string::npos) {
      handler->second(options, argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      handler->second(options, arguments[++i]);
    } else {
      throw Error("option " + name + " needs a value");
    }
  }
  // Conflicts are tested before the path count, so "--check --png x" reports --png rather than a
  // missing path.
  if (options.check) {
    RequireFitsCheck(options);
    if (options.panelFiles.empty()) throw Error("no file or folder to check (prtview --help shows the usage)");
  } else {
    RequireCheckFor(options);
  }
  // With --check an empty list has already thrown with its own wording, so only the viewer reaches
  // this message.
  if (options.panelFiles.empty()) throw Error("no panel file given (prtview --help shows the usage)");
  return options;
}

// A string literal, so the returned pointer stays valid for the whole run.
const char* UsageText() {
  return R"(usage: prtview [options] PANEL.tvp...
       prtview --check [--format text|json] [--strict] [--module PATH] [--symbols FILE] PATH...

Shows panel files through the panel runtime module, with every symbol served
from an embedded store. Each value entered on a panel is printed on standard
output as "NAME := VALUE".

options:
  --module PATH       the module to load (default: prtapi.so of this build)
  --symbols FILE      declare symbols: name, type, initial value, ranges, value table
  --set NAME=VALUE    change a symbol as the host would, once the panels are loaded
  --control TITLE/NAME=TEXT
                      show TEXT in the addressable controls NAME of the panels
                      titled TITLE, once the panels are loaded
  --simulate[=HZ]     drive the numeric symbols with waves (default 10 steps a second)
  --click X,Y         left click at a client point of the first panel's window
  --key KEY           type a key: a character, or Return, Tab, Escape, Left, Right,
                      Up, Down, Space, BackSpace, Delete, Insert, Home, End, Prior,
                      Next, F1 to F12
  --wait MS           let messages and timers run for MS milliseconds
  --answer BUTTON     answer the next message box: ok, cancel, yes, no, abort,
                      retry or ignore (then each box takes its default button)
  --png FILE          after the steps, save the first panel's window as FILE (the
                      others as FILE-2, FILE-3 ...) and exit; without it the panels
                      are shown on the X display until the last window is closed,
                      and message boxes and dialogs are windows there too (unless
                      --answer is given)
  --help              show this text

--click, --key and --wait run in the order given, after --set.
Exit status: 0 done, 1 failure, 2 usage error.

--check loads every panel file given, and every *.tvp file (any letter case)
in the folders given and below them, without showing anything; every message
box is answered so that reading goes on. Each problem is printed as
"FILE:LINE: error: TEXT" (what the reader rejects) or "FILE:LINE: warning:
TEXT" (what loads but will not look as meant), then a summary line.
  --format FORMAT     text (the default) or json: one JSON object per line
  --strict            warnings fail the check too
Exit status of --check: 0 no error (with --strict: no problem at all),
1 a problem that fails the check, 2 usage error.
)";
}

}  // namespace prtview
