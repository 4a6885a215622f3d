#!/bin/sh
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
# The checks of the written rules (check_make_targets.sh, check_fuzz_targets.sh,
# check_licence_headers.sh, check_markdown_links.sh) pass on a small tree that
# keeps the rules and fail on each kind of wrong one made from it by one edit.
# Usage: tests/check_docs_catches.sh [TESTS_DIR]
set -eu
checks=$(cd "${1:-$(dirname "$0")}" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

spdx='<!-- SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers -->
<!-- SPDX-License-Identifier: MIT -->'
fresh() {
  rm -rf "${tree:?}"/* && mkdir -p "$tree/fuzz" "$tree/docs"
  cat > "$tree/Makefile" <<'EOF'
# SPDX-License-Identifier: MIT
.PHONY: all run test \
	fuzz clean
FUZZ_TARGETS ?= bmp texts
all:
EOF
  cat > "$tree/CONTRIBUTING.md" <<EOF
$spdx
| command | what it does |
|---|---|
| \`make\`, \`make all\` | builds |
| \`make run\` | plays; \`make fuzz\` is below |
| \`make test\` | tests |
| \`make fuzz\` | fuzzes |
| \`make clean\` | cleans |
EOF
  cat > "$tree/fuzz/CMakeLists.txt" <<'EOF'
# SPDX-License-Identifier: MIT
set(bodies bmp FuzzBmp
  texts FuzzTexts)
EOF
  cat > "$tree/fuzz/run_fuzzers.sh" <<'EOF'
# SPDX-License-Identifier: MIT
targets=${*:-texts bmp}
EOF
  cat > "$tree/fuzz/README.md" <<EOF
$spdx
Two fuzz targets:

| target | input |
|---|---|
| \`bmp\` | a BMP file |
| \`texts\` | a language file |

| other | table |
|---|---|
| \`music\` | not a target |
EOF
  printf '%s\n%s\n' "$spdx" "The two fuzzers ([fuzz/README.md](fuzz/README.md), [site](https://example.org/a.md))." \
    > "$tree/README.md"
  printf '%s\n%s\n' "$spdx" "# Layout, [names](naming.md#case), [top](#layout), [tree](../fuzz)" > "$tree/docs/architecture.md"
  printf '%s\n%s\n' "$spdx" "# Names" > "$tree/docs/naming.md"
}

fresh
for check in check_make_targets.sh check_fuzz_targets.sh check_licence_headers.sh check_markdown_links.sh; do
  "$checks/$check" "$tree" > /dev/null ||
    { echo "$check refused a tree that keeps the rules:"; "$checks/$check" "$tree"; exit 1; }
done

# check: file: sed script that breaks the rule it checks
failures=0
for wrong in \
  'check_make_targets.sh:Makefile:s/^\.PHONY: all/.PHONY: all bench/' \
  'check_make_targets.sh:Makefile:s/^	fuzz clean/	fuzz clean deps/' \
  'check_make_targets.sh:CONTRIBUTING.md:/make clean/d' \
  'check_make_targets.sh:CONTRIBUTING.md:s/`make test`/`make tests`/' \
  'check_fuzz_targets.sh:fuzz/CMakeLists.txt:s/texts FuzzTexts/texts FuzzTexts music FuzzMusic/' \
  'check_fuzz_targets.sh:Makefile:s/ texts$//' \
  'check_fuzz_targets.sh:fuzz/run_fuzzers.sh:s/texts bmp/texts bmp jpeg/' \
  'check_fuzz_targets.sh:fuzz/README.md:/`bmp` | a BMP/d' \
  'check_fuzz_targets.sh:fuzz/README.md:s/^| `texts` .*/&\n| `replay` | a replay file |/' \
  'check_fuzz_targets.sh:fuzz/README.md:s/^Two fuzz/Five fuzz/' \
  'check_fuzz_targets.sh:README.md:s/two fuzzers/three fuzzers/' \
  'check_licence_headers.sh:README.md:/SPDX-License-Identifier/d' \
  'check_licence_headers.sh:docs/architecture.md:1s/^/\n\n\n\n/' \
  'check_markdown_links.sh:README.md:s/(fuzz\/README.md)/(fuzz\/readme.md)/' \
  'check_markdown_links.sh:docs/architecture.md:s/(naming.md#case)/(docs\/naming.md#case)/'; do
  fresh
  check=${wrong%%:*}
  rest=${wrong#*:}
  file=${rest%%:*}
  before=$(cat "$tree/$file")
  sed -i "${rest#*:}" "$tree/$file"
  [ "$(cat "$tree/$file")" != "$before" ] || { echo "the edit '${rest#*:}' does not change $file"; failures=1; }
  if "$checks/$check" "$tree" > /dev/null; then
    echo "$check did not catch: $file edited with '${rest#*:}'"
    failures=1
  fi
done
exit "$failures"
