# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# CMake's toolchain file for 64-bit Windows, cross-compiled on Debian with
# mingw-w64 (scripts/windows/packages.txt installs it):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#     -DKELPEN_DEPS_PREFIX=PREFIX
# PREFIX holds the static libraries of scripts/windows/build_libs.sh (by default
# ~/.cache/tirvan-kelpen-windows/prefix); the same file builds those libraries.

# The target: CMake then uses Windows' names (.exe, .a, .dll) and its platform
# code, and knows that it cross-compiles (no running of what it builds).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# Debian ships two compilers for each target, one for each threading model. The
# posix one has std::thread, std::mutex and std::condition_variable (through
# winpthread), which the game uses; the win32 one has none of them. The plain
# x86_64-w64-mingw32-g++ is whichever update-alternatives chose, so the posix
# names are given outright.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
# Resource scripts (FreeType's version resource, later the game's icon) go
# through binutils' windres for the same target.
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Where find_library, find_path and find_package look: the prefix of our own
# libraries first, when given, then mingw-w64's own sysroot (its headers and
# import libraries); never the machine's /usr, whose libraries are Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(KELPEN_DEPS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${KELPEN_DEPS_PREFIX}")
endif()
# try_compile's inner projects read this file again but see none of the outer
# project's variables unless named here: without it they would lose the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELPEN_DEPS_PREFIX)
# Programs run on this machine while building (awk, nasm, python), so they come
# from the machine; libraries, headers and CMake packages are for the target, so
# they come only from the roots above.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (as the projects' own CMake files call it) would otherwise answer
# with the machine's Linux libraries: it reads only the prefix's .pc files and
# the sysroot's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/x86_64-w64-mingw32/lib/pkgconfig)
if(KELPEN_DEPS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${KELPEN_DEPS_PREFIX}/lib/pkgconfig:$ENV{PKG_CONFIG_LIBDIR}")
endif()
set(ENV{PKG_CONFIG_PATH} "")

# The .exe must need no DLL of the toolchain: libgcc and libstdc++ go in
# statically, and -static makes the linker take every library's .a rather than
# its DLL's import library, which brings winpthread (that the posix model's
# libstdc++ calls) in statically too. Windows' own DLLs (kernel32, user32, ...)
# have only import libraries, so they stay DLLs as they must.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
# A DLL, should one be built, takes libgcc and libstdc++ in statically as well.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
