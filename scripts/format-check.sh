#!/usr/bin/env bash
# Checks C++ files against the house style (.clang-format) with clang-format --dry-run -Werror and lists
# every line that is off; exits non-zero when one is.
#   scripts/format-check.sh          the C++ files the last commit changed (against its first parent)
#   scripts/format-check.sh REF      the C++ files changed since REF
#   scripts/format-check.sh --all    every C++ file of the tree
# Fix files with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
base="${1:-HEAD~1}"
files=()
if [ "$base" = "--all" ]; then
  mapfile -d '' files < <(git ls-files -z '*.h' '*.hpp' '*.cpp')
elif git rev-parse --verify --quiet "$base^{commit}" > /dev/null; then
  mapfile -d '' files < <(git diff -z --name-only --diff-filter=ACMR "$base" -- '*.h' '*.hpp' '*.cpp')
else
  echo "format-check: no commit $base to compare with (a shallow clone?); checking nothing"
  exit 0
fi
if [ ${#files[@]} -eq 0 ]; then
  exit 0
fi
clang-format --dry-run -Werror "${files[@]}"
