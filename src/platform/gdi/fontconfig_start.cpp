#include "platform/gdi/fontconfig_start.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace prtwin::gdi {
namespace {

enum class State { kNotStarted, kReading, kReady };

// Defined before the start-up below, so built before its thread runs.
std::mutex gMutex;
std::condition_variable gReady;
State gState = State::kNotStarted;
bool gStartUpDone = false;

// The first text drawn also sets up FreeType, cairo's font map and its
// compositor: the start-up thread draws one, in a face of its own choosing,
// so that the first panel does not wait for that either.
void DrawFirstText() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 32, 32);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_move_to(cr, 2, 20);
  cairo_show_text(cr, "0");
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// A child process has no start-up thread: if it was reading, the child reads
// again itself (fontconfig publishes its configuration only when complete).
// The forking thread holds the lock across the fork; waiters the child does
// not have are forgotten with the condition they waited on.
void PrepareFork() { gMutex.lock(); }
void ParentAfterFork() { gMutex.unlock(); }
void ChildAfterFork() {
  new (&gReady) std::condition_variable();
  if (gState == State::kReading) gState = State::kNotStarted;
  gStartUpDone = true;
  gMutex.unlock();
}

void Finished() {
  std::lock_guard lock(gMutex);
  gStartUpDone = true;
  gReady.notify_all();
}

// Starts the thread when the library is loaded. A process that ends while
// the thread works waits for it, so that no library is torn down under it
// and fontconfig's half-built configuration is not taken for a leak.
class StartUp {
 public:
  StartUp() {
    pthread_atfork(PrepareFork, ParentAfterFork, ChildAfterFork);
    try {
      std::thread([] {
        WaitForFontConfig();
        DrawFirstText();
        Finished();
      }).detach();
    } catch (const std::system_error&) {
      Finished();  // no thread: the first text drawn reads the configuration
    }
  }
  ~StartUp() {
    std::unique_lock lock(gMutex);
    gReady.wait(lock, [] { return gStartUpDone; });
  }
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;
};

const StartUp gStartUp;

}  // namespace

void WaitForFontConfig() {
  std::unique_lock lock(gMutex);
  if (gState == State::kNotStarted) {
    gState = State::kReading;
    lock.unlock();
    FcInit();
    lock.lock();
    gState = State::kReady;
    gReady.notify_all();
    return;
  }
  gReady.wait(lock, [] { return gState == State::kReady; });
}

}  // namespace prtwin::gdi
