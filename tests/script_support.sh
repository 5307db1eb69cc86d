# Sourced by the test scripts: a scratch folder, $work, removed at the end (KEEP=1 keeps it for a
# look), and `fail MESSAGE`, which ends the test.
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
