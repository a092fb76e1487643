// Writes the panel the Qt widget peer builds, for side-by-side runs.
//   write_peer_panel ELEMENTS FILE
#include <cstdio>
#include <cstdlib>

#include "generated_panel.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 0) {
    std::fprintf(stderr, "usage: write_peer_panel ELEMENTS FILE\n");
    return 2;
  }
  bench::WritePeerPanel(argv[2], std::atoi(argv[1]));
  return 0;
}
