# Debian packages the scripts need; sourced by run.sh, test.sh and the others.
# What the library and the converter need to build:
ROMDX_PACKAGES=(cmake g++ make libcli11-dev)
# The benchmarks' peer (bench/), which the test build compiles too:
ROMDX_BENCH_PACKAGES=(libpugixml-dev)
# The Python package (python/) and its tests: pybind11, the headers, pytest, and
# what a virtual environment needs to install it offline (docs/python.md).
ROMDX_PYTHON_PACKAGES=(pybind11-dev python3-pybind11 python3-dev python3-pytest python3-venv python3-setuptools python3-wheel)
# What the tests need on top (./test.sh, scripts/test-windows.sh, scripts/fuzz.sh;
# gcc for the C interface's test program):
ROMDX_TEST_PACKAGES=(libgtest-dev libgmock-dev libxml2-utils libxml2-dev pkg-config groff-base python3 gcc valgrind chromium "${ROMDX_BENCH_PACKAGES[@]}" "${ROMDX_PYTHON_PACKAGES[@]}")

# romdx_require_packages [PACKAGE...]: ROMDX_PACKAGES and the ones named.
# Installs what is missing when run as root; otherwise names the commands.
romdx_require_packages() {
  local missing=()
  for p in "${ROMDX_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing the missing Debian packages: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    {
      echo "Missing Debian packages: ${missing[*]}"
      echo "Install them as root:"
      echo "  apt-get update && apt-get install -y ${missing[*]}"
      echo "or, where you may use sudo:"
      echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    } >&2
    exit 1
  fi
}
