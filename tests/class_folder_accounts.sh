#!/bin/bash
# A class folder prepared by lesson-class --prepare, then used by real accounts: a teacher and two
# students, made here and removed at the end. Each student tries what a student in a room would:
# change the class's file through the settings window, read a classmate's answer through the class
# view and straight from the file system. The teacher reads every answer and saves the class file.
# usage: class_folder_accounts.sh LESSON_CLASS CLASS_FOLDER_PROBE SHIPPED_LCF
set -u
lesson_class=$1 probe=$2 shipped=$3

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: only root can make the teacher's and the students' accounts"
  exit 77
fi
for tool in useradd groupadd userdel groupdel setpriv getfacl; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup)"; exit 77; }
done

tag=$$
teachers=lpteachers$tag students=lpstudents$tag
teacher=lpteacher$tag anna=lpanna$tag boris=lpboris$tag
base=$(mktemp -d /tmp/class-accounts.XXXXXX)
cleanup() {
  for user in "$teacher" "$anna" "$boris"; do userdel "$user" 2>/dev/null; done
  for group in "$teachers" "$students"; do groupdel "$group" 2>/dev/null; done
  rm -rf "$base"
}
trap cleanup EXIT
groupadd "$teachers" && groupadd "$students" || exit 1
useradd -M -N -g "$teachers" "$teacher" && useradd -M -N -g "$students" "$anna" &&
  useradd -M -N -g "$students" "$boris" || exit 1

failures=0
check() { # check DESCRIPTION COMMAND...: the command must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
contains() { grep -qF -- "$2" <<<"$1"; }
lacks() { ! grep -qF -- "$2" <<<"$1"; }

chmod 755 "$base"
class=$base/7a
mkdir "$class"
# The administrator makes the class's folder for its teacher, who then owns it.
chown "$teacher" "$class"
cp "$shipped" "$class/LINPROG.LCF"
printf '[class]\nfolder=%s\n' "$class" >"$base/machine.conf"
chmod 644 "$base/machine.conf"
export LESSON_PLAYER_MACHINE_SETTINGS=$base/machine.conf QT_QPA_PLATFORM=offscreen

as() { # as ACCOUNT COMMAND...: run with the account's own ids and groups, in a home of its own
  local user=$1; shift
  mkdir -p "$base/home-$user" && chown "$user" "$base/home-$user"
  HOME=$base/home-$user XDG_CONFIG_HOME=$base/home-$user/.config XDG_RUNTIME_DIR= \
    setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups -- "$@"
}

check "the folder is prepared" "$lesson_class" --prepare "$class" --teachers "$teachers" --students "$students"
getfacl -p "$class" "$class/LINPROG.LCF"

# Each student makes a folder and an answer, as the launcher and the lesson do.
as "$anna" mkdir "$class/01 Анна Георгиева"
as "$anna" sh -c "echo 'cout << ANNA_SECRET;' >'$class/01 Анна Георгиева/LINPROG_01.TXT'"
as "$boris" mkdir "$class/02 Борис Илиев"
as "$boris" sh -c "echo 'cout << BORIS_OWN;' >'$class/02 Борис Илиев/LINPROG_01.TXT'"

# Straight through the file system.
denied=$(as "$boris" cat "$class/01 Анна Георгиева/LINPROG_01.TXT" 2>&1)
check "a student's cat of another's answer is refused by the system" contains "$denied" "Permission denied"
check "a student cannot list another's folder" test -z "$(as "$boris" ls "$class/01 Анна Георгиева" 2>/dev/null)"
check "a student cannot remove another's folder" test "$(as "$boris" rm -rf "$class/01 Анна Георгиева" >/dev/null 2>&1; ls -d "$class/01 Анна Георгиева")" = "$class/01 Анна Георгиева"
check "a student cannot write the class file" test "$(as "$boris" sh -c "echo x >>'$class/LINPROG.LCF'" >/dev/null 2>&1; cmp -s "$shipped" "$class/LINPROG.LCF" && echo same)" = same
check "a student cannot replace the class file" test "$(as "$boris" mv -f "$class/02 Борис Илиев/LINPROG_01.TXT" "$class/LINPROG.LCF" >/dev/null 2>&1; cmp -s "$shipped" "$class/LINPROG.LCF" && echo same)" = same

# Through the class view.
seen=$(as "$boris" "$probe" classview "$class" 2>/dev/null)
echo "$seen"
check "the class view shows the student no classmate's answer" lacks "$seen" "ANNA_SECRET"
check "the class view shows the student their own answer" contains "$seen" "BORIS_OWN"
check "the class view says why it shows no more" contains "$seen" "Папки, които вашият акаунт няма право да чете: 1"
seen=$(as "$teacher" "$probe" classview "$class" 2>/dev/null)
check "the teacher's class view shows every answer" test -n "$(contains "$seen" ANNA_SECRET && contains "$seen" BORIS_OWN && echo both)"

# Through the settings window.
top_before=$(ls -A "$class")
seen=$(as "$boris" "$probe" settings 2>&1)
echo "$seen"
check "the settings window tells the student the class file is the teacher's" contains "$seen" "notice: Файлът на класа се променя само от учителя."
check "the settings window offers the student no save" contains "$seen" "save enabled: 0"
check "the class file is byte-equal after the student's Ctrl+S" cmp "$shipped" "$class/LINPROG.LCF"
check "the student's save went nowhere else" test "$(ls -A "$class")" = "$top_before"

seen=$(as "$teacher" "$probe" settings 2>&1)
echo "$seen"
check "the teacher saves the class file" test -n "$(cmp -s "$shipped" "$class/LINPROG.LCF" || echo changed)"
check "the class file records who saved it" contains "$(cat "$class/LINPROG.LCF.saved")" "account=$teacher"
check "the teacher sees who saved it last" contains "$seen" "last save: Последно записан от „$teacher“"
check "the students still read the class file the teacher saved" as "$anna" cat "$class/LINPROG.LCF" >/dev/null

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
