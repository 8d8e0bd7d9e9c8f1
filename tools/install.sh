#!/bin/sh
# make install / make uninstall. PREFIX, DESTDIR and INSTALL_BUILD come from the
# environment and are only ever expanded inside double quotes, so that a path with blanks
# stays one path and no part of it runs as a command. A path that CMake or the compiled-in
# folder names could not carry whole (a quote, a backslash, a semicolon, a dollar sign, a
# backquote, a line break) is refused rather than installed somewhere else.
set -eu
action=$1
: "${PREFIX:=/usr/local}" "${DESTDIR:=}" "${INSTALL_BUILD:=build-install}"

refuse() {
  printf 'make %s: %s\n' "$action" "$1" >&2
  exit 2
}
[ -n "$PREFIX" ] || refuse "PREFIX is empty"
for name in PREFIX DESTDIR INSTALL_BUILD; do
  eval "value=\$$name"
  case "$value" in
    *[\"\\\;\$\`]* | *'
'*) refuse "$name ($value) holds a character that an install path cannot carry: \" \\ ; \$ \` or a line break" ;;
  esac
done
case "$PREFIX" in
  /*) ;;
  *) PREFIX="$(pwd)/$PREFIX" ;;
esac

cmake -S . -B "$INSTALL_BUILD" -G Ninja -DCMAKE_INSTALL_PREFIX="$PREFIX"
case "$action" in
  install)
    cmake --build "$INSTALL_BUILD" --target telo
    # The development build keeps its debugging information; the installed program does not.
    DESTDIR="$DESTDIR" cmake --install "$INSTALL_BUILD" --strip
    ;;
  uninstall)
    DESTDIR="$DESTDIR" cmake -P "$INSTALL_BUILD/telo_uninstall.cmake"
    ;;
  *) refuse "install or uninstall, not $action" ;;
esac
