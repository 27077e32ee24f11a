#!/usr/bin/env bash
# Checks that every C++ file of the repository is in the house style (.clang-format); lists the ones
# that are not and exits non-zero. Fix them with: git ls-files '*.h' '*.cpp' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.hpp' '*.cpp' | xargs -0 -r clang-format --dry-run -Werror
