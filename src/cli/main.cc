// roman: prints the Roman numeral of every whole number in a range.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <thread>

#include "cli/app.h"

namespace {

// The processors online; 0 when the platform cannot tell. The query may
// fail on its way to an answer (no /sys in a build chroot, say) and leave
// that error in errno, which the messages would then show for a file the
// user never named: errno is kept as it was.
unsigned processorsOnline() {
  const int before = errno;
  const unsigned count = std::thread::hardware_concurrency();
  errno = before;
  return count;
}

std::terminate_handler gDefaultTerminate = nullptr;

// At the very edge of memory the C++ runtime cannot allocate the exception
// that would carry bad_alloc, or a thread's failure to start, to runTool:
// it terminates with no exception active. Memory ran out all the same, and
// the run ends as runTool would end it, on whichever thread got here.
[[noreturn]] void terminateForLackOfMemory() {
  if (std::current_exception() == nullptr) {
    reportOutOfMemory();
    std::_Exit(kExitFailure);
  }
  gDefaultTerminate();
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  gDefaultTerminate = std::set_terminate(terminateForLackOfMemory);
  return runTool(argc, argv, processorsOnline, STDOUT_FILENO);
}
