// The rest of the C library that FreeType, libpng and the driver call.

#include <utility>

#include "platform/uefi/types.h"

// Only the registers that a callee must keep are saved: 64 bytes of a jmp_buf's 200.
asm(R"(
  .pushsection .text.setjmp, "ax"
  .globl _setjmp, longjmp
_setjmp:
  mov %rbx, 0(%rdi)
  mov %rbp, 8(%rdi)
  mov %r12, 16(%rdi)
  mov %r13, 24(%rdi)
  mov %r14, 32(%rdi)
  mov %r15, 40(%rdi)
  lea 8(%rsp), %rax
  mov %rax, 48(%rdi)
  mov (%rsp), %rax
  mov %rax, 56(%rdi)
  xor %eax, %eax
  ret
longjmp:
  mov $1, %eax
  test %esi, %esi
  cmovne %esi, %eax
  mov 0(%rdi), %rbx
  mov 8(%rdi), %rbp
  mov 16(%rdi), %r12
  mov 24(%rdi), %r13
  mov 32(%rdi), %r14
  mov 40(%rdi), %r15
  mov 56(%rdi), %rdx
  mov 48(%rdi), %rsp
  jmp *%rdx
  .popsection
)");

extern "C" {

int strcmp(const char* a, const char* b) {
  for (; *a != 0 && *a == *b; ++a) ++b;
  return static_cast<UINT8>(*a) - static_cast<UINT8>(*b);
}

const char* strstr(const char* text, const char* wanted) {
  do {
    UINTN same = 0;
    while (wanted[same] != 0 && wanted[same] == text[same]) ++same;
    if (wanted[same] == 0) return text;
  } while (*text++ != 0);
  return nullptr;
}

// By insertion: the only caller sorts the few tables of a font.
void qsort(void* elements, UINTN count, UINTN size, int (*compare)(const void*, const void*)) {
  auto* first = static_cast<UINT8*>(elements);
  for (UINTN i = 1; i < count; ++i) {
    for (UINT8* element = first + i * size; element != first && compare(element - size, element) > 0; element -= size) {
      for (UINT8* byte = element; byte != element + size; ++byte) std::swap(*(byte - size), *byte);
    }
  }
}

// The compiler expands ceilf in line where it optimises for speed, and calls it where it optimises for size.
float ceilf(float value) {
  if (!(value > -8388608.0F && value < 8388608.0F)) return value;
  const auto whole = static_cast<float>(static_cast<INT32>(value));
  return whole < value ? whole + 1 : whole;
}

void sincosf(float angle, float* sine, float* cosine) {
  long double s = 0;
  long double c = 0;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(static_cast<long double>(angle)));
  *sine = static_cast<float>(s);
  *cosine = static_cast<float>(c);
}
}
