# SPDX-License-Identifier: MIT
# rebuilt_package DEB FOLDER COMMANDS: the package unpacked into FOLDER/root, changed by COMMANDS
# run in that root (its control files in DEBIAN/), with its list of checksums made again, and
# packed as FOLDER/rebuilt.deb: a copy of the package with a fault made in it, for the tests that
# show that a check of the package fails on that fault. Source it from a bash script.
rebuilt_package() {
  local deb=$1 folder=$2 commands=$3
  rm -rf "$folder/root" "$folder/rebuilt.deb"
  dpkg-deb -R "$deb" "$folder/root"
  (cd "$folder/root" && eval "$commands")
  (cd "$folder/root" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)
  dpkg-deb --root-owner-group -b "$folder/root" "$folder/rebuilt.deb" >/dev/null
}
