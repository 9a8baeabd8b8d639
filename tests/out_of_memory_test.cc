// Exhausted memory, in the calling thread or in a worker, ends the run with a
// message and status 1 rather than a crash.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "cli/app.h"

namespace {

// Allocations above this size fail; the numeral lists are the only large
// ones.
std::atomic<size_t> gLargestAllowed{SIZE_MAX};

}  // namespace

// Every replaceable form, so that no block is allocated by the runtime's
// own form (a sanitizer's, say) and freed by one of these, or the reverse.
namespace {

void* allocate(std::size_t size, std::size_t alignment) {
  if (size > gLargestAllowed.load()) return nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    return std::malloc(size == 0 ? 1 : size);
  }
  // aligned_alloc takes a multiple of the alignment.
  return std::aligned_alloc(alignment,
                            (size + alignment) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* block = allocate(size, alignment)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, 1); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, 1); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return allocate(size, 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return allocate(size, 1);
}
void* operator new(std::size_t size, std::align_val_t alignment,
                   const std::nothrow_t& /*tag*/) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t& /*tag*/) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t /*alignment*/) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t /*alignment*/) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t /*size*/,
                     std::align_val_t /*alignment*/) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t /*size*/,
                       std::align_val_t /*alignment*/) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t& /*tag*/) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t& /*tag*/) noexcept {
  std::free(block);
}
void operator delete(void* block, std::align_val_t /*alignment*/,
                     const std::nothrow_t& /*tag*/) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t /*alignment*/,
                       const std::nothrow_t& /*tag*/) noexcept {
  std::free(block);
}

namespace {

int runWithTightMemory(std::initializer_list<const char*> args,
                       std::string* err) {
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  testing::internal::CaptureStderr();
  gLargestAllowed = 4096;
  const int status = runTool(
      static_cast<int>(args.size()), args.begin(), [] { return 2u; }, out);
  gLargestAllowed = SIZE_MAX;
  *err = testing::internal::GetCapturedStderr();
  close(out);
  return status;
}

constexpr char kOutOfMemory[] =
    "Out of memory, exiting: Cannot allocate memory\n";

TEST(OutOfMemory, EndsTheRunWithAMessage) {
  std::string err;
  EXPECT_EQ(kExitFailure, runWithTightMemory({"roman", "1:3999"}, &err));
  EXPECT_EQ(kOutOfMemory, err);
}

TEST(OutOfMemory, InAWorkerEndsTheRunWithAMessage) {
  std::string err;
  EXPECT_EQ(kExitFailure,
            runWithTightMemory({"roman", "-j", "2", "1:3999"}, &err));
  EXPECT_EQ(kOutOfMemory, err);
}

#ifndef ROMAN_NO_MEMORY_LIMIT
struct LimitedRun {
  int status = -1;  // -1 when a signal ended it
  std::string err;
};

// Runs the built roman with `args`, its address space limited to `kib` KiB
// and its output thrown away.
LimitedRun runLimited(rlim_t kib, std::vector<const char*> args) {
  args.insert(args.begin(), ROMAN_BINARY);
  args.push_back(nullptr);
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit limit = {kib * 1024, kib * 1024};
    const int out = open("/dev/null", O_WRONLY);
    if (setrlimit(RLIMIT_AS, &limit) == 0 && dup2(out, 1) == 1 &&
        dup2(err[1], 2) == 2) {
      execv(ROMAN_BINARY, const_cast<char* const*>(args.data()));
    }
    _exit(127);
  }
  close(err[1]);
  LimitedRun run;
  char buffer[256];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
    run.err.append(buffer, static_cast<size_t>(n));
  }
  close(err[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  return run;
}

// From the lowest limit at which roman starts (its C library and C++
// runtime need some room first) to one with room for 0:9999, every run
// prints it all or says what ran out; none ends in a signal. At the edge
// the runtime cannot even allocate the exception that would carry it.
TEST(OutOfMemory, EndsTheRunWithAMessageAtEveryLimit) {
  rlim_t fails = 0;
  rlim_t starts = rlim_t{64} * 1024;
  ASSERT_EQ(0, runLimited(starts, {"5:3"}).status);
  while (starts - fails > 4) {
    const rlim_t middle = (fails + starts) / 2;
    (runLimited(middle, {"5:3"}).status == 0 ? starts : fails) = middle;
  }
  std::vector<const char*> workerCounts = {"1"};
  if (std::thread::hardware_concurrency() >= 2) workerCounts.push_back("2");
  bool printedAll = false;
  for (rlim_t kib = starts; kib < starts + 1024; kib += 4) {
    for (const char* workers : workerCounts) {
      SCOPED_TRACE(std::to_string(kib) + " KiB, -j " + workers);
      const LimitedRun run = runLimited(kib, {"-j", workers, "0:9999"});
      printedAll = printedAll || run.status == 0;
      if (run.status == 0) {
        EXPECT_EQ("", run.err);
        continue;
      }
      EXPECT_EQ(1, run.status);
      EXPECT_TRUE(run.err == kOutOfMemory ||
                  run.err.rfind("Cannot start thread, exiting: ", 0) == 0)
          << run.err;
    }
  }
  EXPECT_TRUE(printedAll) << "no limit up to " << starts + 1024
                          << " KiB had room for 0:9999";
}
#endif  // ROMAN_NO_MEMORY_LIMIT

}  // namespace
