#include "support/heap_counter.hpp"

#include <LinearMath/btAlignedAllocator.h>
#include <dlfcn.h>
#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <unistd.h>

#include "platform/physics.hpp"

// glibc's own allocator, under the names it exports for allocators that wrap it.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
}

namespace {

// Library: neither ours, Bullet's, the GL driver's nor a runtime (SDL, SDL_ttf, FreeType,
// SQLite, zlib...): whoever called into it asked.
enum class Owner : unsigned char { Unknown, Game, Bullet, Driver, Runtime, Library };

std::atomic<bool> gOpen{false};
std::atomic<long> gGame{0}, gBullet{0}, gDriver{0};
// Set while the counter itself runs on this thread (dladdr and backtrace may allocate), so
// those allocations are neither counted nor looked into. Static TLS: no allocation to reach.
thread_local bool tInside = false;

const void* gExeBase = nullptr;

Owner OwnerOfObject(const char* path, const void* base) {
  if (base == gExeBase) return Owner::Game;
  const char* slash = std::strrchr(path ? path : "", '/');
  const char* name = slash ? slash + 1 : (path ? path : "");
  if (std::strstr(name, "Bullet") || std::strstr(name, "LinearMath")) return Owner::Bullet;
  static const char* const kRuntimes[] = {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux"};
  for (const char* r : kRuntimes)
    if (std::strncmp(name, r, std::strlen(r)) == 0) return Owner::Runtime;
  // Mesa (its DRI driver, gallium, libLLVM's shader compiler, GLX/EGL and the dispatch).
  static const char* const kDriver[] = {"_dri.so", "gallium", "LLVM", "mesa", "glapi", "GLdispatch"};
  for (const char* d : kDriver)
    if (std::strstr(name, d)) return Owner::Driver;
  static const char* const kGl[] = {"libGL", "libEGL", "libOpenGL", "libepoxy"};
  for (const char* g : kGl)
    if (std::strncmp(name, g, std::strlen(g)) == 0) return Owner::Driver;
  return Owner::Library;
}

// Owner of a code address, cached: open addressing over a fixed table, so looking up a
// known caller neither locks nor allocates.
constexpr std::size_t kSlots = 1 << 14;
std::atomic<std::uintptr_t> gKeys[kSlots];
std::atomic<unsigned char> gOwners[kSlots];

Owner OwnerOf(const void* address) {
  const auto key = reinterpret_cast<std::uintptr_t>(address);
  std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 50;
  for (std::size_t probe = 0; probe < 64; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    const std::uintptr_t k = gKeys[slot].load(std::memory_order_acquire);
    if (k == key) {
      const auto o = static_cast<Owner>(gOwners[slot].load(std::memory_order_acquire));
      if (o != Owner::Unknown) return o;
      break;
    }
    if (k == 0) {
      Dl_info info{};
      // A return address points after the call; the byte before it is inside the caller.
      const Owner o = dladdr(static_cast<const char*>(address) - 1, &info) ? OwnerOfObject(info.dli_fname, info.dli_fbase)
                                                                           : Owner::Driver;
      std::uintptr_t expected = 0;
      if (gKeys[slot].compare_exchange_strong(expected, key) || expected == key)
        gOwners[slot].store(static_cast<unsigned char>(o), std::memory_order_release);
      return o;
    }
  }
  Dl_info info{};
  return dladdr(static_cast<const char*>(address) - 1, &info) ? OwnerOfObject(info.dli_fname, info.dli_fbase)
                                                              : Owner::Driver;
}

// The frames of this thread's stack from the allocating call's caller (`caller`) outwards;
// returns how many, 0 when the caller is not on the unwound stack.
int StackFrom(const void* caller, void** out, int max) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  for (int i = 0; i < n; ++i)
    if (frames[i] == caller) {
      const int count = std::min(n - i, max);
      std::memcpy(out, frames + i, sizeof(void*) * static_cast<std::size_t>(count));
      return count;
    }
  return 0;
}

// The first few game and Bullet allocations of a window, as return addresses from the caller
// outwards.
constexpr int kTraces = 6, kTraceDepth = 20;
void* gTraces[kTraces][kTraceDepth];
int gTraceDepths[kTraces];
Owner gTraceOwners[kTraces];
std::atomic<int> gTraceCount{0};

std::atomic<int> gGameTraces{0}, gBulletTraces{0};

// Keeps up to half the traces for each of the game and Bullet.
void KeepTrace(Owner o, const void* caller, void** stack, int depth) {
  if ((o == Owner::Game ? gGameTraces : gBulletTraces).fetch_add(1, std::memory_order_relaxed) >= kTraces / 2) return;
  const int t = gTraceCount.fetch_add(1, std::memory_order_relaxed);
  if (t >= kTraces) return;
  if (depth == 0) depth = StackFrom(caller, stack, kTraceDepth);
  std::memcpy(gTraces[t], stack, sizeof(void*) * static_cast<std::size_t>(depth));
  gTraceDepths[t] = depth;
  gTraceOwners[t] = o;
}

void Record(const void* caller) {
  if (!gOpen.load(std::memory_order_relaxed) || tInside) return;
  tInside = true;
  Owner o = OwnerOf(caller);
  void* stack[kTraceDepth];
  int depth = 0;
  if (o == Owner::Runtime || o == Owner::Library || o == Owner::Game) depth = StackFrom(caller, stack, kTraceDepth);
  if (o == Owner::Runtime || o == Owner::Library) {
    // Called from inside a runtime or a library: the first caller outside them asked (our
    // text engine through SDL_ttf and FreeType is ours; Mesa through zlib is the driver's).
    o = Owner::Driver;  // a library's own thread or start-up: nothing of ours
    for (int i = 1; i < depth; ++i) {
      const Owner up = OwnerOf(stack[i]);
      if (up != Owner::Runtime && up != Owner::Library) {
        o = up;
        break;
      }
    }
    if (depth == 0) o = Owner::Game;  // not unwound: counted against us, so it is looked at
  }
  switch (o) {
    case Owner::Game:
      gGame.fetch_add(1, std::memory_order_relaxed);
      KeepTrace(o, caller, stack, depth);
      break;
    case Owner::Bullet:
      gBullet.fetch_add(1, std::memory_order_relaxed);
      KeepTrace(o, caller, stack, depth);
      break;
    default: gDriver.fetch_add(1, std::memory_order_relaxed); break;
  }
  tInside = false;
}

// Bullet's allocator: the physics layer's pool, wrapped. A block the pool hands out again
// from its free lists stays off the heap; one it had to take from the heap (a size class run
// dry, or a large block) counts as Bullet's whoever called, and the pool's own malloc inside
// it is not counted again.
void* BulletAlloc(std::size_t n) {
  if (!gOpen.load(std::memory_order_relaxed) || tInside) return rt::BulletHeap::Allocate(n);
  tInside = true;
  const long long before = rt::BulletHeap::counts().heapTakes;
  void* p = rt::BulletHeap::Allocate(n);
  if (rt::BulletHeap::counts().heapTakes != before) {
    gBullet.fetch_add(1, std::memory_order_relaxed);
    void* stack[kTraceDepth];
    KeepTrace(Owner::Bullet, __builtin_return_address(0), stack, 0);
  }
  tInside = false;
  return p;
}
void BulletFree(void* p) { rt::BulletHeap::Free(p); }

__attribute__((constructor(101))) void Install() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Install), &info)) gExeBase = info.dli_fbase;
  // The first backtrace loads the unwinder (allocating): do it now, not inside a window.
  void* frames[4];
  backtrace(frames, 4);
  // Before any Bullet object exists, so every block goes back to the pool that gave it.
  rt::BulletHeap::InstallWrapper(&BulletAlloc, &BulletFree);
}

void* NewOrThrow(std::size_t n, const void* caller) {
  Record(caller);
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AlignedNewOrThrow(std::size_t n, std::align_val_t a, const void* caller) {
  Record(caller);
  if (void* p = __libc_memalign(static_cast<std::size_t>(a), n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

HeapWindow::HeapWindow() {
  gGame = 0;
  gBullet = 0;
  gDriver = 0;
  gTraceCount = 0;
  gGameTraces = 0;
  gBulletTraces = 0;
  gOpen.store(true);
}

HeapWindow::~HeapWindow() { gOpen.store(false); }

HeapCounts HeapWindow::Stop() {
  gOpen.store(false);
  return {gGame.load(), gBullet.load(), gDriver.load()};
}

std::string HeapWindow::Backtraces() {
  std::string out;
  const int traces = std::min(gTraceCount.load(), kTraces);
  for (int t = 0; t < traces; ++t) {
    out += std::string("  ") + (gTraceOwners[t] == Owner::Game ? "game" : "Bullet") + " allocation, called from:\n";
    for (int i = 0; i < gTraceDepths[t]; ++i) {
      const char* at = static_cast<const char*>(gTraces[t][i]) - 1;  // inside the call
      Dl_info info{};
      if (!dladdr(at, &info)) continue;
      std::string line;
      if (info.dli_fbase == gExeBase) {
        // Our code: function and file:line from the executable's debug information.
        char cmd[256];
        std::snprintf(cmd, sizeof cmd, "addr2line -Cfpi -e /proc/%d/exe 0x%zx", static_cast<int>(getpid()),
                      static_cast<std::size_t>(at - static_cast<const char*>(info.dli_fbase)));
        if (FILE* p = popen(cmd, "r")) {
          char buf[1024];
          while (std::fgets(buf, sizeof buf, p)) line += buf;
          pclose(p);
        }
      } else {
        int status = 0;
        char* name = info.dli_sname ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status) : nullptr;
        const char* slash = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
        line = std::string(name ? name : (info.dli_sname ? info.dli_sname : "?")) + " in " +
               (slash ? slash + 1 : "?") + "\n";
        std::free(name);
      }
      out += "    " + line;
    }
  }
  return out;
}

namespace {
void* volatile gSink;  // keeps the self-check's allocations from being optimised away
}

bool HeapWindow::SelfCheck() {
  HeapWindow window;
  gSink = new int(1);
  delete static_cast<int*>(gSink);
  gSink = new int[4];
  delete[] static_cast<int*>(gSink);
  struct alignas(64) Wide {
    char bytes[64];
  };
  gSink = new Wide;
  delete static_cast<Wide*>(gSink);
  gSink = new (std::nothrow) int(2);
  delete static_cast<int*>(gSink);
  gSink = std::malloc(16);
  gSink = std::realloc(gSink, 4096);
  std::free(gSink);
  gSink = std::calloc(4, 4);
  std::free(gSink);
  void* p = nullptr;
  if (posix_memalign(&p, 64, 64) == 0) std::free(p);
  gSink = std::aligned_alloc(64, 64);
  std::free(gSink);
  gSink = strdup("through the C library");  // libc's own call into malloc
  std::free(gSink);
  {
    std::string grown(200, 'x');  // grown by the C++ library
    gSink = grown.data();
  }
  const long expectedGame = 11;
  // Larger than the pool's size classes, so it always comes from the heap.
  gSink = btAlignedAlloc(64 * 1024, 16);
  btAlignedFree(gSink);
  const HeapCounts c = window.Stop();
  if (c.game == expectedGame && c.bullet == 1) return true;
  std::fprintf(stderr, "heap counter self-check: counted game %ld (expected %ld), Bullet %ld (expected 1), driver %ld\n",
               c.game, expectedGame, c.bullet, c.driver);
  return false;
}

// ---- the replaced allocation functions ----

// GCC cannot see that these replacements of new and delete belong together once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) { return NewOrThrow(n, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return NewOrThrow(n, __builtin_return_address(0)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Record(__builtin_return_address(0));
  return __libc_malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Record(__builtin_return_address(0));
  return __libc_malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AlignedNewOrThrow(n, a, __builtin_return_address(0)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AlignedNewOrThrow(n, a, __builtin_return_address(0)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  Record(__builtin_return_address(0));
  return __libc_memalign(static_cast<std::size_t>(a), n ? n : 1);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  Record(__builtin_return_address(0));
  return __libc_memalign(static_cast<std::size_t>(a), n ? n : 1);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
#pragma GCC diagnostic pop

extern "C" {
void* malloc(std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
  // Shrinking to nothing frees; everything else may move the block, so it counts.
  if (p && n == 0) {
    __libc_free(p);
    return nullptr;
  }
  Record(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
void* reallocarray(void* p, std::size_t count, std::size_t n) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, n, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  Record(__builtin_return_address(0));
  return __libc_realloc(p, bytes);
}
void free(void* p) { __libc_free(p); }
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Record(__builtin_return_address(0));
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_memalign(alignment, n);
}
void* valloc(std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_valloc(n);
}
void* pvalloc(std::size_t n) {
  Record(__builtin_return_address(0));
  return __libc_pvalloc(n);
}
}
