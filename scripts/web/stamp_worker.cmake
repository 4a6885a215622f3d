# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Writes the site's page (web/index.html) and its service worker
# (web/service-worker.js) once every other file of the site is built:
#   cmake -DSITE=DIR -DFILES=a,b,... -DPAGE=web/index.html -DTEMPLATE=web/service-worker.js -P stamp_worker.cmake
# In the page, each "FILE?v=@VERSION@" becomes FILE named by the hash of its
# contents, and "@SIZE:FILE@" its size in bytes: a server may keep a file so
# named for as long as it likes (scripts/web/serve.sh does), and a page never
# gets a file of another build. The worker gets the files it keeps, by the
# names the page asks for, and a hash of all of them, page included.
# cmake/KelpenWebSite.cmake runs it after every change of a site file, so that
# each build that changes the site has a cache name of its own.
foreach(var SITE FILES PAGE TEMPLATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stamp_worker.cmake: -D${var}= is missing")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
file(READ "${PAGE}" page)
set(sums "")
set(names "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "stamp_worker.cmake: the site lacks ${file}")
  endif()
  file(SHA256 "${SITE}/${file}" sum)
  file(SIZE "${SITE}/${file}" size)
  string(APPEND sums "${sum}  ${file}\n")
  string(SUBSTRING "${sum}" 0 16 version)
  string(FIND "${page}" "${file}?v=@VERSION@" at)
  if(at GREATER_EQUAL 0)
    string(REPLACE "${file}?v=@VERSION@" "${file}?v=${version}" page "${page}")
    list(APPEND names "./${file}?v=${version}")
  else()
    list(APPEND names "./${file}")
  endif()
  string(REPLACE "@SIZE:${file}@" "${size}" page "${page}")
endforeach()
if(page MATCHES "@VERSION@|@SIZE:[^@]*@")
  message(FATAL_ERROR "stamp_worker.cmake: ${PAGE} names a file that is not in the site: ${CMAKE_MATCH_0}")
endif()
file(WRITE "${SITE}/index.html" "${page}")
file(SHA256 "${SITE}/index.html" sum)
string(APPEND sums "${sum}  index.html\n")

# The page is kept by its folder's address too: the start from a home screen
# (the manifest's start_url) asks for that.
list(PREPEND names "./" "./index.html")
string(REPLACE ";" "," KELPEN_SITE_FILES "${names}")
string(SHA256 hash "${sums}")
string(SUBSTRING "${hash}" 0 16 KELPEN_SITE_HASH)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
