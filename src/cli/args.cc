#include "cli/args.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include "cli/range.h"

namespace {

// Reads `text` as strtol does in base 10 and the C locale: leading blanks
// and a sign allowed, trailing text ignored, non-numbers 0, and a value past
// long's range its nearest end, with errno set to ERANGE. Done here because
// a newer C library's strtol is a symbol that older ones lack.
long decimalLong(const char* text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  while (*at == ' ' || (*at >= '\t' && *at <= '\r')) ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  const unsigned long limit =
      negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
  unsigned long value = 0;
  bool overflow = false;
  for (; *at >= '0' && *at <= '9'; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    overflow = overflow || value > (limit - digit) / 10;
    if (!overflow) value = value * 10 + digit;
  }
  if (overflow) {
    errno = ERANGE;
    return negative ? LONG_MIN : LONG_MAX;
  }
  return negative ? static_cast<long>(0UL - value) : static_cast<long>(value);
}

// The text read as a number, kept to 8 bits; 0 workers means 1.
WorkerCount workersFrom(const char* text) {
  const long requested = decimalLong(text);
  const auto workers = static_cast<WorkerCount>(requested & 0xFF);
  return workers == 0 ? 1 : workers;
}

}  // namespace

CallCheck readCall(int argc, const char* const* argv, ProcessorQuery processors,
                   Call* call) {
  *call = Call{};
  for (int i = 1; i < argc; i += 2) {
    const char* key = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(key, "-j") == 0) {
      if (value != nullptr) call->workers = workersFrom(value);
    } else if (std::strcmp(key, "-o") == 0) {
      if (value == nullptr) continue;
      if (std::strcmp(value, "n=roman") == 0) {
        call->job.mode = kModeNumbersToRoman;
      } else if (std::strcmp(value, "roman=n") == 0) {
        call->job.mode = kModeRomanToNumbers;
      }
    } else {
      if (!checkInput(key, &call->job)) return CallCheck::kRefusedRange;
      break;
    }
  }

  if (call->job.from == 0 && call->job.to == 0) return CallCheck::kBadCall;
  // One worker runs on any machine, so only more need the count, whose
  // query is a good part of a short run's start-up.
  if (call->workers > 1) {
    // A count of 0 (unknown) refuses these calls as 1 would.
    if (processors() < call->workers) return CallCheck::kNotEnoughThreads;
  }
  return CallCheck::kRun;
}
