// uthash, with its memory from `new`.
#pragma once

#include <new>

#define uthash_malloc(size) operator new(size)
#define uthash_free(block, size) operator delete(block)
#define uthash_fatal(message) __builtin_trap()

#include <uthash.h>
