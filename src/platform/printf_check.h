// Compile-time checking of printf-style formats for the program's own printf-like functions. The
// C library's printf family takes C99 formats (%zu and the like) on both systems; with MinGW that
// is its own implementation, which GCC checks as gnu_printf rather than as Microsoft's printf.
#pragma once

#if defined(__MINGW32__)
#define VELKORIN_PRINTF_CHECK(formatIndex, firstArgument) \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define VELKORIN_PRINTF_CHECK(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#endif
