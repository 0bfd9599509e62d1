# Sourced by the package test.

# debian_sources [FILE...]: the Debian 12 sources the machine's apt has as one-line entries
# ("deb URI SUITE COMPONENTS"): its archive, and the updates and security suites where it names
# them, from /etc/apt/sources.list and the one-line (*.list) and deb822 (*.sources) files beside
# it, or from the files given. A machine behind a local mirror or proxy makes the root from there.
debian_sources() {
  local files=() f
  (($#)) || set -- /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
  for f in "$@"; do
    [[ -f $f ]] && files+=("$f")
  done
  ((${#files[@]})) || return 0
  awk '
    function keep(uri, suite, comps) {
      if (uri != "" && suite ~ /^bookworm(-updates|-security)?$/ && !seen[uri " " suite]++)
        print "deb " uri " " suite " " comps
    }
    function flush(   n, m, i, j, u, s) {
      if (enabled != "no" && (" " types " ") ~ / deb /) {
        n = split(uris, u, /[ \t]+/)
        m = split(suites, s, /[ \t]+/)
        for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) keep(u[i], s[j], comps)
      }
      types = uris = suites = comps = enabled = ""
    }
    FNR == 1 { if (file ~ /\.sources$/) flush(); file = FILENAME }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      if ($0 ~ /^#/ || $0 ~ /^[ \t]/) next
      field = tolower($1); sub(/:$/, "", field)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value)
      if (field == "types") types = value
      else if (field == "uris") uris = value
      else if (field == "suites") suites = value
      else if (field == "components") comps = value
      else if (field == "enabled") enabled = tolower(value)
      next
    }
    {
      sub(/#.*/, ""); gsub(/\[[^]]*\]/, " ")
      if ($1 != "deb") next
      comps = ""
      for (i = 4; i <= NF; i++) comps = comps (i > 4 ? " " : "") $i
      keep($2, $3, comps)
      comps = ""
    }
    END { if (file ~ /\.sources$/) flush() }
  ' "${files[@]}"
}
