// prtview: shows panel files through the panel runtime module, as a host does,
// or checks them.
#include <iostream>
#include <string>
#include <vector>

#include "checker.h"
#include "error.h"
#include "options.h"
#include "viewer.h"

int main(int argc, char** argv) {
  try {
    const prtview::Options options = prtview::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << prtview::UsageText();
      return 0;
    }
    return options.check ? prtview::RunCheck(options, std::cout) : prtview::RunViewer(options);
  } catch (const prtview::Error& error) {
    std::cerr << prtview::ErrorLine(error.what()) << std::flush;
    return error.ExitStatus();
  }
}
