#!/usr/bin/env bash
# Every option that `vorlan-sim --help` lists has its entry in the manual page, and every option the
# manual page gives an entry is one the tool knows.
# Usage: manual-options.sh VORLAN_SIM MANUAL_PAGE
set -uo pipefail
sim=$1
page=$2
help_options=$("$sim" --help | grep -oE '^  --[a-z-]+' | sed 's/^  //' | sort -u)
# Entries are the option lines of the manual page (.B, .BI), written with escaped hyphens.
page_options=$(grep -E '^\.(B|BI) \\-\\-' "$page" | grep -oE '^\.(B|BI) (\\-|[a-z])+' | sed -E 's/^\.(B|BI) //; s/\\-/-/g' | sort -u)
missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
unknown=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || echo "FAIL: the manual page has no entry for: $missing"
[ -z "$unknown" ] || echo "FAIL: the manual page describes options the tool does not have: $unknown"
[ -z "$missing$unknown" ] && echo "manual: $(echo "$help_options" | wc -l) options, each with its entry"
[ -z "$missing$unknown" ]
