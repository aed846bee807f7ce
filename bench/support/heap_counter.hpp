#pragma once
// Every benchmark program links this heap counter, so it can show that steady frames and
// steps allocate nothing. It replaces every way into the heap: operator new in all its forms
// (plain, array, nothrow, aligned), malloc, calloc, realloc, posix_memalign, aligned_alloc,
// memalign, valloc and pvalloc (forwarded to glibc's own), and Bullet's allocator (the physics
// layer's pool, wrapped: only the blocks the pool takes from the heap count).
//
// While a window is open (HeapWindow), each allocation is put down to whoever asked for it:
//  - bullet: the pool of Bullet's allocator going to the heap, or code in Bullet's shared
//    libraries;
//  - game: code of this executable (the game, our layer, the renderer, the bench itself);
//  - driver: Mesa (the GL driver, libLLVM's shader compiler, GLX/EGL, the GL dispatch) and
//    whatever runs on its threads, or on another library's own threads.
// The caller is the first return address outside the C and C++ runtimes and other libraries
// (a std::string growing in our code is ours, and so is FreeType drawing a text for our text
// engine; a strdup in Mesa is the driver's), found by unwinding only when the direct caller
// is such a library. Outside a window the counter costs one relaxed load per allocation.
#include <cstdint>
#include <string>

struct HeapCounts {
  long game = 0, bullet = 0, driver = 0;
  long total() const { return game + bullet + driver; }
};

// Counts allocations from construction to Stop() (or destruction). One window at a time.
class HeapWindow {
 public:
  HeapWindow();
  ~HeapWindow();
  HeapCounts Stop();
  // Where the first few game and Bullet allocations of the last window came from, one
  // calling frame a line (our code as function at file:line, by addr2line; a shared
  // library's by its exported symbol), or empty when there were none.
  static std::string Backtraces();
  // Whether every way into the heap is counted and put down to its owner: allocates through
  // each and checks the counts (prints what differs). Every program checks it first.
  static bool SelfCheck();
};

// Per frame, for printing.
struct HeapRates {
  double game = 0, bullet = 0, driver = 0;
};
inline HeapRates PerFrame(const HeapCounts& c, int frames) {
  return {static_cast<double>(c.game) / frames, static_cast<double>(c.bullet) / frames,
          static_cast<double>(c.driver) / frames};
}
