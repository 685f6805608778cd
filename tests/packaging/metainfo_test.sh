#!/bin/sh
# The AppStream metadata passes appstreamcli's strictest check: no issue of
# any severity, pedantic hints included.
set -eu
metainfo=$1
report=$(appstreamcli validate --pedantic --strict --no-net "$metainfo" 2>&1) || {
  echo "$report" >&2
  exit 1
}
issues=$(echo "$report" | grep -E '^[EWIP]: ' || true)
if [ -n "$issues" ]; then
  echo "appstreamcli has remarks on $metainfo:" >&2
  echo "$issues" >&2
  exit 1
fi
