# Shared by the scripts: package installation and CMake configuration.

# Debian packages the build and the tests need.
PACKAGES=(
  cmake ninja-build g++ ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev libmuparser-dev
  python3-ezdxf
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  xvfb openbox x11-utils
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root or install them)" >&2
    return 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}


jobs_count() { nproc 2>/dev/null || echo 2; }

# configure DIR [cmake args...]: configures once; later calls reuse the build folder.
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
