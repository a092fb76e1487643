// The leak checker's suppressions for system libraries hold in every run of
// a test binary, test discovery included: the platform library's font
// configuration, and what fontconfig read for it, live as long as the
// process.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" PRT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
