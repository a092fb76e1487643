// The leak checker's suppressions for system libraries hold in every run of
// a test binary, test discovery included: the platform library starts
// fontconfig when it loads, and fontconfig keeps what it read for the life
// of the process.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" PRT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
