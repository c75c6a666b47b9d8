# Sourced by setup.sh and build_i486_runtime.sh: the release's code name and apt entries for the
# Debian source this machine is already set up with (its deb822 sources or sources.list), so
# that no address is written in the project.

release_codename() {
  . /etc/os-release
  echo "$VERSION_CODENAME"
}

# "URI<TAB>keyring" of the configured source of the release; the keyring may be empty.
configured_source() {
  local codename found
  codename=$(release_codename)
  found=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v release="$codename" '
    /^URIs:/ { uris = $2 }
    /^Signed-By:/ { keyring = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == release) found = 1 }
    /^$/ { if (found && uris != "" && !result) result = uris "\t" keyring
           found = 0; uris = ""; keyring = "" }
    END { if (found && uris != "" && !result) result = uris "\t" keyring; print result }')
  if [ -z "$found" ]; then
    found=$(grep -hE "^deb[[:space:]]+[^[]\S*[[:space:]]+$codename[[:space:]]" \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk 'NR == 1 { print $2 "\t" }')
  fi
  if [ -z "$found" ]; then
    echo "setup: no Debian source for $codename is configured on this machine" >&2
    return 1
  fi
  printf '%s\n' "$found"
}

# A "deb" line for the release's backports.
backports_source() {
  local source
  source=$(configured_source) || return 1
  echo "deb ${source%%$'\t'*} $(release_codename)-backports main"
}

# A deb822 entry for the release's source packages, signed as the configured binaries are
# (apt refuses two entries of one source with different keyrings).
source_entry() {
  local source keyring
  source=$(configured_source) || return 1
  keyring=${source#*$'\t'}
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "${source%%$'\t'*}" \
    "$(release_codename)"
  if [ -n "$keyring" ]; then printf 'Signed-By: %s\n' "$keyring"; fi
}
