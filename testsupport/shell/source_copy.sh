# SPDX-License-Identifier: MIT
# copy_sources SOURCE COPY: brings COPY up to date with the files of the source tree SOURCE that git
# tracks or would add (every file but those under build/ where SOURCE is no git checkout), so that
# a second build of the same sources can be made in another place.
copy_sources() {
  mkdir -p "$2"
  (
    cd "$1"
    { git ls-files -z --cached --others --exclude-standard 2>/dev/null ||
      find . -path ./build -prune -o -type f -print0; } |
      while IFS= read -r -d '' file; do [ ! -f "$file" ] || printf '%s\0' "$file"; done |
      xargs -0 cp -a --parents -t "$2"
  )
}
