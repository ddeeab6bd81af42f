#!/usr/bin/env bash
# The Debian packages as an administrator gets them: made by CPack from a build tree,
# unpacked into a scratch root with dpkg-deb -x (never installed into this system), and tried
# there.
#
#   package_test.sh build CPACK_CONFIG WORK        make both packages and unpack each
#   package_test.sh files WORK VERSION MANUAL      control fields and every file of each
#                                                  package; MANUAL is the manual the build made (rovizov.pdf)
#   package_test.sh starts WORK VERSION            --version and --help of the unpacked programs
#   package_test.sh pictures WORK NETNS_RUN        the unpacked program finds its pictures, and
#                                                  names the folder when they are missing
# WORK/program and WORK/tools are the two unpacked packages.
set -u

failures=0
check() {
  local what="$1"
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
finish() { [ "$failures" -eq 0 ]; exit $?; }
die() { echo "package: $*" >&2; exit 1; }

contains() { grep -qF -- "$2" <<<"$1"; }
lacks() { ! grep -qF -- "$2" <<<"$1"; }
# Every file and link under ROOT matches one of PATTERNS (extended regular expressions, one a
# line, each matched against the whole path from ROOT); those that match none are printed.
no_strays() {
  local strays
  strays="$(cd "$1" && find . ! -type d | sed 's|^\./||' | grep -vxE -f <(printf '%s\n' "$2"))"
  [ -z "$strays" ] || { echo "unexpected:" >&2; head -n 20 <<<"$strays" >&2; return 1; }
}
# Every entry of the package DEB belongs to root:root and is writable by its owner alone.
owned_by_root() {
  local wrong
  wrong="$(dpkg-deb -c "$1" | awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"')"
  [ -z "$wrong" ] || { echo "$wrong" >&2; return 1; }
}

mode="${1:-}"
shift || true

case "$mode" in
build)
  config="$1" work="$2"
  for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || die "$tool is not installed (./dev setup installs it)"
  done
  rm -rf "$work"
  mkdir -p "$work"
  cpack --config "$config" -B "$work/debs" >"$work/cpack.log" 2>&1 ||
    { tail -n 40 "$work/cpack.log" >&2; die "cpack failed"; }
  program=("$work"/debs/rovizov_*.deb)
  tools=("$work"/debs/rovizov-tools_*.deb)
  [ -f "${program[0]}" ] || die "no rovizov package among: $(ls "$work/debs")"
  [ -f "${tools[0]}" ] || die "no rovizov-tools package among: $(ls "$work/debs")"
  ln -s "${program[0]}" "$work/program.deb"
  ln -s "${tools[0]}" "$work/tools.deb"
  dpkg-deb -x "$work/program.deb" "$work/program" || die "dpkg-deb -x rovizov"
  dpkg-deb -x "$work/tools.deb" "$work/tools" || die "dpkg-deb -x rovizov-tools"
  echo "package: unpacked $(basename "${program[0]}") and $(basename "${tools[0]}") in $work"
  ;;

files)
  work="$1" version="$2" manual="$3"
  p="$work/program" t="$work/tools"
  field() { dpkg-deb -f "$work/$1.deb" "$2"; }

  check "rovizov is named and versioned from the project" \
    [ "$(field program Package) $(field program Version)" = "rovizov $version" ]
  check "rovizov-tools is named and versioned from the project" \
    [ "$(field tools Package) $(field tools Version)" = "rovizov-tools $version" ]
  depends="$(field program Depends)"
  check "the program's libraries come from dpkg-shlibdeps, with versions" \
    grep -qE 'libqt6widgets6 \(>= [0-9]' <<<"$depends"
  check "the program depends on the Carlito font" contains "$depends" fonts-crosextra-carlito
  owner() { dpkg-query --search "$1" 2>/dev/null | sed -n '1s/:.*//p'; }
  xcb_owner="$(owner '*/qt6/plugins/platforms/libqxcb.so')"
  check "a package holds Qt's X11 platform plugin" [ -n "$xcb_owner" ]
  check "the program depends on $xcb_owner, which holds Qt's X11 platform plugin" \
    grep -qE "(^|, )$xcb_owner( |,|$)" <<<"$depends"
  media_owner="$(owner '*/qt6/plugins/multimedia/lib*mediaplugin.so')"
  if [ -n "$media_owner" ]; then
    check "the program depends on $media_owner, which holds Qt's multimedia plugin" \
      grep -qE "(^|, )$media_owner( |,|$)" <<<"$depends"
  fi
  tools_depends="$(field tools Depends)"
  check "the tools' libraries come from dpkg-shlibdeps" grep -qE 'libstdc\+\+6 \(>= [0-9]' <<<"$tools_depends"
  check "the tools need no Qt" lacks "$tools_depends" libqt6

  check "the program is installed and executable" [ -x "$p/usr/bin/rovizov" ]
  desktop="$p/usr/share/applications/rovizov.desktop"
  check "the desktop entry is installed" [ -f "$desktop" ]
  check "the desktop entry offers rovizov for tel: links" grep -qx 'MimeType=x-scheme-handler/tel;' "$desktop"
  check "the desktop entry hands the link to the program" grep -qx 'Exec=rovizov %u' "$desktop"
  icon="$(sed -n 's/^Icon=//p' "$desktop")"
  for size in 16 32 48 256; do
    check "the desktop entry's icon at ${size}x${size}" \
      [ -s "$p/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ]
  done
  check "the face's pictures are installed" \
    [ "$(find "$p/usr/share/rovizov/images" -name '*.bmp' | wc -l)" -gt 200 ]
  for picture in login.bmp tray_0.bmp; do
    check "the picture $picture is installed" [ -s "$p/usr/share/rovizov/images/$picture" ]
  done
  check "the build's stamp is not installed" [ ! -e "$p/usr/share/rovizov/images/.drawn" ]
  check "the default ring is a WAV file" [ "$(head -c 4 "$p/usr/share/rovizov/sounds/ring.wav")" = RIFF ]
  metainfo="$p/usr/share/metainfo/pl.vklsystem.rovizov.metainfo.xml"
  check "the metainfo carries the version" grep -q "<release version=\"$version\"" "$metainfo"
  check "the metainfo launches the desktop entry" grep -q '<launchable type="desktop-id">rovizov.desktop<' "$metainfo"
  if command -v appstreamcli >/dev/null; then
    # The tree, not the file alone: it also checks the desktop entry the metainfo launches.
    check "the metainfo and the desktop entry validate" appstreamcli validate-tree --no-net --strict "$p"
  else
    echo "skipped: appstreamcli is not installed, the metainfo is not validated"
  fi
  for page in man1/rovizov.1.gz pl/man1/rovizov.1.gz; do
    check "the manual page $page is installed" gzip -t "$p/usr/share/man/$page"
  done
  for program in pbxsim bookserver rovizov-netns-run; do
    check "the tools package holds $program" [ -x "$t/usr/bin/$program" ]
    check "the tools package holds the manual page of $program" gzip -t "$t/usr/share/man/man1/$program.1.gz"
    check "the program's package does not hold $program" [ ! -e "$p/usr/bin/$program" ]
  done
  check "the tools package does not hold the program" [ ! -e "$t/usr/bin/rovizov" ]
  # Every file each package holds is one of these, so nothing stray (a test program, a build
  # stamp, a header) reaches an administrator's system.
  program_files='usr/bin/rovizov
usr/share/applications/rovizov\.desktop
usr/share/metainfo/pl\.vklsystem\.rovizov\.metainfo\.xml
usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/rovizov\.png
usr/share/rovizov/images/[a-z0-9_]+(@2x)?\.bmp
usr/share/rovizov/sounds/ring\.wav
usr/share/man/(pl/)?man1/rovizov\.1\.gz
usr/share/rovizov/rovizov\.pdf'
  tools_files='usr/bin/(pbxsim|bookserver|rovizov-netns-run)
usr/share/man/man1/(pbxsim|bookserver|rovizov-netns-run)\.1\.gz'
  check "the program's package holds nothing unexpected" no_strays "$p" "$program_files"
  check "the tools package holds nothing unexpected" no_strays "$t" "$tools_files"
  for package in program tools; do
    check "every file of $package belongs to root and nobody may write to it but root" \
      owned_by_root "$work/$package.deb"
  done
  # The user manual, when the build makes one, in the data folder where the program looks.
  if [ -f "$manual" ]; then
    check "the user manual is in the data folder" cmp -s "$manual" "$p/usr/share/rovizov/rovizov.pdf"
  else
    check "no manual is installed when the build makes none" [ ! -e "$p/usr/share/rovizov/rovizov.pdf" ]
  fi
  # Both installed together, no file may belong to both.
  shared="$(comm -12 <(cd "$p" && find . -type f | sort) <(cd "$t" && find . -type f | sort))"
  check "no file is in both packages" [ -z "$shared" ]
  if command -v man >/dev/null; then
    for page in "$p"/usr/share/man/man1/*.gz "$p"/usr/share/man/pl/man1/*.gz "$t"/usr/share/man/man1/*.gz; do
      warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
      check "$(basename "$page") renders without warnings" [ -z "$warnings" ]
    done
  fi
  for program in pbxsim bookserver; do
    out="$("$t/usr/bin/$program" --help)"
    check "$program --help exits 0" [ $? -eq 0 ]
    check "$program --help shows its options" contains "$out" "--allow-network"
  done
  finish
  ;;

starts)
  work="$1" version="$2"
  rovizov="$work/program/usr/bin/rovizov"
  # A home of its own, and no display: the information options need neither.
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  run() {
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" \
      XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" "$rovizov" "$@"
  }
  out="$(run --version 2>&1)"
  check "--version exits 0" [ $? -eq 0 ]
  check "--version prints the version" [ "$out" = "rovizov $version" ]
  out="$(run --help 2>&1)"
  check "--help exits 0" [ $? -eq 0 ]
  for option in /h /debug /filedebug tel:NUMER NUMER --version; do
    check "--help explains $option" grep -qE -- "^  $option " <<<"$out"
  done
  check "--help names the user's folder" contains "$out" "$home/data/VKL System/Rovizov"
  check "neither option took the single-instance lock" [ -z "$(ls -A "$home/run")" ]
  check "neither option made the user's folders" [ ! -e "$home/data" -a ! -e "$home/config" ]
  finish
  ;;

pictures)
  work="$1" netns="$2"
  # The real program with its real endpoints: only inside the private network namespace.
  exec "$netns" bash "$0" pictures-inner "$work"
  ;;

pictures-inner)
  work="$1"
  scratch="$(mktemp -d)"
  pid=""
  cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$scratch"
  }
  trap cleanup EXIT
  # Starts ROVIZOV offscreen with a fresh home; its output goes to LOG.
  start() {
    local rovizov="$1" log="$2" home="$scratch/home-$RANDOM"
    mkdir -p "$home/run" && chmod 700 "$home/run"
    : >"$log"  # there before the first look, whenever the program opens it
    HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
      XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=offscreen ROVIZOV_TRACE=1 "$rovizov" >"$log" 2>&1 &
    pid=$!
  }
  # Waits, at most 30 s, until LOG has a line with TEXT or the program has ended.
  wait_for() {
    local log="$1" text="$2" i
    for ((i = 0; i < 300; i++)); do
      grep -qF -- "$text" "$log" && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -qF -- "$text" "$log"
  }
  stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
  }

  start "$work/program/usr/bin/rovizov" "$scratch/installed.log"
  check "the unpacked program finds its pictures and shows the login window" \
    wait_for "$scratch/installed.log" "login-window shown"
  check "it looked for them nowhere but where they are" bash -c '! grep -q "Nie znaleziono" "$1"' _ "$scratch/installed.log"
  stop

  # The program alone, as if its data had not been installed beside it.
  mkdir -p "$scratch/bare/usr/bin"
  cp "$work/program/usr/bin/rovizov" "$scratch/bare/usr/bin/"
  start "$scratch/bare/usr/bin/rovizov" "$scratch/bare.log"
  check "without its pictures the program names the folder it looked in" \
    wait_for "$scratch/bare.log" "$scratch/bare/usr/share/rovizov/images"
  check "the message asks for a new installation" grep -q "Zainstaluj ponownie" "$scratch/bare.log"
  check "it is one message, not one per picture" [ "$(grep -c "Nie znaleziono folderu" "$scratch/bare.log")" -eq 1 ]
  stop
  [ "$failures" -eq 0 ] || { echo "--- installed" >&2; cat "$scratch/installed.log" >&2;
                             echo "--- bare" >&2; cat "$scratch/bare.log" >&2; }
  finish
  ;;

*)
  sed -n '2,/^$/p' "$0" >&2
  exit 2
  ;;
esac
