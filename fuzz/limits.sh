# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The limits every run of a fuzzer keeps; sourced by the scripts in fuzz/, which
# set $fuzz to this folder first.
# Any single allocation over 128 MB (the game's largest picture takes 3 MB, its
# music 17 MB), a process over 512 MB or an input that takes more than 5 s is a
# finding. Inputs may grow to 64 KB (a hostile picture or tune is small), a
# language file to 1 MB, a settings file to 65 KB. Each target has a dictionary
# of the words its formats are made of, so that mutations reach the interesting
# headers sooner.
fuzz_options() {
  case $1 in
    texts) max_len=1048576 ;;
    # Past the settings file's own limit, so that the refusal of a larger one runs too.
    settings) max_len=66560 ;;
    *) max_len=65536 ;;
  esac
  echo "-rss_limit_mb=512 -malloc_limit_mb=128 -timeout=5 -max_len=$max_len -dict=$fuzz/dictionaries/$1.dict"
}

export LSAN_OPTIONS="suppressions=$fuzz/../tests/lsan.supp:print_suppressions=0"
# ASan's default quarantine alone (256 MB of freed memory held back) would come
# close to the process limit.
export ASAN_OPTIONS="quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1"
