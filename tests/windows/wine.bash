# Wine for the Windows tests (sourced, not run): one prefix per test run, made
# inside the build folder, and a wineserver that stays up while the tests use it.
#
#   source wine.bash
#   wine_environment FOLDER   # exports the Wine settings; the prefix is FOLDER/prefix
#   wine_make_prefix          # a fresh prefix (about 15 s), set up for the tests
#   wine_keep_template        # a copy of the prefix beside it, FOLDER/template
#   wine_copy_prefix FOLDER2  # this prefix becomes a copy of FOLDER2/template
#   wine_start                # wineserver and services up, so each program starts fast
#   wine_stop                 # ends the wineserver of the prefix and waits for it
#   wine_discard              # wine_stop, and the prefix removed (a test's own copy)
#
# A wineserver serves one X display: the programs of one prefix share its desktop,
# with the screen size of the display it was started on. A test on an X server of
# its own therefore runs in a prefix of its own, a copy of the run's template
# (cheap where the file system shares copied blocks, as cp does by default).
#
# Nothing is written under $HOME: the prefix and every cache are under FOLDER,
# and Wine's menu builder (which would add desktop entries) is switched off.
# Returns 77 from wine_environment when Wine is not installed (skip).

wine_missing() {
  local tool
  for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool"; return 0; }
  done
  return 1
}

wine_environment() {
  local folder missing
  if missing=$(wine_missing); then
    echo "SKIPPED: $missing is not installed (Debian package wine64)"
    return 77
  fi
  mkdir -p "$1"
  folder=$(cd "$1" && pwd)
  export WINEPREFIX=$folder/prefix
  export WINEDEBUG=-all
  # No Mono or Gecko prompts, no desktop entries or icons in the user's menus.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  # Fontconfig's cache and the like would go under $HOME otherwise.
  export XDG_CACHE_HOME=$folder/cache
  wine_log=$folder/wine.log
}

wine_make_prefix() {
  wine_stop
  rm -rf "$WINEPREFIX"
  wineboot -i >>"$wine_log" 2>&1
  # Wine has no Verdana; fonts-arkpandora's metric twin of it is called Veranda.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /t REG_SZ /d Veranda /f >>"$wine_log" 2>&1
  # A crashing program ends (exit code 5) instead of waiting on a debugger dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$wine_log" 2>&1
  wineserver -w
  [[ -f $WINEPREFIX/system.reg ]] || { echo "FAILED: no Wine prefix made in $WINEPREFIX (see $wine_log)"; return 1; }
}

# Taken while no wineserver holds the prefix, so the registry files are whole.
wine_keep_template() {
  local template=${WINEPREFIX%/prefix}/template
  rm -rf "$template"
  cp -a "$WINEPREFIX" "$template"
}

wine_copy_prefix() {
  local template=$1/template
  [[ -f $template/system.reg ]] || { echo "FAILED: no Wine prefix template in $template"; return 1; }
  wine_stop
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
}

# The services started by wineboot keep running with the persistent server, so
# the next program starts in a fraction of a second instead of about three.
wine_start() {
  wineserver -p >>"$wine_log" 2>&1
  wineboot >>"$wine_log" 2>&1
}

wine_stop() {
  [[ -d $WINEPREFIX ]] || return 0
  wineserver -k >>"$wine_log" 2>&1 || true
  wineserver -w >>"$wine_log" 2>&1 || true
}

wine_discard() {
  wine_stop
  rm -rf "$WINEPREFIX"
}
