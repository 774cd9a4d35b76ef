#!/usr/bin/env bash
# scripts/check-layers on a small tree of its own: passes on includes the
# table allows, fails naming the file, the line and the rule on one it does
# not, and refuses a table whose layers go round.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/src/core/base" "$tree/src/core/model" "$tree/src/gui/widgets"
table() { # the rows of the layer table
    {
        echo "| folder | may include | what is there |"
        echo "|---|---|---|"
        printf '%s\n' "$@"
        echo
        echo "| folder | what is there |"
        echo "|---|---|"
        echo "| \`tests/\` | not a layer |"
    } >"$tree/docs/layout.md"
}
table "| \`src/core/base/\` | — | ground |" \
    "| \`src/core/model/\` | \`core/base\` | order |" \
    "| \`src/gui/widgets/\` | \`core/*\` | widgets |"
printf '#pragma once\n' >"$tree/src/core/base/Text.h"
printf '#include "Text.h"\n' >"$tree/src/core/base/Text.cpp"
printf '#include "core/base/Text.h"\n#include <QString>\n' >"$tree/src/core/model/Order.h"
printf '#include "core/model/Order.h"\n#include "core/base/Text.h"\n' >"$tree/src/gui/widgets/Field.h"
"$check" "$tree" >/dev/null

fails() { # expected words...
    local out
    if out="$("$check" "$tree" 2>&1)"; then
        echo "passed, but should have failed: $*" >&2
        exit 1
    fi
    for words in "$@"; do
        grep -qF -- "$words" <<<"$out" || { echo "no \"$words\" in:"$'\n'"$out" >&2; exit 1; }
    done
}
printf '#include "Text.h"\n#include "gui/widgets/Field.h"\n' >"$tree/src/core/model/Order.cpp"
fails 'src/core/model/Order.cpp:2: "gui/widgets/Field.h": core/model may not include gui/widgets' \
    'docs/layout.md:4: core/model may include core/base'
printf '#include "Order.h"\n' >"$tree/src/core/model/Order.cpp"
"$check" "$tree" >/dev/null

table "| \`src/core/base/\` | \`core/model\` | ground |" \
    "| \`src/core/model/\` | \`core/base\` | order |" \
    "| \`src/gui/widgets/\` | \`core/*\` | widgets |"
fails "the layers go round: core/base -> core/model -> core/base"

table "| \`src/core/base/\` | — | ground |" "| \`src/gui/widgets/\` | \`core/*\` | widgets |"
fails "src/core/model has no row in docs/layout.md"
echo "check-layers passes, fails and names the rule as it should"
