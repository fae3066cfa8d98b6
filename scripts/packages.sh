# Debian packages the build and tests need; sourced by test.sh and run.sh.
ROMDX_PACKAGES=(cmake g++ make libgtest-dev libgmock-dev libpugixml-dev libcli11-dev libxml2-utils libxml2-dev pkg-config)

romdx_require_packages() {
  local missing=()
  for p in "${ROMDX_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
