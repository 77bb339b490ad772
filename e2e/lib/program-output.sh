#!/bin/sh
# WebKitWebDriver starts this in place of the program, with the file for the
# program's output and the program itself as arguments: the program (and the
# WebKit processes it starts, which inherit its descriptors) writes into a
# file of its own session, apart from WebKitWebDriver's log. `exec` keeps the
# process id, so the program is still found by its executable.
out="$1"
shift
exec "$@" >>"$out" 2>&1
