#!/bin/sh
# Runs a test program on a virtual X server of its own; exit code 77 (skipped) without one.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing: the run on an X server is skipped (install xvfb)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
