// roman's .deb depends on the oldest C library that has what roman calls.
// From glibc 2.38 the headers name strtol and strtoul __isoc23_strtol and
// __isoc23_strtoul, so roman's reading of -j and the C++ runtime linked into
// it (reading GLIBCXX_TUNABLES) call names that older C libraries lack.
// Here those names lead to the classic functions, which every glibc has;
// the two differ only on C23's 0b prefix.

#include <features.h>

#if defined(ROMAN_CLASSIC_STRTO) && __GLIBC_PREREQ(2, 38)
extern "C" {
long classicStrtol(const char* text, char** end, int base) noexcept
    __asm__("strtol");
unsigned long classicStrtoul(const char* text, char** end, int base) noexcept
    __asm__("strtoul");

// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
long __isoc23_strtol(const char* text, char** end, int base) noexcept {
  return classicStrtol(text, end, base);
}
unsigned long __isoc23_strtoul(const char* text, char** end,
                               int base) noexcept {
  return classicStrtoul(text, end, base);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
}
#endif
