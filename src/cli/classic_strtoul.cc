// roman's .deb depends on the oldest C library that has what roman calls.
// From glibc 2.38 the headers name strtoul __isoc23_strtoul, so the C++
// runtime linked into roman, built with them, calls that name (to read
// GLIBCXX_TUNABLES), which older C libraries lack. Here the name leads to
// the classic strtoul, which every glibc has; the two differ only on C23's
// 0b prefix.

#include <features.h>

#if defined(ROMAN_CLASSIC_STRTOUL) && __GLIBC_PREREQ(2, 38)
extern "C" {
unsigned long classicStrtoul(const char* text, char** end, int base) noexcept
    __asm__("strtoul");

// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
unsigned long __isoc23_strtoul(const char* text, char** end,
                               int base) noexcept {
  return classicStrtoul(text, end, base);
}
}
#endif
