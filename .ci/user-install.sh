#!/usr/bin/env bash
# After a source install into DESTDIR, an uninstall without it removes
# nothing. The archive's lines, for ~/.local and for root, unpack nothing
# after a wrong sum. After each install below, by the README's lines, a
# user's bash, zsh and fish login shells run roman, find its manual page
# and complete `roman -o `:
# - the x86_64 archive in a ~/.local whose folders (0700, an old date) hold
#   other tools' files, all left as they were by its removal;
# - root's in /usr/local (an overlay only this script sees) under umask 077:
#   the source, after a staged install, whose uninstall leaves /usr/local as
#   it was and the user's from the same build; then the archive.
# Usage: .ci/user-install.sh RELEASE_DIR BUILD_DIR
set -euo pipefail
source tools/common.sh
release=$(realpath "$1") build=$(realpath "$2")
make_work "chown -R $(stat -c %u:%g "$build") ${build@Q}"
chmod 755 "$work"

# A fresh user's home, with the given lines in ~/.zshrc and config.fish.
new_home() {
  home=$work/$1
  mkdir -p "$home/.config/fish"
  cp -rT /etc/skel "$home"
  printf '%s\n' "$2" >"$home/.zshrc"
  printf '%s\n' "$3" >"$home/.config/fish/config.fish"
  chown -R 65534:65534 "$home"
}
as_user() {
  setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$home" \
    TERM=dumb LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin "$@"
}

# Each login shell runs roman, finds its manual page under $1 and completes
# `roman -o ` (fish after making its own completions: fish 4 keeps them in
# ~/.cache).
shells_find_roman() {
  local expected shell flags script got
  expected=$(printf 'I II III \n%s\nn=roman roman=n' "$1/share/man/man1/roman.1.gz")
  for shell in bash zsh fish; do
    flags=-lic
    case $shell in
      bash) script='_completion_loader roman
        COMP_LINE="roman -o "; COMP_POINT=${#COMP_LINE}
        $(complete -p roman | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
        echo "${COMPREPLY[*]}"' ;;
      zsh) script='words=(roman -o ""); CURRENT=3
        compadd() { print -r -- "${@[(r)--,-1][2,-1]}" }
        $_comps[roman]' ;;
      fish) flags=-lc script='fish_update_completions >/dev/null
        test -e ~/.cache/fish/generated_completions/roman.fish -o \
          -e ~/.local/share/fish/generated_completions/roman.fish || exit
        complete -C "roman -o " | string join " "' ;;
    esac
    got=$(as_user "$shell" "$flags" "roman 1:3 | tr '\n' ' '; echo; man -w roman
      $script" 2>"$work/$shell.err" </dev/null) || true
    # Debian's /usr/local/man links to share/man.
    got=$(awk 'NR == 2 { ("realpath " $0) | getline $0 } 1' <<<"$got")
    [ "$got" = "$expected" ] ||
      fault "$shell login shell printed:"$'\n'"$got"$'\n'"$(cat "$work/$shell.err")"
    echo "$shell: roman runs, man finds its page, roman -o completes"
  done
}

DESTDIR=$work/destdir cmake --install "$build" --prefix /usr/local >/dev/null
refuses "Nothing removed" -- cmake --build "$build" --target uninstall

echo "-- The archive in ~/.local"
new_home archive "$(readme_block 'zsh needs' zsh)" "$(readme_block 'fish (3.1' fish)"
others=(README.md LICENSE NEWS.md NOTICE bin/other share/man/man1/other.1.gz
        share/doc/other/README)
for file in "${others[@]}"; do
  mkdir -p "$(dirname "$home/.local/$file")"
  echo "another tool's $file" >"$home/.local/$file"
done
chown -R 65534:65534 "$home/.local"
find "$home/.local" -type d -exec chmod 700 {} + -exec touch -d @978307200 {} +
mapfile -t folders < <(find "$home/.local" -type d)
start=$(date +%s)
sums=$(cd "$home/.local" && sha256sum "${others[@]}")
install=$(readme_block 'Check it and unpack' sh)
# A wrong sum: the lines fail, and the test after them finds no roman.
mkdir "$work/wrong" && cp "$release"/roman-*-x86_64-linux.tar.gz "$work/wrong/"
sed 's/^[^ ]\{8\}/deadbeef/' "$release/SHA256SUMS" >"$work/wrong/SHA256SUMS"
refuses FAILED -- as_user bash -c "cd $work/wrong && { $install; } || test -e ~/.local/bin/roman"
cp "$release"/{roman-*-x86_64-linux.tar.gz,SHA256SUMS} "$home/"
as_user bash -euo pipefail -c "cd && $install"
# Each keeps its mode, and its date unless it gains a file.
changed=$(stat -c '%a %Y %n' "${folders[@]}" |
  awk -v start="$start" '$1 != 700 || ($2 != 978307200 && $2 < start)')
[ -z "$changed" ] || fault "unpacking changed folders that were there:"$'\n'"$changed"
shells_find_roman "$home/.local"
as_user bash -euo pipefail -c "cd / && $(readme_block 'To remove it again' sh)"
(cd "$home/.local" && sha256sum --quiet -c - <<<"$sums") ||
  fault "the install and removal changed other tools' files"
# What fish made of the manual pages is fish's.
left=$(find "$home/.local" -path '*/fish/generated_completions' -prune -o -type f -printf '%P\n' | sort)
[ "$left" = "$(printf '%s\n' "${others[@]}" | sort)" ] ||
  fault "after the removal ~/.local holds:"$'\n'"$left"
echo "removed; other tools' files and folders unchanged"

echo "-- Root's, umask 077"
new_home source "$(readme_block 'zsh needs' zsh | grep compinit)" \
  "$(readme_block "Debian's fish" fish)"
lines=$(readme_block 'Then install it' sh; readme_block 'To uninstall it' sh)
lines=${lines//sudo /}
lines=${lines// build / $build }
root_line=$(readme_block 'for every user' sh)
mkdir "$work/layers"
chown -R 65534:65534 "$build"  # the user's own build folder, as in the README
export -f shells_find_roman as_user fault refuses
export home work
unshare -m bash -euo pipefail -c '
  mount -t tmpfs none "$1"
  mkdir "$1/upper" "$1/work"
  mount -t overlay overlay \
    -o "lowerdir=/usr/local,upperdir=$1/upper,workdir=$1/work" /usr/local
  before=$(find /usr/local | sort)
  DESTDIR=$1/stage cmake --install "$3" --prefix /usr/local >/dev/null
  (umask 077 && eval "$(head -n 1 <<<"$2")") >/dev/null
  shells_find_roman /usr/local
  as_user cmake --install "$3" --prefix "$home/.local" >/dev/null
  eval "$(sed -n 2p <<<"$2")" >/dev/null
  left=$(diff <(echo "$before") <(find /usr/local | sort)) || fault "the root uninstall changed /usr/local: $left"
  [ -x "$home/.local/bin/roman" ] || fault "the root uninstall took the user'\''s"
  echo "root'\''s uninstall left the user'\''s install"
  as_user cmake --build "$3" --target uninstall >/dev/null
  refuses FAILED -- bash -c "cd $work/wrong && { ${5//sudo /}; } || test -e /usr/local/bin/roman"
  cd "$4" && (umask 077 && eval "${5//sudo /}")
  shells_find_roman /usr/local
' user-install.sh "$work/layers" "$lines" "$build" "$release" "$root_line"
