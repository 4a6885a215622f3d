/* SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers */
/* SPDX-License-Identifier: MIT */
/* Preloaded into the game by an end-to-end test: the process stops itself
 * (SIGSTOP) just before its first request to map a window reaches the X server,
 * after every request before it has. The test can then show the window from
 * outside while nothing of the game draws, and see the colour the window has
 * of its own, every time, however loaded the machine.
 *
 * Xlib hands its requests to xcb in batches through xcb_writev, which it calls
 * through the dynamic linker even where SDL loaded Xlib itself, so this
 * definition is the one it reaches. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>

typedef struct xcb_connection_t xcb_connection_t;
typedef int (*Writev)(xcb_connection_t*, struct iovec*, int, uint64_t);

enum { kMapWindow = 8 };

static int stopped;

/* The length in bytes of the request at `at` (its own length field, in
 * four-byte units, or the big-requests length after a zero one), 0 when it
 * cannot be read. The client's requests are in its own byte order. */
static size_t RequestLength(const unsigned char* at, size_t left) {
  uint16_t units;
  uint32_t big;
  if (left < 4) return 0;
  memcpy(&units, at + 2, sizeof units);
  if (units != 0) return (size_t)units * 4;
  if (left < 8) return 0;
  memcpy(&big, at + 4, sizeof big);
  return (size_t)big * 4;
}

int xcb_writev(xcb_connection_t* c, struct iovec* vector, int count, uint64_t requests) {
  static Writev real;
  unsigned char* bytes;
  size_t total = 0, offset = 0, at = 0;
  uint64_t before = 0;
  int i, result;
  if (real == NULL) {
    void* found = dlsym(RTLD_NEXT, "xcb_writev");
    memcpy(&real, &found, sizeof real); /* ISO C has no cast from object to function pointers */
  }
  if (stopped) return real(c, vector, count, requests);
  for (i = 0; i < count; ++i) total += vector[i].iov_len;
  bytes = malloc(total ? total : 1);
  if (bytes == NULL) return real(c, vector, count, requests);
  for (i = 0; i < count; ++i) {
    memcpy(bytes + offset, vector[i].iov_base, vector[i].iov_len);
    offset += vector[i].iov_len;
  }
  /* Find the first map request of the batch, counting the requests before it. */
  while (at < total && before < requests && bytes[at] != kMapWindow) {
    const size_t length = RequestLength(bytes + at, total - at);
    if (length == 0 || length > total - at) break;
    at += length;
    ++before;
  }
  if (at < total && before < requests && bytes[at] == kMapWindow) {
    struct iovec first = {bytes, at}, rest = {bytes + at, total - at};
    stopped = 1;
    result = at > 0 ? real(c, &first, 1, before) : 1;
    if (result) {
      raise(SIGSTOP);
      result = real(c, &rest, 1, requests - before);
    }
    free(bytes);
    return result;
  }
  free(bytes);
  return real(c, vector, count, requests);
}
