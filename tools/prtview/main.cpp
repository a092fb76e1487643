// prtview: shows panel files through the panel runtime module, as a host does.
#include <iostream>
#include <string>
#include <vector>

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
    return prtview::RunViewer(options);
  } catch (const prtview::Error& error) {
    std::cerr << prtview::ErrorLine(error.what()) << std::flush;
    return error.ExitStatus();
  }
}
