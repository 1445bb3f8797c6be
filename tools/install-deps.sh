#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# As root it runs apt-get itself; otherwise it prints the one command to run and fails.
# `install-deps.sh fuzz` adds the compiler and runtime of the fuzz build (make fuzz).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libbullet-dev
  nlohmann-json3-dev libpugixml-dev
  libssl-dev libcurl4-openssl-dev libzip-dev libpng-dev
  librsvg2-dev libcairo2-dev  # the SVG drawings (the libraries are opened at the first one)
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  xvfb libxtst-dev  # the window test: a virtual X display, and moving its pointer
)
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
