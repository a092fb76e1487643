// Problems of panel files, reported through the platform's diagnostic
// channel with the file and line they come from. The reader names the
// position while it reads; code deeper down (an element kind, the picture
// cache) only says what is wrong and, where it knows it, which element.
#pragma once

#include <optional>
#include <string>

#include "prtwin/diagnostics.h"

namespace prt {

// The panel file being read and its line, for the life of one reading.
// Positions nest: the one before comes back when this one ends.
class VReadingPosition {
 public:
  explicit VReadingPosition(std::string fileName);
  ~VReadingPosition();
  VReadingPosition(const VReadingPosition&) = delete;
  VReadingPosition& operator=(const VReadingPosition&) = delete;

  void SetLine(int line) { mLine = line; }

  // The position of the reading under way, or null.
  static const VReadingPosition* Current();
  const std::string& GetFileName() const { return mFileName; }
  int GetLine() const { return mLine; }

 private:
  std::string mFileName;
  int mLine = 0;
  VReadingPosition* mPrevious;
};

// Reports `message` for the panel being read (no file when none is).
// `line`: nothing for the line being read, 0 for the file as a whole, else
// that line (a kind whose record spans several lines names its own).
void ReportPanelProblem(prtwin::DiagnosticSeverity severity, const std::string& message,
                        const std::string& elementName = std::string(), std::optional<int> line = std::nullopt);

inline void ReportPanelWarning(const std::string& elementName, const std::string& message,
                               std::optional<int> line = std::nullopt) {
  ReportPanelProblem(prtwin::DiagnosticSeverity::Warning, message, elementName, line);
}

}  // namespace prt
