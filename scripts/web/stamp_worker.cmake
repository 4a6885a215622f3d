# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# Writes the site's service worker (web/service-worker.js) with the files it
# keeps and a hash of their contents, once they are built:
#   cmake -DSITE=DIR -DFILES=a,b,... -DTEMPLATE=web/service-worker.js -P stamp_worker.cmake
# cmake/KelpenWebSite.cmake runs it after every change of a site file, so that
# each build that changes the site has a cache name of its own.
foreach(var SITE FILES TEMPLATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stamp_worker.cmake: -D${var}= is missing")
  endif()
endforeach()

string(REPLACE "," ";" FILES "${FILES}")
set(sums "")
# The page is kept by its folder's address too: the start from a home screen
# (the manifest's start_url) asks for that.
set(KELPEN_SITE_FILES "./")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "stamp_worker.cmake: the site lacks ${file}")
  endif()
  file(SHA256 "${SITE}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
  string(APPEND KELPEN_SITE_FILES ",./${file}")
endforeach()
string(SHA256 hash "${sums}")
string(SUBSTRING "${hash}" 0 16 KELPEN_SITE_HASH)
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
