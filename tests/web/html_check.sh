#!/bin/sh
# Runs the Nu HTML checker (npm's vnu-jar, installed by the web build) on the site's pages, the
# game's and the Studio's: it must report no error.
# Usage: html_check.sh BUILD-WEB
build=$1
jar="$build/npm/node_modules/vnu-jar/build/dist/vnu.jar"
if ! command -v java >/dev/null 2>&1; then
  echo "SKIPPED: java is missing; install default-jre-headless"
  exit 77
fi
if [ ! -f "$jar" ] || [ ! -f "$build/site/index.html" ]; then
  echo "SKIPPED: $jar or the site is missing; build the web edition first:" \
    "emcmake cmake -S . -B build-web && cmake --build build-web -j"
  exit 77
fi
java -jar "$jar" --errors-only --format text "$build/site/index.html" \
  "$build/site/studio.html" 2>&1 || exit 1
echo "The Nu HTML checker finds no error in $build/site/index.html and studio.html"
