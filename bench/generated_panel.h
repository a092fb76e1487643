// Panels for the benchmarks and the tests that need many elements.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

constexpr int kColumns = 100;
constexpr int kCellWidth = 20;
constexpr int kCellHeight = 10;

// Elements on a grid, a third each static texts, frames and static bitmaps,
// every bitmap naming one picture file.
inline void WriteGeneratedPanel(const std::filesystem::path& path, int count, const std::string& picture) {
  std::ofstream out(path);
  out << "VPanel 20 " << kColumns * kCellWidth << " " << (count / kColumns + 1) * kCellHeight
      << " 240 240 240 \"Bench\"\n0 0 0\n0\n";
  for (int i = 0; i < count; ++i) {
    const int x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
    out << (i % 3 == 0 ? "ElemST " : i % 3 == 1 ? "ElemFrame " : "ElemSBM ") << x << ' ' << y << ' '
        << kCellWidth - 2 << ' ' << kCellHeight - 1 << " e" << i << ' ';
    if (i % 3 == 0) out << "0 0 16777215 0 -8 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"T" << i << "\"\n";
    if (i % 3 == 1) out << "16777215 0 -8 0 0 0 400 0 0 0 0 0 0 0 0 \"Arial\"\"F\"\n";
    if (i % 3 == 2) out << "<VFileName V4 QL> 0 \"" << picture << "\"  0 1 0\n";
  }
}

// The panel the Qt widget peer builds: two in three static texts (bold
// Courier New, 8 points), one in three frames, 90 x 20 each, strewn over a
// 1200 x 900 panel so that they overlap.
constexpr int kPeerPanelWidth = 1200;
constexpr int kPeerPanelHeight = 900;

inline void WritePeerPanel(const std::filesystem::path& path, int count) {
  std::ofstream out(path);
  out << "VPanel 20 " << kPeerPanelWidth << ' ' << kPeerPanelHeight << " 240 240 240 \"Peer\"\n0 0 0\n0\n";
  constexpr char kFont[] = " 15790320 0 -11 0 0 0 700 0 0 0 0 0 0 0 0 \"Courier New\"";
  for (int i = 0; i < count; ++i) {
    const bool frame = i % 3 == 1;
    out << (frame ? "ElemFrame " : "ElemST ") << (i * 37) % 1100 << ' ' << (i * 13) % 850 << " 90 20 e" << i
        << (frame ? "" : " 0 0") << kFont << (frame ? "\"Group " : "\"Speed ") << i << "\"\n";
  }
}

}  // namespace bench
