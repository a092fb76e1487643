// Validators decide what an edit control takes: IsValidInput judges the text
// as it would be after each change the user makes (a refusal keeps the old
// text), IsValid the whole text when it is checked at the end.
#pragma once

#include <bitset>
#include <string>

class TValidator {
 public:
  virtual ~TValidator() = default;
  // `input` may be completed in place unless `suppressFill` is set.
  virtual bool IsValidInput(std::string& input, bool suppressFill);
  virtual bool IsValid(const std::string& input);
};

// A set of characters written as single characters and ranges ("0-9A-Fa-f");
// a '-' at the start or the end stands for itself.
class TCharSet {
 public:
  explicit TCharSet(const char* characters);
  bool Has(char c) const { return mChars.test(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> mChars;
};

// Takes text made only of the characters of its set.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const char* validChars) : mValidChars(validChars) {}
  bool IsValidInput(std::string& input, bool suppressFill) override;
  bool IsValid(const std::string& input) override;
  const TCharSet& GetValidChars() const { return mValidChars; }

 private:
  TCharSet mValidChars;
};
