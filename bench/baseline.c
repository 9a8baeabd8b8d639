/* The floor for roman's output: its lines, made beforehand into LINES,
 * each written with one write(2) and nothing else. */

#include <string.h>
#include <unistd.h>

static const char kLines[] =
#include LINES
    ;

int main(void) {
  const char* line = kLines;
  const char* end = kLines + sizeof kLines - 1;
  while (line < end) {
    const char* next = (const char*)memchr(line, '\n', (size_t)(end - line)) + 1;
    if (write(STDOUT_FILENO, line, (size_t)(next - line)) < 0) return 1;
    line = next;
  }
  return 0;
}
